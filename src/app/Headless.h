#pragma once
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "app/Console.h"

namespace zentaro {

class GameHost;

// Builds the console's `screenshot` and `layout` for a host (the window build's offscreen
// renderer); returns an error text or "" from each call.
using ScreenshotHook = std::function<std::string(const ScreenshotRequest&)>;
using ScreenshotFactory = std::function<ScreenshotHook(GameHost&)>;

// Runs the game without a window, reading console commands. Returns the exit status:
// 0 when every command ran, 1 when any printed an error.
int runHeadless(const CommandLine& options, const ScreenshotFactory& screenshots = {});

}  // namespace zentaro
