#pragma once
// TimerVideo: mirrors the production countdown on a label of its own, every frame.
#include "core/Component.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class TimerVideo final : public Component {
 public:
  TimerVideo(Scene& scene, Scheduler&, Services&) : scene_(scene) {}
  const char* typeName() const override { return "TimerVideo"; }
  std::string bindWidgets() override;
  void onFirstFrame() override;
  void onFrame() override;

  Widget* timer = nullptr;

 private:
  Scene& scene_;
};

}  // namespace zentaro
