// The controller's fields and operations by name, for the headless console.
#include "core/Reflection.h"
#include "core/SaveTable.h"
#include "core/Vesk.h"

namespace zentaro {

// Registers addresses of this controller's fields and lambdas that capture this, so the registry's
// entries must not be used once the controller is gone. Operations are grouped by signature, and
// each group shares one wrapper that checks the argument count, converts the arguments and then
// calls the method. A new operation goes into the list that matches its parameters.
void Vesk::describe(Registry& r) {
  // the saved fields, from their one table (the carried ones are no field of the controller)
  for (const SavedField& f : savedFields()) {
    // Saved numbers go through the get and set functions of their table entry. These are copied
    // into the lambdas, which therefore don't depend on the loop variable f. The language text is
    // registered by address instead, so the console works on the service's own string.
    if (f.get) r.field(f.name, IntAccess{[this, get = f.get] { return get(*this); },
                                         [this, set = f.set](int32_t value) { set(*this, value); }});
    else if (f.language) r.field(f.name, &f.language());
  }
  // the fields that are not saved
  for (auto [name, ref] : std::initializer_list<std::pair<const char*, int32_t*>>{
           {"minusFood", &minusFood}, {"minusHype", &minusHype}, {"var_cooldownOrsin", &var_cooldownOrsin},
           {"lvlEquip", &lvlEquip}, {"videoCreatingRule", &videoCreatingRule}, {"varTimeStream", &varTimeStream},
           {"countStreamMoney", &countStreamMoney}, {"selectedItemShop", &selectedItemShop}})
    r.field(name, ref);
  // These three differ in type from the list of numbers above, so each is registered by its own
  // call.
  r.field("streamStarted", &streamStarted);
  r.field("checkBtnVideo", &checkBtnVideo);
  // The address of the pointer itself is given, so the console follows arr as it moves to another
  // section's table, and can find it null before a section is opened.
  r.field("arr", &arr);
  // The addresses stay good when onCreated runs again, because assigning a table replaces its
  // contents and not the member.
  for (auto [name, ref] : std::initializer_list<std::pair<const char*, Table*>>{
           {"pAchievments", &pAchievments}, {"pThemes", &pThemes}, {"pTypes", &pTypes},
           {"pPartnership", &pPartnership}, {"combinations", &combinations},
           {"videoCreatingRules", &videoCreatingRules}, {"bodies", &bodies}, {"pants", &pants},
           {"boots", &boots}, {"rooms", &rooms}})
    r.field(name, ref);

  // operations without arguments
  using Op0 = void (Vesk::*)();
  // The init-capture below copies each method pointer into its lambda, since fn lasts for just one
  // turn of the loop.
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
      // A failed conversion is reported through c.error and not by the return value, so the error
      // has to be tested before w is used.
      if (c.error.empty()) (this->*f)(w);
    });

  // operations on a text or numbers
  using OpS = void (Vesk::*)(const std::string&);
  // alert is overloaded; the OpS type in this list picks the version that takes a text, not the
  // one that takes a Message.
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, OpS>>{
           {"alert", &Vesk::alert}, {"tutorial", &Vesk::tutorial}, {"orsin", &Vesk::orsin},
           {"playEffect", &Vesk::playEffect}})
    r.op(name, [this, f = fn](OpCall& c) {
      // No error test follows text(0), unlike widget and integer: the string is handed to the
      // method as it is.
      if (c.want(1)) (this->*f)(c.text(0));
    });
  using OpI = void (Vesk::*)(int32_t);
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, OpI>>{
           {"setMoney", &Vesk::setMoney}, {"setSubs", &Vesk::setSubs}, {"setDiamonds", &Vesk::setDiamonds},
           {"updateSectionsShop", &Vesk::updateSectionsShop}, {"selectItemShop", &Vesk::selectItemShop}})
    r.op(name, [this, f = fn](OpCall& c) {
      if (!c.want(1)) return;
      const int32_t v = c.integer(0);
      // A bad number leaves the controller untouched, as the method is not called at all.
      if (c.error.empty()) (this->*f)(v);
    });
  r.op("setStats", [this](OpCall& c) {
    if (!c.want(2)) return;
    // Both numbers are read before the error is tested, so one bad argument stops the whole call
    // and food is not changed without hype.
    const int32_t food = c.integer(0), hype = c.integer(1);
    if (c.error.empty()) setStats(food, hype);
  });
  r.op("onPauseChanged", [this](OpCall& c) {
    if (!c.want(1)) return;
    const std::string& v = c.text(0);
    // Just these two exact words are accepted: "1" or "True" sets the error and no save is made.
    // Either accepted word leads to a save.
    if (v != "true" && v != "false") c.error = "give true or false";
    else onPauseChanged(v == "true");
  });
}

}  // namespace zentaro
