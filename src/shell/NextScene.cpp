#include "shell/NextScene.h"

#include "core/Reflection.h"

namespace zentaro {

// A first version: the loading-screen issue gives it its bar and label.
std::string nextScene::bindWidgets() {
  loadingSlider = scene_.find("loadingSlider");
  progressText = scene_.find("progressText");
  loadingBar = scene_.find("loadingBar");
  return {};
}

void nextScene::onFirstFrame() { scheduler_.once("longer", 1.5, [this] { longer(); }); }

void nextScene::longer() {
  running_ = true;
  firstStep_ = true;
  if (!asyncLoadStep()) running_ = false;
}

void nextScene::onFrame() {
  if (running_ && !firstStep_ && !asyncLoadStep()) running_ = false;
  firstStep_ = false;
}

bool nextScene::asyncLoadStep() {
  if (!operation_) {
    if (loadingBar) loadingBar->show();
    operation_ = services_.scenes.loadSceneAsync(sceneID);
  }
  return operation_ && !operation_->isDone();
}

void nextScene::describe(Registry& r) {
  r.field("sceneID", &sceneID);
  r.op("longer", [this](OpCall& c) { if (c.want(0)) longer(); });
}

}  // namespace zentaro
