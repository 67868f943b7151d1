#pragma once
// Notices: dots on the bottom bar where something waits (a claim, a ready video, an
// upgrade the player can newly afford), and a need below zero shown in red with how far
// it is from the end of the game. They only show what the game's state already says.
#include "core/Component.h"
#include "core/ControllerUser.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class Vesk;

class Notices final : public Component, public ControllerUser {
 public:
  Notices(Scene& scene, Scheduler&, Services&) : scene_(scene) {}
  const char* typeName() const override { return "Notices"; }
  std::string bindWidgets() override;
  void onFirstFrame() override { refresh(); }
  void onFrame() override { refresh(); }
  void describe(Registry& registry) override;
  void useController(Vesk* vesk) override { vesk_ = vesk; }

  void refresh();

 private:
  void refreshDots(Vesk& v);
  void refreshNeed(int32_t need, Widget* bar, Widget* label);
  Scene& scene_;
  Vesk* vesk_ = nullptr;
  Widget *dotQuests_ = nullptr, *dotHype_ = nullptr, *dotEquipment_ = nullptr;
  Widget *dangerFood_ = nullptr, *dangerHype_ = nullptr, *dangerFoodLeft_ = nullptr, *dangerHypeLeft_ = nullptr;
  int32_t seenUpgrades_ = 0;  // the pieces affordable when the equipment card was last open
};

}  // namespace zentaro
