#pragma once
// RewardedAds: the watch-ad button and its reward of 2 gems, at most three shows a run.
#include "core/Component.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class RewardedAds final : public Component {
 public:
  RewardedAds(Scene& scene, Scheduler& /*its timers are the ad service's own*/, Services& services)
      : scene_(scene), services_(services) {}
  ~RewardedAds() override;
  RewardedAds(const RewardedAds&) = delete;
  RewardedAds& operator=(const RewardedAds&) = delete;

  const char* typeName() const override { return "RewardedAds"; }
  std::string bindWidgets() override;
  void onFirstFrame() override;
  void onFrame() override;
  void describe(Registry& registry) override;

  // Asks for the next ad with an empty request and the unit id of the settings.
  void RequestRewardedVideo();
  // The watch-ad button: counts the show and plays the ad, when one is loaded.
  void ShowRewardedVideo();
  // A completed watch: 2 gems, whatever the service reports; no label refresh.
  void HandleRewardedVideoRewarded(RewardedVideoAd& sender, const AdReward& reward);
  // Every show ends here: the next ad is requested.
  void HandleRewardedVideoClosed(RewardedVideoAd& sender);

  RewardedVideoAd* rewardedVideo = nullptr;
  int32_t counter = 0;
  Widget* obj = nullptr;  // the watch-ad button, btnWatchAd

 private:
  Scene& scene_;
  Services& services_;
};

}  // namespace zentaro
