#pragma once
// The house advertisement on screen: the widgets of the main scene's ad overlay
// (assets/scenes/main/ads.json: the panel adOverlay with the image adHouse, the
// countdown label adCountdown and the close control btnAdClose, whose tap runs the
// operation "adOverlay.close"). It wires the built-in ad service to a host: the
// service's timers run on the host's platform scheduler, its overlay on whichever
// scene is current.
#include <functional>

#include "app/GameHost.h"
#include "platform/HouseAdService.h"

namespace zentaro {

class HouseAdOverlay final : public AdScreen {
 public:
  // Attaches the service to the host; lives no longer than the host.
  HouseAdOverlay(GameHost& host, HouseAdService& service);
  ~HouseAdOverlay() override;
  HouseAdOverlay(const HouseAdOverlay&) = delete;
  HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;

  // AdScreen
  bool open(std::function<void()> onCloseTapped) override;
  void showCountdown(int secondsLeft) override;
  void close() override;

  // The close control's action.
  void closeTapped();

 private:
  // A scene became current: it gets the close operation; a show whose overlay went
  // with the old scene has ended.
  void sceneChanged(SceneInstance& instance);
  Widget* find(const char* id) const;

  GameHost& host_;
  HouseAdService& service_;
  std::function<void(SceneInstance&)> previousSceneChanged_;
  std::function<void()> onCloseTapped_;
};

}  // namespace zentaro
