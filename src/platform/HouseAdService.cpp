#include "platform/HouseAdService.h"

#include <algorithm>

namespace zentaro {

namespace {
constexpr const char* kInitTimer = "houseAd.initialize";
constexpr const char* kLoadTimer = "houseAd.load";
constexpr const char* kCountdownTimer = "houseAd.countdown";

HouseAdOptions checked(HouseAdOptions o) {
  o.loadSeconds = std::max(0.0, o.loadSeconds);
  o.countdownSeconds = std::max(1, o.countdownSeconds);
  return o;
}
}  // namespace

HouseAdService::HouseAdService(HouseAdOptions options) : options_(checked(options)) {}

HouseAdService::HouseAdService(Scheduler& scheduler, AdScreen& screen, HouseAdOptions options)
    : scheduler_(&scheduler), screen_(&screen), options_(checked(options)) {}

void HouseAdService::attach(Scheduler& scheduler, AdScreen& screen) {
  detach();
  scheduler_ = &scheduler;
  screen_ = &screen;
}

void HouseAdService::detach() {
  if (scheduler_) {
    scheduler_->cancel(kInitTimer);
    scheduler_->cancel(kLoadTimer);
    scheduler_->cancel(kCountdownTimer);
  }
  scheduler_ = nullptr;
  screen_ = nullptr;
  showing_ = false;
}

void HouseAdService::initialize(std::function<void()> onComplete) {
  if (!onComplete) return;
  // completes on a later turn of the main loop, as a network service would
  if (scheduler_)
    scheduler_->once(kInitTimer, 0, std::move(onComplete));
  else
    onComplete();
}

void HouseAdService::load(const AdRequest& /*request*/, const std::string& unitId) {
  ++loadRequests_;
  lastUnitId_ = unitId;
  // a request without a unit, or one that a pending or ready ad already answers, adds nothing
  if (!scheduler_ || unitId.empty() || loaded_ || scheduler_->isScheduled(kLoadTimer)) return;
  const bool filled = fill_;  // decided when the request is made
  scheduler_->once(kLoadTimer, options_.loadSeconds, [this, filled] {
    if (filled) loaded_ = true;  // a failed load reports nothing: the ad just never becomes ready
  });
}

void HouseAdService::show() {
  if (!loaded_ || showing_ || !scheduler_ || !screen_) return;
  loaded_ = false;  // a shown ad is used up
  showing_ = true;
  secondsLeft_ = options_.countdownSeconds;
  if (!screen_->open([this] { close(); })) {
    showing_ = false;  // nowhere to show it: the show ends at once, without a reward
    fireClosed();
    return;
  }
  screen_->showCountdown(secondsLeft_);
  scheduler_->repeat(kCountdownTimer, 1, 1, [this] { countDown(); });
}

void HouseAdService::countDown() {
  if (!showing_ || secondsLeft_ <= 0) return;
  --secondsLeft_;
  if (screen_) screen_->showCountdown(secondsLeft_);
  if (secondsLeft_ > 0) return;
  if (scheduler_) scheduler_->cancel(kCountdownTimer);
  fireRewarded(AdReward{"gems", 2});
}

void HouseAdService::close() {
  if (!showing_) return;
  showing_ = false;
  secondsLeft_ = 0;
  if (scheduler_) scheduler_->cancel(kCountdownTimer);
  if (screen_) screen_->close();
  fireClosed();
}

}  // namespace zentaro
