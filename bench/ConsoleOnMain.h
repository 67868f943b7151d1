#pragma once
// Where the fast-forward benchmarks start: a headless console on a new game's main
// screen, past the loading screen, with the language panel closed (its watcher stops).
#include "app/Console.h"
#include "core/Vesk.h"
#include "support/FakePlatform.h"

namespace zentaro::bench {

struct ConsoleOnMain {
  ConsoleOnMain()
      : host(fake.platform), console(host, ConsolePlatform{fake.clock, fake.store, fake.music, fake.effects, fake.browser}) {
    host.launch();
    console.wait(2);
    host.current()->scene->find("selectLanguage")->hide();
    console.wait(1);
  }
  Vesk& vesk() { return *host.current()->vesk; }

  testing::FakePlatform fake;
  GameHost host;
  Console console;
};

}  // namespace zentaro::bench
