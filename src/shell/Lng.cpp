/*
 * Puts the game's own labels on screen in English or Russian and switches between the two. One
 * static table ties a label's widget id to the member that holds the widget and to its words;
 * bindWidgets walks it to fill the members and loadLanguage walks it again to write the texts, so
 * binding has to come first. The language is not kept here but in the shared language::code(),
 * which both switching methods set before calling loadLanguage. Captions checks that code on each
 * frame, so it follows a switch without being told.
 */
#include "shell/Lng.h"

#include "core/Reflection.h"
#include "platform/Language.h"
#include "platform/WidgetBinder.h"

namespace zentaro {

// A new label takes a row here and a member in the class; binding and translation then pick it up
// from the table. The id serves twice, as the widget's name and as the key by which Captions looks
// up words, so renaming a name_money or name_equip row leaves the captions that use it with empty
// words.
const std::vector<lng::Label>& lng::labels() {
  // Built once, at the first call, and const afterwards, so references to its rows hold for the
  // rest of the run. The second column is a pointer to a member, not to a widget: it leads to one
  // only when joined to an object, as in this->*label.field.
  static const std::vector<Label> table = {
      {"name_quest", &lng::name_quest, "TASKS", "ЗАДАНИЯ"},
      {"name_shop_food", &lng::name_shop_food, "FOOD", "МАГАЗИН ПРОДУКТОВ"},
      {"name_media", &lng::name_media, "POPULARITY", "ПОПУЛЯРНОСТЬ"},
      {"name_media_photo", &lng::name_media_photo, "UPLOAD PHOTO", "ОПУБЛИКОВАТЬ ФОТО"},
      {"name_media_video", &lng::name_media_video, "CREATE VIDEO", "СОЗДАТЬ ВИДЕО"},
      {"name_media_stream", &lng::name_media_stream, "STREAM", "ТРАНСЛЯЦИЯ"},
      {"name_Money", &lng::name_Money, "MONEY", "ДЕНЬГИ"},
      {"name_money1", &lng::name_money1, "ASK PARENTS", "ПОПРОСИТЬ У РОДИТЕЛЕЙ"},
      {"name_money2", &lng::name_money2, "DISTRIBUTE FLYERS", "РАЗДАВАТЬ ЛИСТОВКИ"},
      {"name_money3", &lng::name_money3, "NEWSPAPER COURIER", "РАСКЛЕИВАТЬ ОБЪЯВЛЕНИЯ"},
      {"name_money4", &lng::name_money4, "SUBWAY SINGER", "ПЕТЬ В ПЕРЕХОДЕ"},
      {"name_money5", &lng::name_money5, "HOT DOG SELLER", "ПРОДАВЕЦ ХОТ-ДОГОВ"},
      {"name_money6", &lng::name_money6, "PIZZA DELIVERYMAN", "ДОСТАВЩИК ПИЦЦЫ"},
      {"name_money7", &lng::name_money7, "WAITER", "ОФИЦИАНТ"},
      {"name_money8", &lng::name_money8, "BARMEN", "БАРМЕН"},
      {"name_money9", &lng::name_money9, "MANAGER", "МЕНЕДЖЕР"},
      {"name_gameOver", &lng::name_gameOver, "GAME OVER", "ИГРА ОКОНЧЕНА"},
      {"name_gameOver2", &lng::name_gameOver2, "DON'T FORGET ABOUT FOOD AND POPULARITY",
       "СЛЕДИТЕ ВНИМАТЕЛЬНЕЙ ЗА ИНДИКАТОРАМИ ГОЛОДА И ХАЙПА"},
      {"name_lvlup_reward", &lng::name_lvlup_reward, "REWARD:", "НАГРАДА:"},
      {"name_equipment", &lng::name_equipment, "EQUIPMENT", "ОБОРУДОВАНИЕ"},
      {"name_equip1", &lng::name_equip1, "MICROPHONE", "МИКРОФОН"},
      {"name_equip2", &lng::name_equip2, "FILTER", "ФИЛЬТР"},
      {"name_equip3", &lng::name_equip3, "CAMERA", "КАМЕРА"},
      {"name_equip4", &lng::name_equip4, "TRIPOD", "ШТАТИВ"},
      {"name_equip5", &lng::name_equip5, "STUDIO", "СТУДИЯ"},
      {"name_equip1_lvl", &lng::name_equip1_lvl, "LEVEL:", "УРОВЕНЬ:"},
      {"name_equip2_lvl", &lng::name_equip2_lvl, "LEVEL:", "УРОВЕНЬ:"},
      {"name_equip3_lvl", &lng::name_equip3_lvl, "LEVEL:", "УРОВЕНЬ:"},
      {"name_equip4_lvl", &lng::name_equip4_lvl, "LEVEL:", "УРОВЕНЬ:"},
      {"name_equip5_lvl", &lng::name_equip5_lvl, "LEVEL:", "УРОВЕНЬ:"},
      {"btn_questGetReward", &lng::btn_questGetReward, "GET REWARD", "ЗАБРАТЬ НАГРАДУ"},
      {"name_questReward", &lng::name_questReward, "REWARD:", "НАГРАДА:"},
      {"name_descEquip", &lng::name_descEquip, "UPGRADE EQUIPMENT TO UNLOCK NEW OPTIONS",
       "ПРОКАЧИВАЙ ОБОРУДОВАНИЕ, ЧТОБЫ ОТКРЫТЬ ДОСТУП К НОВЫМ ФУНКЦИЯМ"},
      // the trailing space belongs to the text: the level follows it on screen
      {"name_chanceTrend", &lng::name_chanceTrend, "LEVEL OF EQUIPMENT: ", "УРОВЕНЬ ОБОРУДОВАНИЯ: "},
      {"name_profile", &lng::name_profile, "PROFILE", "ПРОФИЛЬ"},
      {"name_profile_level", &lng::name_profile_level, "LEVEL:", "УРОВЕНЬ:"},
      {"name_boostVideo", &lng::name_boostVideo, "SPEED UP THE PROCESS?", "УСКОРИТЬ ВЫХОД ВИДЕО?"},
      {"name_settings", &lng::name_settings, "SETTINGS", "НАСТРОЙКИ"},
      {"name_createVideo", &lng::name_createVideo, "CREATE VIDEO", "СОЗДАНИЕ ВИДЕО"},
      {"name_selectThemeCr", &lng::name_selectThemeCr, "SELECT THEME:", "ВЫБЕРИТЕ ТЕМУ ВИДЕО:"},
      {"name_selectTypeCr", &lng::name_selectTypeCr, "SELECT TYPE:", "ВЫБЕРИТЕ ТИП ВИДЕО:"},
      {"name_selectPartnershipCr", &lng::name_selectPartnershipCr, "SELECT PARTNERSHIP:", "ВЫБЕРИТЕ ПАРТНЕРКУ:"},
      {"name_btnCreate", &lng::name_btnCreate, "CREATE", "СОЗДАТЬ"},
      {"name_dailyQuest", &lng::name_dailyQuest, "DAILY TASK", "ЕЖЕДНЕВНОЕ ЗАДАНИЕ"},
      {"name_dailyQuestTask", &lng::name_dailyQuestTask, "CREATE VIDEO:", "СОЗДАТЬ ВИДЕО:"},
      {"name_dailyGetReward", &lng::name_dailyGetReward, "GET REWARD", "ЗАБРАТЬ НАГРАДУ"},
      {"name_achievment", &lng::name_achievment, "ACHIEVMENT", "ДОСТИЖЕНИЕ"},
      {"name_achievmentTask", &lng::name_achievmentTask, "COLLECT SUBSCRIBERS:", "НАБРАТЬ ПОДПИСЧИКОВ:"},
      {"name_achievmentReward", &lng::name_achievmentReward, "REWARD:", "НАГРАДА:"},
      {"name_achievmentGetReward", &lng::name_achievmentGetReward, "GET REWARD", "ЗАБРАТЬ НАГРАДУ"},
      {"name_selectTheme", &lng::name_selectTheme, "SELECT THEME:", "ВЫБОР ТЕМЫ ВИДЕО:"},
      {"name_selectThemeInfo", &lng::name_selectThemeInfo,
       "LEVEL OF THEME - MULTIPLIER OF VIEWS. The higher the level of theme, the greater the views.",
       "УРОВЕНЬ ТЕМЫ ВИДЕО - МНОЖИТЕЛЬ ПРОСМОТРОВ. Чем выше уровень темы, тем больше просмотров вы получите."},
      {"name_selectType", &lng::name_selectType, "SELECT TYPE:", "ВЫБОР ТИПА ВИДЕО:"},
      {"name_selectTypeInfo", &lng::name_selectTypeInfo,
       "LEVEL TYPE OF VIDEO - MULTIPLIER OF SUBSCRIBERS. The higher the level type of video, the greater "
       "subscribers you will be get.",
       "УРОВЕНЬ ТИПА ВИДЕО - МНОЖИТЕЛЬ ПОДПИСЧИКОВ. Чем выше уровень типа, тем больше подписчиков вы получите."},
      {"name_selectPartnership", &lng::name_selectPartnership, "SELECT PARTNERSHIP:", "ВЫБОР ПАРТНЕРСКОЙ СЕТИ:"},
      {"name_selectPartnershipInfo", &lng::name_selectPartnershipInfo,
       "GET PAID FOR A PERCENTAGE OF THE VIEWS. Upgrade equipment to open new partnerships.",
       "ПОЛУЧАЙ ДЕНЬГИ ЗА ЧАСТЬ ОТ ПРОСМОТРОВ. Прокачивай оборудование, чтобы открыть новые партнерки."},
      {"name_statsVideo", &lng::name_statsVideo, "VIDEO PUBLISHED:", "СТАТИСТИКА ВИДЕО:"},
      {"name_statsVideoInfo", &lng::name_statsVideoInfo,
       "Video quality depends on the theme levels of the video, the type of video, equipment, as well as the "
       "correct combination of the theme and type.",
       "Качество видео зависит от уровней темы видео, типа видео, оборудования, а так же от правильного "
       "сочетания темы и типа."},
      {"name_statsVideoQuality", &lng::name_statsVideoQuality, "QUALITY:", "КАЧЕСТВО:"},
      {"name_blockVideo", &lng::name_blockVideo, "OVER THE FIRST TASK",
       "ВЫПОЛНИТЕ ПЕРВОЕ ЗАДАНИЕ, НАБРАВ 1К ПОДПИСЧИКОВ"},
      {"name_blockStream", &lng::name_blockStream, "UPGRADE EQUIPMENT TO 40 LEVEL FOR UNLOCK STREAMS",
       "ПРОКАЧАЙТЕ УРОВЕНЬ ОБОРУДОВАНИЯ ДО 40, ЧТОБЫ РАЗБЛОКИРОВАТЬ СТРИМЫ"},
      {"name_panelLikeGame", &lng::name_panelLikeGame, "DO YOU LIKE THIS GAME?",
       "ТЕБЕ НРАВИТСЯ ИГРА? ОСТАВЬ, ПОЖАЛУЙСТА, ОТЗЫВ :)"},
      {"name_btnLikeGame", &lng::name_btnLikeGame, "COMMENT", "ОЦЕНИТЬ"},
      {"name_titleStream", &lng::name_titleStream, "STREAM", "ТРАНСЛЯЦИЯ"},
      {"name_streamStarted", &lng::name_streamStarted, "Stream online!", "Трансляция запущена!"},
      {"name_streamMoney", &lng::name_streamMoney, "Earned for the Stream:", "Заработано за стрим:"},
      {"name_streamRange", &lng::name_streamRange, "Range of donations:", "Диапазон донатов:"},
      {"name_streamDesc", &lng::name_streamDesc,
       "While you are in the game, every 10 seconds you get donations. The higher the equipment level, the "
       "higher the donations.",
       "Пока вы в игре, каждые 10 секунд вы получаете донаты. Чем выше уровень оборудование, тем выше донаты."},
  };
  return table;
}

std::string lng::bindWidgets() {
  WidgetBinder bind(scene_, "lng");
  // The member and its widget go by different names here, so a search for one does not find the
  // other.
  bind(panel_language, "selectLanguage");
  for (const Label& label : labels()) bind(this->*label.field, label.id);
  bind(btnVK, "btnVK");
  bind(flag, "flag");
  return bind.error();
}

// The first writing of the labels: it needs the widgets bound, and takes whatever language is set
// at that moment.
void lng::onFirstFrame() { loadLanguage(); }

void lng::loadLanguage() {
  // One flag cannot tell Russian from an unknown code, so the next line tests for Russian
  // separately.
  const bool english = language::is(Language::English);
  if (!english && !language::is(Language::Russian)) return;  // an unknown code leaves everything as it was
  // Unknown codes have left by now, so from here on a false english means Russian and a two-way
  // choice is enough.
  flag->setSprite(english ? flagEn : flagRu);
  // The fields are used with no null check, so each row needs its widget bound before this runs.
  for (const Label& label : labels()) (this->*label.field)->setText(english ? label.english : label.russian);
  // the community page is a Russian-speaking one
  if (english)
    btnVK->hide();
  else
    btnVK->show();
}

// The code is stored as given; loadLanguage decides whether it is one it knows. The panel closes
// in either case.
void lng::select_language(const std::string& language) {
  // code() gives access to the shared setting itself, so this changes the language for the other
  // components too. It has to precede loadLanguage, which reads the setting back.
  language::code() = language;
  loadLanguage();
  panel_language->hide();
}

void lng::change_language() {
  // Russian goes to English and anything else to Russian, so even an unknown code becomes a known
  // one after a single call. The new value is worked out from the old code before the assignment
  // replaces it.
  language::code() = language::codeOf(language::is(Language::Russian) ? Language::English : Language::Russian);
  loadLanguage();
}

// The lambdas capture this, so the component must still exist whenever one of these operations is
// called.
void lng::describe(Registry& r) {
  r.op("loadLanguage", [this](OpCall& c) { if (c.want(0)) loadLanguage(); });
  // want(1) stands before text(0), so the argument is read only once the call has passed that
  // check.
  r.op("select_language", [this](OpCall& c) { if (c.want(1)) select_language(c.text(0)); });
  r.op("change_language", [this](OpCall& c) { if (c.want(0)) change_language(); });
}

}  // namespace zentaro
