// The watch-ad button: set-up, visibility, the limit of three shows, and the reward.
#include <string>

#include <gtest/gtest.h>

#include "shell/RewardedAds.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

// An ad service that records what the game asks of it and fires its events on demand.
class RecordingAds final : public RewardedVideoService, public RewardedVideoAd {
 public:
  // Keeps the callback without calling it, so a test can choose when set-up completes.
  void initialize(std::function<void()> onComplete) override {
    ++initializations;
    completion = std::move(onComplete);
  }
  // Service and ad are one object, so a test can compare the component's rewardedVideo with the
  // address of ads.
  RewardedVideoAd& rewardedVideo() override { return *this; }
  void load(const AdRequest&, const std::string& unitId) override {
    // Only records the request. Whether an ad is ready is decided by the test through the loaded
    // flag.
    ++loads;
    lastUnitId = unitId;
  }
  bool isLoaded() const override {
    // Counted inside a const method, hence the mutable counter; it lets a test prove that the
    // service was not asked.
    ++loadedQueries;
    return loaded;
  }
  void show() override {
    ++shows;
    // An ad can be shown once, so readiness ends here. No event is fired: the test calls reward()
    // and close() itself, in the order it wants to try.
    loaded = false;
  }
  // The default of 10 differs from the two gems the game pays, so a credit based on the service's
  // amount would stand out.
  void reward(double amount = 10) { fireRewarded(AdReward{"coins", amount}); }
  void close() { fireClosed(); }

  int initializations = 0, loads = 0, shows = 0;
  mutable int loadedQueries = 0;
  bool loaded = false;
  std::string lastUnitId;
  std::function<void()> completion;
};

// Builds its own platform in place of the one in FakePlatform, whose ad service has no fill.
// Members are constructed in the order declared, so ads and settings must stay ahead of platform,
// and platform ahead of host.
class RewardedVideo : public ::testing::Test {
 protected:
  RewardedVideo() { settings.adUnitId = "unit-under-test"; }
  void SetUp() override {
    host.launch();
    // Runs through the loading screen until the main screen has had its first frame, where the
    // component sets itself up; gives up after 600 frames.
    for (int i = 0; i < 600 && !(host.current()->sceneFile == "main" && host.current()->started); ++i) frame();
    ASSERT_EQ(host.current()->sceneFile, "main");
  }
  void frame() {
    ++frames;
    fake.clock.advanceMicros(1000000 / 60);
    // Computed from the frame count instead of by adding steps, so rounding does not build up:
    // frame 60 lands on exactly 1000000.
    host.frame(frames * 1000000 / 60);
  }
  RewardedAds& component() { return *dynamic_cast<RewardedAds*>(host.current()->component("RewardedAds")); }
  Widget& button() { return *host.current()->scene->find("btnWatchAd"); }
  // Runs the button's action directly and expects no error text. Some tests tap without a frame in
  // between, so the button need not be on screen yet.
  void tapButton() { ASSERT_EQ(host.runAction(button()), ""); }

  testing::FakePlatform fake;
  RecordingAds ads;
  Settings settings;
  Platform platform{fake.clock, fake.store, fake.music, fake.effects, fake.browser, ads, fake.seeds, settings};
  GameHost host{platform};
  int64_t frames = 0;
};

TEST_F(RewardedVideo, TheFirstFrameSetsUpTheServiceAndRequestsAnAd) {
  EXPECT_EQ(ads.initializations, 1);
  ASSERT_TRUE(ads.completion);
  ads.completion();  // does nothing, and nothing waited for it
  EXPECT_EQ(ads.loads, 1);
  EXPECT_EQ(ads.lastUnitId, "unit-under-test");
  EXPECT_EQ(component().rewardedVideo, &ads);
  EXPECT_EQ(component().counter, 0);
  // the button's caption names what a watch pays
  EXPECT_EQ(host.current()->scene->find("btnWatchAd_reward")->text(), "+2");
}

TEST_F(RewardedVideo, TheButtonShowsWhileAnAdIsReadyAndFewerThanThreeShowsStarted) {
  const struct {
    int32_t counter;
    bool loaded;
    bool visible;
  } cases[] = {{0, true, true}, {0, false, false}, {2, true, true}, {2, false, false}, {3, true, false}, {4, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "counter " << c.counter << " loaded " << c.loaded);
    component().counter = c.counter;
    ads.loaded = c.loaded;
    // Earlier frames asked the service too, so the count restarts just before the frame under
    // test.
    ads.loadedQueries = 0;
    frame();
    EXPECT_EQ(button().shown(), c.visible);
    if (c.counter > 2) {
      EXPECT_EQ(ads.loadedQueries, 0) << "past the limit the service is not asked";
    }
  }
}

TEST_F(RewardedVideo, ATapWithNoAdLoadedChangesNothing) {
  ads.loaded = false;
  // Called by name, since the button is hidden without an ad. The empty answer means the operation
  // ran, not that an ad was shown.
  ASSERT_EQ(host.current()->registry.call("RewardedAds.ShowRewardedVideo", {}, host.elementResolver()), "");
  EXPECT_EQ(component().counter, 0);
  EXPECT_EQ(ads.shows, 0);
  EXPECT_EQ(ads.loads, 1) << "no new request";
}

TEST_F(RewardedVideo, AFullWatchGivesTwoGemsCountsTheShowAndRequestsTheNext) {
  Vesk::pDiamond = 5;
  host.current()->vesk->UpdateStats();
  const std::string label = host.current()->scene->find("statsDiamonds")->text();
  ads.loaded = true;
  frame();
  tapButton();
  EXPECT_EQ(component().counter, 1);
  EXPECT_EQ(ads.shows, 1);
  frame();
  EXPECT_FALSE(button().shown()) << "a shown ad is used up";
  ads.reward(10);  // the service's own amount does not count
  EXPECT_EQ(Vesk::pDiamond, 7);
  EXPECT_EQ(ads.loads, 1) << "the next ad waits for the close";
  ads.close();
  EXPECT_EQ(Vesk::pDiamond, 7);
  EXPECT_EQ(ads.loads, 2);
  EXPECT_EQ(ads.lastUnitId, "unit-under-test");
  EXPECT_EQ(host.current()->scene->find("statsDiamonds")->text(), label) << "no refresh of the label";
  EXPECT_TRUE(fake.effects.takePlayed().empty()) << "the reward plays no sound";
  host.current()->vesk->UpdateStats();
  EXPECT_EQ(host.current()->scene->find("statsDiamonds")->text(), "7");
}

TEST_F(RewardedVideo, TwoRewardedEventsInOneShowGiveTwoGemsEach) {
  ads.loaded = true;
  tapButton();
  ads.reward();
  ads.reward();
  ads.close();
  // The gems start at 0 and each event pays two, 0 + 2 + 2 = 4, while counter counts shows and
  // stays at 1.
  EXPECT_EQ(Vesk::pDiamond, 4);
  EXPECT_EQ(component().counter, 1);
}

TEST_F(RewardedVideo, ACloseWithoutARewardGivesNothingAndRequestsTheNext) {
  ads.loaded = true;
  tapButton();
  ads.close();
  EXPECT_EQ(Vesk::pDiamond, 0);
  // One request at the start and one after the close; the close alone asks for the next ad,
  // rewarded or not.
  EXPECT_EQ(ads.loads, 2);
}

TEST_F(RewardedVideo, AfterThreeShowsTheButtonStaysHiddenThoughAdsKeepLoading) {
  for (int show = 1; show <= 3; ++show) {
    ads.loaded = true;
    frame();
    ASSERT_TRUE(button().shown()) << "show " << show;
    tapButton();
    ads.reward();
    ads.close();
  }
  EXPECT_EQ(component().counter, 3);
  EXPECT_EQ(Vesk::pDiamond, 6);
  // One request from the first frame plus one for each of the three closes.
  EXPECT_EQ(ads.loads, 4);
  ads.loaded = true;
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_FALSE(button().shown());
  // the operation itself does not look at the count: only the button keeps the limit
  ASSERT_EQ(host.current()->registry.call("RewardedAds.ShowRewardedVideo", {}, host.elementResolver()), "");
  EXPECT_EQ(component().counter, 4);
  EXPECT_EQ(ads.shows, 4);
}

TEST_F(RewardedVideo, ANewRunStartsCountingAgainAndEventsNeverReachAGoneScreen) {
  ads.loaded = true;
  tapButton();
  host.quit();
  ads.reward();  // the main screen is gone: nobody is credited, nothing crashes
  ads.close();
  // Still the first request: a close that reaches a live component would have asked for another
  // ad.
  EXPECT_EQ(ads.loads, 1);
  // Launches again on the same host and ad service, so a subscription left over from the first run
  // would still receive events.
  SetUp();
  EXPECT_EQ(component().counter, 0);
  EXPECT_EQ(Vesk::pDiamond, 0);
  ads.reward();
  // With the old subscription still in place the single event would have paid twice, giving 4.
  EXPECT_EQ(Vesk::pDiamond, 2) << "one subscription, from the new screen";
}

}  // namespace
}  // namespace zentaro
