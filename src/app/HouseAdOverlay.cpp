/*
 * Presents the ad service's show with widgets of the current scene, looked up by id at each call
 * so that no pointer outlives a scene. A tap on the close control runs the operation registered
 * here, which calls the callback given to open(). While that callback is held, a show is on.
 */
#include "app/HouseAdOverlay.h"

#include <algorithm>
#include <string>

namespace zentaro {

namespace {
constexpr const char* kOverlay = "adOverlay";
constexpr const char* kCountdown = "adCountdown";
constexpr const char* kCloseOp = "adOverlay.close";
}  // namespace

HouseAdOverlay::HouseAdOverlay(GameHost& host, HouseAdService& service) : host_(host), service_(service) {
  service_.attach(host_.platformScheduler(), *this);
  previousSceneChanged_ = host_.onSceneChanged;
  host_.onSceneChanged = [this](SceneInstance& instance) {
    if (previousSceneChanged_) previousSceneChanged_(instance);
    sceneChanged(instance);
  };
  if (host_.current()) sceneChanged(*host_.current());
}

HouseAdOverlay::~HouseAdOverlay() {
  service_.detach();
  host_.onSceneChanged = previousSceneChanged_;
}

Widget* HouseAdOverlay::find(const char* id) const {
  const SceneInstance* current = host_.current();
  return current ? current->scene->find(id) : nullptr;
}

void HouseAdOverlay::sceneChanged(SceneInstance& instance) {
  // Each scene instance has its own registry, so the operation is registered again for every new
  // scene.
  instance.registry.op(kCloseOp, [this](OpCall& c) {
    if (c.want(0)) closeTapped();
  });
  if (onCloseTapped_) closeTapped();  // the old scene took the overlay with it
}

// Without a scene or an overlay widget it returns false and does not keep the callback.
bool HouseAdOverlay::open(std::function<void()> onCloseTapped) {
  Widget* overlay = find(kOverlay);
  if (!overlay) return false;
  onCloseTapped_ = std::move(onCloseTapped);
  overlay->show();
  return true;
}

void HouseAdOverlay::showCountdown(int secondsLeft) {
  Widget* label = find(kCountdown);
  if (!label) return;
  // A count of -2 sets the text to 0 and hides the label.
  label->setText(std::to_string(std::max(secondsLeft, 0)));
  // once the reward is earned only the close control is left
  if (secondsLeft > 0)
    label->show();
  else
    label->hide();
}

void HouseAdOverlay::close() {
  onCloseTapped_ = nullptr;
  if (Widget* overlay = find(kOverlay)) overlay->hide();
}

// Calls a copy, because close() clears onCloseTapped_ and would otherwise destroy the function
// while it runs.
void HouseAdOverlay::closeTapped() {
  // the service closes the overlay and reports the end of the show
  if (auto onClose = onCloseTapped_) onClose();
}

}  // namespace zentaro
