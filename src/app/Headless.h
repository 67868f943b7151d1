#pragma once
#include "app/CommandLine.h"

namespace zentaro {

// Runs the game without a window, reading console commands. Returns the exit status:
// 0 when every command ran, 1 when any printed an error.
int runHeadless(const CommandLine& options);

}  // namespace zentaro
