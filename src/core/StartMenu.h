#pragma once
// The start menu shown after a game over: its play control starts a new game through
// the loading screen.
#include "core/Component.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class StartMenu final : public Component {
 public:
  StartMenu(Scene&, Scheduler&, Services& services) : services_(services) {}
  const char* typeName() const override { return "StartMenu"; }
  void describe(Registry& registry) override;
  void play();

 private:
  Services& services_;
};

}  // namespace zentaro
