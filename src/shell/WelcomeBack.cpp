#include "shell/WelcomeBack.h"

#include <cmath>

#include "core/Reflection.h"
#include "core/Vesk.h"
#include "shell/PlayerTexts.h"

namespace zentaro {

namespace {
constexpr int32_t kGameOverAt = -10;  // a need below -9 ends the game
}

std::string WelcomeBack::bindWidgets() {
  std::string missing;
  auto bind = [&](Widget*& slot, const char* id) {
    slot = scene_.find(id);
    if (!slot) missing += (missing.empty() ? "" : ", ") + std::string(id);
  };
  bind(panel_, "panelWelcomeBack");
  bind(away_, "welcomeAway");
  bind(video_, "welcomeVideo");
  bind(daily_, "welcomeDaily");
  bind(needs_, "welcomeNeeds");
  return missing.empty() ? std::string{} : "scene " + scene_.name() + " lacks widgets of WelcomeBack: " + missing;
}

void WelcomeBack::onFirstFrame() {
  if (!vesk_ || !services_.store.hasKey(Vesk::kLastSessionKey)) return;
  const auto last = DateTime::parse(services_.store.getText(Vesk::kLastSessionKey));
  if (!last) return;
  const double away = secondsBetween(services_.clock.now(), *last);
  if (away >= kAtLeastSecondsAway) show(static_cast<int64_t>(std::trunc(away)));
}

void WelcomeBack::show(int64_t secondsAway) {
  if (!vesk_) return;
  const Vesk& v = *vesk_;
  const std::string& sel = Vesk::sel;
  away_->setText(playerText("away", sel, {spanText(secondsAway, sel)}));

  // the countdowns have already moved on by the time away; at or below zero, the first
  // tick after start-up finishes them
  std::string video;
  if (v.videoProcess == 2 || (v.videoProcess == 1 && Vesk::videoTimer <= 0)) video = playerText("videoReady", sel);
  else if (v.videoProcess == 1) video = playerText("videoLeft", sel, {spanText(Vesk::videoTimer, sel)});
  video_->setText(video);

  std::string daily;
  if (v.pTaskDailyAvailable == 0)
    daily = v.timer_TaskDaily <= 0 ? playerText("dailyReady", sel)
                                   : playerText("dailyLeft", sel, {spanText(v.timer_TaskDaily, sel)});
  daily_->setText(daily);

  std::string needs;
  auto warn = [&](int32_t need, const char* id) {
    if (need >= 0) return;
    if (!needs.empty()) needs += " ";
    needs += playerText(id, sel, {std::to_string(int64_t{need} - kGameOverAt)});
  };
  warn(v.pFood, "foodBelow");
  warn(v.pHype, "hypeBelow");
  if (video.empty() && daily.empty() && needs.empty()) needs = playerText("nothingNew", sel);
  needs_->setText(needs);
  panel_->show();
}

void WelcomeBack::describe(Registry& r) {
  r.op("show", [this](OpCall& c) { if (c.want(1)) show(c.integer(0)); });
}

}  // namespace zentaro
