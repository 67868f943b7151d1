#pragma once
// Fake platform pieces for tests and benchmarks: manual clock, seeded random, memory
// store, recording audio and browser, an ad service without fill.
#include <cstdint>
#include <string>

#include "app/GameHost.h"
#include "core/Vesk.h"
#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/NoFillAdService.h"

namespace zentaro::testing {

class FakePlatform {
 public:
  explicit FakePlatform(DateTime start = DateTime::fromFields(2026, 6, 15, 12, 0, 0), uint64_t seed = 1)
      : clock(start), seeds(seed) {}
  ManualClock clock;
  MemoryStore store;
  RecordingAudioSource music, effects;
  RecordingBrowser browser;
  NoFillAdService ads;
  SeedSource seeds;
  Settings settings;
  PlayerRecord record;
  Clipboard clipboard;
  Platform platform{clock, store, music, effects, browser, ads, seeds, settings};
};

// Drives a host 60 frames a second, moving the clock with the game time.
class FrameDriver {
 public:
  FrameDriver(GameHost& host, ManualClock& clock) : host_(host), clock_(clock) {}
  void runSeconds(double seconds) {
    const int64_t n = static_cast<int64_t>(seconds * 60 + 0.5);
    for (int64_t i = 0; i < n; ++i) {
      ++frames_;
      clock_.advanceMicros(frames_ * 1000000 / 60 - (frames_ - 1) * 1000000 / 60);
      host_.frame(frames_ * 1000000 / 60);
    }
  }
  // A new run, waited until the main screen has had its first frame. False on failure.
  bool launchToMain() {
    host_.launch();
    for (int i = 0; i < 600 && !onMain(); ++i) runSeconds(1.0 / 60);
    return onMain() && host_.startupError().empty();
  }
  bool onMain() const {
    return host_.current() && host_.current()->sceneFile == "main" && host_.current()->started;
  }
  int64_t frames() const { return frames_; }

 private:
  GameHost& host_;
  ManualClock& clock_;
  int64_t frames_ = 0;
};

// A main screen started on the fake platform, for benchmarks; `ok` is false when it
// did not start.
struct MainScreen {
  MainScreen() : host(fake.platform), driver(host, fake.clock) { ok = driver.launchToMain(); }
  Vesk& vesk() { return *host.current()->vesk; }
  Widget* find(const std::string& id) { return host.current()->scene->find(id); }
  FakePlatform fake;
  GameHost host;
  FrameDriver driver;
  bool ok = false;
};

}  // namespace zentaro::testing
