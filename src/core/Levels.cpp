// Levels and what they unlock.
#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/Saturating.h"

namespace zentaro {
namespace {

constexpr int32_t kNeedRefill = 100;
// Every five levels up to 40 a new job and its profile badge open: Money2/prof2 at 5,
// Money3/prof3 at 10, ... Money9/prof9 at 40.
constexpr int32_t kUnlockStep = 5;
constexpr int32_t kUnlockCount = 8;
constexpr int32_t kLevelOfRatingAsk = 10;

int32_t unlockLevel(int32_t row) { return (row + 1) * kUnlockStep; }

bool opensNewJob(int32_t level) {
  return level >= kUnlockStep && level <= unlockLevel(kUnlockCount - 1) && level % kUnlockStep == 0;
}

}  // namespace

// Reached pLevel x 30 points: one level up, both needs full again.
void Vesk::levelUp() {
  satAddTo(pLevel, 1);
  services.record.reachLevel(pLevel);
  lvlUP();
  pFood = kNeedRefill;
  pHype = kNeedRefill;
  lvlUnlock();
  pExp = 0;
  sliderExp->setMax(static_cast<float>(satMul(pLevel, tables::kExpPerLevel)));
}

void Vesk::lvlUP() {
  closeShops();  // also hides a level-up window still open from the last level
  if (tutorLvlUp == 0) tutorial("lvlUP");
  lvlup_obj->show();
  playEffect(audio_lvlUP);
  if (opensNewJob(pLevel)) newMoney->show();
}

// Also run at start-up, so a restored player gets every job of the level back.
void Vesk::lvlUnlock() {
  for (int32_t row = 0; row < kUnlockCount; ++row) {
    if (pLevel < unlockLevel(row)) break;
    Money[static_cast<size_t>(row) + 1]->setInteractable(true);
    prof[static_cast<size_t>(row)]->show();
  }
}

void Vesk::getReward_lvlup() {
  if (pLevel == kLevelOfRatingAsk) panelLikeGame->show();
  if (hand_lvlUP->isVisible()) {
    hand_lvlUP->hide();
    if (tutorQuests == 0) tutorial("quests");
  }
  closeShops();  // hides the level-up window; the rating panel is not one of the shops
  setDiamonds(1);
  UpdateStats();
}

void Vesk::goMarket() {
  close(panelLikeGame);
  services.browser.open(services.settings.storePageUrl);
}

}  // namespace zentaro
