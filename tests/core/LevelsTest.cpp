// Levels: the level-up with its refill, window and unlocks, the reward, the rating ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

using Clips = std::vector<std::string>;

// Fixture for the level rules. A level-up is provoked as in play: the experience is set just short
// of the threshold, then an ordinary setStats or setMoney call trips it, and the widgets and
// recorded clips show what followed.
class Levels : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }

  // one point short of the next level, then the point
  void levelUpFrom(int32_t level) {
    vesk().pLevel = level;
    // A level takes 30 points times its number, so from level 9 this leaves 269 of 270. The
    // setStats(0, 0) below adds nothing to the needs but still earns the one point that completes
    // the level.
    vesk().pExp = level * 30 - 1;
    vesk().setStats(0, 0);
  }
  bool played(const std::string& clip) {
    // takePlayed empties the list it returns, so a second played() in a row misses the clips that
    // the first one took.
    const Clips clips = fake.effects.takePlayed();
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }
};

TEST_F(Levels, TheThirtiethPointAtLevelOneRaisesTheLevelAndRefillsTheNeeds) {
  Vesk& v = vesk();
  // Each setStats call earns one point: 28 becomes 29, then 30, which meets the threshold of level
  // 1 and puts the experience back to 0.
  v.pExp = 28;
  v.pFood = 40;
  v.pHype = 7;
  v.setStats(0, 0);
  EXPECT_EQ(v.pLevel, 1) << "29 points are not enough";
  v.setStats(0, 0);
  EXPECT_EQ(v.pLevel, 2);
  EXPECT_EQ(v.pExp, 0);
  EXPECT_EQ(v.pFood, 100);
  EXPECT_EQ(v.pHype, 100);
  EXPECT_FLOAT_EQ(w("sliderExp").max(), 60.0f);
  EXPECT_FLOAT_EQ(w("sliderExp").value(), 0.0f);
  EXPECT_EQ(w("statsLevel").text(), "2");
  EXPECT_EQ(w("statsFood").text(), "100");
  EXPECT_TRUE(w("lvlup_obj").isVisible());
  EXPECT_TRUE(played("audio_lvlUP"));
  EXPECT_FALSE(w("newMoney").shown()) << "level 2 opens no job";
}

TEST_F(Levels, ACallRaisesTheLevelByOneAtMost) {
  Vesk& v = vesk();
  // 500 points would pay for five levels (30 + 60 + 90 + 120 + 150 = 450), yet the call grants one
  // and drops the surplus. setMoney reaches the same level check as setStats.
  v.pExp = 500;
  v.setMoney(0);
  EXPECT_EQ(v.pLevel, 2);
  EXPECT_EQ(v.pExp, 0);
}

TEST_F(Levels, TheLevelUpClosesThePanelsAndShowsItsWindow) {
  Vesk& v = vesk();
  v.showShop(element("ShopFood"));
  // Shown beforehand to pin the order: the window is itself one of the shops, so a level-up that
  // showed it before closing them would leave it hidden.
  v.lvlup_obj->show();
  levelUpFrom(1);
  EXPECT_FALSE(w("ShopFood").shown());
  EXPECT_TRUE(w("lvlup_obj").shown()) << "reopened after closeShops hid it";
}

TEST_F(Levels, EveryFifthLevelUpToFortyOpensAJobABadgeAndTheMarker) {
  Vesk& v = vesk();
  for (int32_t reached = 2; reached <= 46; ++reached) {
    SCOPED_TRACE(reached);
    // Lowered in each round, because the marker would otherwise stay up from the last job level
    // and hide a missing or extra one.
    w("newMoney").hide();
    levelUpFrom(reached - 1);
    ASSERT_EQ(v.pLevel, reached);
    // Level 45 is a multiple of five too but has no job left to open, which is why the loop runs
    // past it.
    const bool opensJob = reached % 5 == 0 && reached <= 40;
    EXPECT_EQ(w("newMoney").shown(), opensJob);
    for (int job = 2; job <= 9; ++job) {
      // Job 2 opens at level 5 and job 9 at level 40. Earlier jobs stay open as the level climbs.
      const bool open = reached >= (job - 1) * 5;
      EXPECT_EQ(w("Money" + std::to_string(job)).interactable(), open) << "Money" << job;
      EXPECT_EQ(w("prof" + std::to_string(job)).shown(), open) << "prof" << job;
    }
  }
}

TEST_F(Levels, ARestoredLevelUnlocksItsJobsAtStartWithoutTheMarker) {
  Vesk& v = vesk();
  v.pLevel = 23;
  // Called directly, with no level-up. Level 23 covers job 5, which needs 20, but not job 6, which
  // needs 25.
  v.lvlUnlock();
  for (int job = 2; job <= 9; ++job) {
    EXPECT_EQ(w("Money" + std::to_string(job)).interactable(), job <= 5) << job;
    EXPECT_EQ(w("prof" + std::to_string(job)).shown(), job <= 5) << job;
  }
  EXPECT_FALSE(w("newMoney").shown());
}

TEST_F(Levels, UnlockingNeverTouchesTheFirstJobNorLocksAnything) {
  Vesk& v = vesk();
  // These states contradict level 12, which opens jobs 2 and 3: lvlUnlock may only switch things
  // on, and only from job 2 upwards.
  w("Money1").setInteractable(false);
  w("Money9").setInteractable(true);
  w("prof9").show();
  v.pLevel = 12;
  v.lvlUnlock();
  EXPECT_FALSE(w("Money1").interactable());
  EXPECT_TRUE(w("Money9").interactable());
  EXPECT_TRUE(w("prof9").shown());
}

TEST_F(Levels, ANeedPastGameOverThatCompletesALevelIsStillRefilled) {
  Vesk& v = vesk();
  v.pExp = 29;
  v.pFood = -7;
  // Food would end at -10, but the same call earns the thirtieth point, and the refill has the
  // last word.
  v.setStats(-3, -2);
  EXPECT_EQ(v.pLevel, 2);
  EXPECT_EQ(v.pFood, 100);
  EXPECT_EQ(v.pHype, 100);
}

TEST_F(Levels, TheRewardIsOneGemAndClosesTheWindow) {
  Vesk& v = vesk();
  v.tutorQuests = 1;
  // 9 and 11 lie on either side of the level that asks for a rating.
  for (int32_t level : {2, 9, 11, 45}) {
    SCOPED_TRACE(level);
    const int32_t gems = Vesk::pDiamond;
    levelUpFrom(level - 1);
    // Drops the level-up's own clips, so the exact comparison below sees the reward's clip alone.
    fake.effects.takePlayed();
    v.getReward_lvlup();
    EXPECT_EQ(Vesk::pDiamond, gems + 1);
    EXPECT_EQ(w("statsDiamonds").text(), std::to_string(gems + 1));
    EXPECT_FALSE(w("lvlup_obj").shown());
    EXPECT_FALSE(w("panelLikeGame").shown()) << "the rating ask belongs to level 10";
    EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_setDiamonds"});
  }
}

TEST_F(Levels, AtLevelTenTheRewardAsksForARatingThatStaysOpen) {
  Vesk& v = vesk();
  v.tutorQuests = 1;
  levelUpFrom(9);
  v.getReward_lvlup();
  EXPECT_TRUE(w("panelLikeGame").isVisible());
  EXPECT_FALSE(w("lvlup_obj").shown());
  v.closeShops();
  EXPECT_TRUE(w("panelLikeGame").isVisible()) << "the rating panel is not one of the shops";
}

TEST_F(Levels, TheRewardHidesTheLevelUpPointer) {
  Vesk& v = vesk();
  v.tutorQuests = 1;
  levelUpFrom(1);
  w("hand_lvlUP").show();
  v.getReward_lvlup();
  EXPECT_FALSE(w("hand_lvlUP").shown());
}

TEST_F(Levels, RatingOpensTheStorePageAndClosesThePanel) {
  Vesk& v = vesk();
  fake.settings.storePageUrl = "https://store.example/zentaro";  // an address from the settings
  w("panelLikeGame").show();
  click("btnLikeGame");
  EXPECT_EQ(fake.browser.takeOpened(), std::vector<std::string>{"https://store.example/zentaro"});
  EXPECT_FALSE(w("panelLikeGame").shown());

  w("panelLikeGame").show();
  v.var_cooldownOrsin = 1;
  v.goMarket();
  EXPECT_TRUE(w("panelLikeGame").shown()) << "a mentor hint's second keeps it open";
  EXPECT_EQ(fake.browser.takeOpened(), std::vector<std::string>{"https://store.example/zentaro"});
}

}  // namespace
}  // namespace zentaro
