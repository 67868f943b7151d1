#pragma once
// The console's `screenshot FILE` and `layout FILE`: the window's renderer draws the
// current scene into an offscreen surface (SDL's software renderer), saved as PNG, or
// reports what it drew as JSON. No display is needed.
#include <functional>
#include <string>

#include "app/Console.h"

namespace zentaro::sdl {

// A hook for Console::screenshot that draws the host's current scene at the size asked
// for; without one the pixel scale is 1 (360 x 640) unless ZENTARO_SCREENSHOT_SCALE says
// otherwise.
std::function<std::string(const ScreenshotRequest&)> screenshotHook(GameHost& host);

}  // namespace zentaro::sdl
