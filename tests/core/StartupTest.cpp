// The controller's defaults, its tables and the start-up sequence.
#include <gtest/gtest.h>

#include "core/GameTables.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

class Startup : public testing::GameFixture {};

TEST_F(Startup, AFreshGameStartsFromTheDefaultsAndItsTables) {
  launchToMain();
  Vesk& v = vesk();
  EXPECT_EQ(v.pMoney, 300);
  EXPECT_EQ(v.pFood, 100);
  EXPECT_EQ(v.pHype, 100);
  EXPECT_EQ(v.pLevel, 1);
  EXPECT_EQ(v.pTaskDailyAvailable, 1);
  EXPECT_EQ(v.minusFood, -3);
  EXPECT_EQ(v.minusHype, -2);
  // sv holds the record's defaults, which differ from the controller's: its level is 0 while the
  // game starts at 1. A loaded record that lacks a member takes the value from here.
  EXPECT_EQ(v.sv.pFood, 100);
  EXPECT_EQ(v.sv.pLevel, 0);
  EXPECT_EQ(v.checkBtnVideo, std::vector<bool>(3, false));
  // Only row 0 of each shop table is owned at the start.
  for (Table* t : {&v.bodies, &v.pants, &v.boots, &v.rooms})
    for (int r = 0; r < t->rows(); ++r) EXPECT_EQ(t->get(r, tables::kOwned), r == 0 ? 1 : 0);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(v.pThemes.get(r, 0), 1);
  EXPECT_EQ(v.bodies.get(5, tables::kCurrency), 1);
  EXPECT_EQ(v.bodies.get(7, tables::kPrice), 150000);
  EXPECT_EQ(v.rooms.get(2, tables::kPrice), 5000000);
  EXPECT_EQ(v.pAchievments.get(3, tables::kAchReward), 200);
  EXPECT_EQ(v.pPartnership.get(4, tables::kEquipRequired), 80);
  EXPECT_EQ(v.combinations.get(3, 1), 50);
  EXPECT_EQ(v.videoCreatingRules.get(3, tables::kRuleValue), 5);
  EXPECT_EQ(v.icoThemes[3], "icoThemes3");
  EXPECT_EQ(v.skinsBoots.size(), 10u);
  // Rows count from 0, so 8 is the first one past the eight themes.
  EXPECT_FALSE(v.pThemes.contains(8, 0)) << "tables keep their fixed size";
}

TEST_F(Startup, AtLevelOneTheLanguagePanelIsShownAndTheWatcherRuns) {
  launchToMain();
  EXPECT_TRUE(w("selectLanguage").isVisible());
  EXPECT_TRUE(host.current()->scheduler.isScheduled("checkerSelection"));
  EXPECT_TRUE(w("cat").isVisible());
  w("selectLanguage").hide();
  // The watcher notices the closed panel when it next runs, not at the moment of hiding, so it
  // needs a little time before the check.
  runSeconds(0.2);
  EXPECT_FALSE(host.current()->scheduler.isScheduled("checkerSelection")) << "stops once the panel has closed";
}

TEST_F(Startup, TheClassWideValuesOutliveTheMainScreenWithinARunOnly) {
  launchToMain();
  Vesk::pDiamond = 7;
  Vesk::sel = "ru";
  Vesk::videoTimer = 99;
  vesk().pMoney = 12345;
  // The new scene takes over while frames run, hence the run of time after each load. The 2.5
  // seconds further down leave room for the loading scene to move on to main.
  host.loadScene("Scenes/StartMenu");
  runSeconds(0.1);
  EXPECT_EQ(host.current()->sceneFile, "StartMenu");
  host.loadScene("loading");
  runSeconds(2.5);
  ASSERT_EQ(host.current()->sceneFile, "main");
  EXPECT_EQ(Vesk::pDiamond, 7);
  EXPECT_EQ(Vesk::sel, "ru");
  EXPECT_EQ(Vesk::videoTimer, 99);
  EXPECT_EQ(vesk().pMoney, 300) << "per-instance fields start again";
  host.quit();
  host.launch();
  // Checked straight after the launch, with no frame run in between, so these are the reset values
  // and not something restored later by the main screen.
  EXPECT_EQ(Vesk::pDiamond, 0);
  EXPECT_EQ(Vesk::sel, "en");
  EXPECT_EQ(Vesk::videoTimer, 0);
}

TEST_F(Startup, ALoadedSceneReplacesTheMainScreenWithItsPendingCallbacks) {
  launchToMain();
  vesk().setMoney(5);  // schedules hide_animMoney
  // Proves that a callback was pending; otherwise the zero at the end would say nothing about
  // dropping it.
  EXPECT_GT(host.current()->scheduler.pendingCount(), 0u);
  host.loadScene("Scenes/StartMenu");
  runSeconds(0.05);
  ASSERT_EQ(host.current()->sceneFile, "StartMenu");
  EXPECT_EQ(host.current()->scheduler.pendingCount(), 0u);
}

TEST_F(Startup, AControllerTakesTheWidgetsOfOneBoundOnTheSameSceneOnly) {
  launchToMain();
  Vesk& bound = vesk();
  Scene& scene = *host.current()->scene;
  Vesk again(scene, host.current()->scheduler, bound.services);
  // An empty text means that every widget was found; otherwise the text names the missing ones.
  EXPECT_EQ(again.bindWidgetsLike(bound), "");
  EXPECT_EQ(again.statsMoney, &w("statsMoney"));
  // The array counts from 0 but these widget names count from 1, so index 8 is "Money9". The rooms
  // count from 0 in both, so room[2] is "room2".
  EXPECT_EQ(again.Money[8], &w("Money9"));
  EXPECT_EQ(again.lvlEquipLabel[0], &w("lvlEquip1"));
  EXPECT_EQ(again.room[2], &w("room2"));
  EXPECT_EQ(again.musicButton, &w("musicButton"));

  // on another scene it looks its own widgets up, and names those the scene lacks
  Scene other("other");
  // The only widget on this scene. It is bound even though the call as a whole reports an error,
  // and pointers to missing widgets stay null, so check the returned text before using them.
  Widget& money = other.create("statsMoney", WidgetKind::Label, nullptr);
  Vesk elsewhere(other, host.current()->scheduler, bound.services);
  const std::string error = elsewhere.bindWidgetsLike(bound);
  EXPECT_NE(error.find("scene other lacks widgets: statsSubs"), std::string::npos) << error;
  EXPECT_EQ(elsewhere.statsMoney, &money);
  EXPECT_EQ(elsewhere.musicButton, nullptr);
}

}  // namespace
}  // namespace zentaro
