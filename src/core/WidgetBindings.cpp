// The widgets the controller drives, looked up by id once when it is created.
#include <array>
#include <cstddef>
#include <string>

#include "core/Vesk.h"
#include "platform/WidgetBinder.h"

namespace zentaro {

namespace {

// Sets each of the controller's widget fields from the scene by its id.
struct WidgetLookUp {
  Vesk& to;
  WidgetBinder& binder;
  // The slot is a pointer to a member, so the field list can name a field without knowing which
  // controller will receive it.
  void operator()(Widget* Vesk::*slot, const char* id) { to.*slot = binder.find(id); }
  template <std::size_t N>
  void array(std::array<Widget*, N> Vesk::*slots, const char* base, int firstIndex = 0) {
    binder.array(to.*slots, base, firstIndex);
  }
};

// Sets each of the controller's widget fields from another controller's.
struct WidgetCopy {
  Vesk& to;
  const Vesk& from;
  // Copies the pointer alone, so both controllers then drive the same widget. The id is not needed
  // and is left unnamed.
  void operator()(Widget* Vesk::*slot, const char*) { to.*slot = from.*slot; }
  template <std::size_t N>
  void array(std::array<Widget*, N> Vesk::*slots, const char*, int = 0) {
    to.*slots = from.*slots;
  }
};

}  // namespace

// A widget the controller names has its field's name as its id: each is written once.
#define BIND(field) b(&Vesk::field, #field)
// __VA_OPT__ adds the comma only when a first index is given: BIND_ARRAY(prof, 2) passes "prof"
// and 2, while BIND_ARRAY(room) passes "room" alone and the default index 0 applies.
#define BIND_ARRAY(field, ...) b.array(&Vesk::field, #field __VA_OPT__(, ) __VA_ARGS__)

// The one list of widget fields, used for both looking up and copying, so a field added here is
// handled by both and a field left out is set by neither. Binder needs a call operator for single
// widgets and an array member for numbered ones. The template is defined in this source file, so
// its callers belong here too.
template <class Binder>
void Vesk::eachWidgetField(Binder& b) {
  BIND(statsMoney);
  BIND(statsSubs);
  BIND(statsLevel);
  BIND(statsDiamonds);
  BIND(statsFood);
  BIND(statsHype);
  BIND(sliderFood);
  BIND(sliderHype);
  BIND(sliderExp);
  BIND(animStatsMoney_text);
  BIND(animStatsMoney_obj);
  BIND(animStatsSubs_text);
  BIND(animStatsSubs_obj);
  BIND(moneyUP);
  BIND(subsUP);
  BIND(panelProfile);
  BIND(profile_exp);
  BIND(profile_lvl);
  BIND(profile_slider);
  // The number is the suffix of the first id, not an array index: prof[0] takes prof2.
  BIND_ARRAY(prof, 2);
  BIND(lvlup_obj);
  BIND(panelLikeGame);
  BIND(alertBox);
  BIND(textAlert);
  BIND(anim);
  BIND(window_gameOver);
  BIND(selectLanguage);
  BIND(cat);
  BIND(gift);
  BIND(ShopMoney);
  BIND(ShopFood);
  BIND(newMoney);
  BIND_ARRAY(Money, 1);
  BIND(ShopHype);
  BIND(plusSubs);
  BIND(blockStream);
  BIND(btnStream);
  BIND(panelStream);
  BIND(timerStream);
  BIND(streamMoney);
  BIND(rangeMoneyStream);
  BIND(streamLive);
  BIND(streamLiveTime);
  BIND(videoReady);
  BIND(Orsin);
  BIND(textOrsin);
  BIND(img_tutor);
  BIND(hand_shop_Food);
  BIND(hand_shop_Hype);
  BIND(hand_makePhoto);
  BIND(hand_lvlUP);
  BIND(hand_quests);
  BIND(hand_shop_money);
  BIND(hand_equip2);
  BIND(hand_makeVideo);
  BIND(hand_overVideo);
  BIND(hand_theme);
  BIND(hand_type);
  BIND(hand_partnership);
  BIND(hand_create);
  BIND(hand_boostVideo);
  BIND(panelQuest);
  BIND(orsinTasks);
  BIND(panelDailyQuest);
  BIND(panelAchievment);
  BIND(panelDailyTimer);
  BIND(nameTutorial);
  BIND(task);
  BIND(taskProgress);
  BIND(progressDaily);
  BIND(txtTimerDaily);
  BIND(progressAchSubs);
  BIND(rewardAch);
  BIND(taskImageTarget);
  BIND(imgAchievment);
  BIND(taskGetReward);
  BIND(dailyGetReward);
  BIND(achievmentGetReward);
  BIND(btn_taskVK);
  BIND(newQuest);
  BIND(panelEquipment);
  BIND(txt_lvlEquip);
  BIND_ARRAY(equip, 1);
  // Written out because the field and its ids differ in name: lvlEquip is already the controller's
  // int32_t field, so BIND_ARRAY could not use that name for the array.
  b.array(&Vesk::lvlEquipLabel, "lvlEquip", 1);
  BIND_ARRAY(priceEquip, 1);
  BIND(processVideo);
  BIND(panel_createVideo);
  BIND(panel_selectTheme);
  BIND(panel_selectType);
  BIND(panel_selectPartnership);
  BIND(panel_resultVideo);
  BIND(blockVideo);
  BIND(btn_makeVideo);
  BIND(sliderVideo);
  BIND(text_timerVideo);
  BIND(boostVideo);
  BIND(animVideoTimer);
  BIND(btnCreateVideo);
  BIND(cr_Theme);
  BIND(cr_Type);
  BIND(cr_Partnership);
  BIND_ARRAY(lvlThemes);
  BIND_ARRAY(sliderThemes);
  BIND_ARRAY(lvlTypes);
  BIND_ARRAY(sliderTypes);
  BIND_ARRAY(btnPartnership);
  BIND(st_Theme);
  BIND(st_Type);
  BIND(st_sliderTheme);
  BIND(st_sliderType);
  BIND(st_lvlTheme);
  BIND(st_expTheme);
  BIND(st_lvlType);
  BIND(st_expType);
  BIND(st_views);
  BIND(st_money);
  BIND(st_subs);
  BIND(st_quality);
  BIND(shop);
  BIND(panelPriceShop);
  BIND(pBody);
  BIND(pPants);
  BIND(pBoots);
  BIND(btnIcoBuyShop);
  BIND(imgValutaShop);
  BIND(priceShop);
  BIND(btnBody);
  BIND(btnPants);
  BIND(btnBoots);
  BIND(btnRooms);
  BIND(scrollBody);
  BIND(scrollPants);
  BIND(scrollBoots);
  BIND(scrollRooms);
  BIND_ARRAY(room);
  BIND(musicButton);
}

#undef BIND
#undef BIND_ARRAY

std::string Vesk::bindWidgets() {
  WidgetBinder binder(scene, "");
  // A named object is needed, as eachWidgetField takes its binder by non-const reference and a
  // temporary would not bind to it.
  WidgetLookUp lookUp{*this, binder};
  eachWidgetField(lookUp);
  // Read after the whole list has run, so a lookup that fails early does not keep the later fields
  // from being tried.
  return binder.error();
}

std::string Vesk::bindWidgetsLike(const Vesk& bound) {
  // Widget pointers belong to one scene, so the scenes are compared by address, and a different
  // scene means looking everything up again.
  if (&bound.scene != &scene) return bindWidgets();
  WidgetCopy copy{*this, bound};
  // The other controller must have been bound already, or its null pointers are copied. No lookup
  // takes place here, so there is no error to return.
  eachWidgetField(copy);
  return {};
}

}  // namespace zentaro
