// The cards that serve the player: statistics counted from play, the settings card's
// controls, and a save code copied out and pasted back in.
#include <gtest/gtest.h>

#include "core/Reflection.h"
#include "shell/SaveCode.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Checks what the player's record gathers during play, when it is written, and how the statistics
// and settings cards use it. Tests play through Vesk's methods, work the cards through named
// operations with call(), and then read record() and the widgets. The record holds figures for
// this game and for all games: a new run restarts the first and keeps the second. There is no
// SetUp(), because some tests must prepare the record before launchToMain().
class PlayerCardsTest : public testing::GameFixture {
 protected:
  PlayerRecord& record() { return host.record(); }
  // Arguments travel as text, so numbers are converted by the caller. The tests here drop the
  // returned text; a refused operation shows in the checks that follow.
  std::string call(const std::string& op, std::vector<std::string> args = {}) {
    return host.current()->registry.call(op, args, host.elementResolver());
  }
};

TEST_F(PlayerCardsTest, PlayIsCountedInThisGameAndAllGames) {
  launchToMain();
  Vesk& v = vesk();
  int32_t money = v.pMoney;
  v.makeMoney(element("1"));
  EXPECT_EQ(record().thisGame.jobs, 1);
  // Measured as the change in money, so the test holds whatever the job pays.
  EXPECT_EQ(record().thisGame.moneyEarned, v.pMoney - money) << "the job's pay as credited";
  v.makeMoney(element("9"));  // refused: the level is too low
  EXPECT_EQ(record().thisGame.jobs, 1);

  const int32_t subs = v.pSubs;
  v.goHype(element("1"));
  EXPECT_EQ(record().thisGame.photos, 1);
  EXPECT_EQ(record().allGames.subsEarned, v.pSubs - subs);

  v.showVideo();
  EXPECT_EQ(record().thisGame.videos, 1);

  v.lvlEquip = 10;
  v.startStream();
  // Money and earnings are read afresh here, so that the job's pay above does not mix with the
  // stream's donation.
  money = v.pMoney;
  const int64_t earnedBefore = record().thisGame.moneyEarned;
  runSeconds(10.5);  // one donation
  EXPECT_EQ(record().thisGame.streams, 1);
  EXPECT_GT(record().thisGame.streamEarnings, 0);
  EXPECT_EQ(record().thisGame.streamEarnings, v.pMoney - money);
  EXPECT_EQ(record().thisGame.moneyEarned - earnedBefore, v.pMoney - money);

  // One short of thirty times the level, for example 29 at level 1. bestLevel is then compared
  // with the level as it stands after setExp().
  v.pExp = v.pLevel * 30 - 1;
  v.setExp();
  EXPECT_EQ(record().allGames.bestLevel, v.pLevel);
  EXPECT_EQ(record().thisGame, record().allGames) << "one game so far";
}

TEST_F(PlayerCardsTest, AGameOverCountsOnceKeepsTheLifetimeAndTheNextGameStartsAtZero) {
  int writes = 0;
  PlayFigures written;
  // Takes the place of the real write and keeps a copy of the lifetime figures as handed over, so
  // the checks see what was written and not just what is in memory. It is set before the launch so
  // that no write escapes the count.
  record().persist = [&](const PlayerRecord& r) {
    ++writes;
    written = r.allGames;
    return true;
  };
  launchToMain();
  vesk().makeMoney(element("1"));
  vesk().setStats(-200, -200);  // both needs run out at once
  EXPECT_EQ(record().allGames.gamesLost, 1);
  EXPECT_GE(writes, 1) << "written at once: the store is already empty";
  EXPECT_EQ(written.gamesLost, 1);
  EXPECT_EQ(written.jobs, 1);

  // copying a code under the game-over window does not write the lost game back
  call("SettingsCard.open");
  call("SettingsCard.copyCode");
  EXPECT_EQ(w("settingsCodeMessage").text(), "There is no saved game to copy yet.");
  EXPECT_TRUE(fake.store.entries().empty());

  host.quit();
  // The same host starts a second run: its record carries the lifetime figures over, while
  // thisGame begins again at zero.
  ASSERT_TRUE(driver.launchToMain());
  EXPECT_EQ(record().thisGame.jobs, 0);
  EXPECT_EQ(record().thisGame.gamesLost, 0);
  EXPECT_EQ(record().allGames.jobs, 1);
  EXPECT_EQ(record().allGames.gamesLost, 1);
}

TEST_F(PlayerCardsTest, ASettingsFileSetAsideOrNotWrittenIsToldToThePlayer) {
  // Raised before the launch, as if loading had found an unreadable file; the start tells the
  // player and clears the flag.
  record().setAsideAtLoad = true;
  int writes = 0;
  record().persist = [&](const PlayerRecord&) {
    ++writes;
    // Reports a failed write, which is what leads to the second alert.
    return false;
  };
  launchToMain();
  EXPECT_EQ(w("textAlert").text(), "Your settings could not be read: the defaults are used.");
  EXPECT_FALSE(record().setAsideAtLoad);
  runSeconds(5);
  // Changed before the pause so that the failure is told in the language now in effect.
  Vesk::sel = "ru";
  host.setPaused(true);
  // The count runs from before the launch, so launch, five seconds of play and the pause together
  // made a single write.
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(w("textAlert").text(), "Настройки не удалось сохранить.");
}

TEST_F(PlayerCardsTest, TimePlayedIsGameTimeAndPausesDoNotCount) {
  launchToMain();
  const int64_t before = record().thisGame.playedMicros;
  runSeconds(30);
  host.setPaused(true);
  // Only the clock moves; no frame runs. Time taken from the clock would give 3645 s, where game
  // time gives 30 + 15 = 45 s.
  fake.clock.advanceSeconds(3600);  // away, paused
  host.setPaused(false);
  runSeconds(15);
  host.setPaused(true);
  // The tolerance of 0.05 s is three frames at 60 frames a second.
  EXPECT_NEAR(static_cast<double>(record().thisGame.playedMicros - before) / 1e6, 45.0, 0.05);
  EXPECT_EQ(record().settings.language, Vesk::sel);

  call("Statistics.open");
  EXPECT_TRUE(w("panelStatistics").isVisible());
  EXPECT_EQ(w("stat_jobs_all").text(), "0");
  EXPECT_EQ(w("stat_timePlayed_game").text(), "0m 45s") << "counted from the main screen's first frame";
}

TEST_F(PlayerCardsTest, TheSettingsCardSetsVolumesAndTheFormOfNumbers) {
  launchToMain();
  call("SettingsCard.open");
  // Each case starts where the one before ended, so their order matters. A step is ten points: 100
  // - 30 = 70, then 70 - 200 stops at 0, 0 + 10 = 10, and 10 + 500 stops at 100.
  const struct {
    int steps;
    int music;
  } volumes[] = {{-3, 70}, {-20, 0}, {1, 10}, {50, 100}};
  for (const auto& c : volumes) {
    call("SettingsCard.musicVolume", {std::to_string(c.steps)});
    EXPECT_EQ(record().settings.musicVolume, c.music);
    EXPECT_EQ(fake.music.volume(), c.music);
    EXPECT_EQ(w("settingsMusicVolume").text(), std::to_string(c.music) + "%");
  }
  call("SettingsCard.effectsVolume", {"-1"});
  EXPECT_EQ(fake.effects.volume(), 90);
  // The two volumes are separate: music keeps the 100 it reached in the loop.
  EXPECT_EQ(fake.music.volume(), 100);

  vesk().pMoney = 1234567;
  vesk().UpdateStats();
  EXPECT_EQ(w("statsMoney").text(), "1.2m");
  // No UpdateStats() follows, so the switch itself must redraw the money label.
  call("SettingsCard.switchNumbers");
  EXPECT_EQ(w("statsMoney").text(), "1 234 567");
  EXPECT_EQ(w("settingsNumbersText").text(), "Full: 12 345");
  call("SettingsCard.switchNumbers");
  EXPECT_EQ(w("statsMoney").text(), "1.2m");
}

TEST_F(PlayerCardsTest, ACopiedCodeLoadsBackAfterConfirmationAndABadOneIsRefused) {
  launchToMain();
  vesk().pMoney = 777777;
  vesk().pLevel = 9;
  call("SettingsCard.open");
  call("SettingsCard.copyCode");
  EXPECT_EQ(w("settingsCodeMessage").text(), "The save code is on the clipboard.");
  const std::string code = host.clipboard().text();
  // rfind with position 0 can match only at the start, so this tests for the prefix.
  ASSERT_EQ(code.rfind("zentaro-save 1", 0), 0u);

  vesk().pMoney = 5;  // played on after copying
  host.clipboard().setText("a shopping list");
  call("SettingsCard.pasteCode");
  EXPECT_EQ(w("settingsCodeMessage").text(), "This code cannot be loaded: it is not a Zentaro save code.");
  EXPECT_FALSE(w("panelImportConfirm").isVisible());

  host.clipboard().setText(code);
  call("SettingsCard.pasteCode");
  EXPECT_TRUE(w("panelImportConfirm").isVisible());
  // The summary uses the short form of numbers, rounded: 777777 reads 777.8k.
  EXPECT_EQ(w("importSummary").text(), "Level 9, money 777.8k");
  EXPECT_EQ(vesk().pMoney, 5) << "nothing changes before the player confirms";

  call("SettingsCard.confirmImport");
  // The reload does not happen inside the confirmation; one frame lets the host leave the main
  // screen.
  runSeconds(1.0 / 60);
  ASSERT_FALSE(driver.onMain()) << "the game starts again through the loading screen";
  // At most 600 frames, ten seconds of game time, so a screen that does not come up fails the test
  // instead of hanging it.
  for (int i = 0; i < 600 && !driver.onMain(); ++i) runSeconds(1.0 / 60);
  ASSERT_TRUE(driver.onMain());
  EXPECT_EQ(vesk().pMoney, 777777);
  EXPECT_EQ(vesk().pLevel, 9);
}

// A code whose write fails is not loaded: the player is told why, the game on screen
// plays on, and the save holds the game as it was.
TEST_F(PlayerCardsTest, ACodeThatCannotBeWrittenLeavesTheGameAndItsSaveAsTheyWere) {
  launchToMain();
  vesk().pMoney = 777777;
  call("SettingsCard.open");
  call("SettingsCard.copyCode");
  vesk().pMoney = 5;
  vesk().save();
  // The save now holds 5 while the clipboard still holds the code with 777777, so a partial import
  // would show as a difference.
  const auto saved = fake.store.entries();

  call("SettingsCard.pasteCode");
  ASSERT_TRUE(w("panelImportConfirm").isVisible());
  // Writes fail during the confirmation alone; pasting above and the checks below run with a
  // working store.
  fake.store.failWrites(StoreFault::DiskFull);
  ::testing::internal::CaptureStderr();
  call("SettingsCard.confirmImport");
  ::testing::internal::GetCapturedStderr();
  fake.store.failWrites(StoreFault::None);
  EXPECT_NE(w("settingsCodeMessage").text().find("the disk is full"), std::string::npos)
      << w("settingsCodeMessage").text();
  // The same single frame that takes a successful import off the main screen.
  runSeconds(1.0 / 60);
  EXPECT_TRUE(driver.onMain()) << "no reload into a save that was not written";
  EXPECT_EQ(vesk().pMoney, 5);
  EXPECT_EQ(fake.store.entries(), saved);
}

}  // namespace
}  // namespace zentaro
