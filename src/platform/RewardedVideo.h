#pragma once
// The rewarded-video advertising service as the game uses it: initialise, its single
// rewarded-video object with a rewarded and a closed event, load with a request and a
// unit id, is-loaded, show. Events reach their handlers on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace zentaro {

struct AdRequest {};  // an empty request with no options

struct AdReward {
  std::string type;
  double amount = 0;
};

class RewardedVideoAd {
 public:
  using RewardedHandler = std::function<void(RewardedVideoAd& sender, const AdReward& reward)>;
  using ClosedHandler = std::function<void(RewardedVideoAd& sender)>;
  virtual ~RewardedVideoAd() = default;

  void onRewarded(RewardedHandler handler) { rewarded_.push_back(std::move(handler)); }
  void onClosed(ClosedHandler handler) { closed_.push_back(std::move(handler)); }
  void clearHandlers() {
    rewarded_.clear();
    closed_.clear();
  }

  virtual void load(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

 protected:
  void fireRewarded(const AdReward& reward) {
    auto handlers = rewarded_;
    for (auto& h : handlers) h(*this, reward);
  }
  void fireClosed() {
    auto handlers = closed_;
    for (auto& h : handlers) h(*this);
  }

 private:
  std::vector<RewardedHandler> rewarded_;
  std::vector<ClosedHandler> closed_;
};

class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;
  virtual void initialize(std::function<void()> onComplete) = 0;
  virtual RewardedVideoAd& rewardedVideo() = 0;
};

}  // namespace zentaro
