// A tap's action through the host on the real main screen: the operation and arguments a
// control names are looked up once and reused, yet every tap runs what the control of
// the current scene names, as the console's `click` always has.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

// What one run of the recording operation was given.
struct Seen {
  Widget* self = nullptr;
  Widget* other = nullptr;
  std::string literal;
  std::string looseName;
  Widget* loose = nullptr;
};

class ActionDispatchTest : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }

  // An operation taking (element, element, text-and-element) that keeps what it got.
  void addRecorder() {
    host.current()->registry.op("test.record", [this](OpCall& c) {
      if (!c.want(3)) return;
      Seen s;
      s.self = c.widget(0);
      s.other = c.widget(1);
      s.literal = c.text(2);
      s.loose = c.widget(2);
      s.looseName = s.loose ? s.loose->name() : "";
      seen.push_back(s);
    });
  }

  std::vector<Seen> seen;
};

TEST_F(ActionDispatchTest, EachTapRunsTheControlsOperationWithItsArguments) {
  addRecorder();
  Widget& job = w("Money1");
  job.onClick = Action{"test.record", {"self", "Money2", "7"}};
  const int64_t before = host.actionsRun();
  for (int tap = 0; tap < 3; ++tap) ASSERT_EQ(host.runAction(job), "") << tap;
  ASSERT_EQ(seen.size(), 3u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.self, &job);
    EXPECT_EQ(s.other, &w("Money2"));
    EXPECT_EQ(s.literal, "7");
    EXPECT_EQ(s.looseName, "7");  // a name no widget has: an element of that name
  }
  // each tap gets an element of its own, as the console's `call` gives one
  EXPECT_NE(seen[0].loose, seen[1].loose);
  EXPECT_EQ(host.actionsRun(), before + 3);
  // the control's arguments as the scene has them are untouched
  EXPECT_EQ(job.onClick.args, (std::vector<std::string>{"self", "Money2", "7"}));
}

TEST_F(ActionDispatchTest, TheOperationsOwnErrorsAndAnUnknownOneReadAsBefore) {
  addRecorder();
  Widget& job = w("Money1");
  job.onClick = Action{"test.record", {"self"}};
  EXPECT_EQ(host.runAction(job), "test.record: takes 3 arguments, got 1");
  EXPECT_EQ(host.runAction(job), "test.record: takes 3 arguments, got 1");
  Widget& other = w("Money2");
  other.onClick = Action{"test.later", {}};
  const int64_t before = host.actionsRun();
  EXPECT_EQ(host.runAction(other), "unknown operation: test.later");
  EXPECT_EQ(host.actionsRun(), before + 1);
  // an operation named after a tap that found none is found at the next tap
  int later = 0;
  host.current()->registry.op("test.later", [&later](OpCall&) { ++later; });
  EXPECT_EQ(host.runAction(other), "");
  EXPECT_EQ(later, 1);
  // choosing a language or closing a panel is not counted as play, once bound as before
  const int64_t counted = host.actionsRun();
  for (int tap = 0; tap < 2; ++tap) {
    Widget& orsin = w("Orsin");
    orsin.show();
    EXPECT_EQ(host.runAction(w("close_Orsin")), "");
    EXPECT_FALSE(orsin.isVisible());
  }
  EXPECT_EQ(host.actionsRun(), counted);
}

TEST_F(ActionDispatchTest, ANewSceneRunsWhatItsOwnControlNames) {
  addRecorder();
  Widget& first = w("Money1");
  first.onClick = Action{"test.record", {"self", "Money2", "1"}};
  ASSERT_EQ(host.runAction(first), "");
  const Scene* old = host.current()->scene.get();

  host.loadScene("main");
  runSeconds(0.5);
  ASSERT_NE(host.current()->scene.get(), old);
  addRecorder();
  // the same control in the new scene names another argument and another operation
  Widget& again = w("Money1");
  again.onClick = Action{"test.record", {"Money3", "self", "2"}};
  ASSERT_EQ(host.runAction(again), "");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].self, &w("Money3"));
  EXPECT_EQ(seen[1].other, &again);
  EXPECT_EQ(seen[1].literal, "2");

  int jobs = 0;
  host.current()->registry.op("test.job", [&jobs](OpCall&) { ++jobs; });
  w("Money2").onClick = Action{"test.job", {}};
  ASSERT_EQ(host.runAction(w("Money2")), "");
  EXPECT_EQ(jobs, 1);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ActionDispatchTest, AWidgetMadeAfterTheFirstTapIsFoundByItsName) {
  addRecorder();
  Widget& job = w("Money1");
  job.onClick = Action{"test.record", {"self", "later", "x"}};
  ASSERT_EQ(host.runAction(job), "");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].other->name(), "later");  // no such widget yet: an element of that name
  EXPECT_EQ(host.current()->scene->find("later"), nullptr);
  Widget& made = host.current()->scene->create("later", WidgetKind::Object, nullptr);
  ASSERT_EQ(host.runAction(job), "");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].other, &made);
}

}  // namespace
}  // namespace zentaro
