// The widgets the controller drives, looked up by id once when it is created.
#include <string>

#include "core/Vesk.h"

namespace zentaro {
namespace {

class Binder {
 public:
  explicit Binder(Scene& scene) : scene_(scene) {}
  void operator()(Widget*& slot, const std::string& id) {
    slot = scene_.find(id);
    if (!slot) missing_ += (missing_.empty() ? "" : ", ") + id;
  }
  template <size_t N>
  void array(std::array<Widget*, N>& slots, const std::string& base, int firstIndex = 0) {
    for (size_t i = 0; i < N; ++i) (*this)(slots[i], base + std::to_string(static_cast<int>(i) + firstIndex));
  }
  std::string error() const {
    return missing_.empty() ? std::string{} : "scene " + scene_.name() + " lacks widgets: " + missing_;
  }

 private:
  Scene& scene_;
  std::string missing_;
};

}  // namespace

std::string Vesk::bindWidgets() {
  Binder b(scene);
  b(statsMoney, "statsMoney");
  b(statsSubs, "statsSubs");
  b(statsLevel, "statsLevel");
  b(statsDiamonds, "statsDiamonds");
  b(statsFood, "statsFood");
  b(statsHype, "statsHype");
  b(sliderFood, "sliderFood");
  b(sliderHype, "sliderHype");
  b(sliderExp, "sliderExp");
  b(animStatsMoney_text, "animStatsMoney_text");
  b(animStatsMoney_obj, "animStatsMoney_obj");
  b(animStatsSubs_text, "animStatsSubs_text");
  b(animStatsSubs_obj, "animStatsSubs_obj");
  b(moneyUP, "moneyUP");
  b(subsUP, "subsUP");
  b(panelProfile, "panelProfile");
  b(profile_exp, "profile_exp");
  b(profile_lvl, "profile_lvl");
  b(profile_slider, "profile_slider");
  b.array(prof, "prof", 2);
  b(lvlup_obj, "lvlup_obj");
  b(panelLikeGame, "panelLikeGame");
  b(alertBox, "alertBox");
  b(textAlert, "textAlert");
  b(anim, "anim");
  b(window_gameOver, "window_gameOver");
  b(selectLanguage, "selectLanguage");
  b(cat, "cat");
  b(gift, "gift");
  b(ShopMoney, "ShopMoney");
  b(ShopFood, "ShopFood");
  b(newMoney, "newMoney");
  b.array(Money, "Money", 1);
  b(ShopHype, "ShopHype");
  b(plusSubs, "plusSubs");
  b(blockStream, "blockStream");
  b(btnStream, "btnStream");
  b(panelStream, "panelStream");
  b(timerStream, "timerStream");
  b(streamMoney, "streamMoney");
  b(rangeMoneyStream, "rangeMoneyStream");
  b(streamLive, "streamLive");
  b(streamLiveTime, "streamLiveTime");
  b(videoReady, "videoReady");
  b(Orsin, "Orsin");
  b(textOrsin, "textOrsin");
  b(img_tutor, "img_tutor");
  b(hand_shop_Food, "hand_shop_Food");
  b(hand_shop_Hype, "hand_shop_Hype");
  b(hand_makePhoto, "hand_makePhoto");
  b(hand_lvlUP, "hand_lvlUP");
  b(hand_quests, "hand_quests");
  b(hand_shop_money, "hand_shop_money");
  b(hand_equip2, "hand_equip2");
  b(hand_makeVideo, "hand_makeVideo");
  b(hand_overVideo, "hand_overVideo");
  b(hand_theme, "hand_theme");
  b(hand_type, "hand_type");
  b(hand_partnership, "hand_partnership");
  b(hand_create, "hand_create");
  b(hand_boostVideo, "hand_boostVideo");
  b(panelQuest, "panelQuest");
  b(orsinTasks, "orsinTasks");
  b(panelDailyQuest, "panelDailyQuest");
  b(panelAchievment, "panelAchievment");
  b(panelDailyTimer, "panelDailyTimer");
  b(nameTutorial, "nameTutorial");
  b(task, "task");
  b(taskProgress, "taskProgress");
  b(progressDaily, "progressDaily");
  b(txtTimerDaily, "txtTimerDaily");
  b(progressAchSubs, "progressAchSubs");
  b(rewardAch, "rewardAch");
  b(taskImageTarget, "taskImageTarget");
  b(imgAchievment, "imgAchievment");
  b(taskGetReward, "taskGetReward");
  b(dailyGetReward, "dailyGetReward");
  b(achievmentGetReward, "achievmentGetReward");
  b(btn_taskVK, "btn_taskVK");
  b(newQuest, "newQuest");
  b(panelEquipment, "panelEquipment");
  b(txt_lvlEquip, "txt_lvlEquip");
  b.array(equip, "equip", 1);
  b.array(lvlEquipLabel, "lvlEquip", 1);
  b.array(priceEquip, "priceEquip", 1);
  b(processVideo, "processVideo");
  b(panel_createVideo, "panel_createVideo");
  b(panel_selectTheme, "panel_selectTheme");
  b(panel_selectType, "panel_selectType");
  b(panel_selectPartnership, "panel_selectPartnership");
  b(panel_resultVideo, "panel_resultVideo");
  b(blockVideo, "blockVideo");
  b(btn_makeVideo, "btn_makeVideo");
  b(sliderVideo, "sliderVideo");
  b(text_timerVideo, "text_timerVideo");
  b(boostVideo, "boostVideo");
  b(animVideoTimer, "animVideoTimer");
  b(btnCreateVideo, "btnCreateVideo");
  b(cr_Theme, "cr_Theme");
  b(cr_Type, "cr_Type");
  b(cr_Partnership, "cr_Partnership");
  b.array(lvlThemes, "lvlThemes");
  b.array(sliderThemes, "sliderThemes");
  b.array(lvlTypes, "lvlTypes");
  b.array(sliderTypes, "sliderTypes");
  b.array(btnPartnership, "btnPartnership");
  b(st_Theme, "st_Theme");
  b(st_Type, "st_Type");
  b(st_sliderTheme, "st_sliderTheme");
  b(st_sliderType, "st_sliderType");
  b(st_lvlTheme, "st_lvlTheme");
  b(st_expTheme, "st_expTheme");
  b(st_lvlType, "st_lvlType");
  b(st_expType, "st_expType");
  b(st_views, "st_views");
  b(st_money, "st_money");
  b(st_subs, "st_subs");
  b(st_quality, "st_quality");
  b(shop, "shop");
  b(panelPriceShop, "panelPriceShop");
  b(pBody, "pBody");
  b(pPants, "pPants");
  b(pBoots, "pBoots");
  b(btnIcoBuyShop, "btnIcoBuyShop");
  b(imgValutaShop, "imgValutaShop");
  b(priceShop, "priceShop");
  b(btnBody, "btnBody");
  b(btnPants, "btnPants");
  b(btnBoots, "btnBoots");
  b(btnRooms, "btnRooms");
  b(scrollBody, "scrollBody");
  b(scrollPants, "scrollPants");
  b(scrollBoots, "scrollBoots");
  b(scrollRooms, "scrollRooms");
  b.array(room, "room");
  b(musicButton, "musicButton");
  return b.error();
}

}  // namespace zentaro
