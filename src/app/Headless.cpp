/*
 * Plays one session from a command stream: it fixes the start time, opens the store, wires the
 * platform objects to a host and a console, launches the game and feeds the script through. Bad
 * input ends the run before launch, with 2 for a malformed time or unreadable script and 1 for a
 * store that does not open.
 */
#include "app/Headless.h"

#include <fstream>
#include <iostream>

#include "app/Console.h"
#include "app/GameHost.h"
#include "app/HouseAdOverlay.h"
#include "app/PlayerFiles.h"
#include "app/StoreFactory.h"
#include "platform/HouseAdService.h"
#include "platform/Language.h"

namespace zentaro {

int runHeadless(const CommandLine& options, const ScreenshotFactory& screenshots) {
  DateTime start = SystemClock().now();
  if (options.now) {
    auto t = DateTime::parse(*options.now);
    if (!t) {
      std::cerr << "zentaro: --now takes \"YYYY-MM-DD HH:MM:SS\"\n";
      return 2;
    }
    start = *t;
  }
  std::string error;
  auto store = openStore(options.memoryStore, options.dataDir, error);
  if (!store) {
    std::cerr << "zentaro: " << error << "\n";
    return 1;
  }
  ManualClock clock(start);
  RecordingAudioSource music, effects;
  RecordingBrowser browser;
  HouseAdService ads;  // timers and overlay come with the host, below
  SeedSource seeds = options.seed ? SeedSource(*options.seed) : SeedSource::fromDevice();
  Platform platform{clock, *store, music, effects, browser, ads, seeds, options.settings};
  GameHost host(platform);
  host.record() = loadPlayerRecord(options);
  // Declared after the host and the ad service, so it is destroyed first and can still detach from
  // both.
  HouseAdOverlay adOverlay(host, ads);
  Console console(host, ConsolePlatform{clock, *store, music, effects, browser});
  if (screenshots) console.screenshot = screenshots(host);
  console.setAdFill = [&ads](bool fill) {
    ads.setFill(fill);
    return std::string();
  };

  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "zentaro: cannot read " << options.script << "\n";
      return 2;
    }
    in = &file;
  }
  installStopSignals();
  // Read before launch, since the launched scene could write to the store.
  const bool firstStart = store->entries().empty();
  host.launch();
  // launch() resets class-wide values and restores the save, so the language is set after it; no
  // frame has run yet.
  if (const auto lang = firstStartLanguage(options, host.record()); firstStart && lang) language::code() = *lang;
  const bool ok = console.run(*in, std::cout);
  return ok ? 0 : 1;
}

}  // namespace zentaro
