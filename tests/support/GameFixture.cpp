#include "support/GameFixture.h"

namespace zentaro::testing {

void GameFixture::runSeconds(double seconds) {
  const int64_t n = static_cast<int64_t>(seconds * 60 + 0.5);
  for (int64_t i = 0; i < n; ++i) {
    ++frames;
    fake.clock.advanceMicros(frames * 1000000 / 60 - (frames - 1) * 1000000 / 60);
    host.frame(frames * 1000000 / 60);
  }
}

void GameFixture::launchToMain() {
  host.launch();
  for (int i = 0; i < 600 && !(host.current() && host.current()->sceneFile == "main" && host.current()->started); ++i)
    runSeconds(1.0 / 60);
  ASSERT_TRUE(host.startupError().empty()) << host.startupError();
  ASSERT_TRUE(host.current() && host.current()->sceneFile == "main");
  fake.effects.takePlayed();
}

Widget& GameFixture::w(const std::string& id) {
  Widget* widget = host.current()->scene->find(id);
  EXPECT_NE(widget, nullptr) << "no widget " << id;
  static Widget dummy("missing", WidgetKind::Object, nullptr);
  return widget ? *widget : dummy;
}

void GameFixture::click(const std::string& id) {
  const std::string error = host.runAction(w(id));
  EXPECT_EQ(error, "") << id;
}

Widget* GameFixture::element(const std::string& name) { return host.elementResolver()(name); }

}  // namespace zentaro::testing
