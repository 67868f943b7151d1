// Jobs, the food shop and the gem trade, on a loaded main screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

using Clips = std::vector<std::string>;

// Runs jobs, meals and the gem trade straight on the controller, with elements named by row, and
// compares money, needs, experience, alerts and sounds. Tests set the fields they depend on before
// each call, because one action changes several of them and a level-up would refill the needs.
// Reading the played sounds also empties their list, so each check sees only what came after the
// previous one.
class Jobs : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }

  // the controller's draws follow this seed, so a test can make the same draw
  void seedDraws(uint64_t seed) { vesk().rnd = Random(seed); }

  // Full needs give the costs a known start, and in long loops they keep earlier jobs from
  // draining food and popularity.
  void fullNeeds() {
    vesk().pFood = 100;
    vesk().pHype = 100;
  }
};

// One job's expectations. The draw runs from min up to but not including max, food is the signed
// change, and tooLow is null for the job that has no level refusal.
struct JobCase {
  const char* name;
  int32_t level;
  int32_t min, max;
  int32_t food;
  const char* tooLow;
};

// Each level is the lowest at which the job is accepted; the refusal test uses the same rows at
// one level less.
const JobCase kJobCases[] = {
    {"1", 1, 50, 100, -3, nullptr},
    {"2", 5, 100, 170, -3, "Нужен 5 уровень!"},
    {"3", 10, 200, 250, -3, "Нужен 10 уровень!"},
    {"4", 15, 100, 500, -3, "Нужен 15 уровень!"},
    {"5", 20, 500, 1000, -3, "Нужен 20 уровень!"},
    {"6", 25, 1000, 1500, -3, "Нужен 25 уровень!"},
    {"7", 30, 1000, 5000, -3, "Нужен 30 уровень!"},
    {"8", 35, 1000, 7000, -3, "Нужен 35 уровень!"},
    {"9", 40, 1000, 10000, -5, "Нужен 40 уровень!"},
};

TEST_F(Jobs, EachJobPaysTwiceADrawFromItsRangeThenTakesItsCosts) {
  Vesk& v = vesk();
  for (const JobCase& job : kJobCases) {
    SCOPED_TRACE(job.name);
    v.pLevel = job.level;
    v.pExp = 0;
    v.pMoney = 0;
    fullNeeds();
    seedDraws(77);
    // A second generator with the same seed repeats the controller's draw, so the exact pay is
    // known. This holds only while the job's pay is the first draw after seeding.
    Random same(77);
    v.makeMoney(element(job.name));
    const int32_t drawn = same.range(job.min, job.max);
    EXPECT_EQ(v.pMoney, 2 * drawn);
    EXPECT_EQ(v.pFood, 100 + job.food);
    EXPECT_EQ(v.pHype, 98);
    EXPECT_EQ(v.pExp, 2) << "one point from each stat operation";
    EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_coins"});
  }
}

// Pay is halved to recover the draw. For job 1, 400 draws must all lie in 50..99, with the lowest
// at most 55 and the highest at least 94; the tenth of slack is there because hitting the exact
// ends is not certain.
TEST_F(Jobs, DrawsStayInsideTheRangeAndReachBothEnds) {
  Vesk& v = vesk();
  for (const JobCase& job : kJobCases) {
    SCOPED_TRACE(job.name);
    v.pLevel = job.level;
    // Both start outside what a draw can give, so the first draw replaces them.
    int32_t lowest = job.max, highest = job.min - 1;
    for (int i = 0; i < 400; ++i) {
      v.pExp = 0;
      v.pMoney = 0;
      fullNeeds();
      v.makeMoney(element(job.name));
      // An odd amount would be rounded away by the halving below, so it ends the test here.
      ASSERT_EQ(v.pMoney % 2, 0);
      lowest = std::min(lowest, v.pMoney / 2);
      highest = std::max(highest, v.pMoney / 2);
    }
    EXPECT_GE(lowest, job.min);
    EXPECT_LT(highest, job.max);
    const int32_t tenth = (job.max - job.min) / 10;
    EXPECT_LE(lowest, job.min + tenth);
    EXPECT_GE(highest, job.max - 1 - tenth);
  }
}

TEST_F(Jobs, AJobAboveTheLevelIsRefusedWithItsRussianAlertInBothLanguages) {
  Vesk& v = vesk();
  for (const char* language : {"en", "ru"}) {
    Vesk::sel = language;
    for (const JobCase& job : kJobCases) {
      if (!job.tooLow) continue;
      SCOPED_TRACE(std::string(language) + " job " + job.name);
      // One level short is the nearest miss; the odd starting values below make any partial
      // payment or cost visible.
      v.pLevel = job.level - 1;
      v.pExp = 3;
      v.pMoney = 300;
      v.pFood = 60;
      v.pHype = 70;
      v.makeMoney(element(job.name));
      EXPECT_EQ(w("textAlert").text(), job.tooLow);
      EXPECT_EQ(fake.effects.takePlayed(), (Clips{"audio_coins", "audio_alert"})) << "coins first, even refused";
      EXPECT_EQ(v.pMoney, 300);
      EXPECT_EQ(v.pFood, 60);
      EXPECT_EQ(v.pHype, 70);
      EXPECT_EQ(v.pExp, 3);
    }
  }
}

// Starting from 10 and 4, the needs can end at 97 and 98 only if they were refilled to 100 before
// losing 3 and 2.
TEST_F(Jobs, ALevelUpOnTheWayRefillsTheNeedsBeforeTheCostsAreTaken) {
  Vesk& v = vesk();
  v.pLevel = 3;
  v.pExp = 89;  // the money's point completes level 3
  v.pFood = 10;
  v.pHype = 4;
  v.makeMoney(element("1"));
  EXPECT_EQ(v.pLevel, 4);
  EXPECT_EQ(v.pFood, 97);
  EXPECT_EQ(v.pHype, 98);
  EXPECT_EQ(v.pExp, 1) << "the costs' point counts toward the new level";
}

TEST_F(Jobs, TheFirstJobAsksForNoLevelEvenBelowLevelOne) {
  Vesk& v = vesk();
  for (int32_t level : {0, -1, -30}) {
    SCOPED_TRACE(level);
    v.pLevel = level;
    v.pExp = -1000;  // no level-up on the way
    v.pMoney = 0;
    fullNeeds();
    v.makeMoney(element("1"));
    // The smallest draw is 50 and pay is doubled, so any accepted job brings at least 100.
    EXPECT_GE(v.pMoney, 100);
    EXPECT_EQ(v.pFood, 97);
    EXPECT_FALSE(w("alertBox").isVisible());
  }
}

TEST_F(Jobs, NamesOutsideTheTablesAreIgnored) {
  Vesk& v = vesk();
  // Level 40 meets every job's requirement, so only the name can stop the work. "01" must not be
  // read as 1.
  v.pLevel = 40;
  for (const char* name : {"0", "10", "01", "one"}) {
    SCOPED_TRACE(name);
    v.makeMoney(element(name));
    EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_coins"});
    v.buyFood(element(name));
    EXPECT_TRUE(fake.effects.takePlayed().empty());
  }
  // One past the seven meals, though a valid job name: the two lists have their own ends. The
  // values below are those of a fresh game.
  v.buyFood(element("8"));
  EXPECT_EQ(v.pMoney, 300);
  EXPECT_EQ(v.pFood, 100);
  EXPECT_EQ(v.pExp, 0);
  EXPECT_FALSE(w("alertBox").isVisible());
}

struct FoodCase {
  const char* name;
  int32_t price;
  int32_t gain;
};

// Prices do not rise with the row: the seventh meal costs less than the sixth and feeds more.
const FoodCase kFoodCases[] = {
    {"1", 10, 3}, {"2", 45, 5}, {"3", 100, 7}, {"4", 170, 9}, {"5", 270, 11}, {"6", 490, 14}, {"7", 300, 20},
};

TEST_F(Jobs, FoodCostsItsPriceAndTwoPopularityExactMoneyIsEnough) {
  Vesk& v = vesk();
  for (const FoodCase& food : kFoodCases) {
    SCOPED_TRACE(food.name);
    v.pMoney = food.price;
    // From 50 even the largest gain, 20, stays below the cap of 100, so the full gain shows.
    v.pFood = 50;
    v.pHype = 50;
    v.pExp = 0;
    v.buyFood(element(food.name));
    EXPECT_EQ(v.pMoney, 0);
    EXPECT_EQ(v.pFood, 50 + food.gain);
    EXPECT_EQ(v.pHype, 48);
    EXPECT_EQ(v.pExp, 2);
    EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_eat"});
    EXPECT_EQ(w("statsMoney").text(), "0");
  }
}

TEST_F(Jobs, FoodOneMoneyShortIsRefused) {
  Vesk& v = vesk();
  v.tutorMoney = 1;  // the once-a-game hint is the alert box's own test
  for (const char* language : {"en", "ru"}) {
    Vesk::sel = language;
    for (const FoodCase& food : kFoodCases) {
      SCOPED_TRACE(std::string(language) + " food " + food.name);
      v.pMoney = food.price - 1;
      v.pFood = 50;
      v.pHype = 50;
      v.pExp = 0;
      v.buyFood(element(food.name));
      EXPECT_EQ(w("textAlert").text(), Vesk::sel == "ru" ? "Недостаточно средств!" : "Not enough money!");
      EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_alert"});
      EXPECT_EQ(v.pMoney, food.price - 1);
      EXPECT_EQ(v.pFood, 50);
      EXPECT_EQ(v.pHype, 50);
      EXPECT_EQ(v.pExp, 0);
    }
  }
}

// 95 + 20 would be 115; the surplus is lost, while the full price of 300 and the two popularity
// are still taken.
TEST_F(Jobs, TheBiggestMealIsCappedAtAHundred) {
  Vesk& v = vesk();
  v.pMoney = 1000;
  v.pFood = 95;
  v.buyFood(element("7"));
  EXPECT_EQ(v.pFood, 100);
  EXPECT_EQ(v.pHype, 98);
  EXPECT_EQ(v.pMoney, 700);
  EXPECT_EQ(w("statsFood").text(), "100");
  EXPECT_FLOAT_EQ(w("sliderFood").value(), 100.0f);
}

TEST_F(Jobs, AGemTradesForFortyThousandAndNoGemIsRefused) {
  Vesk& v = vesk();
  v.tradeGems();
  EXPECT_EQ(w("textAlert").text(), "Not enough gems!");
  EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_alert"});
  EXPECT_EQ(v.pMoney, 300);
  EXPECT_EQ(v.pExp, 0);
  Vesk::sel = "ru";
  v.tradeGems();
  EXPECT_EQ(w("textAlert").text(), "Недостаточно кристаллов!");
  EXPECT_EQ(v.tutorMoney, 0) << "only the money message points at the jobs";
  EXPECT_FALSE(w("hand_shop_money").shown());

  // Drops the alert sound of the second refusal, so the last check hears the trade alone.
  fake.effects.takePlayed();
  Vesk::pDiamond = 1;
  v.tradeGems();
  EXPECT_EQ(Vesk::pDiamond, 0);
  EXPECT_EQ(v.pMoney, 40300);
  EXPECT_EQ(v.pExp, 1) << "the money gives a point, the gem does not";
  EXPECT_EQ(w("statsDiamonds").text(), "0");
  EXPECT_EQ(w("statsMoney").text(), "40.3k");
  EXPECT_EQ(w("animStatsMoney_text").text(), "40000");
  EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_setDiamonds"});
}

}  // namespace
}  // namespace zentaro
