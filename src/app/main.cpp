#include <iostream>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/WindowRuntime.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = zentaro::parseCommandLine(argc, argv, error);
  if (!options) {
    std::cerr << "zentaro: " << error << "\n" << zentaro::usageText();
    return 2;
  }
  if (options->help) {
    std::cout << zentaro::usageText();
    return 0;
  }
  if (options->version) {
    std::cout << "zentaro " << ZENTARO_VERSION << "\n";
    return 0;
  }
  if (options->headless) return zentaro::runHeadless(*options);
#ifdef ZENTARO_HAVE_SDL
  return zentaro::runWindow(*options);
#else
  std::cerr << "zentaro: this build has no window; play with --headless\n";
  return 1;
#endif
}
