#pragma once
// A loaded main screen with fake platform pieces: manual clock, seeded random, memory
// store, recording audio and browser, an ad service without fill. Frames and the
// scheduler advance only when the test says so.
#include <memory>
#include <string>

#include <gtest/gtest.h>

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
  Platform platform{clock, store, music, effects, browser, ads, seeds, settings};
};

// The real host with fakes: launch() goes through the loading screen to the main screen.
class GameFixture : public ::testing::Test {
 protected:
  explicit GameFixture(DateTime start = DateTime::fromFields(2026, 6, 15, 12, 0, 0), uint64_t seed = 1)
      : fake(start, seed), host(fake.platform) {}

  // A new run, waited until the main screen has had its first frame.
  void launchToMain();
  // Advances game time and the clock together, 60 frames a second.
  void runSeconds(double seconds);
  Vesk& vesk() { return *host.current()->vesk; }
  Widget& w(const std::string& id);  // fails the test when the id is unknown
  // Runs a control's action as a tap would (no visibility check).
  void click(const std::string& id);
  // An element with that name, as the console's `call` makes it.
  Widget* element(const std::string& name);

  FakePlatform fake;
  GameHost host;
  int64_t frames = 0;
};

}  // namespace zentaro::testing
