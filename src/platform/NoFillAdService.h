#pragma once
// An ad service that never has an ad: loads never complete.
#include "platform/RewardedVideo.h"

namespace zentaro {

class NoFillAdService final : public RewardedVideoService, private RewardedVideoAd {
 public:
  void initialize(std::function<void()> onComplete) override {
    if (onComplete) onComplete();
  }
  RewardedVideoAd& rewardedVideo() override { return *this; }

 private:
  void load(const AdRequest&, const std::string&) override {}
  bool isLoaded() const override { return false; }
  void show() override {}
};

}  // namespace zentaro
