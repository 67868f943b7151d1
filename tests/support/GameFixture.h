#pragma once
// A loaded main screen on the real host with fake platform pieces. Frames and the
// scheduler advance only when the test says so.
#include <string>

#include <gtest/gtest.h>

#include "core/Vesk.h"
#include "support/FakePlatform.h"

namespace zentaro::testing {

class GameFixture : public ::testing::Test {
 protected:
  explicit GameFixture(DateTime start = DateTime::fromFields(2026, 6, 15, 12, 0, 0), uint64_t seed = 1)
      : fake(start, seed), host(fake.platform), driver(host, fake.clock) {}

  // A new run, waited until the main screen has had its first frame.
  void launchToMain();
  // Advances game time and the clock together, 60 frames a second.
  void runSeconds(double seconds) { driver.runSeconds(seconds); }
  Vesk& vesk() { return *host.current()->vesk; }
  Widget& w(const std::string& id);  // fails the test when the id is unknown
  // Runs a control's action as a tap would (no visibility check).
  void click(const std::string& id);
  // An element with that name, as the console's `call` makes it.
  Widget* element(const std::string& name);

  FakePlatform fake;
  GameHost host;
  FrameDriver driver;
};

}  // namespace zentaro::testing
