#include "shell/RewardedAds.h"

#include <string>

#include "core/Reflection.h"
#include "core/Vesk.h"
#include "platform/Saturating.h"

namespace zentaro {

namespace {
constexpr int32_t kGemsPerWatch = 2;
constexpr int32_t kShowsPerRun = 3;
}  // namespace

RewardedAds::~RewardedAds() {
  // the service outlives the screen: its events must not reach a component that is gone
  if (rewardedVideo) rewardedVideo->clearHandlers();
}

std::string RewardedAds::bindWidgets() {
  obj = scene_.find("btnWatchAd");
  return obj ? std::string{} : "scene " + scene_.name() + " lacks widgets of RewardedAds: btnWatchAd";
}

void RewardedAds::onFirstFrame() {
  services_.ads.initialize([] {});  // nothing waits for the completion
  rewardedVideo = &services_.ads.rewardedVideo();
  rewardedVideo->onRewarded([this](RewardedVideoAd& sender, const AdReward& reward) {
    HandleRewardedVideoRewarded(sender, reward);
  });
  rewardedVideo->onClosed([this](RewardedVideoAd& sender) { HandleRewardedVideoClosed(sender); });
  RequestRewardedVideo();
  // the button's caption names what a watch pays
  if (Widget* reward = scene_.find("btnWatchAd_reward")) reward->setText("+" + std::to_string(kGemsPerWatch));
}

void RewardedAds::onFrame() {
  // after three shows the button stays hidden, without asking the service
  if (counter >= kShowsPerRun) {
    obj->hide();
    return;
  }
  if (rewardedVideo && rewardedVideo->isLoaded())
    obj->show();
  else
    obj->hide();
}

void RewardedAds::RequestRewardedVideo() {
  if (!rewardedVideo) return;
  rewardedVideo->load(AdRequest{}, services_.settings.adUnitId);
}

void RewardedAds::ShowRewardedVideo() {
  if (!rewardedVideo || !rewardedVideo->isLoaded()) return;
  counter = satAdd(counter, 1);
  rewardedVideo->show();
}

void RewardedAds::HandleRewardedVideoRewarded(RewardedVideoAd& /*sender*/, const AdReward& /*reward*/) {
  Vesk::pDiamond = satAdd(Vesk::pDiamond, kGemsPerWatch);
}

void RewardedAds::HandleRewardedVideoClosed(RewardedVideoAd& /*sender*/) { RequestRewardedVideo(); }

void RewardedAds::describe(Registry& r) {
  r.field("counter", &counter);
  r.op("RequestRewardedVideo", [this](OpCall& c) { if (c.want(0)) RequestRewardedVideo(); });
  r.op("ShowRewardedVideo", [this](OpCall& c) { if (c.want(0)) ShowRewardedVideo(); });
}

}  // namespace zentaro
