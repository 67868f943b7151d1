// The house advertisement in the running game: the overlay of the main scene, its
// countdown and close control, the watch-ad button and the gems.
#include <string>

#include <gtest/gtest.h>

#include "app/HouseAdOverlay.h"
#include "shell/RewardedAds.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

class HouseAdInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loop below runs at most 600 frames, ten seconds of game time, so a launch that never
    // reaches the main scene ends in the assertions and does not hang.
    host.launch();
    while (!(host.current()->sceneFile == "main" && host.current()->started) && frames < 600) runSeconds(1.0 / 60);
    ASSERT_EQ(host.startupError(), "");
    ASSERT_EQ(host.current()->sceneFile, "main");
  }
  // Game time moves with the frames; while the app is paused only the clock moves.
  void runSeconds(double s) {
    // Half a frame is added before the cut to an integer, so floating-point error cannot drop one:
    // 1.1 seconds is 66 frames.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
      fake.clock.advanceMicros(1000000 / 60);
      // Paused frames are not counted, so game time goes on afterwards from where it stopped.
      if (host.paused()) continue;
      ++frames;
      // Time is worked out from the frame count and not summed, so the fraction lost per frame
      // does not build up: frame 60 is exactly 1000000.
      host.frame(frames * 1000000 / 60);
    }
  }
  Widget& w(const std::string& id) { return *host.current()->scene->find(id); }
  std::string tap(const std::string& id) { return host.runAction(w(id)); }
  int32_t counter() { return dynamic_cast<RewardedAds*>(host.current()->component("RewardedAds"))->counter; }

  testing::FakePlatform fake;
  // An ad takes one second to load and counts down from 5. The members below refer to those above,
  // so their order must stay: services, platform, host, overlay.
  HouseAdService ads{HouseAdOptions{1.0, 5}};
  Platform platform{fake.clock, fake.store, fake.music, fake.effects, fake.browser, ads, fake.seeds, fake.settings};
  GameHost host{platform};
  HouseAdOverlay overlay{host, ads};
  int64_t frames = 0;
};

TEST_F(HouseAdInGame, AnAdWatchedToTheEndGivesTwoGems) {
  EXPECT_FALSE(w("btnWatchAd").shown()) << "the first ad is still loading";
  runSeconds(1.1);
  ASSERT_TRUE(w("btnWatchAd").isVisible());
  ASSERT_EQ(tap("btnWatchAd"), "");
  EXPECT_TRUE(w("adOverlay").isVisible());
  EXPECT_TRUE(w("btnAdClose").isVisible());
  EXPECT_EQ(w("adCountdown").text(), "5");
  EXPECT_EQ(w("adHouse").sprite(), "adHouse");
  EXPECT_EQ(host.current()->scene->hitTest(180, 320)->id(), "adOverlay") << "the advertisement covers the screen";
  runSeconds(1);
  EXPECT_EQ(w("adCountdown").text(), "4");
  runSeconds(4);
  // The gems come when the countdown ends, before the close. Closing adds none.
  EXPECT_EQ(Vesk::pDiamond, 2);
  EXPECT_FALSE(w("adCountdown").shown());
  ASSERT_EQ(tap("btnAdClose"), "");
  EXPECT_FALSE(w("adOverlay").shown());
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(Vesk::pDiamond, 2);
  runSeconds(1.1);
  EXPECT_TRUE(w("btnWatchAd").isVisible()) << "the next ad was requested at the close";
}

TEST_F(HouseAdInGame, ClosingBeforeTheEndGivesNothing) {
  runSeconds(1.1);
  ASSERT_EQ(tap("btnWatchAd"), "");
  runSeconds(4.5);
  ASSERT_EQ(tap("btnAdClose"), "");
  // Carries on past the fifth second, when the gems would have come, and past the next ad's load.
  runSeconds(3);
  EXPECT_EQ(Vesk::pDiamond, 0);
  EXPECT_FALSE(w("adOverlay").shown());
  EXPECT_TRUE(w("btnWatchAd").isVisible());
}

TEST_F(HouseAdInGame, APausedAppHoldsTheCountdown) {
  runSeconds(1.1);
  ASSERT_EQ(tap("btnWatchAd"), "");
  runSeconds(2);
  host.setPaused(true);
  // A minute passes on the clock alone. The 2 seconds before and 2.5 after make 4.5 of 5, so the
  // countdown reads 1.
  runSeconds(60);
  host.setPaused(false);
  runSeconds(2.5);
  EXPECT_EQ(Vesk::pDiamond, 0);
  EXPECT_EQ(w("adCountdown").text(), "1");
  runSeconds(0.6);
  EXPECT_EQ(Vesk::pDiamond, 2);
}

class HouseAdWithoutFill : public HouseAdInGame {
 protected:
  // Runs before SetUp launches the game, so the very first load already finds no ad.
  HouseAdWithoutFill() { ads.setFill(false); }
};

TEST_F(HouseAdWithoutFill, TheButtonStaysHiddenForTheRun) {
  runSeconds(10);
  EXPECT_FALSE(w("btnWatchAd").shown());
  // Ads are available again, so the button stays hidden only because nothing asks for one.
  ads.setFill(true);
  runSeconds(10);
  EXPECT_FALSE(w("btnWatchAd").shown()) << "after a failed load no further ad is requested";
}

TEST_F(HouseAdInGame, AShowEndsWhenItsScreenGoesAway) {
  runSeconds(1.1);
  ASSERT_EQ(tap("btnWatchAd"), "");
  host.loadScene("Scenes/StartMenu");
  runSeconds(0.1);
  ASSERT_EQ(host.current()->sceneFile, "StartMenu");
  EXPECT_FALSE(ads.showing());
  // Longer than the whole countdown, so a show that had outlived its screen would have paid by
  // now.
  runSeconds(10);
  EXPECT_EQ(Vesk::pDiamond, 0);
}

}  // namespace
}  // namespace zentaro
