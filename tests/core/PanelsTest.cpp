// Navigation between the panels, closing them, and the alert box.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

using Clips = std::vector<std::string>;

// The panels that closeShops hides. The level-up window is among them, so whatever shows it has to
// do so after closing the shops.
const std::vector<std::string> kShops = {"panelProfile", "panelEquipment", "panelQuest", "lvlup_obj",
                                         "ShopHype",     "ShopMoney",      "ShopFood",   "panel_createVideo",
                                         "panelStream"};
// panels that closing the shops leaves alone
const std::vector<std::string> kOthers = {"panel_selectTheme", "panel_selectType", "panel_selectPartnership",
                                          "shop",  "panelLikeGame", "panel_resultVideo", "Orsin", "alertBox",
                                          "window_gameOver", "selectLanguage"};

// Fixture for showShop, close and alert. Tests reach them through the scene's controls with click,
// or call the logic directly where they need a particular element name or message.
class Panels : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  void showAll(const std::vector<std::string>& ids) {
    for (const auto& id : ids) w(id).show();
  }
  // The animator's flag reads the opposite way to its name: "isHidden" is true while the alert is
  // up and turns false when its time runs out.
  bool isAlertUp() { return w("anim").getBool("isHidden"); }
};

// One line of the navigation: showShop looks at the name of the element it is given and opens the
// panel that goes with it. The two names often differ, as with "Quests" and "panelQuest".
struct Row {
  const char* name;   // the element's name
  const char* panel;  // what it opens
  bool closesShops;
};

// The three selection rows leave the shops alone, because they open on top of the creation panel,
// which is itself one of the shops and must stay visible.
const Row kRows[] = {
    {"Quests", "panelQuest", true},
    {"ShopHype", "ShopHype", true},
    {"panelStream", "panelStream", true},
    {"Shop", "shop", true},
    {"profile", "panelProfile", true},
    {"ShopMoney", "ShopMoney", true},
    {"ShopFood", "ShopFood", true},
    {"CreateVideo", "panel_createVideo", true},
    {"Equipment", "panelEquipment", true},
    {"selectTheme", "panel_selectTheme", false},
    {"selectType", "panel_selectType", false},
    {"selectPartnership", "panel_selectPartnership", false},
};

TEST_F(Panels, EveryRowPlaysThePopOpensItsPanelAndClosesTheShopsOrNot) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    // All shops start open and all other panels closed, so a shop that wrongly stays, a shop that
    // wrongly closes and a panel that wrongly opens each show up.
    showAll(kShops);
    for (const auto& id : kOthers) w(id).hide();
    fake.effects.takePlayed();
    vesk().showShop(element(row.name));
    EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_pop"});
    EXPECT_TRUE(w(row.panel).shown());
    for (const auto& id : kShops) {
      // The row's own panel ends up shown whether or not the shops close, so the general rule does
      // not apply to it.
      if (id == row.panel) continue;
      EXPECT_EQ(w(id).shown(), !row.closesShops) << id;
    }
    for (const auto& id : kOthers) {
      if (id == row.panel) continue;
      EXPECT_FALSE(w(id).shown()) << id;
    }
  }
}

TEST_F(Panels, TheNavigationControlsPassTheirPanelNames) {
  for (const Row& row : kRows) {
    // These two names have no "open_" control to click and are checked separately below.
    if (std::string(row.name) == "panelStream" || std::string(row.name) == "CreateVideo") continue;
    SCOPED_TRACE(row.name);
    click(std::string("open_") + row.name);
    EXPECT_TRUE(w(row.panel).shown());
  }
  // the logic opens these two with the panel objects themselves
  vesk().showShop(vesk().panelStream);
  EXPECT_TRUE(w("panelStream").shown());
  vesk().showShop(vesk().panel_createVideo);
  EXPECT_TRUE(w("panel_createVideo").shown());
}

TEST_F(Panels, ANameInNoRowOnlyPlaysThePop) {
  showAll(kShops);
  // The match is exact, including case: "shopfood" and "Profile" differ from real rows only by a
  // letter's case, and "Money1" is a job's button. An unmatched name must not close the shops
  // either.
  for (const char* name : {"shopfood", "Profile", "", "Money1"}) {
    SCOPED_TRACE(name);
    vesk().showShop(element(name));
    EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_pop"});
    for (const auto& id : kShops) EXPECT_TRUE(w(id).shown()) << id;
  }
}

TEST_F(Panels, ReopeningAPanelKeepsItOpen) {
  click("open_ShopFood");
  // The second click finds the panel open. Closing the shops hides it, so it must be shown after
  // that step; the other order would make the control act as a toggle.
  click("open_ShopFood");
  EXPECT_TRUE(w("ShopFood").isVisible());
  click("open_Quests");
  click("open_Quests");
  EXPECT_TRUE(w("panelQuest").isVisible());
}

TEST_F(Panels, OpeningAPanelHidesItsPointingHand) {
  // "open_ShopMoney" appears twice because it clears two things: the tutorial hand and the marker
  // that a newly opened job raises.
  for (const auto& [control, hand] : std::vector<std::pair<std::string, std::string>>{
           {"open_ShopMoney", "hand_shop_money"},
           {"open_ShopMoney", "newMoney"},
           {"open_ShopFood", "hand_shop_Food"},
           {"open_ShopHype", "hand_shop_Hype"},
           {"open_Quests", "hand_quests"}}) {
    SCOPED_TRACE(control + " " + hand);
    w(hand).show();
    click(control);
    EXPECT_FALSE(w(hand).shown());
  }
}

TEST_F(Panels, ThePopularityPanelShowsTheSubscriberRangeAndOpensStreamsAtForty) {
  Vesk& v = vesk();
  click("open_ShopHype");
  EXPECT_EQ(w("plusSubs").text(), "5 - 10");
  EXPECT_FALSE(w("btnStream").interactable());
  // The upper bound is the equipment level plus 10, so 39 gives 49 and 40 gives 50. Streams unlock
  // at exactly 40, and the pair 39 and 40 checks both sides of that limit.
  v.lvlEquip = 39;
  click("open_ShopHype");
  EXPECT_EQ(w("plusSubs").text(), "5 - 49");
  EXPECT_TRUE(w("blockStream").isVisible());
  EXPECT_FALSE(w("btnStream").interactable());
  v.lvlEquip = 40;
  click("open_ShopHype");
  EXPECT_EQ(w("plusSubs").text(), "5 - 50");
  EXPECT_FALSE(w("blockStream").shown());
  EXPECT_TRUE(w("btnStream").interactable());
}

TEST_F(Panels, TheProfileShowsLevelAndExperience) {
  Vesk& v = vesk();
  v.pLevel = 3;
  v.pExp = 71;
  w("profile_slider").setMax(10);  // a smaller maximum from before must not clamp the value
  // Level 3 needs 3 * 30 = 90 points. The slider must get its new maximum before its value, or 71
  // would be cut to the old maximum of 10.
  click("open_profile");
  EXPECT_EQ(w("profile_exp").text(), "71 / 90");
  EXPECT_EQ(w("profile_lvl").text(), "3");
  EXPECT_FLOAT_EQ(w("profile_slider").max(), 90.0f);
  EXPECT_FLOAT_EQ(w("profile_slider").value(), 71.0f);
}

TEST_F(Panels, TheCommunityTaskButtonIsOfferedInRussianUntilRewarded) {
  Vesk& v = vesk();
  struct Case {
    const char* language;
    int32_t rewarded;
    bool shown;
  };
  for (const Case& c : {Case{"ru", 0, true}, Case{"ru", 1, false}, Case{"en", 0, false}}) {
    SCOPED_TRACE(std::string(c.language) + std::to_string(c.rewarded));
    Vesk::sel = c.language;
    v.pTaskVK = c.rewarded;
    // Starts from the opposite of the expected state, so opening the panel has to set the button
    // both ways and not merely leave it as it was.
    w("btn_taskVK").setShown(!c.shown);
    click("open_Quests");
    EXPECT_EQ(w("btn_taskVK").shown(), c.shown);
  }
}

TEST_F(Panels, TheCreationPanelStartsWithNoChoices) {
  Vesk& v = vesk();
  // Leaves the flags and pictures of an earlier choice behind, so the checks below prove that
  // opening the panel clears them.
  v.checkBtnVideo.assign(3, true);
  for (const char* id : {"cr_Theme", "cr_Type", "cr_Partnership"}) w(id).setSprite("icoThemes2");
  v.showShop(element("CreateVideo"));
  EXPECT_EQ(v.checkBtnVideo, std::vector<bool>(3, false));
  for (const char* id : {"cr_Theme", "cr_Type", "cr_Partnership"}) EXPECT_EQ(w(id).sprite(), "Unknown") << id;
  EXPECT_TRUE(w("panel_createVideo").isVisible());
  click("open_selectTheme");
  EXPECT_TRUE(w("panel_selectTheme").isVisible());
  EXPECT_TRUE(w("panel_createVideo").isVisible()) << "a selection opens on top";
}

TEST_F(Panels, TheSelectionPanelsShowEachRowsLevelAndExperience) {
  Vesk& v = vesk();
  // Column 0 holds the level and column 1 the experience. A row's bar runs to 3 to the power of
  // its level: 9 at level 2, 27 at level 3, 81 at level 4.
  v.pThemes.set(2, 0, 3);
  v.pThemes.set(2, 1, 20);
  v.pThemes.set(5, 0, 2);
  v.pThemes.set(5, 1, 8);
  v.pTypes.set(3, 0, 4);
  v.pTypes.set(3, 1, 80);
  click("open_selectTheme");
  EXPECT_EQ(w("lvlThemes2").text(), "3");
  EXPECT_FLOAT_EQ(w("sliderThemes2").max(), 27.0f);
  // the value goes in before the new maximum: the scene's maximum of 3 clamps it this once
  EXPECT_FLOAT_EQ(w("sliderThemes2").value(), 3.0f);
  EXPECT_FLOAT_EQ(w("sliderThemes5").max(), 9.0f);
  EXPECT_FLOAT_EQ(w("sliderThemes5").value(), 3.0f);
  EXPECT_EQ(w("lvlThemes0").text(), "1");
  EXPECT_FLOAT_EQ(w("sliderThemes0").max(), 3.0f);
  EXPECT_FLOAT_EQ(w("sliderThemes0").value(), 0.0f);
  click("open_selectType");
  EXPECT_EQ(w("lvlTypes3").text(), "4");
  EXPECT_FLOAT_EQ(w("sliderTypes3").max(), 81.0f);
  EXPECT_FLOAT_EQ(w("sliderTypes3").value(), 3.0f);
  EXPECT_EQ(w("lvlTypes0").text(), "1");
  // shown again, each bar starts from the maximum it got last time and shows its full value
  click("open_selectTheme");
  // The maximum is 27 by now, so 20 fits. Swapping the order of value and maximum in the panel
  // would break the first round of checks above, not this one.
  EXPECT_FLOAT_EQ(w("sliderThemes2").value(), 20.0f);
  EXPECT_FLOAT_EQ(w("sliderThemes5").value(), 8.0f);
  click("open_selectType");
  EXPECT_FLOAT_EQ(w("sliderTypes3").value(), 80.0f);
}

TEST_F(Panels, PartnershipsOpenByEquipmentLevelAndNeverClose) {
  Vesk& v = vesk();
  struct Case {
    int32_t lvlEquip;
    int opened;  // rows 0 .. opened-1 usable
  };
  // One more row opens for every 20 equipment levels, starting with one at 0: 19 still gives one,
  // 20 gives two, 79 gives four and 80 all five.
  for (const Case& c : {Case{0, 1}, Case{19, 1}, Case{20, 2}, Case{79, 4}, Case{80, 5}}) {
    SCOPED_TRACE(c.lvlEquip);
    // Locked again by hand for each case, since opening the panel does not lock a row that an
    // earlier case unlocked.
    for (int i = 0; i < 5; ++i) w("btnPartnership" + std::to_string(i)).setInteractable(false);
    v.lvlEquip = c.lvlEquip;
    click("open_selectPartnership");
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(w("btnPartnership" + std::to_string(i)).interactable(), i < c.opened) << i;
  }
  w("btnPartnership4").setInteractable(true);
  // Level 0 would open the first row only, yet the last one keeps the state it was given.
  v.lvlEquip = 0;
  click("open_selectPartnership");
  EXPECT_TRUE(w("btnPartnership4").interactable());
}

TEST_F(Panels, CloseHidesThePanelExceptDuringTheMentorsSecond) {
  Vesk& v = vesk();
  click("open_ShopFood");
  // While this is not zero, close does nothing, so a click meant for the mentor's hint cannot shut
  // the panel under it.
  v.var_cooldownOrsin = 1;
  click("close_ShopFood");
  EXPECT_TRUE(w("ShopFood").shown());
  v.var_cooldownOrsin = 0;
  click("close_ShopFood");
  EXPECT_FALSE(w("ShopFood").shown());
}

// The message given to alert, the language in force and the text expected in the box.
struct AlertCase {
  const char* passed;
  const char* language;
  const char* shown;
};

// The Russian texts serve as keys: just the two shortages have an English version. Everything else
// passes through unchanged in either language, even an English message while the game is in
// Russian.
const AlertCase kAlertCases[] = {
    {"Недостаточно средств!", "en", "Not enough money!"},
    {"Недостаточно средств!", "ru", "Недостаточно средств!"},
    {"Недостаточно кристаллов!", "en", "Not enough gems!"},
    {"Недостаточно кристаллов!", "ru", "Недостаточно кристаллов!"},
    {"Нужен 20 уровень!", "en", "Нужен 20 уровень!"},
    {"Нужен 20 уровень!", "ru", "Нужен 20 уровень!"},
    {"Not enough money!", "ru", "Not enough money!"},
    {"You are hungry!", "en", "You are hungry!"},
};

TEST_F(Panels, TheAlertTranslatesTheTwoStockMessagesOnly) {
  // Marks the money pointer as already given, so the shortage message here only tests the text and
  // the sound.
  vesk().tutorMoney = 1;
  for (const AlertCase& c : kAlertCases) {
    SCOPED_TRACE(std::string(c.passed) + " " + c.language);
    Vesk::sel = c.language;
    vesk().alert(c.passed);
    EXPECT_EQ(w("textAlert").text(), c.shown);
    EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_alert"});
  }
}

TEST_F(Panels, AnAlertStaysUpFourSecondsFromTheLastOne) {
  vesk().alert("one");
  EXPECT_TRUE(w("alertBox").isVisible());
  EXPECT_TRUE(isAlertUp());
  runSeconds(3.0);
  vesk().alert("two");
  EXPECT_EQ(w("textAlert").text(), "two");
  // 6.9 seconds after the first alert but 3.9 after the second. Without the restart the box would
  // have gone down at 4.0.
  runSeconds(3.9);
  EXPECT_TRUE(isAlertUp()) << "the first alert's four seconds were cancelled";
  // Now 4.1 seconds after the second alert, just past its end.
  runSeconds(0.2);
  EXPECT_FALSE(isAlertUp());
  EXPECT_TRUE(w("alertBox").shown()) << "the box stays; its animation takes it out of view";
  EXPECT_FALSE(host.current()->scheduler.isScheduled("alertOff"));
}

TEST_F(Panels, TheFirstShortageOfMoneyPointsAtTheJobsOnce) {
  Vesk& v = vesk();
  click("open_ShopFood");
  v.alert("Недостаточно средств!");
  EXPECT_FALSE(w("ShopFood").shown()) << "the panels close for the pointer";
  EXPECT_TRUE(w("hand_shop_money").isVisible());
  // This flag records that the pointer was given; later shortages show the alert alone and leave
  // the open panel in place.
  EXPECT_EQ(v.tutorMoney, 1);

  // Opening the jobs panel takes the hand away, so the second shortage starts without it and would
  // reveal a repeat.
  click("open_ShopMoney");
  EXPECT_FALSE(w("hand_shop_money").shown());
  click("open_ShopFood");
  v.alert("Недостаточно средств!");
  EXPECT_TRUE(w("ShopFood").shown());
  EXPECT_FALSE(w("hand_shop_money").shown());
  EXPECT_EQ(w("textAlert").text(), "Not enough money!");
}

TEST_F(Panels, TheMoneyPointerComesInRussianToo) {
  // The pointer depends on the message passed in, not on the translated text, so the language must
  // not matter.
  Vesk::sel = "ru";
  vesk().alert("Недостаточно средств!");
  EXPECT_TRUE(w("hand_shop_money").isVisible());
  EXPECT_EQ(vesk().tutorMoney, 1);
}

}  // namespace
}  // namespace zentaro
