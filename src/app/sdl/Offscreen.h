#pragma once
// The console's `screenshot FILE`: the window's renderer draws the current scene into
// an offscreen surface (SDL's software renderer), saved as PNG. No display is needed.
#include <functional>
#include <string>

namespace zentaro {
class GameHost;
}

namespace zentaro::sdl {

// A hook for Console::screenshot that draws the host's current scene. The pixel scale
// is 1 (360 x 640) unless ZENTARO_SCREENSHOT_SCALE says otherwise.
std::function<std::string(const std::string& file)> screenshotHook(GameHost& host);

}  // namespace zentaro::sdl
