// The background load of the main screen: every sprite its widgets name is loaded, a few
// a frame, while the loading screen is still up; the progress only grows and reaches 0.9
// before the scene takes over; a sprite that cannot be loaded does not stop the load.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/AssetDir.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

using testing::FakePlatform;
using testing::FrameDriver;

struct RecordingPreloader final : SpritePreloader {
  struct Load {
    std::string name, sceneShown;
    int64_t frame;
  };
  bool preload(const SpriteUse& use) override {
    loads.push_back({use.name, host->current() ? host->current()->sceneFile : "", driver->frames()});
    return succeed;
  }
  GameHost* host = nullptr;
  FrameDriver* driver = nullptr;
  bool succeed = true;
  std::vector<Load> loads;
};

std::vector<SpriteUse> mainSceneSprites() {
  std::string error;
  auto data = readSceneData(scenePath("main.json"), error);
  EXPECT_TRUE(data) << error;
  auto scene = data ? buildScene(*data, error) : nullptr;
  EXPECT_TRUE(scene) << error;
  return scene ? spriteUses(*scene) : std::vector<SpriteUse>{};
}

class SceneLoadTest : public ::testing::Test {
 protected:
  SceneLoadTest() : host(fake.platform), driver(host, fake.clock) {
    preloader.host = &host;
    preloader.driver = &driver;
    host.useSpritePreloader(&preloader);
  }
  // Starts the main screen's load from the loading screen; returns the progress seen
  // after each frame until the load is done.
  std::vector<float> loadMain() {
    host.launch();
    driver.runSeconds(1.0 / 60);
    auto load = host.loadSceneAsync(1);
    std::vector<float> seen;
    for (int i = 0; i < 200 && !load->isDone(); ++i) {
      driver.runSeconds(1.0 / 60);
      seen.push_back(load->progress());
    }
    EXPECT_TRUE(load->isDone());
    return seen;
  }
  FakePlatform fake;
  GameHost host;
  FrameDriver driver;
  RecordingPreloader preloader;
};

TEST_F(SceneLoadTest, EverySpriteOfTheSceneIsLoadedAcrossFramesBeforeTheSceneIsShown) {
  const auto expected = mainSceneSprites();
  ASSERT_GT(expected.size(), 50u);
  const auto progress = loadMain();
  ASSERT_EQ(host.current()->sceneFile, "main");
  EXPECT_EQ(host.startupError(), "");

  ASSERT_EQ(preloader.loads.size(), expected.size());
  std::map<int64_t, int> perFrame;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(preloader.loads[i].name, expected[i].name);
    EXPECT_EQ(preloader.loads[i].sceneShown, "loading") << preloader.loads[i].name;
    ++perFrame[preloader.loads[i].frame];
  }
  EXPECT_GT(perFrame.size(), 3u) << "the sprites are spread over frames";
  for (const auto& [frame, n] : perFrame) EXPECT_LE(n, 16) << "frame " << frame;

  // the bar only grows, moves on every sprite frame, and shows 0.9 before the switch
  ASSERT_GE(progress.size(), perFrame.size() + 3);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << i;
  for (float p : progress) EXPECT_LE(p, 0.9f);
  EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
  std::set<float> distinct(progress.begin(), progress.end());
  EXPECT_GE(distinct.size(), perFrame.size() + 2);
}

TEST_F(SceneLoadTest, ASpriteThatCannotBeLoadedLeavesTheSceneRunning) {
  preloader.succeed = false;
  loadMain();
  driver.runSeconds(1.0 / 60);
  ASSERT_TRUE(driver.onMain());
  EXPECT_EQ(host.startupError(), "");
  EXPECT_FALSE(preloader.loads.empty());
}

TEST(SpriteFileCheck, FindsEverySpriteTheMainScreenNamesAndNoOther) {
  SpriteFileCheck files(assetDir() + "/sprites");
  for (const auto& use : mainSceneSprites()) EXPECT_TRUE(files.preload(use)) << use.name;
  EXPECT_FALSE(files.preload({"noSuchSprite", 10, 10}));
  EXPECT_FALSE(files.preload({"", 10, 10}));
}

}  // namespace
}  // namespace zentaro
