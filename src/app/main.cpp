/*
 * Reads the command line and does one thing per run: prints the help or the version, carries a
 * save, or plays headless or in a window.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/PlayerFiles.h"
#include "app/WindowRuntime.h"
#ifdef ZENTARO_HAVE_SDL
#include "app/sdl/Offscreen.h"
#endif

int main(int argc, char** argv) {
  std::string error;
  auto options = zentaro::parseCommandLine(argc, argv, error);
  if (!options) {
    std::cerr << "zentaro: " << error << "\n" << zentaro::usageText();
    // Status 2 sets an unusable command line apart from the 1 of a build without a window.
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
  // The first option set wins: with exportFile and importFile both set, only the export runs.
  if (options->exportFile) return zentaro::exportSave(*options, std::cout, std::cerr);
  if (options->importFile) return zentaro::importSave(*options, std::cout, std::cerr);
#ifdef ZENTARO_HAVE_SDL
  if (options->headless) return zentaro::runHeadless(*options, zentaro::sdl::screenshotHook);
#else
  if (options->headless) return zentaro::runHeadless(*options);
#endif
#ifdef ZENTARO_HAVE_SDL
  return zentaro::runWindow(*options);
#else
  std::cerr << "zentaro: this build has no window; play with --headless\n";
  return 1;
#endif
}
