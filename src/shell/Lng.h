#pragma once
// lng: writes the fixed labels of the main screen in the current language.
#include "core/Component.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class lng final : public Component {
 public:
  lng(Scene& scene, Scheduler& scheduler, Services& services) : scene_(scene), scheduler_(scheduler), services_(services) {}
  const char* typeName() const override { return "lng"; }
  std::string bindWidgets() override;
  void onFirstFrame() override;
  void describe(Registry& registry) override;

  void loadLanguage();
  void select_language(const std::string& language);
  void change_language();

 private:
  Scene& scene_;
  Scheduler& scheduler_;
  Services& services_;
};

}  // namespace zentaro
