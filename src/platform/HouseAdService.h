#pragma once
// The built-in rewarded-video service: our own house advertisement, since no ad
// network is reachable. A load completes after a short delay (when the service is set
// to fill); a show covers the screen with the advertisement, which counts down and can
// be closed at any time. The rewarded event fires when the countdown has run to its
// end, the closed event whenever the advertisement is closed. Timers run on a scheduler
// of the main thread, so every event reaches its handlers there.
#include <functional>
#include <string>

#include "platform/RewardedVideo.h"
#include "platform/Scheduler.h"

namespace zentaro {

// The screen side of the house advertisement.
class AdScreen {
 public:
  virtual ~AdScreen() = default;
  // Covers the screen with the advertisement; a tap on its close control calls
  // onCloseTapped. False when no screen can show it.
  virtual bool open(std::function<void()> onCloseTapped) = 0;
  // The seconds left until the reward is earned (0: earned).
  virtual void showCountdown(int secondsLeft) = 0;
  virtual void close() = 0;
};

struct HouseAdOptions {
  double loadSeconds = 1.0;  // from a load request to an ad ready to show
  int countdownSeconds = 5;  // how long the advertisement runs before it rewards
};

class HouseAdService final : public RewardedVideoService, private RewardedVideoAd {
 public:
  explicit HouseAdService(HouseAdOptions options = {});
  HouseAdService(Scheduler& scheduler, AdScreen& screen, HouseAdOptions options = {});
  HouseAdService(const HouseAdService&) = delete;
  HouseAdService& operator=(const HouseAdService&) = delete;

  // Gives the service its main-thread scheduler and its screen (when they exist only
  // after the service). Until then loads and shows do nothing.
  void attach(Scheduler& scheduler, AdScreen& screen);
  // Cancels the service's timers and lets go of the scheduler and the screen.
  void detach();

  // Whether the next load requests are filled (the console's `ads fill|nofill`).
  void setFill(bool fill) { fill_ = fill; }
  bool fill() const { return fill_; }

  bool showing() const { return showing_; }
  int secondsLeft() const { return secondsLeft_; }
  const std::string& lastUnitId() const { return lastUnitId_; }
  int loadRequests() const { return loadRequests_; }

  // Ends the show that is on screen (its close control); nothing when none is.
  void close();

  // RewardedVideoService
  void initialize(std::function<void()> onComplete) override;
  RewardedVideoAd& rewardedVideo() override { return *this; }

 private:
  // RewardedVideoAd
  void load(const AdRequest& request, const std::string& unitId) override;
  bool isLoaded() const override { return loaded_; }
  void show() override;

  void countDown();

  Scheduler* scheduler_ = nullptr;
  AdScreen* screen_ = nullptr;
  HouseAdOptions options_;
  bool fill_ = true;
  bool loaded_ = false;
  bool showing_ = false;
  int secondsLeft_ = 0;
  int loadRequests_ = 0;
  std::string lastUnitId_;
};

}  // namespace zentaro
