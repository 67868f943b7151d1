// The screens' own captions: every one in both languages and on the screen, following the
// language, the experience bar and the level.
#include <string>

#include <gtest/gtest.h>

#include "shell/Captions.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Compares the words on the screen with the language, the experience, the level and the equipment.
// The tests change the game's fields, call the matching update method where one is needed, and
// then run a short frame, because captions are rewritten as frames run. The expected words come
// from the caption table for fixed texts and from written-out examples for those that carry
// numbers.
class CaptionsTest : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  void frame() { runSeconds(0.05); }
};

// The language is switched while the game runs, so captions must follow it without a restart. The
// emptiness checks matter because a missing word would otherwise equal an empty widget and pass.
TEST_F(CaptionsTest, EveryCaptionHasWordsInBothLanguagesAndIsWrittenInTheOneChosen) {
  for (const char* language : {"ru", "en"}) {
    Vesk::sel = language;
    frame();
    for (const Captions::Text& t : Captions::fixedTexts()) {
      SCOPED_TRACE(t.id + " in " + language);
      EXPECT_FALSE(t.english.empty());
      EXPECT_FALSE(t.russian.empty());
      EXPECT_EQ(w(t.id).text(), Vesk::sel == "en" ? t.english : t.russian);
    }
  }
}

struct ExperienceCase {
  int32_t level, exp;
  const char* shown;
};

// The bar's upper figure is the level times 30: 3 * 30 = 90, 1 * 30 = 30 and 40 * 30 = 1200.
TEST_F(CaptionsTest, TheExperienceFiguresAreThoseOfTheBar) {
  for (const ExperienceCase& c : {ExperienceCase{3, 73, "73 / 90"}, ExperienceCase{1, 0, "0 / 30"},
                                  ExperienceCase{40, 1199, "1199 / 1200"}}) {
    vesk().pLevel = c.level;
    vesk().pExp = c.exp;
    vesk().UpdateStats();
    frame();
    EXPECT_EQ(w("statsExp").text(), c.shown);
  }
}

struct LevelUpCase {
  int32_t from;
  const char* language;
  const char* title;
  const char* opened;
};

TEST_F(CaptionsTest, TheLevelUpCardNamesTheNewLevelAndWhatItOpened) {
  const LevelUpCase cases[] = {
      {4, "en", "LEVEL 5!", "New job: DISTRIBUTE FLYERS"},
      {39, "ru", "УРОВЕНЬ 40!", "Новая работа: МЕНЕДЖЕР"},
      {5, "en", "LEVEL 6!", "Food and popularity are full again"},
      {44, "en", "LEVEL 45!", "Food and popularity are full again"},  // no job past 40
  };
  for (const LevelUpCase& c : cases) {
    SCOPED_TRACE(c.title);
    Vesk::sel = c.language;
    vesk().pLevel = c.from;
    // One point short of a full bar, for example 119 of 120 at level 4, so the next gain reaches
    // the new level.
    vesk().pExp = c.from * 30 - 1;
    vesk().setExp();
    vesk().UpdateStats();
    frame();
    ASSERT_TRUE(w("lvlup_obj").isVisible());
    EXPECT_EQ(w("lvlupTitle").text(), c.title);
    EXPECT_EQ(w("lvlupOpened").text(), c.opened);
  }
}

// The lower end stays at 10 and the upper end is 18 plus twice the level, so level 15 gives 18 +
// 30 = 48.
TEST_F(CaptionsTest, APhotosCreditedRangeFollowsTheEquipmentLevel) {
  Vesk::sel = "en";
  for (auto [level, shown] : {std::pair{0, "+10–18"}, std::pair{1, "+10–20"}, std::pair{15, "+10–48"}}) {
    vesk().pEquip1 = level;
    vesk().updateEquip();
    frame();
    EXPECT_EQ(w("photoGives").text(), std::string(shown) + " subscribers · -3 food · +5 popularity");
  }
}

}  // namespace
}  // namespace zentaro
