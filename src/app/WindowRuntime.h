#pragma once
#include "app/CommandLine.h"

namespace zentaro {

// Opens the game in a window (SDL2). Returns the exit status.
int runWindow(const CommandLine& options);

}  // namespace zentaro
