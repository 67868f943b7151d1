/*
 * Checks how the player's settings and figures survive a trip through a file, and how PlayerRecord
 * counts. The file tests write good, damaged or partly wrong text into a temporary folder of their
 * own, load it with SettingsFile, and compare the record with what was saved or with the defaults.
 * They also look at the folder itself, for copies set aside and for leftovers of a failed save.
 * The PlayerRecord tests need no file: they call its counting methods in sequence, since the
 * effect of a lost game depends on what came before it.
 */
#include "platform/SettingsFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <limits>

namespace zentaro {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zentaro-settings-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it needs the writable buffer of the string,
    // and the pattern holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // remove_all can empty a folder only if its owner may write to it and enter it, so full owner
    // access is set first.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
    fs::remove_all(dir_);
  }
  fs::path file() const { return dir_ / SettingsFile::kFileName; }
  void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
};

// A record with values at the edges: a volume of 0, a negative window position, the largest 64-bit
// integer, and 9876543210, which does not fit in 32 bits.
PlayerRecord sample() {
  PlayerRecord r;
  r.settings.musicVolume = 30;
  r.settings.effectsVolume = 0;
  r.settings.numbers = NumberDisplay::Full;
  r.settings.window = WindowPlacement{-40, 25, 412, 731};
  r.settings.language = "ru";
  r.thisGame = PlayFigures{90000000, 12, 3, 2, 1, 4500, 123456, 789, 7, 0};
  r.allGames = PlayFigures{std::numeric_limits<int64_t>::max(), 120, 30, 20, 10, 45000, 9876543210, 7890, 33, 4};
  return r;
}

TEST_F(SettingsFileTest, WhatIsSavedIsLoadedBackWhole) {
  // The second pass saves over the file of the first, so replacing an existing file is covered
  // too.
  for (const PlayerRecord& record : {PlayerRecord{}, sample()}) {
    SettingsFile f(file());
    ASSERT_TRUE(f.save(record)) << f.lastError();
    // A new SettingsFile does the loading, so the values can come from the disk alone and not from
    // the object that saved them.
    const PlayerRecord back = SettingsFile(file()).load();
    EXPECT_EQ(back.settings, record.settings);
    EXPECT_EQ(back.thisGame, record.thisGame);
    EXPECT_EQ(back.allGames, record.allGames);
  }
  // written whole under its name, owner-only, with nothing left beside it
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, NoFileGivesTheDefaults) {
  const PlayerRecord r = SettingsFile(file()).load();
  EXPECT_EQ(r.settings, PlayerSettings{});
  EXPECT_EQ(r.allGames, PlayFigures{});
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFileTest, ADamagedFileFallsBackToTheDefaultsAndIsSetAside) {
  const std::string whole = SettingsFile::toText(sample());
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"not JSON", "\x01\x02garbage"},
      {"empty", ""},
      {"not an object", "[1,2,3]"},
      {"another version", R"({"version":2,"settings":{"musicVolume":5}})"},
      {"no version", R"({"settings":{"musicVolume":5}})"},
  };
  // Counts the copies set aside so far. The six cases share one folder, so the names run from
  // ".damaged" for the first through ".damaged.1" to ".damaged.5" for the last.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.text);
    SettingsFile f(file());
    const PlayerRecord r = f.load();
    EXPECT_EQ(r.settings, PlayerSettings{});
    EXPECT_EQ(r.allGames, PlayFigures{});
    // kept, byte for byte, under a name of its own; an earlier one is not overwritten
    fs::path aside = file();
    aside += n == 0 ? ".damaged" : ".damaged." + std::to_string(n);
    EXPECT_EQ(f.setAside(), aside);
    EXPECT_EQ(contents(aside), c.text);
    EXPECT_FALSE(fs::exists(file()));
    ++n;
  }
}

TEST_F(SettingsFileTest, AMemberOfTheWrongKindOrOutOfRangeTakesItsDefaultAndTheRestStays) {
  write(R"({"version":1,
    "settings":{"musicVolume":250,"effectsVolume":-5,"numbers":"binary","language":"fr",
                "window":{"x":10,"y":20,"width":0,"height":500}},
    "thisGame":{"jobs":"many","photos":-3,"videos":4},
    "allGames":{"jobs":99,"bestLevel":1e3,"gamesLost":18446744073709551615}})");
  SettingsFile f(file());
  const PlayerRecord r = f.load();
  // The text as a whole is usable JSON of version 1, so wrong members alone must not get the file
  // set aside.
  EXPECT_TRUE(f.setAside().empty());
  EXPECT_EQ(r.settings.musicVolume, 100);
  EXPECT_EQ(r.settings.effectsVolume, 0);
  EXPECT_EQ(r.settings.numbers, NumberDisplay::Compact);
  EXPECT_EQ(r.settings.language, "");
  EXPECT_FALSE(r.settings.window) << "a window without a width";
  EXPECT_EQ(r.thisGame.jobs, 0);
  EXPECT_EQ(r.thisGame.photos, 0);
  EXPECT_EQ(r.thisGame.videos, 4);
  EXPECT_EQ(r.allGames.jobs, 99);
  // 1e3 equals 1000 but is written as a floating-point number, and 18446744073709551615 is 2^64 -
  // 1, beyond int64_t. Both read as 0.
  EXPECT_EQ(r.allGames.bestLevel, 0);
  EXPECT_EQ(r.allGames.gamesLost, 0);
}

TEST_F(SettingsFileTest, AFileThatCannotBeWrittenSaysWhyAndLeavesNothingHalfWritten) {
  // a folder that is not there, and a name taken by a folder (the rename fails last)
  const fs::path taken = dir_ / "taken";
  fs::create_directories(taken / "inside");
  for (const fs::path& target : {dir_ / "missing" / SettingsFile::kFileName, taken}) {
    SCOPED_TRACE(target.string());
    SettingsFile f(target);
    EXPECT_FALSE(f.save(sample()));
    EXPECT_NE(f.lastError().find(target.string()), std::string::npos) << f.lastError();
    fs::path temp = target;
    // The file a save writes before the rename. For the second target it would stand beside the
    // folder as "taken.new" if the failed rename did not clean it up.
    temp += ".new";
    EXPECT_FALSE(fs::exists(temp));
  }
  EXPECT_TRUE(fs::is_directory(taken / "inside"));
}

TEST(PlayerRecord, CountsGoToThisGameAndAllGamesAndAGameOverCountsOnce) {
  PlayerRecord r;
  r.count(Figure::Jobs);
  r.count(Figure::MoneyEarned, 500);
  r.count(Figure::MoneyEarned, -200);  // a loss is not earnings
  r.reachLevel(4);
  // A lower level than the best so far changes nothing.
  r.reachLevel(2);
  EXPECT_EQ(r.thisGame.jobs, 1);
  EXPECT_EQ(r.allGames.moneyEarned, 500);
  EXPECT_EQ(r.thisGame.bestLevel, 4);

  r.gameLost();
  r.gameLost();  // both needs ran out in one change
  EXPECT_EQ(r.allGames.gamesLost, 1);
  // This start follows a loss, so it clears thisGame. The loss is then used up, which is why the
  // start further down, with no loss in between, keeps its count.
  r.screenStarted();  // the next game starts from zero, the lifetime stays
  EXPECT_EQ(r.thisGame, PlayFigures{});
  EXPECT_EQ(r.allGames.jobs, 1);
  EXPECT_EQ(r.allGames.bestLevel, 4);
  r.screenStarted();
  r.count(Figure::Jobs);
  r.screenStarted();  // a start without a loss before it keeps the game's figures
  EXPECT_EQ(r.thisGame.jobs, 1);
  r.gameLost();
  EXPECT_EQ(r.allGames.gamesLost, 2);
}

TEST(PlayerRecord, LifetimeSumsHoldAtTheirLimit) {
  PlayerRecord r;
  // One below the limit, so adding 1000 would overflow int64_t. The lifetime sum stops at the
  // maximum, while the sum of this game starts at 0 and takes the full 1000.
  r.allGames.moneyEarned = std::numeric_limits<int64_t>::max() - 1;
  r.count(Figure::MoneyEarned, 1000);
  EXPECT_EQ(r.allGames.moneyEarned, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(r.thisGame.moneyEarned, 1000);
}

}  // namespace
}  // namespace zentaro
