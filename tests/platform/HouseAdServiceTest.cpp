// The built-in house advertisement: delayed loads, fill and no fill, the countdown
// that earns the reward, and the close that ends every show.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HouseAdService.h"

namespace zentaro {
namespace {

// Plays both the screen and the player: it records what the service asks for, keeps the close
// callback, and lets a test tap the close button.
class FakeScreen final : public AdScreen {
 public:
  bool open(std::function<void()> onCloseTapped) override {
    // Counted before the availability check, so a refused open still shows in the count.
    ++opens;
    if (!available) return false;
    onClose = std::move(onCloseTapped);
    isOpen = true;
    return true;
  }
  void showCountdown(int secondsLeft) override { countdown.push_back(secondsLeft); }
  void close() override {
    isOpen = false;
    // Once closed there is no handler left, so a later tapClose() does nothing.
    onClose = nullptr;
  }
  void tapClose() {
    // Calls a copy, because the handler leads the service to close(), which clears onClose;
    // calling the member itself would destroy the function while it runs.
    if (auto f = onClose) f();
  }
  bool available = true;
  bool isOpen = false;
  int opens = 0;
  std::vector<int> countdown;
  std::function<void()> onClose;
};

// Both callbacks write to one list, so a test checks the order of reward and close as well as
// their number.
class HouseAd : public ::testing::Test {
 protected:
  HouseAd() {
    ad().onRewarded([this](RewardedVideoAd&, const AdReward& r) { events.push_back("rewarded " + r.type); });
    ad().onClosed([this](RewardedVideoAd&) { events.push_back("closed"); });
  }
  RewardedVideoAd& ad() { return service.rewardedVideo(); }
  // advanceTo() takes an absolute time, so now adds up the steps in whole microseconds. Timers run
  // only inside this call, never between steps.
  void runSeconds(double s) {
    now += secondsToMicros(s);
    scheduler.advanceTo(now);
  }
  void loadAndWait() {
    ad().load(AdRequest{}, "unit");
    runSeconds(1.0);
    ASSERT_TRUE(ad().isLoaded());
  }

  // The service is built from the scheduler and the screen, so both must be declared before it;
  // they are then also destroyed after it.
  Scheduler scheduler;
  FakeScreen screen;
  // Loads take one second and the countdown starts at five; the times in the tests below follow
  // from these two numbers.
  HouseAdService service{scheduler, screen, HouseAdOptions{1.0, 5}};
  std::vector<std::string> events;
  int64_t now = 0;
};

TEST_F(HouseAd, ALoadCompletesAfterItsDelay) {
  ad().load(AdRequest{}, "unit");
  runSeconds(0.9);
  EXPECT_FALSE(ad().isLoaded());
  runSeconds(0.1);
  EXPECT_TRUE(ad().isLoaded());
  EXPECT_EQ(service.lastUnitId(), "unit");
}

TEST_F(HouseAd, NoFillMeansTheAdNeverBecomesReady) {
  service.setFill(false);
  ad().load(AdRequest{}, "unit");
  service.setFill(true);  // decided when the request was made
  runSeconds(10);
  EXPECT_FALSE(ad().isLoaded());
  EXPECT_TRUE(events.empty()) << "a failed load reports nothing";
  ad().load(AdRequest{}, "unit");
  runSeconds(1);
  EXPECT_TRUE(ad().isLoaded()) << "the next request is filled";
}

TEST_F(HouseAd, ARequestWithoutAUnitLoadsNothing) {
  ad().load(AdRequest{}, "");
  runSeconds(5);
  EXPECT_FALSE(ad().isLoaded());
}

TEST_F(HouseAd, RepeatedRequestsWhilePendingMakeOneLoad) {
  ad().load(AdRequest{}, "unit");
  runSeconds(0.5);
  ad().load(AdRequest{}, "unit");
  // One second after the first request but only half a second after the second: a restarted delay
  // would still be running here.
  runSeconds(0.5);
  EXPECT_TRUE(ad().isLoaded()) << "the second request did not restart the delay";
  EXPECT_EQ(service.loadRequests(), 2);
}

TEST_F(HouseAd, AShowWithoutALoadedAdDoesNothing) {
  ad().show();
  EXPECT_EQ(screen.opens, 0);
  EXPECT_FALSE(service.showing());
  EXPECT_TRUE(events.empty());
}

TEST_F(HouseAd, TheCountdownRunsToItsEndThenRewardsAndTheCloseEndsTheShow) {
  loadAndWait();
  ad().show();
  EXPECT_TRUE(screen.isOpen);
  EXPECT_FALSE(ad().isLoaded()) << "a shown ad is used up";
  // Just short of the five seconds, so a reward given early would show.
  runSeconds(4.9);
  EXPECT_TRUE(events.empty());
  runSeconds(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"rewarded gems"});
  // Six values for five seconds: 5 appears on opening, then one each second down to 0.
  EXPECT_EQ(screen.countdown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_TRUE(screen.isOpen) << "the advertisement stays until it is closed";
  runSeconds(30);
  EXPECT_EQ(events.size(), 1u) << "one reward a show";
  screen.tapClose();
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded gems", "closed"}));
  EXPECT_FALSE(screen.isOpen);
  EXPECT_FALSE(service.showing());
}

TEST_F(HouseAd, ClosingEarlyEndsTheShowWithoutAReward) {
  loadAndWait();
  ad().show();
  // The opening shows 5 and the three seconds show 4, 3 and 2; the later ten seconds must add
  // nothing, so closing has to stop the countdown.
  runSeconds(3);
  screen.tapClose();
  runSeconds(10);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_EQ(screen.countdown, (std::vector<int>{5, 4, 3, 2}));
  screen.tapClose();
  service.close();
  EXPECT_EQ(events.size(), 1u) << "a show closes once";
}

TEST_F(HouseAd, AScreenThatCannotShowTheAdEndsTheShowAtOnce) {
  loadAndWait();
  screen.available = false;
  ad().show();
  // The refused open still reports closed, so a game waiting for the end of the show is not left
  // waiting.
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_FALSE(service.showing());
  runSeconds(10);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(HouseAd, InitialisingCompletesOnALaterTurnOfTheLoop) {
  bool completed = false;
  service.initialize([&] { completed = true; });
  EXPECT_FALSE(completed);
  runSeconds(0.02);
  EXPECT_TRUE(completed);
}

// Uses no fixture, because the fixture's service has its scheduler from the start.
TEST(HouseAdDetached, WithoutASchedulerNothingLoadsAndDetachingCancelsTheTimers) {
  HouseAdService service;
  service.rewardedVideo().load(AdRequest{}, "unit");
  EXPECT_FALSE(service.rewardedVideo().isLoaded());

  Scheduler scheduler;
  FakeScreen screen;
  service.attach(scheduler, screen);
  service.rewardedVideo().load(AdRequest{}, "unit");
  EXPECT_EQ(scheduler.pendingCount(), 1u);
  service.detach();
  EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace
}  // namespace zentaro
