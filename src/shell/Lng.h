#pragma once
// lng: writes the fixed labels of the main screen in the current language.
#include <string>
#include <vector>

#include "core/Component.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class lng final : public Component {
 public:
  lng(Scene& scene, Scheduler& scheduler, Services& services) : scene_(scene), scheduler_(scheduler), services_(services) {}
  const char* typeName() const override { return "lng"; }
  std::string bindWidgets() override;
  void onFirstFrame() override;
  void describe(Registry& registry) override;

  // Writes the texts of the player's language ("en" or "ru"); any other code
  // leaves the screen as it is.
  void loadLanguage();
  // The language panel's choice: stored as given, applied, and the panel closes.
  void select_language(const std::string& language);
  // The language switch: "ru" becomes "en", anything else "ru".
  void change_language();

  // The language panel (the controller's selectLanguage).
  Widget* panel_language = nullptr;
  Widget *name_quest = nullptr, *name_shop_food = nullptr, *name_media = nullptr, *name_media_photo = nullptr,
         *name_media_video = nullptr, *name_media_stream = nullptr, *name_Money = nullptr, *name_money1 = nullptr,
         *name_money2 = nullptr, *name_money3 = nullptr, *name_money4 = nullptr, *name_money5 = nullptr,
         *name_money6 = nullptr, *name_money7 = nullptr, *name_money8 = nullptr, *name_money9 = nullptr,
         *name_gameOver = nullptr, *name_gameOver2 = nullptr;
  Widget* btnVK = nullptr;
  Widget* flag = nullptr;
  std::string flagEn = "flagEn", flagRu = "flagRu";
  Widget *name_lvlup_reward = nullptr, *name_equipment = nullptr, *name_equip1 = nullptr, *name_equip1_lvl = nullptr,
         *name_equip2 = nullptr, *name_equip2_lvl = nullptr, *name_equip3 = nullptr, *name_equip3_lvl = nullptr,
         *name_equip4 = nullptr, *name_equip4_lvl = nullptr, *name_equip5 = nullptr, *name_equip5_lvl = nullptr,
         *btn_questGetReward = nullptr, *name_questReward = nullptr, *name_descEquip = nullptr,
         *name_chanceTrend = nullptr, *name_profile = nullptr, *name_profile_level = nullptr,
         *name_boostVideo = nullptr, *name_settings = nullptr, *name_createVideo = nullptr,
         *name_selectThemeCr = nullptr, *name_selectTypeCr = nullptr, *name_selectPartnershipCr = nullptr,
         *name_btnCreate = nullptr, *name_dailyQuest = nullptr, *name_dailyQuestTask = nullptr,
         *name_dailyGetReward = nullptr, *name_achievment = nullptr, *name_achievmentTask = nullptr,
         *name_achievmentReward = nullptr, *name_achievmentGetReward = nullptr, *name_selectTheme = nullptr,
         *name_selectThemeInfo = nullptr, *name_selectType = nullptr, *name_selectTypeInfo = nullptr,
         *name_selectPartnership = nullptr, *name_selectPartnershipInfo = nullptr, *name_statsVideo = nullptr,
         *name_statsVideoInfo = nullptr, *name_statsVideoQuality = nullptr, *name_blockVideo = nullptr,
         *name_blockStream = nullptr, *name_panelLikeGame = nullptr, *name_btnLikeGame = nullptr,
         *name_titleStream = nullptr, *name_streamStarted = nullptr, *name_streamMoney = nullptr,
         *name_streamRange = nullptr, *name_streamDesc = nullptr;

  // One fixed label: its id in the scene, its field, and its two texts.
  struct Label {
    const char* id;
    Widget* lng::*field;
    const char* english;
    const char* russian;
  };
  // The labels in the order loadLanguage writes them.
  static const std::vector<Label>& labels();

 private:
  Scene& scene_;
  // every component is built with the scene, the scheduler and the services; this one
  // reads only the scene so far (clang reports the other two as unused)
  [[maybe_unused]] Scheduler& scheduler_;
  [[maybe_unused]] Services& services_;
};

}  // namespace zentaro
