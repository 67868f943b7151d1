// The New Year gift and the season's background.
#include <ostream>

#include <gtest/gtest.h>

#include "progression/Seasonal.h"
#include "shell/Messages.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Checks that the clock decides both the New Year gift and the background theme. Each test case
// carries a date, the fixture's constructor hands it to the game as its start time, and SetUp then
// launches to the main screen, so the date is in place before the launch. The gift tests press the
// button and then call getGift again, while the season tests let the clock run past midnight to
// see that nothing changes.
struct GiftCase {
  int year;
  bool pays;
};
// GoogleTest prints the parameter through this operator, so a failing case is named by its year.
std::ostream& operator<<(std::ostream& os, const GiftCase& c) { return os << c.year; }

class GiftTest : public testing::GameFixture, public ::testing::WithParamInterface<GiftCase> {
 protected:
  // The date is in mid-July for every case, so a payment in the 2020 case shows that the year
  // alone decides, not the day.
  GiftTest() : GameFixture(DateTime::fromFields(GetParam().year, 7, 14, 10, 0, 0)) {}
  void SetUp() override { launchToMain(); }
};

// A payment hides the button and sets gift_ny20, while a refusal leaves both as they were, so the
// gift stays open to a later press.
TEST_P(GiftTest, PaysOnlyOnceAndOnlyIn2020) {
  Vesk& v = vesk();
  ASSERT_TRUE(w("gift").shown());
  click("gift");
  if (GetParam().pays) {
    EXPECT_EQ(Vesk::pDiamond, 100);
    EXPECT_EQ(v.gift_ny20, 1);
    EXPECT_FALSE(w("gift").shown());
    EXPECT_EQ(w("textAlert").text(), "Happy New Year! You received 100 gems ;)");
    // The order counts: the gems are added before the alert is raised.
    EXPECT_EQ(fake.effects.takePlayed(), (std::vector<std::string>{"audio_setDiamonds", "audio_alert"}));
  } else {
    EXPECT_EQ(Vesk::pDiamond, 0);
    EXPECT_EQ(v.gift_ny20, 0);
    EXPECT_TRUE(w("gift").shown());
    EXPECT_EQ(w("textAlert").text(), "The gift will be available in 2020!");
  }
  // a further press never pays
  Vesk::sel = "ru";
  // The method is called directly because a payment has hidden the button. The 2020 case now gets
  // the same words as the years that never paid.
  v.getGift();
  EXPECT_EQ(Vesk::pDiamond, GetParam().pays ? 100 : 0);
  EXPECT_EQ(w("textAlert").text(), "Подарок можно получить лишь в новый год!");
}

INSTANTIATE_TEST_SUITE_P(Years, GiftTest, ::testing::Values(GiftCase{2019, false}, GiftCase{2020, true},
                                                            GiftCase{2021, false}));

// The screen draws only the gift's "not yet" as a hint; every other alert stays an alert,
// and the next alert after a hint is an alert again.
TEST_P(GiftTest, OnlyTheGiftsNotYetReadsAsAHint) {
  Vesk& v = vesk();
  click("gift");
  // Only the 2020 case is paid on the first press, so only there is the first message a normal
  // alert.
  EXPECT_EQ(w("alertBox").look(), GetParam().pays ? Look::Normal : Look::Hint);
  v.alert(Message::NoMoney);
  EXPECT_EQ(w("alertBox").look(), Look::Normal);
  v.getGift();  // paid or not, a further press only says "not yet"
  EXPECT_EQ(w("alertBox").look(), Look::Hint);
  v.alert("Недостаточно кристаллов!");  // the console's words of a stock message
  EXPECT_EQ(w("alertBox").look(), Look::Normal);
}

TEST(GiftHint, TheGiftsNotYetInEitherLanguage) {
  EXPECT_TRUE(readsAsHint(Message::GiftNotYet));
  EXPECT_FALSE(readsAsHint(Message::GiftReceived));
  EXPECT_FALSE(readsAsHint(Message::NoMoney));
  EXPECT_STREQ(giftNotYetText("ru"), "Подарок можно получить лишь в новый год!");
  EXPECT_STREQ(giftNotYetText("en"), "The gift will be available in 2020!");
}

class GiftInRussianTest : public testing::GameFixture {
 protected:
  // Five minutes into 1 January 2020.
  GiftInRussianTest() : GameFixture(DateTime::fromFields(2020, 1, 1, 0, 5, 0)) {}
};

TEST_F(GiftInRussianTest, HappyNewYearMessage) {
  launchToMain();
  Vesk::sel = "ru";
  vesk().getGift();
  EXPECT_EQ(w("textAlert").text(), "С новым годом! Вы получили 100 кристаллов ;)");
}

struct SeasonCase {
  int month;
  int day;
  bool winter;
};
std::ostream& operator<<(std::ostream& os, const SeasonCase& c) { return os << c.day << "." << c.month; }

class SeasonTest : public testing::GameFixture, public ::testing::WithParamInterface<SeasonCase> {
 protected:
  // One minute before midnight, so the two minutes run by the test end on the next day.
  SeasonTest() : GameFixture(DateTime::fromFields(2026, GetParam().month, GetParam().day, 23, 59, 0)) {}
  void SetUp() override { launchToMain(); }
};

TEST_P(SeasonTest, BackgroundAndSnowAreDecidedOnceAtStartUp) {
  const bool winter = GetParam().winter;
  EXPECT_EQ(w("snow").shown(), winter);
  EXPECT_EQ(w("bg").sprite(), winter ? "WinterTheme" : "SummerTheme");
  runSeconds(120);  // past midnight, into the next month for the edge days
  EXPECT_EQ(w("snow").shown(), winter);
  EXPECT_EQ(w("bg").sprite(), winter ? "WinterTheme" : "SummerTheme");
}

// Both borders of winter are tested from each side. In 2026 February has 28 days, so the first
// case runs into 1 March and must stay winter, and 30 November runs into December and must stay
// summer.
INSTANTIATE_TEST_SUITE_P(EdgeDays, SeasonTest,
                         ::testing::Values(SeasonCase{2, 28, true}, SeasonCase{3, 1, false},
                                           SeasonCase{11, 30, false}, SeasonCase{12, 1, true},
                                           SeasonCase{1, 15, true}, SeasonCase{7, 1, false}));

}  // namespace
}  // namespace zentaro
