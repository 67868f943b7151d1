#include "shell/RewardedAds.h"

#include "core/Reflection.h"

namespace zentaro {

// NOT BUILT YET
std::string RewardedAds::bindWidgets() { return {}; }
void RewardedAds::onFirstFrame() {}
void RewardedAds::onFrame() {}
void RewardedAds::RequestRewardedVideo() {}
void RewardedAds::ShowRewardedVideo() {}

void RewardedAds::describe(Registry& r) {
  r.field("counter", &counter);
  r.op("RequestRewardedVideo", [this](OpCall& c) { if (c.want(0)) RequestRewardedVideo(); });
  r.op("ShowRewardedVideo", [this](OpCall& c) { if (c.want(0)) ShowRewardedVideo(); });
}

}  // namespace zentaro
