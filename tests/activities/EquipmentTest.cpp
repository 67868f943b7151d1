// The five pieces of equipment: prices, the weighted equipment level, the unlock chain.
#include <gtest/gtest.h>

#include "platform/Saturating.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Buys equipment on the loaded main scene and checks the controller's fields against the widgets
// drawn from them. Some tests go through the real buttons or upgradeEquip; others write the five
// levels directly and call updateEquip, which recomputes the weighted level, the price labels and
// the open buttons. A level written by hand shows on the widgets only once such a recomputation
// has run, so a test that skips it must not read the labels yet.
class Equipment : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  std::string priceLabel(int piece) { return w("priceEquip" + std::to_string(piece)).text(); }
  bool usable(int piece) { return w("equip" + std::to_string(piece)).interactable(); }
};

TEST_F(Equipment, AFreshGameShowsLevelZeroAndTheBasePrices) {
  EXPECT_EQ(vesk().lvlEquip, 0);
  EXPECT_EQ(w("txt_lvlEquip").text(), "0");
  const char* prices[] = {"-10k", "-15k", "-25k", "-50k", "-100k"};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(priceLabel(i), prices[i - 1]) << "piece " << i;
    EXPECT_EQ(w("lvlEquip" + std::to_string(i)).text(), "0") << "piece " << i;
    EXPECT_EQ(usable(i), i == 1) << "only the microphone is open at first; piece " << i;
  }
}

// Money equal to the price is enough: 10000 - 10000 leaves 0. The next price is 10000 * (1 + 1),
// so the label must already follow the new level.
TEST_F(Equipment, OneMicrophoneUpgradeWithExactlyItsPrice) {
  Vesk& v = vesk();
  v.pMoney = 10000;
  click("open_Equipment");
  click("equip1");
  EXPECT_EQ(v.pMoney, 0);
  EXPECT_EQ(v.pEquip1, 1);
  EXPECT_EQ(v.lvlEquip, 1);
  EXPECT_EQ(w("txt_lvlEquip").text(), "1");
  EXPECT_EQ(w("lvlEquip1").text(), "1");
  EXPECT_EQ(priceLabel(1), "-20k");
  EXPECT_TRUE(usable(2)) << "the first microphone upgrade opens the filter";
  EXPECT_FALSE(usable(3));
  EXPECT_EQ(w("animStatsMoney_text").text(), "-10000");
  EXPECT_EQ(fake.effects.takePlayed(), (std::vector<std::string>{"audio_pop", "audio_buyingShop"}));
}

// Piece n counts n times its level: {3, 0, 2, 0, 1} gives 3*1 + 2*3 + 1*5 = 14. Uneven rows catch
// swapped weights, which the row of ones would miss.
TEST_F(Equipment, EachPieceWeighsItsPlaceInTheChain) {
  struct Case {
    int32_t levels[5];
    int32_t expected;
  } cases[] = {
      {{1, 1, 1, 1, 1}, 15},
      {{0, 0, 0, 0, 8}, 40},
      {{3, 0, 2, 0, 1}, 14},
      {{kIntMax, 0, 0, 0, 0}, kIntMax},
      {{0, 0, 0, 0, kIntMax}, kIntMax},  // saturates rather than wraps
  };
  Vesk& v = vesk();
  for (const Case& c : cases) {
    v.pEquip1 = c.levels[0];
    v.pEquip2 = c.levels[1];
    v.pEquip3 = c.levels[2];
    v.pEquip4 = c.levels[3];
    v.pEquip5 = c.levels[4];
    v.updateEquip();
    EXPECT_EQ(v.lvlEquip, c.expected);
    EXPECT_EQ(w("txt_lvlEquip").text(), std::to_string(c.expected));
  }
}

TEST_F(Equipment, TheChainOpensButtonsAndNeverClosesThem) {
  Vesk& v = vesk();
  v.pEquip1 = v.pEquip2 = v.pEquip3 = v.pEquip4 = 1;
  v.updateEquip();
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(usable(i)) << i;
  // With the levels back at zero the condition for opening fails again, yet the buttons must stay
  // usable: updateEquip may switch them on but not off.
  v.pEquip1 = v.pEquip2 = v.pEquip3 = v.pEquip4 = 0;
  v.updateEquip();
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(usable(i)) << i;
}

// The price is the base price times level + 1: the microphone at level 98 costs 10000 * 99, still
// in thousands, and at level 99 exactly a million.
TEST_F(Equipment, PriceLabelsTurnToMillionsAtOneMillion) {
  struct Case {
    int piece;
    int32_t level;
    const char* label;
  } cases[] = {
      {1, 98, "-990k"}, {1, 99, "-1m"}, {1, 149, "-1.5m"}, {5, 8, "-900k"}, {5, 9, "-1m"},
      {3, 2, "-75k"},   {2, 0, "-15k"},
      {1, kIntMax, "-2147.5m"},  // the price saturates at the 32-bit limit
  };
  Vesk& v = vesk();
  // Lets a case pick its piece by number. The loop sets the level back to 0 afterwards, so no case
  // inherits the one before.
  int32_t* levels[] = {&v.pEquip1, &v.pEquip2, &v.pEquip3, &v.pEquip4, &v.pEquip5};
  for (const Case& c : cases) {
    *levels[c.piece - 1] = c.level;
    v.updateEquip();
    EXPECT_EQ(priceLabel(c.piece), c.label) << "piece " << c.piece << " level " << c.level;
    *levels[c.piece - 1] = 0;
  }
}

// At level 4 the third piece costs 25000 * 5 = 125000, then 25000 * 6. The weighted level is 3 * 5
// = 15.
TEST_F(Equipment, AnUpgradeTakesTheGrowingPrice) {
  Vesk& v = vesk();
  v.pEquip3 = 4;
  v.pMoney = 200000;
  v.upgradeEquip(element("3"));
  EXPECT_EQ(v.pEquip3, 5);
  EXPECT_EQ(v.pMoney, 200000 - 125000);
  EXPECT_EQ(priceLabel(3), "-150k");
  EXPECT_EQ(v.lvlEquip, 15);
}

TEST_F(Equipment, ShortOfMoneyTheUpgradeIsRefusedAndNothingMoves) {
  Vesk& v = vesk();
  v.pMoney = 9999;
  v.pTask = 2;
  // The visible hand and the marker text are planted here: a refusal that still ran the steps of a
  // purchase would change them.
  w("hand_equip2").show();
  w("taskProgress").setText("untouched");
  const int32_t exp = v.pExp;
  click("equip1");
  EXPECT_EQ(w("textAlert").text(), "Not enough money!");
  EXPECT_EQ(v.pMoney, 9999);
  EXPECT_EQ(v.pEquip1, 0);
  EXPECT_EQ(v.pExp, exp);
  EXPECT_EQ(priceLabel(1), "-10k");
  EXPECT_EQ(w("taskProgress").text(), "untouched") << "a refused upgrade does not refresh the task";
  EXPECT_TRUE(w("hand_equip2").isVisible()) << "nor hide the pointing hand";
}

// The third upgrade costs 10000 * 3. The task text is refreshed while the level is still 2, so it
// lags one behind until updateTask runs again.
TEST_F(Equipment, TheMicrophoneTaskSeesTheLevelFromBeforeTheUpgrade) {
  Vesk& v = vesk();
  v.pTask = 2;
  v.tutorEquip = 1;  // the equipment hint was given already
  v.pEquip1 = 2;
  v.pMoney = 30000;
  w("hand_equip2").show();
  click("equip1");
  EXPECT_EQ(v.pEquip1, 3);
  EXPECT_EQ(v.pMoney, 0);
  EXPECT_EQ(w("taskProgress").text(), "2 / 3");
  EXPECT_FALSE(w("hand_equip2").shown());
  v.updateTask();
  EXPECT_EQ(w("taskProgress").text(), "3 / 3");
}

TEST_F(Equipment, OnlyTheMicrophoneRefreshesTheTask) {
  Vesk& v = vesk();
  v.pTask = 2;
  v.tutorEquip = 1;
  // Level 1 in the first four pieces opens all five buttons, and the money below far exceeds the
  // 280000 the four clicks cost.
  v.pEquip1 = v.pEquip2 = v.pEquip3 = v.pEquip4 = 1;
  v.updateEquip();
  v.pMoney = 10000000;
  w("taskProgress").setText("untouched");
  w("hand_equip2").show();
  for (const char* piece : {"equip2", "equip3", "equip4", "equip5"}) click(piece);
  EXPECT_EQ(v.pEquip2 + v.pEquip3 + v.pEquip4 + v.pEquip5, 2 + 2 + 2 + 1);
  EXPECT_EQ(w("taskProgress").text(), "untouched");
  EXPECT_TRUE(w("hand_equip2").shown());
}

// The money would cover any first upgrade, so only the name can stop it. "11" must not pass as
// piece 1 by its first digit.
TEST_F(Equipment, NamesOutsideOneToFiveAreIgnored) {
  Vesk& v = vesk();
  v.pMoney = 10000000;
  for (const char* name : {"0", "6", "", "11", "x"}) v.upgradeEquip(element(name));
  v.upgradeEquip(nullptr);
  EXPECT_EQ(v.pMoney, 10000000);
  EXPECT_EQ(v.pEquip1 + v.pEquip2 + v.pEquip3 + v.pEquip4 + v.pEquip5, 0);
}

}  // namespace
}  // namespace zentaro
