/*
 * Counts play time in stretches: countedUntil_ marks the game time already added, and a keep adds
 * what lies between it and now, then moves it on. The first frame sets the mark, and a resume
 * moves it without counting. Opening the card keeps first, so its figures include the current
 * stretch.
 */
#include "shell/Statistics.h"

#include "core/Reflection.h"
#include "core/Vesk.h"
#include "platform/Language.h"
#include "platform/NumberFormat.h"
#include "shell/Messages.h"
#include "shell/PlayerTexts.h"
#include "platform/WidgetBinder.h"

namespace zentaro {

std::string Statistics::bindWidgets() {
  WidgetBinder bind(scene_, "Statistics");
  panel_ = bind.find("panelStatistics");
  // named here, not in the scene data, so the loading screen counts the same pictures
  if (Widget* icon = bind.find("profileStatistics")) icon->setSprite("iconStatistics");
  for (const FigureField& f : figureFields())
    rows_[f.name] = Row{bind.find(std::string("stat_") + f.name + "_game"), bind.find(std::string("stat_") + f.name + "_all")};
  return bind.error();
}

void Statistics::onFirstFrame() {
  // The flag is cleared only when there is a controller to give the alert; otherwise it stays set.
  if (services_.record.setAsideAtLoad && vesk_) {
    services_.record.setAsideAtLoad = false;
    vesk_->alert(Message::SettingsSetAside);
  }
  services_.record.screenStarted();
  if (vesk_) services_.record.reachLevel(vesk_->pLevel);
  countedUntil_ = scheduler_.now();
  started_ = true;
}

void Statistics::keep() {
  // Before the first frame the mark is still 0, and a pause would count all game time from there.
  if (!started_) return;
  const int64_t now = scheduler_.now();
  if (now > countedUntil_) services_.record.addPlayTime(now - countedUntil_);
  countedUntil_ = now;
  if (vesk_) services_.record.reachLevel(vesk_->pLevel);
  if (language::known(language::code())) services_.record.settings.language = language::code();
  // save() stands first in the condition so that it runs at each keep, even after the alert has
  // been given.
  if (!services_.record.save() && !toldNotWritten_ && vesk_) {
    toldNotWritten_ = true;
    vesk_->alert(Message::SettingsNotWritten);
  }
}

// Game time stands still while paused, so the time between a pause and the resume is
// never counted.
void Statistics::onPauseChanged(bool paused) {
  if (paused) keep();
  else countedUntil_ = scheduler_.now();
}

void Statistics::open() {
  keep();
  fill();
  panel_->show();
}

void Statistics::fill() {
  const PlayerRecord& r = services_.record;
  for (const FigureField& f : figureFields()) {
    auto text = [&](const PlayFigures& figures) {
      const int64_t v = figures.*f.member;
      // The one figure shown as a span is found by its member pointer: 312000000 becomes 312
      // seconds, shown as 5m 12s.
      if (f.member == &PlayFigures::playedMicros) return spanText(v / 1000000);
      return formatAmount(v, r.settings.numbers);
    };
    Row& row = rows_[f.name];
    row.thisGame->setText(text(r.thisGame));
    row.allGames->setText(text(r.allGames));
  }
}

void Statistics::describe(Registry& r) {
  r.op("open", [this](OpCall& c) { if (c.want(0)) open(); });
  r.op("keep", [this](OpCall& c) { if (c.want(0)) keep(); });
}

}  // namespace zentaro
