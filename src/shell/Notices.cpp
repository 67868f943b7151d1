#include "shell/Notices.h"

#include "activities/Equipment.h"
#include "core/GameTables.h"
#include "core/Reflection.h"
#include "core/Vesk.h"
#include "shell/Messages.h"
#include "shell/PlayerTexts.h"
#include "platform/WidgetBinder.h"

namespace zentaro {

namespace {


bool achievementClaimable(const Vesk& v) {
  for (int row = 0; row < v.pAchievments.rows(); ++row)
    if (v.pAchievments.get(row, tables::kAchClaimed) == 0 && v.pSubs >= v.pAchievments.get(row, tables::kAchTarget))
      return true;
  return false;
}

// One bit per piece the player can upgrade now.
int32_t affordableUpgrades(const Vesk& v) {
  int32_t mask = 0;
  for (int piece = 0; piece < kEquipmentPieces; ++piece) {
    const Widget* button = v.equip[static_cast<size_t>(piece)];
    if (button && button->interactable() && v.pMoney >= nextEquipmentPrice(v, piece)) mask |= 1 << piece;
  }
  return mask;
}

void showIf(Widget* w, bool shown) {
  if (w && w->shown() != shown) w->setShown(shown);
}

}  // namespace

std::string Notices::bindWidgets() {
  WidgetBinder bind(scene_, "Notices");
  bind(dotQuests_, "dot_open_Quests");
  bind(dotHype_, "dot_open_ShopHype");
  bind(dotEquipment_, "dot_open_Equipment");
  bind(dangerFood_, "dangerFood");
  bind(dangerHype_, "dangerHype");
  bind(dangerFoodLeft_, "dangerFoodLeft");
  bind(dangerHypeLeft_, "dangerHypeLeft");
  // pictures named here, not in the scene data, so the loading screen counts the same
  // pictures, and steps its bar the same, as before these notices existed
  for (Widget* bar : {dangerFood_, dangerHype_})
    if (bar) bar->setSprite("barDanger");
  return bind.error();
}

void Notices::refresh() {
  if (!vesk_) return;
  refreshDots(*vesk_);
  refreshNeed(vesk_->pFood, dangerFood_, dangerFoodLeft_);
  refreshNeed(vesk_->pHype, dangerHype_, dangerHypeLeft_);
}

void Notices::refreshDots(Vesk& v) {
  const bool dailyClaimable = v.pTaskDailyAvailable == 1 && v.pTaskDailyProgress >= Vesk::kDailyTarget;
  const bool claimable = v.taskGetReward->shown() || dailyClaimable || achievementClaimable(v);
  // the game's own reward marker sits on the same spot: never two markers at once
  showIf(dotQuests_, claimable && !v.newQuest->shown());
  showIf(dotHype_, v.videoProcess == VideoProcess::Ready);

  const int32_t affordable = affordableUpgrades(v);
  seenUpgrades_ &= affordable;  // one the player can no longer afford is news again later
  if (v.panelEquipment->isVisible()) seenUpgrades_ = affordable;
  showIf(dotEquipment_, (affordable & ~seenUpgrades_) != 0);
}

void Notices::refreshNeed(int32_t need, Widget* bar, Widget* label) {
  const bool danger = need < 0;
  showIf(bar, danger);
  showIf(label, danger);
  if (danger) {
    const std::string text = messageText(Message::ToGameOver, {std::to_string(stepsToGameOver(need))});
    if (label->text() != text) label->setText(text);
  }
}

void Notices::describe(Registry& r) {
  r.op("refresh", [this](OpCall& c) { if (c.want(0)) refresh(); });
}

}  // namespace zentaro
