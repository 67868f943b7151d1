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

  void longer();

  Widget* loadingSlider = nullptr;
  Widget* progressText = nullptr;
  int32_t sceneID = 1;
  Widget* loadingBar = nullptr;

 private:
  bool asyncLoadStep();  // one step of AsyncLoad; false when the routine has ended
  Scene& scene_;
  Scheduler& scheduler_;
  Services& services_;
  std::shared_ptr<AsyncSceneLoad> operation_;
  bool running_ = false;
  bool firstStep_ = false;
};

}  // namespace zentaro
