/*
 * Launches the game and looks up or taps widgets for tests, turning a failed start, unknown id or
 * action error into a test failure.
 */
#include "support/GameFixture.h"

namespace zentaro::testing {

void GameFixture::launchToMain() {
  const bool ok = driver.launchToMain();
  ASSERT_TRUE(host.startupError().empty()) << host.startupError();
  ASSERT_TRUE(ok) << "the main screen did not start";
  fake.effects.takePlayed();
}

Widget& GameFixture::w(const std::string& id) {
  Widget* widget = host.current()->scene->find(id);
  EXPECT_NE(widget, nullptr) << "no widget " << id;
  static uint64_t dummyChanges = 0;
  static Widget dummy("missing", WidgetKind::Object, &dummyChanges);
  return widget ? *widget : dummy;
}

void GameFixture::click(const std::string& id) {
  const std::string error = host.runAction(w(id));
  EXPECT_EQ(error, "") << id;
}

Widget* GameFixture::element(const std::string& name) { return host.elementResolver()(name); }

}  // namespace zentaro::testing
