#pragma once
// SnowParticle: winter look with falling snow from December to February.
#include "core/Component.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class SnowParticle final : public Component {
 public:
  SnowParticle(Scene& scene, Scheduler&, Services& services) : scene_(scene), services_(services) {}
  const char* typeName() const override { return "SnowParticle"; }
  std::string bindWidgets() override;
  void onFirstFrame() override;
  void describe(Registry& registry) override;

  std::string WinterTheme = "WinterTheme";
  std::string SummerTheme = "SummerTheme";
  Widget* bg = nullptr;
  Widget* self = nullptr;  // the snow object the component sits on

 private:
  Scene& scene_;
  Services& services_;
};

}  // namespace zentaro
