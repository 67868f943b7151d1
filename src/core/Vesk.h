#pragma once
// Vesk: the controller of the main screen. It owns the whole player state, and every
// rule of the game is one of its operations. Its member functions are defined in the
// folder of the subsystem they belong to:
//   core/         lifecycle, stats, levels, panels and alerts, tables, save
//   activities/   jobs and food, popularity actions, equipment, streams
//   video/        creation and countdown, results
//   progression/  tasks, tutorial and mentor hints, seasonal content
//   wardrobe/     clothing and room shop
//   shell/        music and effects
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "activities/Catalogue.h"
#include "core/Component.h"
#include "core/SavedFields.h"
#include "core/Table.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "progression/VideoWalkthrough.h"
#include "shell/Messages.h"
#include "shell/SaveTexts.h"
#include "video/VideoProcess.h"

namespace zentaro {

class Vesk final : public Component {
 public:
  // The save record, stored as JSON under "SV": its members and their order are the
  // list of core/SavedFields.h. The carried ones are written back as they were read.
  struct Save {
#define ZENTARO_RECORD_NUMBER(name, recordDefault, check) int32_t name = recordDefault;
#define ZENTARO_RECORD_CARRIED(name) int32_t name = 0;
#define ZENTARO_RECORD_TEXT(name, check) std::string name;
    ZENTARO_SAVED_FIELDS(ZENTARO_RECORD_NUMBER, ZENTARO_RECORD_CARRIED, ZENTARO_RECORD_TEXT)
#undef ZENTARO_RECORD_NUMBER
#undef ZENTARO_RECORD_CARRIED
#undef ZENTARO_RECORD_TEXT
  };

  // The store keys of the record and of the time of the last save.
  static constexpr const char* kRecordKey = "SV";
  static constexpr const char* kLastSessionKey = "LastSession";
  // A need below this ends the game.
  static constexpr int32_t kGameOverBelow = -9;
  // Videos the daily task asks for.
  static constexpr int32_t kDailyTarget = 10;

  Vesk(Scene& scene, Scheduler& scheduler, Services& services);

  const char* typeName() const override { return "Vesk"; }
  std::string bindWidgets() override;
  // Takes the widgets another controller on the same scene has found, without looking
  // them up again (a scene played many times over); on another scene, binds as above.
  std::string bindWidgetsLike(const Vesk& bound);
  void describe(Registry& registry) override;

  // ---- class-wide values: one per run of the app, kept across a new game ----
  static int32_t pDiamond;
  static std::string& sel;  // the language service's code (platform/Language.h)
  static int32_t videoTimer;
  static void resetClassValues();  // a new run of the app

  // ---- lifecycle (core/Vesk.cpp, core/Save.cpp) ----
  void onCreated();
  void onRestore();
  void onFirstFrame() override;
  void onPauseChanged(bool paused) override;
  void checkerSelection();
  void save();
  void CheckOffline();
  void gameOver();
  void NewGame();

  // ---- what the player is told about the save (core/Save.cpp) ----
  // A copy kept aside, a save that failed, saving working again: shown in the alert box
  // and kept here for the console, which prints each as a line.
  struct SaveNotice {
    std::string notice;  // "kept", "not saved", "saved again"
    std::string key;     // what was kept ("SV", a row's key; empty: the whole file)
    std::string where;   // where it is kept
    std::string reason;  // why a save failed ("disk full", "read-only", "locked", "failed")
    std::string text;    // what the player reads, in their language
  };
  std::vector<SaveNotice> takeSaveNotices();
  // The notice of a failed save, as the console tells one after the app has closed.
  static SaveNotice failedSaveNotice(const WriteStatus& status);
  // The longest a countdown can run: a video's production at the current subscribers,
  // and the daily task's cooldown (a clock set back raises the timers up to these).
  int32_t productionSeconds() const;
  static constexpr int32_t kDailyCooldownSeconds = 43200;  // twelve hours

  // ---- stats (core/Stats.cpp) ----
  void setStats(int32_t food, int32_t hype);
  void setMoney(int32_t money);
  void setSubs(int32_t subs);
  void setDiamonds(int32_t amount);
  void setExp();
  void UpdateStats();
  void hide_animMoney();
  void hide_animSubs();

  // ---- levels (core/Levels.cpp) ----
  void levelUp();  // the second half of setExp
  void lvlUP();
  void lvlUnlock();
  void getReward_lvlup();
  void goMarket();

  // ---- panels and alerts (core/Panels.cpp) ----
  void showShop(Widget* element);
  void closeShops();
  void close(Widget* element);
  void alert(Message message, std::initializer_list<std::string> args = {});
  // an alert in the words given (a stock message's words raise that message)
  void alert(const std::string& text);
  void putUpAlert(const std::string& text, bool asHint);
  void alertOff();

  // ---- jobs, food, popularity, equipment, streams (activities/) ----
  void makeMoney(Widget* element);
  void buyFood(Widget* element);
  void tradeGems();
  void goHype(Widget* element);
  void checkSubs();
  void updateEquip();
  void upgradeEquip(Widget* element);
  void startStream();
  void timer_Stream();

  // ---- video (video/) ----
  void selectTheme(Widget* element);
  void selectType(Widget* element);
  void selectPartnership(Widget* element);
  void checkVideoSelections();
  void startVideo();
  void videoCreatingRulesChecker();
  void counterVideo();
  void markVideoReady();  // the countdown's end, and a ready video restored
  // the start-up: a video ready before the save is shown again; one in production moves
  // on by the whole seconds away (video/VideoCatchUp.cpp)
  void showReadyVideoAgain();
  void catchUpVideo(int32_t secondsAway);
  void ClickerVideo();
  void boostGemVideo();
  void overVideo();
  void showVideo();

  // ---- tasks, tutorial, seasonal (progression/) ----
  void updateTask();
  void getReward_task();
  void getRewardDaily();
  void getRewardAch();
  void timerDailyTask();
  void catchUpDailyTask(int32_t secondsAway);  // the start-up: the cooldown moves on by the time away
  void taskVK();
  void linkVK();
  void tutorial(const std::string& name);
  void orsin(const std::string& text);
  void cooldownOrsin();
  void getGift();

  // ---- wardrobe (wardrobe/) ----
  void updateSectionsShop(int32_t id);
  void selectItemShop(int32_t id);
  void buyItemShop();
  void dressSuccess();
  void loadWorld();
  void homeShop();

  // ---- music and effects (shell/) ----
  void updateMusic();
  void muteMusic();
  void soundQuality();
  void playEffect(const std::string& clip);

  // ---- named callbacks, called by name like the engine's Invoke ----
  void invoke(const std::string& name, double delaySeconds);
  void invokeRepeating(const std::string& name, double firstDelaySeconds, double periodSeconds);
  void cancelInvoke(const std::string& name);

  // ================= player state =================
  // stats and currencies
  int32_t pMoney = 300;
  int32_t pSubs = 0;
  int32_t pFood = 100;
  int32_t pHype = 100;
  int32_t pLevel = 1;
  int32_t pExp = 0;
  int32_t minusFood = catalogue::kJobFood;
  int32_t minusHype = catalogue::kJobHype;

  // tutorial and mentor
  int32_t tutorStart = 0, tutorFood = 0, tutorHype = 0, tutorLvlUp = 0, tutorQuests = 0, tutorMoney = 0,
          tutorSuit = 0, tutorEquip = 0;
  VideoWalkthrough tutorMakeVideo = VideoWalkthrough::NotStarted;
  int32_t var_cooldownOrsin = 0;

  // tasks, daily task, achievements
  int32_t pTask = 0;
  int32_t pTaskProgress = 0;
  int32_t pTaskTarget = 0;
  int32_t pTaskVK = 0;
  int32_t pTaskDaily = 0;
  int32_t pTaskDailyAvailable = 1;
  int32_t pTaskDailyProgress = 0;
  int32_t timer_TaskDaily = 0;
  Table pAchievments;

  // equipment
  int32_t pEquip1 = 0, pEquip2 = 0, pEquip3 = 0, pEquip4 = 0, pEquip5 = 0;
  int32_t lvlEquip = 0;

  // video production and results
  VideoProcess videoProcess = VideoProcess::Idle;
  int32_t selectedTheme = 0, selectedType = 0, selectedPartnership = 0;
  int32_t videoCreatingRule = 0;
  std::vector<bool> checkBtnVideo;
  int32_t counterPhoto = 0;
  Table pThemes, pTypes, pPartnership, combinations, videoCreatingRules;

  // live streams
  bool streamStarted = false;
  int32_t varTimeStream = 0;
  int32_t countStreamMoney = 0;

  // wardrobe and rooms
  int32_t selectedBody = 0, selectedPants = 0, selectedBoots = 0, selectedRoom = 0;
  int32_t selectedItemShop = 0;
  Table bodies, pants, boots, rooms;
  Table* arr = nullptr;  // the table of the open shop section
  int32_t house1 = 0, house2 = 0, house3 = 0;

  // other
  int32_t mute = 0;
  int32_t gift_ny20 = 0;
  Save sv;
  Random rnd{0};

  // ================= widgets (set from the scene) =================
  // status bar
  Widget *statsMoney = nullptr, *statsSubs = nullptr, *statsLevel = nullptr, *statsDiamonds = nullptr,
         *statsFood = nullptr, *statsHype = nullptr;
  Widget *sliderFood = nullptr, *sliderHype = nullptr, *sliderExp = nullptr;
  // delta labels and their effects
  Widget *animStatsMoney_text = nullptr, *animStatsMoney_obj = nullptr, *animStatsSubs_text = nullptr,
         *animStatsSubs_obj = nullptr, *moneyUP = nullptr, *subsUP = nullptr;
  // profile
  Widget *panelProfile = nullptr, *profile_exp = nullptr, *profile_lvl = nullptr, *profile_slider = nullptr;
  std::array<Widget*, 8> prof{};  // prof2 .. prof9 at [0] .. [7]
  // level-up
  Widget *lvlup_obj = nullptr, *panelLikeGame = nullptr;
  // alert box
  Widget *alertBox = nullptr, *textAlert = nullptr, *anim = nullptr;
  // game over, language, pet, gift
  Widget *window_gameOver = nullptr, *selectLanguage = nullptr, *cat = nullptr, *gift = nullptr;
  // jobs and food
  Widget *ShopMoney = nullptr, *ShopFood = nullptr, *newMoney = nullptr;
  std::array<Widget*, 9> Money{};  // Money1 .. Money9 at [0] .. [8]
  // popularity and streams
  Widget *ShopHype = nullptr, *plusSubs = nullptr, *blockStream = nullptr, *btnStream = nullptr,
         *panelStream = nullptr, *timerStream = nullptr, *streamMoney = nullptr, *rangeMoneyStream = nullptr;
  // what the main screen shows of a running stream and of a finished video
  Widget *streamLive = nullptr, *streamLiveTime = nullptr, *videoReady = nullptr;
  // mentor and tutorial
  Widget *Orsin = nullptr, *textOrsin = nullptr, *img_tutor = nullptr;
  Widget *hand_shop_Food = nullptr, *hand_shop_Hype = nullptr, *hand_makePhoto = nullptr, *hand_lvlUP = nullptr,
         *hand_quests = nullptr, *hand_shop_money = nullptr, *hand_equip2 = nullptr, *hand_makeVideo = nullptr,
         *hand_overVideo = nullptr, *hand_theme = nullptr, *hand_type = nullptr, *hand_partnership = nullptr,
         *hand_create = nullptr, *hand_boostVideo = nullptr;
  // tasks
  Widget *panelQuest = nullptr, *orsinTasks = nullptr, *panelDailyQuest = nullptr, *panelAchievment = nullptr,
         *panelDailyTimer = nullptr;
  Widget *nameTutorial = nullptr, *task = nullptr, *taskProgress = nullptr, *progressDaily = nullptr,
         *txtTimerDaily = nullptr, *progressAchSubs = nullptr, *rewardAch = nullptr;
  Widget *taskImageTarget = nullptr, *imgAchievment = nullptr;
  Widget *taskGetReward = nullptr, *dailyGetReward = nullptr, *achievmentGetReward = nullptr,
         *btn_taskVK = nullptr, *newQuest = nullptr;
  // equipment
  Widget *panelEquipment = nullptr, *txt_lvlEquip = nullptr;
  std::array<Widget*, 5> equip{};       // equip1 .. equip5
  std::array<Widget*, 5> lvlEquipLabel{};  // lvlEquip1 .. lvlEquip5
  std::array<Widget*, 5> priceEquip{};  // priceEquip1 .. priceEquip5
  // video
  Widget *processVideo = nullptr, *panel_createVideo = nullptr, *panel_selectTheme = nullptr,
         *panel_selectType = nullptr, *panel_selectPartnership = nullptr, *panel_resultVideo = nullptr;
  Widget *blockVideo = nullptr, *btn_makeVideo = nullptr, *sliderVideo = nullptr, *text_timerVideo = nullptr,
         *boostVideo = nullptr, *animVideoTimer = nullptr, *btnCreateVideo = nullptr;
  Widget *cr_Theme = nullptr, *cr_Type = nullptr, *cr_Partnership = nullptr;
  std::array<Widget*, 8> lvlThemes{}, sliderThemes{};
  std::array<Widget*, 4> lvlTypes{}, sliderTypes{};
  std::array<Widget*, 5> btnPartnership{};
  Widget *st_Theme = nullptr, *st_Type = nullptr, *st_sliderTheme = nullptr, *st_sliderType = nullptr,
         *st_lvlTheme = nullptr, *st_expTheme = nullptr, *st_lvlType = nullptr, *st_expType = nullptr,
         *st_views = nullptr, *st_money = nullptr, *st_subs = nullptr, *st_quality = nullptr;
  // wardrobe and rooms
  Widget *shop = nullptr, *panelPriceShop = nullptr, *pBody = nullptr, *pPants = nullptr, *pBoots = nullptr;
  Widget *btnIcoBuyShop = nullptr, *imgValutaShop = nullptr, *priceShop = nullptr;
  Widget *btnBody = nullptr, *btnPants = nullptr, *btnBoots = nullptr, *btnRooms = nullptr;
  Widget *scrollBody = nullptr, *scrollPants = nullptr, *scrollBoots = nullptr, *scrollRooms = nullptr;
  std::array<Widget*, 3> room{};  // room0 .. room2
  // audio
  Widget* musicButton = nullptr;

  // ================= sprites and clips (named assets) =================
  std::string sprite_food = "sprite_food", sprite_hype = "sprite_hype", sprite_orsin = "sprite_orsin",
              sprite_tasks = "sprite_tasks";
  std::string tico_video = "tico_video", tico_equip = "tico_equip", tico_subs = "tico_subs";
  // (the numbered sprites' names, "icoThemes0" ..., are the same for every game: made once)
  static const std::vector<std::string> icoAchievments;  // 4
  std::string Unknown = "Unknown";
  static const std::vector<std::string> icoThemes, icoTypes, icoPartnership;  // 8, 4, 5
  std::string icoBuy = "icoBuy", icoDress = "icoDress", icoDoor = "icoDoor", icoDiamond = "icoDiamond",
              icoMoney = "icoMoney";
  static const std::vector<std::string> skinsBody, skinsPants, skinsBoots;  // 10 each
  static const std::vector<std::string> ico_btnMusic;                       // 2
  std::string audio_pop = "audio_pop", audio_alert = "audio_alert", audio_eat = "audio_eat",
              audio_lvlUP = "audio_lvlUP", audio_makePhoto = "audio_makePhoto",
              audio_setDiamonds = "audio_setDiamonds", audio_setQuality = "audio_setQuality",
              audio_buyingShop = "audio_buyingShop", audio_coins = "audio_coins";

  // the save's notices not yet taken, and those waiting for the first frame to be shown
  std::vector<SaveNotice> saveNotices_;
  std::vector<SaveNotice> noticesAtStart_;
  bool saveFailing_ = false;  // the last save of this run failed
  std::string unkeptRecord_;  // an unreadable record not yet kept aside (never overwritten)
  void catchUp();
  template <class Binder>
  void eachWidgetField(Binder& binder);  // every widget field with its id
  void tellSaveOutcome();
  void tell(SaveNotice notice);
  static SaveNotice keptNotice(const std::string& key, const std::string& where, SaveText text);

  // the platform
  AudioSource& bgMusic;
  AudioSource& sounds;
  Scene& scene;
  Scheduler& scheduler;
  Services& services;
};

// "m " / "s" or "м " / "с": the countdown form, minutes and seconds only.
std::string minutesSecondsLabel(int32_t seconds, bool english);
// "h m s" or "ч м с": hours (whole days dropped), minutes, seconds.
std::string hoursMinutesSecondsLabel(int32_t seconds, bool english);

}  // namespace zentaro
