#pragma once
// Statistics: keeps the player's record up to date (time played, the best level, the
// language) and writes it out at every pause, as the game saves; its card shows this
// game's and all games' figures.
#include <map>

#include "core/Component.h"
#include "core/ControllerUser.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class Statistics final : public Component, public ControllerUser {
 public:
  Statistics(Scene& scene, Scheduler& scheduler, Services& services)
      : scene_(scene), scheduler_(scheduler), services_(services) {}
  const char* typeName() const override { return "Statistics"; }
  std::string bindWidgets() override;
  void onFirstFrame() override;
  void onPauseChanged(bool paused) override;
  void describe(Registry& registry) override;
  void useController(Vesk* vesk) override { vesk_ = vesk; }

  // Opens the card with the figures as they are now.
  void open();
  // Play time up to now is counted, the language noted, and the record written.
  void keep();

 private:
  void fill();

  Scene& scene_;
  Scheduler& scheduler_;
  Services& services_;
  Vesk* vesk_ = nullptr;
  Widget* panel_ = nullptr;
  struct Row {
    Widget* thisGame;
    Widget* allGames;
  };
  std::map<std::string, Row> rows_;  // by figure name
  int64_t countedUntil_ = 0;         // game time already added to the play time
  bool started_ = false;
  bool toldNotWritten_ = false;  // a failed write is told once a screen, not at every pause
};

}  // namespace zentaro
