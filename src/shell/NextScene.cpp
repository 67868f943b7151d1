#include "shell/NextScene.h"

#include "core/Reflection.h"
#include "platform/NumberFormat.h"
#include "platform/WidgetBinder.h"

namespace zentaro {

namespace {
// the engine reports a finished load as 0.9; the bar shows that as full
constexpr float kLoadedProgress = 0.9f;
}  // namespace

std::string nextScene::bindWidgets() {
  WidgetBinder bind(scene_, "nextScene");
  bind(loadingSlider, "loadingSlider");
  bind(progressText, "progressText");
  bind(loadingBar, "loadingBar");
  return bind.error();
}

void nextScene::onFirstFrame() { scheduler_.once("longer", 1.5, [this] { longer(); }); }

void nextScene::longer() {
  if (running_) return;  // one load at a time
  running_ = true;
  steppedThisFrame_ = true;
  running_ = asyncLoadStep();
}

void nextScene::onFrame() {
  // the routine resumes once a frame, after the frame in which it started
  if (steppedThisFrame_) {
    steppedThisFrame_ = false;
    return;
  }
  if (running_) running_ = asyncLoadStep();
}

bool nextScene::asyncLoadStep() {
  if (!operation_) {
    loadingBar->show();
    operation_ = services_.scenes.loadSceneAsync(sceneID);
    if (!operation_) return false;  // no scene has that build index: nothing to wait for
  }
  if (operation_->isDone()) return false;  // the loaded scene takes over; the bar stays as it was
  showProgress(operation_->progress());
  return true;
}

void nextScene::showProgress(float progress) {
  // not clamped: the slider's range bounds the bar, the label shows what it gets
  const float x = progress / kLoadedProgress;
  loadingSlider->setValue(x);
  progressText->setText(formatWhole(x * 100.0f) + "%");
}

void nextScene::describe(Registry& r) {
  r.field("sceneID", &sceneID);
  r.op("longer", [this](OpCall& c) { if (c.want(0)) longer(); });
}

}  // namespace zentaro
