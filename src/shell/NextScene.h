#pragma once
// nextScene: the loading screen's component. It waits 1.5 s, then loads the main
// screen in the background and shows the progress.
#include <memory>

#include "core/Component.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class nextScene final : public Component {
 public:
  nextScene(Scene& scene, Scheduler& scheduler, Services& services)
      : scene_(scene), scheduler_(scheduler), services_(services) {}
  const char* typeName() const override { return "nextScene"; }
  std::string bindWidgets() override;
  void onFirstFrame() override;
  void onFrame() override;
  bool wantsEveryFrame() const override { return running_; }
  void describe(Registry& registry) override;

  // Starts the step routine AsyncLoad; the routine then steps once a frame.
  void longer();
  bool loading() const { return running_; }

  Widget* loadingSlider = nullptr;
  Widget* progressText = nullptr;
  int32_t sceneID = 1;
  Widget* loadingBar = nullptr;

 private:
  // One step of AsyncLoad; false once the routine has ended.
  bool asyncLoadStep();
  void showProgress(float progress);

  Scene& scene_;
  Scheduler& scheduler_;
  Services& services_;
  std::shared_ptr<AsyncSceneLoad> operation_;  // the running load, kept between steps
  bool running_ = false;
  bool steppedThisFrame_ = false;  // the first step ran in the frame that started the routine
};

}  // namespace zentaro
