// The loading screen: the 1.5 s wait, the bar following the load's progress once a
// frame, and the hand-over once the load is done.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "shell/NextScene.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

class FakeLoad final : public AsyncSceneLoad {
 public:
  bool isDone() const override { return done; }
  float progress() const override { return value; }
  bool done = false;
  float value = 0;
};

class FakeLoader final : public SceneLoader {
 public:
  void loadScene(const std::string&) override {}
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex) override {
    ++requests;
    lastIndex = buildIndex;
    return load;
  }
  std::shared_ptr<FakeLoad> load = std::make_shared<FakeLoad>();
  int requests = 0;
  int lastIndex = -1;
};

// The loading scene's widgets and the component, driven frame by frame.
class LoadingScreen : public ::testing::Test {
 protected:
  LoadingScreen() {
    Widget& bar = scene.create("loadingBar", WidgetKind::Object, nullptr);
    bar.hide();
    scene.create("loadingSlider", WidgetKind::Slider, &bar);
    scene.create("progressText", WidgetKind::Label, &bar).setText("untouched");
    EXPECT_EQ(component.bindWidgets(), "");
  }

  // One frame of the host: due callbacks, then the first-frame or every-frame call.
  void frame() {
    frameTime += 1000000 / 60;
    scheduler.advanceTo(frameTime);
    if (!started) {
      started = true;
      component.onFirstFrame();
    } else {
      component.onFrame();
    }
  }
  void runSeconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) frame();
  }
  // Runs up to the frame in which the load starts.
  void runToLoadStart() {
    while (loader.requests == 0 && frameTime < 3000000) frame();
  }
  float slider() { return scene.find("loadingSlider")->value(); }
  std::string label() { return scene.find("progressText")->text(); }
  bool barShown() { return scene.find("loadingBar")->shown(); }

  testing::FakePlatform fake;
  FakeLoader loader;
  Services services{fake.clock, fake.store, fake.music, fake.effects, fake.browser, loader, fake.ads, fake.seeds,
                    fake.settings, fake.record, fake.clipboard};
  Scene scene{"loading"};
  Scheduler scheduler;
  nextScene component{scene, scheduler, services};
  int64_t frameTime = 0;
  bool started = false;
};

TEST_F(LoadingScreen, NothingLoadsBeforeOneAndAHalfSeconds) {
  runSeconds(1.45);
  EXPECT_EQ(loader.requests, 0);
  EXPECT_FALSE(barShown());
  EXPECT_EQ(label(), "untouched");
  runSeconds(0.1);
  EXPECT_EQ(loader.requests, 1);
  EXPECT_EQ(loader.lastIndex, 1) << "the main screen's build index";
  EXPECT_TRUE(barShown());
}

TEST_F(LoadingScreen, TheFirstStepShowsTheProgressTheLoadReportsAtItsStart) {
  loader.load->value = 0.45f;
  runToLoadStart();
  EXPECT_TRUE(barShown());
  EXPECT_FLOAT_EQ(slider(), 0.5f);
  EXPECT_EQ(label(), "50%");
}

TEST_F(LoadingScreen, TheBarAndTheLabelFollowTheProgressUnclamped) {
  const struct {
    float progress;
    float slider;  // the slider's own range is 0 to 1
    const char* label;
  } cases[] = {
      {0.0f, 0.0f, "0%"},     {0.45f, 0.5f, "50%"},   {0.9f, 1.0f, "100%"},
      {0.1125f, 0.125f, "13%"},  // x * 100 = 12.5: halves round away from zero
      {0.1116f, 0.124f, "12%"},  // 12.4
      {0.3f, 1.0f / 3, "33%"},   {0.99f, 1.0f, "110%"},  // beyond 0.9 the label keeps counting
  };
  runToLoadStart();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    loader.load->value = c.progress;
    frame();
    EXPECT_FLOAT_EQ(slider(), c.slider);
    EXPECT_EQ(label(), c.label);
  }
  EXPECT_EQ(loader.requests, 1) << "one load, followed frame after frame";
  EXPECT_TRUE(component.loading());
}

TEST_F(LoadingScreen, ALoadAlreadyDoneAtTheFirstCheckEndsWithoutAnUpdate) {
  loader.load->done = true;
  loader.load->value = 0.9f;
  runToLoadStart();
  EXPECT_TRUE(barShown()) << "the bar is shown before the first check";
  EXPECT_EQ(label(), "untouched");
  EXPECT_FLOAT_EQ(slider(), 0.0f);
  EXPECT_FALSE(component.loading());
  EXPECT_FALSE(component.wantsEveryFrame());
}

TEST_F(LoadingScreen, OnceDoneTheRoutineEndsAndTheBarStaysAsItWas) {
  runToLoadStart();
  loader.load->value = 0.6f;
  frame();
  ASSERT_EQ(label(), "67%");
  loader.load->done = true;
  loader.load->value = 0.9f;
  runSeconds(0.5);
  EXPECT_EQ(label(), "67%");
  EXPECT_FALSE(component.loading());
  EXPECT_EQ(loader.requests, 1);
}

// The real host: its load of the main scene proceeds in stages across frames, so the
// bar shows true progress before the main screen takes over.
class LoadingTheMainScreen : public testing::GameFixture {};

TEST_F(LoadingTheMainScreen, TheBarCountsUpFrameByFrameThenTheMainScreenTakesOver) {
  host.launch();
  runSeconds(1.45);
  ASSERT_EQ(host.current()->sceneFile, "loading");
  EXPECT_FALSE(w("loadingBar").shown());
  std::vector<std::string> labels;
  for (int i = 0; i < 60 && host.current()->sceneFile == "loading"; ++i) {
    runSeconds(1.0 / 60);
    if (host.current()->sceneFile == "loading" && w("loadingBar").shown()) labels.push_back(w("progressText").text());
  }
  EXPECT_EQ(host.current()->sceneFile, "main");
  ASSERT_GE(labels.size(), 3u) << "progress shown over several frames";
  EXPECT_EQ(labels.front(), "0%");
  EXPECT_EQ(labels.back(), "100%");
  for (size_t i = 1; i < labels.size(); ++i) EXPECT_LT(std::stoi(labels[i - 1]), std::stoi(labels[i]));
}

}  // namespace
}  // namespace zentaro
