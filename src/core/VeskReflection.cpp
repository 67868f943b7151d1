// The controller's fields and operations by name, for the headless console.
#include "core/Reflection.h"
#include "core/Vesk.h"

namespace zentaro {

void Vesk::describe(Registry& r) {
  // fields
  for (auto [name, ref] : std::initializer_list<std::pair<const char*, int32_t*>>{
           {"pMoney", &pMoney}, {"pSubs", &pSubs}, {"pFood", &pFood}, {"pHype", &pHype}, {"pLevel", &pLevel},
           {"pExp", &pExp}, {"minusFood", &minusFood}, {"minusHype", &minusHype},
           {"tutorStart", &tutorStart}, {"tutorFood", &tutorFood}, {"tutorHype", &tutorHype},
           {"tutorLvlUp", &tutorLvlUp}, {"tutorQuests", &tutorQuests}, {"tutorMoney", &tutorMoney},
           {"tutorSuit", &tutorSuit}, {"tutorEquip", &tutorEquip}, {"tutorMakeVideo", &tutorMakeVideo},
           {"var_cooldownOrsin", &var_cooldownOrsin}, {"pTask", &pTask}, {"pTaskProgress", &pTaskProgress},
           {"pTaskTarget", &pTaskTarget}, {"pTaskVK", &pTaskVK}, {"pTaskDaily", &pTaskDaily},
           {"pTaskDailyAvailable", &pTaskDailyAvailable}, {"pTaskDailyProgress", &pTaskDailyProgress},
           {"timer_TaskDaily", &timer_TaskDaily}, {"pEquip1", &pEquip1}, {"pEquip2", &pEquip2},
           {"pEquip3", &pEquip3}, {"pEquip4", &pEquip4}, {"pEquip5", &pEquip5}, {"lvlEquip", &lvlEquip},
           {"videoProcess", &videoProcess}, {"selectedTheme", &selectedTheme}, {"selectedType", &selectedType},
           {"selectedPartnership", &selectedPartnership}, {"videoCreatingRule", &videoCreatingRule},
           {"counterPhoto", &counterPhoto}, {"varTimeStream", &varTimeStream},
           {"countStreamMoney", &countStreamMoney}, {"selectedBody", &selectedBody},
           {"selectedPants", &selectedPants}, {"selectedBoots", &selectedBoots}, {"selectedRoom", &selectedRoom},
           {"selectedItemShop", &selectedItemShop}, {"house1", &house1}, {"house2", &house2},
           {"house3", &house3}, {"mute", &mute}, {"gift_ny20", &gift_ny20}, {"pDiamond", &pDiamond},
           {"videoTimer", &videoTimer}})
    r.field(name, ref);
  r.field("sel", &sel);
  r.field("streamStarted", &streamStarted);
  r.field("checkBtnVideo", &checkBtnVideo);
  r.field("arr", &arr);
  for (auto [name, ref] : std::initializer_list<std::pair<const char*, Table*>>{
           {"pAchievments", &pAchievments}, {"pThemes", &pThemes}, {"pTypes", &pTypes},
           {"pPartnership", &pPartnership}, {"combinations", &combinations},
           {"videoCreatingRules", &videoCreatingRules}, {"bodies", &bodies}, {"pants", &pants},
           {"boots", &boots}, {"rooms", &rooms}})
    r.field(name, ref);

  // operations without arguments
  using Op0 = void (Vesk::*)();
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, Op0>>{
           {"onCreated", &Vesk::onCreated}, {"onRestore", &Vesk::onRestore}, {"onFirstFrame", &Vesk::onFirstFrame},
           {"checkerSelection", &Vesk::checkerSelection}, {"save", &Vesk::save}, {"CheckOffline", &Vesk::CheckOffline},
           {"gameOver", &Vesk::gameOver}, {"NewGame", &Vesk::NewGame}, {"setExp", &Vesk::setExp},
           {"UpdateStats", &Vesk::UpdateStats}, {"hide_animMoney", &Vesk::hide_animMoney},
           {"hide_animSubs", &Vesk::hide_animSubs}, {"lvlUP", &Vesk::lvlUP}, {"lvlUnlock", &Vesk::lvlUnlock},
           {"getReward_lvlup", &Vesk::getReward_lvlup}, {"goMarket", &Vesk::goMarket},
           {"closeShops", &Vesk::closeShops}, {"alertOff", &Vesk::alertOff}, {"tradeGems", &Vesk::tradeGems},
           {"checkSubs", &Vesk::checkSubs}, {"updateEquip", &Vesk::updateEquip},
           {"startStream", &Vesk::startStream}, {"timer_Stream", &Vesk::timer_Stream},
           {"checkVideoSelections", &Vesk::checkVideoSelections}, {"startVideo", &Vesk::startVideo},
           {"videoCreatingRulesChecker", &Vesk::videoCreatingRulesChecker}, {"counterVideo", &Vesk::counterVideo},
           {"markVideoReady", &Vesk::markVideoReady},
           {"ClickerVideo", &Vesk::ClickerVideo}, {"boostGemVideo", &Vesk::boostGemVideo},
           {"overVideo", &Vesk::overVideo}, {"showVideo", &Vesk::showVideo}, {"updateTask", &Vesk::updateTask},
           {"getReward_task", &Vesk::getReward_task}, {"getRewardDaily", &Vesk::getRewardDaily},
           {"getRewardAch", &Vesk::getRewardAch}, {"timerDailyTask", &Vesk::timerDailyTask},
           {"taskVK", &Vesk::taskVK}, {"linkVK", &Vesk::linkVK}, {"cooldownOrsin", &Vesk::cooldownOrsin},
           {"getGift", &Vesk::getGift}, {"buyItemShop", &Vesk::buyItemShop}, {"dressSuccess", &Vesk::dressSuccess},
           {"loadWorld", &Vesk::loadWorld}, {"homeShop", &Vesk::homeShop}, {"updateMusic", &Vesk::updateMusic},
           {"muteMusic", &Vesk::muteMusic}, {"soundQuality", &Vesk::soundQuality}})
    r.op(name, [this, f = fn](OpCall& c) {
      if (c.want(0)) (this->*f)();
    });

  // operations on a clicked element
  using OpW = void (Vesk::*)(Widget*);
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, OpW>>{
           {"showShop", &Vesk::showShop}, {"close", &Vesk::close}, {"makeMoney", &Vesk::makeMoney},
           {"buyFood", &Vesk::buyFood}, {"goHype", &Vesk::goHype}, {"upgradeEquip", &Vesk::upgradeEquip},
           {"selectTheme", &Vesk::selectTheme}, {"selectType", &Vesk::selectType},
           {"selectPartnership", &Vesk::selectPartnership}})
    r.op(name, [this, f = fn](OpCall& c) {
      if (!c.want(1)) return;
      Widget* w = c.widget(0);
      if (c.error.empty()) (this->*f)(w);
    });

  // operations on a text or numbers
  using OpS = void (Vesk::*)(const std::string&);
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, OpS>>{
           {"alert", &Vesk::alert}, {"tutorial", &Vesk::tutorial}, {"orsin", &Vesk::orsin},
           {"playEffect", &Vesk::playEffect}})
    r.op(name, [this, f = fn](OpCall& c) {
      if (c.want(1)) (this->*f)(c.text(0));
    });
  using OpI = void (Vesk::*)(int32_t);
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, OpI>>{
           {"setMoney", &Vesk::setMoney}, {"setSubs", &Vesk::setSubs}, {"setDiamonds", &Vesk::setDiamonds},
           {"updateSectionsShop", &Vesk::updateSectionsShop}, {"selectItemShop", &Vesk::selectItemShop}})
    r.op(name, [this, f = fn](OpCall& c) {
      if (!c.want(1)) return;
      const int32_t v = c.integer(0);
      if (c.error.empty()) (this->*f)(v);
    });
  r.op("setStats", [this](OpCall& c) {
    if (!c.want(2)) return;
    const int32_t food = c.integer(0), hype = c.integer(1);
    if (c.error.empty()) setStats(food, hype);
  });
  r.op("onPauseChanged", [this](OpCall& c) {
    if (!c.want(1)) return;
    const std::string& v = c.text(0);
    if (v != "true" && v != "false") c.error = "give true or false";
    else onPauseChanged(v == "true");
  });
}

}  // namespace zentaro
