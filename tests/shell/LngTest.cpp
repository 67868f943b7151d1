// The fixed labels in both languages, the flag, the community button and the two
// language controls.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "shell/Lng.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Checks what the language code in Vesk::sel does to the main screen. The tests either set that
// code and call loadLanguage() themselves or press the language buttons, then read the widgets,
// often by comparing two screen() snapshots taken before and after. Vesk::sel is static and shared
// by the screen and the tests, so it has to be set before the call that reads it. The last test
// needs no running screen: it builds a scene by hand to see how binding reports an absent label.
class Localisation : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  // Looked up again on each call, so the reference belongs to the screen that is current now. The
  // cast result is dereferenced at once, so the main screen must be up.
  lng& component() { return *dynamic_cast<lng*>(host.current()->component("lng")); }

  // Every text the component writes, with the flag and the community button.
  std::map<std::string, std::string> screen() {
    std::map<std::string, std::string> out;
    // Keyed by widget id, so comparing two maps finds a change in a single label and the failure
    // output names it.
    for (const auto& label : lng::labels()) out[label.id] = w(label.id).text();
    out["flag"] = w("flag").sprite();
    out["btnVK"] = w("btnVK").shown() ? "shown" : "hidden";
    return out;
  }
};

// One language's expected screen. The texts are a sample of its column; labels not listed here are
// covered by the before-and-after comparison in the test.
struct LanguageCase {
  const char* code;
  const char* flag;
  bool communityButton;
  std::map<std::string, std::string> texts;
};

// Texts are compared exactly, down to the trailing space in "LEVEL OF EQUIPMENT: ". The two lists
// need not name the same labels: name_selectTypeInfo is listed for English alone, name_selectTheme
// for Russian alone.
const LanguageCase kLanguages[] = {
    {"en",
     "flagEn",
     false,
     {{"name_quest", "TASKS"},
      {"name_shop_food", "FOOD"},
      {"name_money3", "NEWSPAPER COURIER"},
      {"name_money8", "BARMEN"},
      {"name_gameOver2", "DON'T FORGET ABOUT FOOD AND POPULARITY"},
      {"name_equip1", "MICROPHONE"},
      {"name_equip3_lvl", "LEVEL:"},
      {"name_profile_level", "LEVEL:"},
      {"btn_questGetReward", "GET REWARD"},
      {"name_achievmentReward", "REWARD:"},
      {"name_chanceTrend", "LEVEL OF EQUIPMENT: "},
      {"name_achievment", "ACHIEVMENT"},
      {"name_blockVideo", "OVER THE FIRST TASK"},
      {"name_selectTypeInfo",
       "LEVEL TYPE OF VIDEO - MULTIPLIER OF SUBSCRIBERS. The higher the level type of video, the greater "
       "subscribers you will be get."},
      {"name_streamDesc",
       "While you are in the game, every 10 seconds you get donations. The higher the equipment level, the "
       "higher the donations."}}},
    {"ru",
     "flagRu",
     true,
     {{"name_quest", "ЗАДАНИЯ"},
      {"name_shop_food", "МАГАЗИН ПРОДУКТОВ"},
      {"name_money3", "РАСКЛЕИВАТЬ ОБЪЯВЛЕНИЯ"},
      {"name_money8", "БАРМЕН"},
      {"name_gameOver2", "СЛЕДИТЕ ВНИМАТЕЛЬНЕЙ ЗА ИНДИКАТОРАМИ ГОЛОДА И ХАЙПА"},
      {"name_equip1", "МИКРОФОН"},
      {"name_equip3_lvl", "УРОВЕНЬ:"},
      {"name_profile_level", "УРОВЕНЬ:"},
      {"btn_questGetReward", "ЗАБРАТЬ НАГРАДУ"},
      {"name_achievmentReward", "НАГРАДА:"},
      {"name_chanceTrend", "УРОВЕНЬ ОБОРУДОВАНИЯ: "},
      {"name_achievment", "ДОСТИЖЕНИЕ"},
      {"name_blockVideo", "ВЫПОЛНИТЕ ПЕРВОЕ ЗАДАНИЕ, НАБРАВ 1К ПОДПИСЧИКОВ"},
      {"name_selectThemeCr", "ВЫБЕРИТЕ ТЕМУ ВИДЕО:"},
      {"name_selectTheme", "ВЫБОР ТЕМЫ ВИДЕО:"},
      {"name_streamDesc",
       "Пока вы в игре, каждые 10 секунд вы получаете донаты. Чем выше уровень оборудование, тем выше "
       "донаты."}}},
};

TEST_F(Localisation, EachLanguageWritesItsColumnTheFlagAndTheCommunityButton) {
  for (const auto& c : kLanguages) {
    SCOPED_TRACE(c.code);
    // start from the other language, so every label really changes
    Vesk::sel = std::string(c.code) == "en" ? "ru" : "en";
    // loadLanguage() takes the language from Vesk::sel, so the assignment has to come first, here
    // and in the second round below.
    component().loadLanguage();
    const auto before = screen();
    Vesk::sel = c.code;
    component().loadLanguage();
    const auto after = screen();
    for (const auto& [id, text] : c.texts) EXPECT_EQ(w(id).text(), text) << id;
    EXPECT_EQ(w("flag").sprite(), c.flag);
    EXPECT_EQ(w("btnVK").shown(), c.communityButton);
    // labels whose texts agree in the two languages would not change: there are none
    for (const auto& label : lng::labels()) EXPECT_NE(before.at(label.id), after.at(label.id)) << label.id;
  }
}

TEST_F(Localisation, SixtyEightLabelsEachWithItsOwnWidget) {
  std::set<std::string> ids;
  for (const auto& label : lng::labels()) {
    // The set drops repeats while the table does not: with one id listed twice the table would
    // still count 68 but the set 67, which is why both sizes are checked below.
    ids.insert(label.id);
    // label.field is a pointer to a member of lng. Comparing addresses proves that the field holds
    // this very widget; comparing texts could not tell apart labels that read alike, such as the
    // "LEVEL:" ones.
    EXPECT_EQ(component().*label.field, &w(label.id)) << label.id;
  }
  EXPECT_EQ(lng::labels().size(), 68u);
  EXPECT_EQ(ids.size(), 68u);
}

TEST_F(Localisation, AnUnknownCodeChangesNothing) {
  // Both starting languages are needed: a fallback to English would go unnoticed when the screen
  // is English already.
  for (const char* start : {"en", "ru"}) {
    // Near misses as well as a foreign code: the match is exact, so wrong case, an empty code and
    // a trailing space all count as unknown.
    for (const char* code : {"EN", "Ru", "", "de", "en "}) {
      SCOPED_TRACE(std::string(start) + " then '" + code + "'");
      Vesk::sel = start;
      component().loadLanguage();
      const auto before = screen();
      Vesk::sel = code;
      component().loadLanguage();
      EXPECT_EQ(screen(), before);
    }
  }
}

TEST_F(Localisation, ChangeLanguageTogglesAndTurnsAnyOtherCodeIntoRussian) {
  // Only "ru" leads to English; "en", an unknown code and the empty one all lead to Russian.
  const struct {
    const char* from;
    const char* to;
    const char* title;
  } cases[] = {{"en", "ru", "ЗАДАНИЯ"}, {"ru", "en", "TASKS"}, {"de", "ru", "ЗАДАНИЯ"}, {"", "ru", "ЗАДАНИЯ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // Set without loadLanguage(), so the labels may still show another language. The title check
    // below therefore proves that the click applies the new language and does not merely store it.
    Vesk::sel = c.from;
    w("selectLanguage").show();
    click("btnChangeLanguage");
    EXPECT_EQ(Vesk::sel, c.to);
    EXPECT_EQ(w("name_quest").text(), c.title);
    EXPECT_TRUE(w("selectLanguage").shown()) << "the switch leaves the language panel alone";
  }
}

TEST_F(Localisation, BackToEnglishEveryLevelLabelReadsLevel) {
  // Going through Russian first makes the check meaningful: a level label skipped on the way back
  // would still read "УРОВЕНЬ:".
  click("btnLangRu");
  click("btnChangeLanguage");
  for (const char* id :
       {"name_equip1_lvl", "name_equip2_lvl", "name_equip3_lvl", "name_equip4_lvl", "name_equip5_lvl", "name_profile_level"})
    EXPECT_EQ(w(id).text(), "LEVEL:") << id;
}

TEST_F(Localisation, ThePanelStoresTheChoiceAppliesItAndCloses) {
  ASSERT_TRUE(w("selectLanguage").isVisible()) << "a first start asks for the language";
  click("btnLangRu");
  EXPECT_EQ(Vesk::sel, "ru");
  EXPECT_FALSE(w("selectLanguage").shown());
  EXPECT_EQ(w("name_media").text(), "ПОПУЛЯРНОСТЬ");
  // Closing the panel does not itself end the scheduled check; a few frames must pass for the
  // controller to notice and stop it.
  runSeconds(0.2);
  EXPECT_FALSE(host.current()->scheduler.isScheduled("checkerSelection")) << "the controller saw the panel close";

  // choosing the current language again gives the same screen and closes the panel again
  const auto before = screen();
  // Reopened by hand, because the first choice closed it and the second close could not be seen
  // otherwise.
  w("selectLanguage").show();
  click("btnLangRu");
  EXPECT_EQ(screen(), before);
  EXPECT_FALSE(w("selectLanguage").shown());
}

TEST_F(Localisation, ThePanelStoresAnyCodeUncheckedAndTheLabelsStay) {
  const auto before = screen();
  // The code is stored and the panel closed even though no column matches, so Vesk::sel can hold a
  // language the labels do not show.
  component().select_language("fr");
  EXPECT_EQ(Vesk::sel, "fr");
  EXPECT_EQ(screen(), before);
  EXPECT_FALSE(w("selectLanguage").shown());
}

TEST(LocalisationBinding, AScreenWithoutALabelFailsNamingIt) {
  Scene scene("main");
  // The widgets that are not labels must exist too, or the binding error could be about one of
  // them instead of the label left out.
  for (const char* id : {"selectLanguage", "btnVK", "flag"}) scene.create(id, WidgetKind::Object, nullptr);
  for (const auto& label : lng::labels())
    if (std::string(label.id) != "name_chanceTrend") scene.create(label.id, WidgetKind::Label, nullptr);
  testing::FakePlatform fake;
  GameHost host(fake.platform);
  lng component(scene, host.platformScheduler(), host.services());
  const std::string error = component.bindWidgets();
  EXPECT_NE(error.find("name_chanceTrend"), std::string::npos) << error;
  // name_quest was created, so its name in the error would mean that bound labels are reported
  // along with the absent one.
  EXPECT_EQ(error.find("name_quest"), std::string::npos) << error;
}

}  // namespace
}  // namespace zentaro
