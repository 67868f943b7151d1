// The quest panel: the tutorial chain, the daily task, achievements, the community task.
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Drives the quest panel by setting the progress fields on the game object, calling updateTask to
// redraw the panel, and pressing the claim buttons. The claims change gems, progress and the step
// in the chain, and the tests read the results from the fields and from the widgets. Labels follow
// the fields only when something refreshes them, so the order of setting, refreshing and pressing
// matters. The daily task also starts a one-second repeating tick, which runSeconds moves forward.
class TasksTest : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  bool shown(const std::string& id) { return w(id).shown(); }
  const std::string& text(const std::string& id) { return w(id).text(); }
  // Tells whether the cooldown's repeating call is still registered. It must be there after a
  // daily claim and gone once the task has reopened.
  bool dailyTickScheduled() { return host.current()->scheduler.isScheduled("timerDailyTask"); }

  // Claims the daily task with ten videos counted.
  void claimDaily() {
    vesk().pTaskDailyProgress = 10;
    vesk().updateTask();
    click("dailyGetReward");
  }
};

TEST_F(TasksTest, FreshGameShowsTheFirstTaskTheDailyCountAndTheFirstAchievement) {
  vesk().updateTask();
  EXPECT_EQ(text("nameTutorial"), "Tutorial [0/2]");
  EXPECT_EQ(text("task"), "COLLECT SUBSCRIBERS");
  EXPECT_EQ(text("taskProgress"), "0 / 1000");
  EXPECT_EQ(w("taskImageTarget").sprite(), "tico_subs");
  EXPECT_EQ(vesk().pTaskTarget, 1000);
  EXPECT_EQ(text("progressDaily"), "0/10");
  EXPECT_FALSE(shown("panelDailyTimer"));
  EXPECT_EQ(w("imgAchievment").sprite(), "icoAchievments0");
  EXPECT_EQ(text("progressAchSubs"), "0/100000");
  EXPECT_EQ(text("rewardAch"), "x 20");
  EXPECT_TRUE(shown("panelAchievment"));
  // No target is reached at the start, so there is nothing to claim and no marker to draw
  // attention to the panel.
  for (const char* id : {"taskGetReward", "dailyGetReward", "achievmentGetReward", "newQuest"})
    EXPECT_FALSE(shown(id)) << id;
}

TEST_F(TasksTest, RussianPanelTexts) {
  Vesk::sel = "ru";
  vesk().updateTask();
  EXPECT_EQ(text("nameTutorial"), "Обучение [0/2]");
  EXPECT_EQ(text("task"), "НАБРАТЬ 1K ПОДПИСЧИКОВ");
}

// The first task copies its progress from the subscriber count at each refresh, so it can fall
// again, here from 1500 to 200. The claim button does not follow it down: once the target was
// reached, the reward stays on offer.
TEST_F(TasksTest, FirstTaskFollowsTheSubscribersBothWaysAndNeverHidesItsClaim) {
  vesk().pSubs = 999;
  vesk().updateTask();
  EXPECT_EQ(text("taskProgress"), "999 / 1000");
  EXPECT_FALSE(shown("taskGetReward"));
  vesk().pSubs = 1500;
  vesk().updateTask();
  EXPECT_EQ(text("taskProgress"), "1500 / 1000");
  EXPECT_TRUE(shown("taskGetReward"));
  EXPECT_TRUE(shown("newQuest"));
  vesk().pSubs = 200;
  vesk().updateTask();
  EXPECT_EQ(text("taskProgress"), "200 / 1000");
  EXPECT_EQ(vesk().pTaskProgress, 200);
  EXPECT_TRUE(shown("taskGetReward"));  // only a claim hides it
}

// Each claim pays one gem, moves pTask on by one and starts the hint for the new task. The three
// tasks take their progress from different places: pSubs for the first, pTaskProgress itself for
// the second and pEquip1 for the third.
TEST_F(TasksTest, ThreeClaimsWalkTheChainAndThenTheDailyAndAchievementAreasTakeOver) {
  Vesk& v = vesk();
  v.pSubs = 1000;
  v.updateTask();
  click("taskGetReward");
  EXPECT_EQ(v.pTask, 1);
  EXPECT_EQ(Vesk::pDiamond, 1);
  // Progress must restart here, or the 1000 subscribers of the first task would count as videos in
  // the second.
  EXPECT_EQ(v.pTaskProgress, 0);
  EXPECT_FALSE(shown("taskGetReward"));
  EXPECT_FALSE(shown("newQuest"));
  EXPECT_EQ(text("nameTutorial"), "Tutorial [1/2]");
  EXPECT_EQ(text("task"), "PUBLISHED 3 VIDEO");
  EXPECT_EQ(text("taskProgress"), "0 / 3");
  EXPECT_EQ(w("taskImageTarget").sprite(), "tico_video");
  // task 1 starts the video walkthrough
  EXPECT_EQ(v.tutorMakeVideo, VideoWalkthrough::ToVideoButton);
  EXPECT_TRUE(shown("hand_makeVideo"));

  v.pTaskProgress = 3;  // three videos published
  v.updateTask();
  EXPECT_TRUE(shown("taskGetReward"));
  click("taskGetReward");
  EXPECT_EQ(v.pTask, 2);
  EXPECT_EQ(Vesk::pDiamond, 2);
  EXPECT_EQ(text("nameTutorial"), "Tutorial [2/2]");
  EXPECT_EQ(text("task"), "UPGRADE EQUIPMENT");
  EXPECT_EQ(text("taskProgress"), "0 / 3");
  EXPECT_EQ(w("taskImageTarget").sprite(), "tico_equip");
  // task 2 starts the equipment hint
  EXPECT_EQ(v.tutorEquip, 1);
  EXPECT_TRUE(shown("hand_equip2"));
  EXPECT_TRUE(shown("Orsin"));
  EXPECT_EQ(text("textOrsin"), "Find equipment store and upgrade micrpohone! ");

  // The third target is a microphone level of 3, so the level is set directly instead of buying
  // upgrades.
  v.pEquip1 = 3;
  v.updateTask();
  EXPECT_EQ(text("taskProgress"), "3 / 3");
  click("taskGetReward");
  // The value 3 means the chain is finished. The other tests set it by hand to get past the
  // tutorial.
  EXPECT_EQ(v.pTask, 3);
  EXPECT_EQ(Vesk::pDiamond, 3);
  EXPECT_FALSE(shown("orsinTasks"));
  EXPECT_TRUE(shown("panelDailyQuest"));
  EXPECT_TRUE(shown("panelAchievment"));
  EXPECT_EQ(text("nameTutorial"), "Tutorial [2/2]");  // keeps its last text
  EXPECT_EQ(text("task"), "UPGRADE EQUIPMENT");
}

// The daily count is not capped at ten while it waits for a claim. The claim sets it to zero
// instead of subtracting ten, so the two extra videos do not carry over to the next day's task.
TEST_F(TasksTest, TwelveVideosShowTwelveOfTenAndTheClaimDropsTheExcess) {
  Vesk& v = vesk();
  v.pTaskDailyProgress = 12;
  v.updateTask();
  EXPECT_EQ(text("progressDaily"), "12/10");
  EXPECT_TRUE(shown("dailyGetReward"));
  EXPECT_TRUE(shown("newQuest"));

  click("dailyGetReward");
  EXPECT_EQ(Vesk::pDiamond, 10);
  EXPECT_EQ(v.pTaskDailyProgress, 0);
  EXPECT_EQ(v.pTaskDailyAvailable, 0);
  // Twelve hours in seconds: 12 * 3600 = 43200.
  EXPECT_EQ(v.timer_TaskDaily, 43200);
  EXPECT_FALSE(shown("dailyGetReward"));
  EXPECT_TRUE(shown("panelDailyTimer"));
  EXPECT_TRUE(shown("newQuest"));  // the daily claim leaves the marker alone
  EXPECT_TRUE(dailyTickScheduled());
  EXPECT_EQ(text("progressDaily"), "12/10");  // no refresh after the claim

  v.updateTask();
  EXPECT_EQ(text("progressDaily"), "0/10");
  EXPECT_TRUE(shown("panelDailyTimer"));
}

// A claim needs both ten videos and an open task, and each half of this test breaks one of the
// two. A refusal must leave the count and the timer untouched, so that the 15 videos are not lost
// during the cooldown.
TEST_F(TasksTest, DailyClaimIsRefusedBeforeTenVideosAndDuringTheCooldown) {
  Vesk& v = vesk();
  v.pTaskDailyProgress = 9;
  click("dailyGetReward");
  EXPECT_EQ(Vesk::pDiamond, 0);
  EXPECT_EQ(v.pTaskDailyAvailable, 1);
  EXPECT_FALSE(dailyTickScheduled());

  v.pTaskDailyProgress = 15;
  v.pTaskDailyAvailable = 0;
  v.timer_TaskDaily = 100;
  click("dailyGetReward");
  EXPECT_EQ(Vesk::pDiamond, 0);
  EXPECT_EQ(v.pTaskDailyProgress, 15);
  EXPECT_EQ(v.timer_TaskDaily, 100);
}

// The tick takes one second off and writes the rest as hours, minutes and seconds. The first tick
// turns 43200 into 43199, which is 11 * 3600 + 59 * 60 + 59.
TEST_F(TasksTest, CooldownLabelCountsDownToZeroAndTheNextTickReopensTheTask) {
  Vesk& v = vesk();
  claimDaily();
  runSeconds(1);
  EXPECT_EQ(text("txtTimerDaily"), "11h 59m 59s");
  runSeconds(1);
  EXPECT_EQ(text("txtTimerDaily"), "11h 59m 58s");
  EXPECT_EQ(v.timer_TaskDaily, 43198);

  // The next tick leaves 60 seconds, shown as one full minute, and 59 more leave a single second.
  v.timer_TaskDaily = 61;  // skip to the last minute
  runSeconds(1);
  EXPECT_EQ(text("txtTimerDaily"), "0h 1m 0s");
  runSeconds(59);
  EXPECT_EQ(text("txtTimerDaily"), "0h 0m 1s");
  runSeconds(1);
  EXPECT_EQ(text("txtTimerDaily"), "0h 0m 0s");
  // Reaching zero does not reopen the task yet. The label shows zero for a full second, and the
  // tick after it opens the task and removes itself from the scheduler.
  EXPECT_EQ(v.pTaskDailyAvailable, 0);
  EXPECT_TRUE(shown("panelDailyTimer"));

  runSeconds(1);
  EXPECT_EQ(text("txtTimerDaily"), "0h 0m 0s");  // never below zero
  EXPECT_EQ(v.pTaskDailyAvailable, 1);
  EXPECT_FALSE(shown("panelDailyTimer"));
  EXPECT_FALSE(dailyTickScheduled());
}

TEST_F(TasksTest, CooldownLabelInRussian) {
  Vesk::sel = "ru";
  claimDaily();
  runSeconds(1);
  EXPECT_EQ(text("txtTimerDaily"), "11ч 59м 59с");
}

TEST_F(TasksTest, TimeAwayBeyondTheCooldownReopensTheTaskAtTheFirstTick) {
  Vesk& v = vesk();
  v.pTaskDailyAvailable = 0;
  // 43200 - 46800 = -3600, the value left when the time away is longer than the cooldown.
  v.timer_TaskDaily = 43200 - 13 * 3600;  // thirteen hours away: below zero
  w("txtTimerDaily").setText("before");
  // No claim was made in this test, so the tick is started by hand, with a first call after one
  // second and then one each second.
  v.invokeRepeating("timerDailyTask", 1, 1);
  runSeconds(1);
  EXPECT_EQ(v.pTaskDailyAvailable, 1);
  EXPECT_EQ(text("txtTimerDaily"), "before");  // a negative time is never shown
  EXPECT_FALSE(shown("panelDailyTimer"));
  EXPECT_FALSE(dailyTickScheduled());
}

// Reaching several targets at once must not pay them together. Each press pays the first unclaimed
// row and then shows the next one, so 600000 subscribers take two presses, for 20 and then 50
// gems, and stop at the third row's target of 1000000.
TEST_F(TasksTest, AchievementsAboveSeveralTargetsArePaidOnePerPressInTableOrder) {
  Vesk& v = vesk();
  v.pTask = 3;       // the chain is done, so only achievements raise the marker
  v.pSubs = 600000;  // above the first two targets
  v.updateTask();
  EXPECT_EQ(text("progressAchSubs"), "600000/100000");
  EXPECT_TRUE(shown("achievmentGetReward"));

  click("achievmentGetReward");
  EXPECT_EQ(Vesk::pDiamond, 20);
  // Column 2 of a row holds its claimed mark, which is what keeps a row from being paid twice.
  EXPECT_EQ(v.pAchievments.get(0, 2), 1);
  EXPECT_EQ(v.pAchievments.get(1, 2), 0);
  EXPECT_EQ(w("imgAchievment").sprite(), "icoAchievments1");
  EXPECT_EQ(text("progressAchSubs"), "600000/500000");
  EXPECT_EQ(text("rewardAch"), "x 50");
  EXPECT_TRUE(shown("achievmentGetReward"));  // the next row is reached too

  click("achievmentGetReward");
  EXPECT_EQ(Vesk::pDiamond, 70);
  EXPECT_EQ(v.pAchievments.get(1, 2), 1);
  EXPECT_EQ(text("progressAchSubs"), "600000/1000000");
  EXPECT_EQ(text("rewardAch"), "x 75");
  EXPECT_FALSE(shown("achievmentGetReward"));
  EXPECT_FALSE(shown("newQuest"));

  // A press without a reached target must neither pay nor mark the third row.
  click("achievmentGetReward");  // nothing reached: only the refresh
  EXPECT_EQ(Vesk::pDiamond, 70);
  EXPECT_EQ(v.pAchievments.get(2, 2), 0);
}

// 20000000 subscribers are above all four targets, so four presses claim the whole table. With no
// row left the area hides while the tutorial runs, but once pTask is 3 it is shown again with the
// last row's labels and no claim button.
TEST_F(TasksTest, WithEveryAchievementClaimedTheAreaHidesDuringTheChainAndStaysAfterIt) {
  Vesk& v = vesk();
  v.pSubs = 20000000;
  v.updateTask();
  for (int i = 0; i < 4; ++i) click("achievmentGetReward");
  EXPECT_EQ(Vesk::pDiamond, 20 + 50 + 75 + 200);
  EXPECT_FALSE(shown("panelAchievment"));
  EXPECT_EQ(text("progressAchSubs"), "20000000/10000000");  // its last labels
  EXPECT_FALSE(shown("achievmentGetReward"));

  v.pTask = 3;
  v.updateTask();
  EXPECT_TRUE(shown("panelAchievment"));
  EXPECT_EQ(text("rewardAch"), "x 200");
  EXPECT_FALSE(shown("achievmentGetReward"));
}

// The reward and the link are separate: pTaskVK guards taskVK, so a second call neither pays nor
// opens the page, while linkVK has no such guard and pays nothing.
TEST_F(TasksTest, CommunityTaskPaysThreeGemsOnceAndOpensTheCommunityPage) {
  Vesk& v = vesk();
  // Shown by hand first, so that finding it hidden later is an effect of the claim.
  w("btn_taskVK").show();
  click("btn_taskVK");
  EXPECT_EQ(Vesk::pDiamond, 3);
  EXPECT_EQ(v.pTaskVK, 1);
  EXPECT_FALSE(shown("btn_taskVK"));
  EXPECT_EQ(fake.browser.takeOpened(), std::vector<std::string>{"https://vk.com/zentaro"});

  v.taskVK();
  EXPECT_EQ(Vesk::pDiamond, 3);
  EXPECT_TRUE(fake.browser.takeOpened().empty());
  v.linkVK();  // the page itself opens as often as asked
  EXPECT_EQ(fake.browser.takeOpened(), std::vector<std::string>{"https://vk.com/zentaro"});
  EXPECT_EQ(Vesk::pDiamond, 3);
}

}  // namespace
}  // namespace zentaro
