#pragma once
// Welcome back: after a minute or more away, a card tells how long the player was gone
// and where things stand now (the video, the daily task, a need below zero). It reads
// the state after the start-up catch-up and pays nothing.
#include "core/Component.h"
#include "core/ControllerUser.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class WelcomeBack final : public Component, public ControllerUser {
 public:
  static constexpr int64_t kAtLeastSecondsAway = 60;

  WelcomeBack(Scene& scene, Scheduler&, Services& services) : scene_(scene), services_(services) {}
  const char* typeName() const override { return "WelcomeBack"; }
  std::string bindWidgets() override;
  // The time of the last save is still in the store: the next save comes at a pause.
  void onFirstFrame() override;
  void describe(Registry& registry) override;
  void useController(Vesk* vesk) override { vesk_ = vesk; }

  // Fills the card for that many seconds away and shows it.
  void show(int64_t secondsAway);

 private:
  Scene& scene_;
  Services& services_;
  Vesk* vesk_ = nullptr;
  Widget *panel_ = nullptr, *away_ = nullptr, *video_ = nullptr, *daily_ = nullptr, *needs_ = nullptr;
};

}  // namespace zentaro
