// Choosing, creating and producing a video: the countdown, its labels and speed-ups.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

// GoogleTest makes a new fixture for each test, so each starts from its own launch. The tests set
// the game's fields directly, call its methods, and move time only with runSeconds.
class VideoCreation : public testing::GameFixture {
 protected:
  void SetUp() override {
    launchToMain();
    vesk().pLevel = 50;  // far from a level-up, whatever the experience points
  }
  Scheduler& scheduler() { return host.current()->scheduler; }
  // The element's name is the row index the select methods read: theme 2, type 1, partnership 0.
  // Later checks on the icons depend on these numbers.
  void chooseAll() {
    vesk().selectTheme(element("2"));
    vesk().selectType(element("1"));
    vesk().selectPartnership(element("0"));
  }
  // Starts a video and runs the frames of its first countdown second.
  void startAndRunOneSecond() {
    vesk().startVideo();
    runSeconds(1);
  }
};

TEST_F(VideoCreation, ProductionTimeFollowsTheLastSubscriberThresholdReached) {
  struct Case {
    int32_t subs;
    int32_t rule;
  };
  // Each threshold is paired with the count just below it, so an off-by-one comparison fails:
  // 99999 still gives rule 1, 100000 gives rule 2. The last case shows that the rule stays at 5
  // far beyond the top threshold.
  const Case cases[] = {{0, 1},      {99999, 1},  {100000, 2},  {249999, 2},  {250000, 3},
                        {499999, 3}, {500000, 4}, {999999, 4}, {1000000, 5}, {50000000, 5}};
  for (const Case& c : cases) {
    vesk().pSubs = c.subs;
    vesk().startVideo();
    EXPECT_EQ(vesk().videoCreatingRule, c.rule) << c.subs;
    // A rule is worth 1800 seconds: 250000 subscribers give rule 3, so 5400 seconds, and the
    // slider's upper bound is the same number.
    EXPECT_EQ(Vesk::videoTimer, c.rule * 1800) << c.subs;
    EXPECT_EQ(w("sliderVideo").max(), static_cast<float>(c.rule * 1800)) << c.subs;
    // Removes this case's countdown before the next one starts its own.
    scheduler().cancel("counterVideo");
  }
}

TEST_F(VideoCreation, StartingShowsTheIndicatorAndCountsDownOnceASecond) {
  EXPECT_FALSE(w("processVideo").isVisible()) << "the main screen starts without a video";
  EXPECT_FALSE(w("boostVideo").isVisible());
  vesk().pSubs = 1000;
  vesk().startVideo();
  EXPECT_EQ(vesk().videoProcess, VideoProcess::Producing);
  EXPECT_TRUE(w("processVideo").isVisible());
  EXPECT_EQ(w("text_timerVideo").text(), "30m 0s") << "the whole time shows from the start";
  EXPECT_EQ(w("sliderVideo").value(), 1800.0f);
  EXPECT_TRUE(scheduler().isScheduled("counterVideo"));

  runSeconds(1);
  EXPECT_EQ(Vesk::videoTimer, 1799);
  EXPECT_EQ(w("text_timerVideo").text(), "29m 59s");
  EXPECT_EQ(w("sliderVideo").value(), 1799.0f);

  // One second is already gone, so 1799 more bring 1800 to exactly 0. The change to Ready needs
  // one further call, which the next runSeconds(1) supplies.
  runSeconds(1799);
  EXPECT_EQ(Vesk::videoTimer, 0);
  EXPECT_EQ(w("text_timerVideo").text(), "0m 0s");
  EXPECT_EQ(vesk().videoProcess, VideoProcess::Producing) << "0m 0s is still production; the next call makes it ready";

  EXPECT_FALSE(w("videoReady").shown()) << "no marker while it is produced";
  runSeconds(1);
  EXPECT_EQ(vesk().videoProcess, VideoProcess::Ready);
  EXPECT_EQ(w("text_timerVideo").text(), "Ready!");
  EXPECT_EQ(w("sliderVideo").value(), 0.0f);
  EXPECT_FALSE(scheduler().isScheduled("counterVideo"));
  EXPECT_TRUE(w("processVideo").isVisible());
  EXPECT_TRUE(w("videoReady").isVisible()) << "the indicator's marker: a video waits for its tap";
  vesk().overVideo();
  vesk().startVideo();
  EXPECT_FALSE(w("videoReady").shown()) << "the next video starts without it";
}

TEST_F(VideoCreation, CountdownLabelsShowMinutesAndSecondsOnly) {
  struct Case {
    int32_t before;  // the countdown before one call
    const char* lang;
    const char* label;
  };
  // The label is taken after the call has removed a second, and its minutes wrap at 60. 5400
  // becomes 5399, which is 89 minutes 59 seconds and shows as 29m 59s; 3601 becomes 3600, a full
  // hour, and shows as 0m 0s.
  const Case cases[] = {
      {5400, "en", "29m 59s"},  // the hour is not displayed
      {5400, "ru", "29м 59с"},
      {66, "en", "1m 5s"},      // no leading zeros
      {3601, "en", "0m 0s"},
      {1, "en", "0m 0s"},
  };
  for (const Case& c : cases) {
    Vesk::sel = c.lang;
    Vesk::videoTimer = c.before;
    vesk().counterVideo();
    EXPECT_EQ(w("text_timerVideo").text(), c.label) << c.before << " " << c.lang;
  }
  Vesk::sel = "ru";
  // A call that finds the countdown already at 0 writes the ready label, unlike the case above
  // that goes from 1 to 0.
  Vesk::videoTimer = 0;
  vesk().counterVideo();
  EXPECT_EQ(w("text_timerVideo").text(), "Готово!");
}

TEST_F(VideoCreation, AFiveThousandFourHundredSecondVideoShowsTwentyNineMinutesAfterOneSecond) {
  // 250000 subscribers give rule 3, the shortest production time longer than an hour, so the
  // dropped hour can be seen in a real countdown.
  vesk().pSubs = 250000;
  startAndRunOneSecond();
  EXPECT_EQ(Vesk::videoTimer, 5399);
  EXPECT_EQ(w("text_timerVideo").text(), "29m 59s");
}

TEST_F(VideoCreation, TimerVideoMirrorsTheCountdownEveryFrameNegativeValuesIncluded) {
  struct Case {
    int32_t timer;
    const char* lang;
    const char* label;
  };
  // Division truncates toward zero and the remainder keeps the sign, so -75 gives -1 minute and
  // -15 seconds, and -15 gives 0 minutes and -15 seconds.
  const Case cases[] = {{3599, "en", "59m 59s"}, {-15, "en", "0m -15s"}, {-75, "ru", "-1м -15с"}, {0, "en", "0m 0s"}};
  for (const Case& c : cases) {
    Vesk::sel = c.lang;
    Vesk::videoTimer = c.timer;
    // One frame is enough to refresh this label. No video has been started, so no countdown alters
    // the value just set.
    runSeconds(1.0 / 60);
    EXPECT_EQ(w("timerVideoLabel").text(), c.label) << c.timer;
  }
  vesk().videoProcess = VideoProcess::Ready;  // it never says "Ready!"
  Vesk::sel = "en";
  Vesk::videoTimer = -30;
  runSeconds(1.0 / 60);
  EXPECT_EQ(w("timerVideoLabel").text(), "0m -30s");
}

TEST_F(VideoCreation, TapsTakeFifteenSecondsEachAndCloseTheSpeedUpPanelAtZero) {
  vesk().pSubs = 1000;
  vesk().startVideo();
  vesk().overVideo();
  ASSERT_TRUE(w("boostVideo").isVisible());
  // No time passes between the taps, so they alone move the timer: 119 × 15 = 1785, which leaves
  // 15 of the 1800 seconds. The 120th tap reaches 0 and closes the panel.
  for (int i = 0; i < 119; ++i) vesk().ClickerVideo();
  EXPECT_EQ(Vesk::videoTimer, 15);
  EXPECT_TRUE(w("boostVideo").isVisible());
  EXPECT_EQ(w("animVideoTimer").lastState(), "timer");
  EXPECT_EQ(w("animVideoTimer").playCount(), 119u);
  vesk().ClickerVideo();
  EXPECT_EQ(Vesk::videoTimer, 0);
  EXPECT_FALSE(w("boostVideo").isVisible());
  EXPECT_EQ(vesk().videoProcess, VideoProcess::Producing) << "a tap never finishes the video itself";
  // The scheduled countdown is still running; its next call finds 0 and makes the video ready.
  runSeconds(1);
  EXPECT_EQ(vesk().videoProcess, VideoProcess::Ready);
}

TEST_F(VideoCreation, EachGemTakesHalfAnHourAndTwoFinishAnHourLongVideo) {
  // 100000 subscribers give rule 2, so 3600 seconds: exactly two gems at 1800 each.
  vesk().pSubs = 100000;
  vesk().startVideo();
  vesk().overVideo();
  Vesk::pDiamond = 2;
  // Empties the list of played sounds, so the check below sees just those of the two boosts, one
  // for each gem spent.
  fake.effects.takePlayed();
  vesk().boostGemVideo();
  EXPECT_EQ(Vesk::videoTimer, 1800);
  EXPECT_TRUE(w("boostVideo").isVisible());
  vesk().boostGemVideo();
  EXPECT_EQ(Vesk::videoTimer, 0);
  EXPECT_EQ(Vesk::pDiamond, 0);
  EXPECT_EQ(w("statsDiamonds").text(), "0");
  EXPECT_EQ(fake.effects.takePlayed(), (std::vector<std::string>{"audio_setDiamonds", "audio_setDiamonds"}));
  EXPECT_FALSE(w("boostVideo").isVisible());
  runSeconds(1);
  EXPECT_EQ(vesk().videoProcess, VideoProcess::Ready);
  EXPECT_EQ(w("text_timerVideo").text(), "Ready!");
}

TEST_F(VideoCreation, AGemBoostWithoutGemsChangesNothing) {
  vesk().pSubs = 1000;
  vesk().startVideo();
  vesk().overVideo();
  Vesk::pDiamond = 0;
  vesk().boostGemVideo();
  EXPECT_EQ(Vesk::videoTimer, 1800);
  EXPECT_EQ(Vesk::pDiamond, 0);
  EXPECT_TRUE(w("boostVideo").isVisible());

  // already at zero through taps: the refusal still closes the speed-up panel
  Vesk::videoTimer = 0;
  // With no gems left the call takes nothing, yet it still closes the panel because the timer is
  // at 0.
  vesk().boostGemVideo();
  EXPECT_EQ(Vesk::videoTimer, 0);
  EXPECT_FALSE(w("boostVideo").isVisible());
}

TEST_F(VideoCreation, TappingTheIndicatorWhileProducingNeverPublishes) {
  vesk().pSubs = 1000;
  // Taken before the start, so the last check covers both starting the video and tapping its
  // indicator.
  const int32_t money = vesk().pMoney;
  vesk().startVideo();
  click("processVideo");
  EXPECT_TRUE(w("boostVideo").isVisible());
  EXPECT_FALSE(w("panel_resultVideo").isVisible());
  EXPECT_EQ(vesk().videoProcess, VideoProcess::Producing);
  EXPECT_EQ(vesk().pMoney, money);
}

TEST_F(VideoCreation, CollectingAReadyVideoPublishesItAndMovesTheTutorialOn) {
  vesk().pSubs = 1000;
  vesk().tutorMakeVideo = VideoWalkthrough::Choosing;
  chooseAll();
  vesk().startVideo();
  EXPECT_EQ(vesk().tutorMakeVideo, VideoWalkthrough::Producing);
  // Skips the half hour of production; the next one-second call finds 0 and makes the video ready
  // to collect.
  Vesk::videoTimer = 0;
  runSeconds(1);
  ASSERT_EQ(vesk().videoProcess, VideoProcess::Ready);
  click("processVideo");
  EXPECT_EQ(vesk().videoProcess, VideoProcess::Idle);
  EXPECT_FALSE(w("processVideo").isVisible());
  EXPECT_TRUE(w("panel_resultVideo").isVisible());
  EXPECT_EQ(vesk().tutorMakeVideo, VideoWalkthrough::Published);
  // The result panel repeats the choices made by chooseAll, theme 2 and type 1.
  EXPECT_EQ(w("st_Theme").sprite(), "icoThemes2");
  EXPECT_EQ(w("st_Type").sprite(), "icoTypes1");
}

TEST_F(VideoCreation, ChoicesFillTheSlotsAndTheCreateButtonWaitsForAllThree) {
  Vesk& v = vesk();
  // The three flags stand for theme, type and partnership, in that order. Clearing them first
  // makes the button's state depend on the choices below alone.
  v.checkBtnVideo.assign(3, false);
  v.checkVideoSelections();
  EXPECT_FALSE(w("btnCreateVideo").interactable());

  v.selectTheme(element("3"));
  v.selectTheme(element("5"));  // choosing again replaces the earlier choice
  EXPECT_EQ(v.selectedTheme, 5);
  EXPECT_EQ(w("cr_Theme").sprite(), "icoThemes5");
  v.selectType(element("3"));
  EXPECT_EQ(v.selectedType, 3);
  EXPECT_EQ(w("cr_Type").sprite(), "icoTypes3");
  EXPECT_FALSE(w("btnCreateVideo").interactable());
  EXPECT_EQ(v.checkBtnVideo, (std::vector<bool>{true, true, false}));

  v.selectPartnership(element("4"));
  EXPECT_EQ(v.selectedPartnership, 4);
  EXPECT_EQ(w("cr_Partnership").sprite(), "icoPartnership4");
  EXPECT_TRUE(w("btnCreateVideo").interactable());
  v.selectTheme(element("0"));
  EXPECT_TRUE(w("btnCreateVideo").interactable()) << "the flags stay set";
}

// Goes through the scene's own buttons instead of made-up elements, so a button wired to the wrong
// row fails here. The counts give the valid ranges: themes 0 to 7, types 0 to 3, partnerships 0 to
// 4.
TEST_F(VideoCreation, ChoiceButtonsInTheSceneCarryTheirRowIndex) {
  for (int i = 0; i < 8; ++i) {
    click("theme" + std::to_string(i));
    EXPECT_EQ(vesk().selectedTheme, i);
  }
  for (int i = 0; i < 4; ++i) {
    click("type" + std::to_string(i));
    EXPECT_EQ(vesk().selectedType, i);
  }
  for (int i = 0; i < 5; ++i) {
    click("btnPartnership" + std::to_string(i));
    EXPECT_EQ(vesk().selectedPartnership, i);
  }
}

TEST_F(VideoCreation, AChoiceClosesItsPanelUnlessTheMentorsCooldownRuns) {
  Vesk& v = vesk();
  v.showShop(v.panel_createVideo);
  v.showShop(element("selectTheme"));
  ASSERT_TRUE(w("panel_selectTheme").isVisible());
  v.selectTheme(element("4"));
  EXPECT_FALSE(w("panel_selectTheme").shown());
  EXPECT_TRUE(w("panel_createVideo").isVisible()) << "the creation panel stays beneath";

  // Any choice made from here on runs with the cooldown set; the theme chosen above, without it,
  // closed its panel.
  v.var_cooldownOrsin = 1;
  v.showShop(element("selectType"));
  v.selectType(element("2"));
  EXPECT_TRUE(w("panel_selectType").shown()) << "the cooldown keeps the panel open";
  EXPECT_EQ(v.selectedType, 2) << "the choice is taken anyway";
  v.selectPartnership(element("0"));
  ASSERT_TRUE(w("btnCreateVideo").interactable());
  v.startVideo();
  EXPECT_EQ(v.videoProcess, VideoProcess::Producing) << "the create button still starts the video";
  EXPECT_TRUE(w("panel_createVideo").shown());
}

TEST_F(VideoCreation, ReopeningTheCreationPanelClearsTheChoices) {
  Vesk& v = vesk();
  v.showShop(v.panel_createVideo);
  v.selectTheme(element("1"));
  v.selectType(element("1"));
  v.selectPartnership(element("0"));
  ASSERT_TRUE(w("btnCreateVideo").interactable());
  // Showing the panel again must clear the flags as well as the icons. Only theme and type are
  // chosen afterwards, so a partnership flag left over from before would enable the button and
  // fail the last check.
  v.showShop(v.panel_createVideo);
  EXPECT_FALSE(w("btnCreateVideo").interactable());
  EXPECT_EQ(w("cr_Theme").sprite(), "Unknown");
  v.selectTheme(element("1"));
  v.selectType(element("1"));
  EXPECT_FALSE(w("btnCreateVideo").interactable());
}

TEST_F(VideoCreation, TheGemRefusalSpeaksThePlayersLanguage) {
  vesk().pSubs = 1000;
  vesk().startVideo();
  Vesk::pDiamond = 0;
  Vesk::sel = "en";
  vesk().boostGemVideo();
  EXPECT_EQ(w("textAlert").text(), "Not enough gems!");
  Vesk::sel = "ru";
  vesk().boostGemVideo();
  EXPECT_EQ(w("textAlert").text(), "Недостаточно кристаллов!");
  // No frames run in this test, so the full 1800 seconds show that neither refusal took any time
  // off.
  EXPECT_EQ(Vesk::videoTimer, 1800);
}

// A name that is not a decimal row index must never reach the icon arrays or the tables.
TEST_F(VideoCreation, NamesThatAreNoRowIndexAreIgnored) {
  Vesk& v = vesk();
  v.checkBtnVideo.assign(3, false);
  v.selectedTheme = 1;
  v.selectedType = 1;
  v.selectedPartnership = 1;
  // "8" is one past the last theme. "3a", " 3" and "+3" would pass a lenient number parser, and
  // "99999999999" does not fit in 32 bits.
  const std::vector<std::string> themeNames = {"8", "-1", "", "x", "3a", " 3", "+3", "99999999999", "Quests"};
  for (const std::string& name : themeNames) v.selectTheme(element(name));
  // One past the last row here too: types end at 3 and partnerships at 4.
  v.selectType(element("4"));
  v.selectPartnership(element("5"));
  v.selectTheme(nullptr);
  // All three choices were preset to 1 and the flags cleared, so a single accepted name would show
  // up in one of these checks.
  EXPECT_EQ(v.selectedTheme, 1);
  EXPECT_EQ(v.selectedType, 1);
  EXPECT_EQ(v.selectedPartnership, 1);
  EXPECT_EQ(v.checkBtnVideo, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(w("cr_Theme").sprite(), "Unknown");
}

TEST_F(VideoCreation, TheChoosingStepOfTheTutorialHidesEachHandAndPointsAtCreate) {
  Vesk& v = vesk();
  v.tutorMakeVideo = VideoWalkthrough::Choosing;
  v.checkBtnVideo.assign(3, false);
  // The hands are shown by the test itself, so a hidden one below can only come from the choice
  // that was made.
  for (const char* id : {"hand_theme", "hand_type", "hand_partnership"}) w(id).show();
  v.selectType(element("0"));
  EXPECT_TRUE(w("hand_theme").shown());
  EXPECT_FALSE(w("hand_type").shown());
  // The hand at the create button waits until all three choices are made; one type is not enough.
  EXPECT_FALSE(w("hand_create").shown());
  v.selectTheme(element("0"));
  v.selectPartnership(element("0"));
  EXPECT_FALSE(w("hand_theme").shown());
  EXPECT_FALSE(w("hand_partnership").shown());
  EXPECT_TRUE(w("hand_create").shown());

  // outside that step the hands are left alone
  v.tutorMakeVideo = VideoWalkthrough::Published;
  // Puts the hands back to the opposite of what the choosing step would leave, so any change made
  // by the next choice is visible.
  w("hand_create").hide();
  w("hand_theme").show();
  v.selectTheme(element("1"));
  EXPECT_TRUE(w("hand_theme").shown());
  EXPECT_FALSE(w("hand_create").shown());
}

}  // namespace
}  // namespace zentaro
