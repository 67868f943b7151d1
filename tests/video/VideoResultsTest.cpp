// Publishing a video: the order of its effects, the theme and type progression with the
// clamping experience bars, views, money, subscribers and quality.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

class VideoResults : public testing::GameFixture {
 protected:
  void SetUp() override {
    launchToMain();
    vesk().pLevel = 50;  // far from a level-up, whatever the experience points
    vesk().pTaskDailyAvailable = 0;
    vesk().pTask = 3;
  }
  void choose(int32_t theme, int32_t type, int32_t partnership) {
    vesk().selectedTheme = theme;
    vesk().selectedType = type;
    vesk().selectedPartnership = partnership;
  }
  void setLevels(int32_t themeLevel, int32_t themeExp, int32_t typeLevel, int32_t typeExp) {
    vesk().pThemes.set(vesk().selectedTheme, 0, themeLevel);
    vesk().pThemes.set(vesk().selectedTheme, 1, themeExp);
    vesk().pTypes.set(vesk().selectedType, 0, typeLevel);
    vesk().pTypes.set(vesk().selectedType, 1, typeExp);
  }
  std::string text(const std::string& id) { return w(id).text(); }
};

TEST_F(VideoResults, WorkedExampleFirstVideoAndTheThirdThatLevelsTheThemeUp) {
  Vesk& v = vesk();
  v.pSubs = 1001;
  const int32_t money = v.pMoney;
  choose(0, 0, 0);
  ASSERT_GE(w("st_sliderTheme").max(), 3.0f);
  v.showVideo();
  EXPECT_EQ(text("st_lvlTheme"), "1");
  EXPECT_EQ(text("st_expTheme"), "1/3");
  EXPECT_EQ(w("st_sliderTheme").value(), 1.0f);
  EXPECT_EQ(text("st_views"), "500");
  EXPECT_EQ(text("st_money"), "200");
  EXPECT_EQ(v.pMoney, money + 400);

  v.showVideo();
  EXPECT_EQ(text("st_expTheme"), "2/3");
  v.showVideo();
  EXPECT_EQ(text("st_lvlTheme"), "2");
  EXPECT_EQ(text("st_expTheme"), "0/9");
  EXPECT_EQ(w("st_sliderTheme").value(), 0.0f);
  EXPECT_EQ(w("st_sliderTheme").max(), 9.0f);
  EXPECT_EQ(v.pThemes.get(0, 0), 2);
  EXPECT_EQ(v.pThemes.get(0, 1), 0);
  // the type went through the same three steps on its own bar
  EXPECT_EQ(text("st_lvlType"), "2");
  EXPECT_EQ(text("st_expType"), "0/9");
}

// The bar keeps the maximum of the last result, and the value is clamped by it before
// the new maximum is set.
TEST_F(VideoResults, AHigherThemeAfterALevelOneThemeLevelsUpOneVideoLate) {
  Vesk& v = vesk();
  v.pSubs = 1000;
  choose(0, 0, 0);
  v.showVideo();  // a level-1 theme that does not level up leaves the bar at maximum 3
  ASSERT_EQ(w("st_sliderTheme").max(), 3.0f);

  choose(2, 0, 0);
  v.pThemes.set(2, 0, 3);
  v.pThemes.set(2, 1, 26);
  v.showVideo();
  EXPECT_EQ(text("st_lvlTheme"), "3");
  EXPECT_EQ(text("st_expTheme"), "27/27");
  EXPECT_EQ(w("st_sliderTheme").value(), 3.0f);
  EXPECT_EQ(w("st_sliderTheme").max(), 27.0f);
  EXPECT_EQ(v.pThemes.get(2, 0), 3) << "no level-up";
  EXPECT_EQ(v.pThemes.get(2, 1), 27);

  v.showVideo();  // 28 clamped to 27 equals the maximum; the surplus is not carried
  EXPECT_EQ(text("st_lvlTheme"), "4");
  EXPECT_EQ(text("st_expTheme"), "0/81");
  EXPECT_EQ(v.pThemes.get(2, 0), 4);
  EXPECT_EQ(v.pThemes.get(2, 1), 0);
}

// The label prints 3^level as the single-precision value holds it, every digit; a level
// from a damaged save far beyond any real one holds the bar at the largest float.
TEST_F(VideoResults, ExperienceLabelsPrintTheWholeSinglePrecisionPower) {
  struct Case {
    int32_t level;
    int32_t experienceBefore;
    const char* label;
  };
  const Case cases[] = {{15, 1, "2/14348907"}, {17, 0, "1/129140160"}};
  for (const Case& c : cases) {
    choose(0, 0, 0);
    setLevels(c.level, c.experienceBefore, 1, 0);
    vesk().showVideo();
    EXPECT_EQ(text("st_expTheme"), c.label) << "level " << c.level;
  }
  setLevels(200, 0, 1, 0);
  vesk().showVideo();
  EXPECT_EQ(w("st_sliderTheme").max(), std::numeric_limits<float>::max());
}

TEST_F(VideoResults, ViewsAreIntegerArithmeticAndMoneyIsSinglePrecision) {
  struct Case {
    int32_t subs;
    int32_t themeLevel;
    int32_t partnership;  // row of pPartnership
    const char* views;
    const char* money;
    int32_t paid;  // passed to setMoney, credited twice
  };
  const Case cases[] = {
      {999, 1, 3, "499", "349", 349},               // 349.3 in single precision
      {999, 2, 0, "998", "399", 399},               // the halving truncates first
      {1001, 1, 0, "500", "200", 200},
      {2500, 1, 4, "1.3k", "1k", 1000},             // 1.25 rounds half up
      {1000000, 1, 0, "500k", "200k", 200000},
      {1999999, 1, 0, "1000k", "400k", 399999},     // below the m threshold
      {10000000, 1, 0, "5m", "2m", 2000000},
      {100000000, 1, 4, "50m", "40m", 40000000},
  };
  for (const Case& c : cases) {
    Vesk& v = vesk();
    choose(1, 0, c.partnership);
    setLevels(c.themeLevel, 0, 1, 0);
    v.pSubs = c.subs;
    const int32_t money = v.pMoney;
    v.showVideo();
    EXPECT_EQ(text("st_views"), c.views) << c.subs;
    EXPECT_EQ(text("st_money"), c.money) << c.subs;
    EXPECT_EQ(v.pMoney - money, 2 * c.paid) << c.subs;
  }
}

TEST_F(VideoResults, SubscribersAreDrawnBeforeQualityAndMultipliedByTheTypeLevel) {
  Vesk& v = vesk();
  v.pSubs = 1000;
  for (int i = 0; i < 40; ++i) {
    choose(3, 1, 0);
    setLevels(2, 0, 5, 0);  // after the video: theme level 2, type level 5
    v.lvlEquip = 35;        // counts 20 at most
    Random predicted = v.rnd;
    const int32_t draw = predicted.range(100, 250);
    const int32_t random = predicted.range(0, 11);
    const int32_t subs = v.pSubs;
    v.showVideo();
    EXPECT_EQ(text("st_subs"), std::to_string(draw * 5));
    EXPECT_EQ(v.pSubs - subs, draw * 10);
    // 20 equipment + 7 levels + 50 for theme 3 with type 1 + the random part
    EXPECT_EQ(text("st_quality"), std::to_string(77 + random) + "%");
  }
}

TEST_F(VideoResults, QualityOfTheSmallestPairing) {
  Vesk& v = vesk();
  v.pSubs = 1000;
  v.lvlEquip = 0;
  choose(1, 1, 0);  // bonus 10
  setLevels(1, 0, 1, 0);
  Random predicted = v.rnd;
  predicted.range(100, 250);
  const int32_t random = predicted.range(0, 11);
  v.showVideo();
  EXPECT_EQ(text("st_quality"), std::to_string(12 + random) + "%");
}

TEST_F(VideoResults, PublishingRefillsPopularityCountsTasksAndShowsTheResult) {
  Vesk& v = vesk();
  struct Case {
    int32_t photosBefore, photosAfter;
  };
  for (const Case c : {Case{120, 0}, Case{100, 0}, Case{99, 99}, Case{50, 50}}) {
    v.counterPhoto = c.photosBefore;
    v.showVideo();
    EXPECT_EQ(v.counterPhoto, c.photosAfter) << c.photosBefore;
  }

  v.pHype = 40;
  v.pExp = 0;
  v.pTaskDailyAvailable = 1;
  v.pTaskDailyProgress = 2;
  v.pTask = 1;
  v.pTaskProgress = 0;
  w("hand_overVideo").show();
  w("processVideo").show();
  w("ShopHype").show();
  v.showVideo();
  EXPECT_FALSE(w("ShopHype").shown()) << "the result closes the shops";
  EXPECT_EQ(v.pHype, 100);
  EXPECT_EQ(v.pExp, 2) << "only the money and the subscribers give experience";
  EXPECT_EQ(v.pTaskDailyProgress, 3);
  EXPECT_EQ(v.pTaskProgress, 1);
  EXPECT_FALSE(w("hand_overVideo").shown());
  EXPECT_FALSE(w("processVideo").shown());
  EXPECT_TRUE(w("panel_resultVideo").isVisible());

  v.pTaskDailyAvailable = 0;
  v.pTask = 2;
  v.showVideo();
  EXPECT_EQ(v.pTaskDailyProgress, 3);
  EXPECT_EQ(v.pTaskProgress, 1);
}

TEST_F(VideoResults, TheQualitySoundFollowsTwoAndAHalfSecondsLater) {
  vesk().showVideo();
  Scheduler& s = host.current()->scheduler;
  ASSERT_TRUE(s.isScheduled("soundQuality"));
  runSeconds(2.4);
  EXPECT_TRUE(s.isScheduled("soundQuality"));
  runSeconds(0.2);
  EXPECT_FALSE(s.isScheduled("soundQuality"));
}

}  // namespace
}  // namespace zentaro
