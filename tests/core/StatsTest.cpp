// Money, subscribers, needs and gems through the stat operations, on a loaded main screen.
#include <gtest/gtest.h>

#include "platform/Saturating.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

class Stats : public testing::GameFixture {
 protected:
  // Each test gets a fresh game on the main screen, with 300 money and food and hype at 100, which
  // the expected numbers below build on.
  void SetUp() override { launchToMain(); }
  Color colorOf(const std::string& id) { return w(id).color(); }
};

const Color kGreen{0.1559632f, 1.0f, 0.0f, 1.0f};
const Color kRed{1.0f, 0.04039566f, 0.0f, 1.0f};

TEST_F(Stats, GainsAreDoubledLossesAreNotAndEachChangeGivesOneExperiencePoint) {
  Vesk& v = vesk();
  v.setMoney(100);
  // 300 + 2 * 100 = 500, and the label shows the doubled gain. The loss further down counts once:
  // 500 - 50 = 450.
  EXPECT_EQ(v.pMoney, 500);
  EXPECT_EQ(w("animStatsMoney_text").text(), "200");
  EXPECT_EQ(colorOf("animStatsMoney_text"), kGreen);
  v.setSubs(7);
  EXPECT_EQ(v.pSubs, 14);
  v.setMoney(-50);
  EXPECT_EQ(v.pMoney, 450);
  EXPECT_EQ(w("animStatsMoney_text").text(), "-50");
  EXPECT_EQ(colorOf("animStatsMoney_text"), kRed);
  v.setMoney(0);  // no money, the previous colour, still a point
  EXPECT_EQ(w("animStatsMoney_text").text(), "0");
  EXPECT_EQ(colorOf("animStatsMoney_text"), kRed);
  // One point for each of the three setMoney calls and the setSubs call, whatever the amount. Gems
  // give no point, are not doubled and may go below zero.
  EXPECT_EQ(v.pExp, 4);
  v.setDiamonds(-1);
  EXPECT_EQ(Vesk::pDiamond, -1);
  EXPECT_EQ(v.pExp, 4);
  EXPECT_EQ(w("statsDiamonds").text(), "-1");
}

TEST_F(Stats, TheDeltaLabelStaysTwoSecondsAfterTheLastChange) {
  vesk().setMoney(10);
  runSeconds(1.5);
  vesk().setMoney(10);
  runSeconds(1.5);
  // Three seconds after the first change but only 1.5 after the second. With the first timer still
  // running, the label would already be gone. The next 0.6 seconds bring the second change to 2.1.
  EXPECT_TRUE(w("animStatsMoney_obj").isVisible()) << "the second change restarted the two seconds";
  runSeconds(0.6);
  EXPECT_FALSE(w("animStatsMoney_obj").isVisible());
}

TEST_F(Stats, BigSpendsPlayTheBuyingSoundEatingPlaysTheEatingSound) {
  vesk().setMoney(-9000);
  // The sound needs a spend of more than 9000, so exactly 9000 is silent. Taking the list also
  // empties it, so each check sees only the sounds since the one before.
  EXPECT_TRUE(fake.effects.takePlayed().empty());
  vesk().setMoney(-9001);
  EXPECT_EQ(fake.effects.takePlayed(), std::vector<std::string>{"audio_buyingShop"});
  vesk().setStats(0, 5);
  EXPECT_TRUE(fake.effects.takePlayed().empty());
  vesk().setStats(1, 0);
  EXPECT_EQ(fake.effects.takePlayed(), std::vector<std::string>{"audio_eat"});
  vesk().setDiamonds(3);
  EXPECT_EQ(fake.effects.takePlayed(), std::vector<std::string>{"audio_setDiamonds"});
}

TEST_F(Stats, FoodShowsAboveTheCapUntilTheNextRefresh) {
  Vesk& v = vesk();
  v.pFood = 95;
  v.setStats(20, 0);
  // The label is written before the cap is applied: 95 + 20 shows as 115 while the field and the
  // slider already hold 100.
  EXPECT_EQ(w("statsFood").text(), "115");
  EXPECT_EQ(v.pFood, 100);
  EXPECT_EQ(w("sliderFood").value(), 100);
  v.UpdateStats();
  EXPECT_EQ(w("statsFood").text(), "100");
}

TEST_F(Stats, ANeedBelowMinusNineEndsTheGameAndMinusNineDoesNot) {
  Vesk& v = vesk();
  // An unrelated entry that reveals whether the whole store was emptied, not just the game's own
  // keys.
  fake.store.setInt("probe", 1);
  v.pFood = -6;
  v.setStats(-3, 0);  // -9
  EXPECT_FALSE(w("window_gameOver").isVisible());
  EXPECT_TRUE(fake.store.hasKey("probe"));
  v.pFood = -7;
  const int32_t exp = v.pExp;
  v.setStats(-3, -2);  // -10
  EXPECT_TRUE(w("window_gameOver").isVisible());
  EXPECT_FALSE(fake.store.hasKey("probe")) << "the store is emptied";
  EXPECT_EQ(v.pExp, exp + 1) << "the game goes on: the point and the refresh still follow";
  EXPECT_EQ(w("statsFood").text(), "-10");
}

TEST_F(Stats, StatusBarUsesTheCompactFormsButGemsNever) {
  Vesk& v = vesk();
  // The unit is chosen before rounding: 999999 is below a million, so it keeps the k and rounds up
  // to "1000k".
  const std::pair<int32_t, const char*> cases[] = {{999, "999"}, {1000, "1k"}, {999999, "1000k"}, {1000000, "1m"}};
  for (const auto& [money, text] : cases) {
    v.pMoney = money;
    v.pSubs = money;
    v.UpdateStats();
    EXPECT_EQ(w("statsMoney").text(), text);
    EXPECT_EQ(w("statsSubs").text(), text);
  }
  Vesk::pDiamond = 12345;
  v.UpdateStats();
  EXPECT_EQ(w("statsDiamonds").text(), "12345");
}

TEST_F(Stats, BalancesSaturateInsteadOfWrapping) {
  Vesk& v = vesk();
  v.pMoney = kIntMax - 10;
  // Twice kIntMax is held at kIntMax, and adding that to kIntMax - 10 is held there again.
  // Stopping only one of the two steps would still overflow in the other.
  v.setMoney(kIntMax);  // doubling and the sum both stop at the limit
  EXPECT_EQ(v.pMoney, kIntMax);
  v.pSubs = kIntMax;
  v.setSubs(5);
  EXPECT_EQ(v.pSubs, kIntMax);
  // The lower end works the same way: kIntMin + 1 - 100 stops at kIntMin.
  v.pMoney = kIntMin + 1;
  v.setMoney(-100);
  EXPECT_EQ(v.pMoney, kIntMin);
  Vesk::pDiamond = kIntMax;
  v.setDiamonds(1);
  EXPECT_EQ(Vesk::pDiamond, kIntMax);
}

}  // namespace
}  // namespace zentaro
