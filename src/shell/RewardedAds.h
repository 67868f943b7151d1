#pragma once
// RewardedAds: the watch-ad button and its reward of 2 gems, at most three shows a run.
#include "core/Component.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class RewardedAds final : public Component {
 public:
  RewardedAds(Scene& scene, Scheduler& scheduler, Services& services)
      : scene_(scene), scheduler_(scheduler), services_(services) {}
  const char* typeName() const override { return "RewardedAds"; }
  std::string bindWidgets() override;
  void onFirstFrame() override;
  void onFrame() override;
  void describe(Registry& registry) override;

  void RequestRewardedVideo();
  void ShowRewardedVideo();

  RewardedVideoAd* rewardedVideo = nullptr;
  int32_t counter = 0;
  Widget* obj = nullptr;

 private:
  Scene& scene_;
  Scheduler& scheduler_;
  Services& services_;
};

}  // namespace zentaro
