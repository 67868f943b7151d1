// Levels and what they unlock.
#include <array>

#include "activities/Catalogue.h"
#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/Saturating.h"

namespace zentaro {
namespace {

constexpr int32_t kNeedRefill = 100;
constexpr int32_t kLevelOfRatingAsk = 10;

// The jobs open at the levels of the job table; job N's button is MoneyN and its profile
// badge profN (the first job is open from the start and has no badge).
bool opensNewJob(int32_t level) {
  for (const catalogue::Job& job : catalogue::kJobs)
    if (job.level > 0 && job.level == level) return true;
  return false;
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
  static_assert(std::tuple_size_v<decltype(Money)> == catalogue::kJobs.size() &&
                    std::tuple_size_v<decltype(prof)> + 1 == catalogue::kJobs.size(),
                "a button for every job, a badge for every job after the first");
  for (size_t job = 1; job < catalogue::kJobs.size(); ++job) {
    if (pLevel < catalogue::kJobs[job].level) break;
    Money[job]->setInteractable(true);
    prof[job - 1]->show();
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
