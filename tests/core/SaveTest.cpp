// Saving on pause, restoring at start-up, the catch-up of time away, game over and a
// new game, on the real main screen with fake platform pieces.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameTables.h"
#include "platform/Saturating.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

using json = nlohmann::ordered_json;

// The stored fields of the controller (the class-wide ones aside), by name.
// (A named state is read and written as the integer it is stored as.)
struct IntField {
  const char* name;
  int32_t (*get)(const Vesk&);
  void (*set)(Vesk&, int32_t);
};
// The field name serves as both the key text and the member access. The lambdas capture nothing,
// so they convert to the plain function pointers of IntField. The cast through decltype lets an
// enum such as videoProcess pass through int32_t in both directions.
#define STORED(field)                                                            \
  IntField{#field, [](const Vesk& v) { return static_cast<int32_t>(v.field); }, \
           [](Vesk& v, int32_t value) { v.field = static_cast<decltype(v.field)>(value); }}
// These 42 fields, the 3 class-wide values (pDiamond, sel, videoTimer) and the 6 carried names
// tested further down make up the 51 members of a record. A field missing from this list is not
// covered by the round-trip test.
const IntField kStoredFields[] = {
    STORED(pMoney),
    STORED(pSubs),
    STORED(pFood),
    STORED(pHype),
    STORED(pLevel),
    STORED(pExp),
    STORED(house1),
    STORED(house2),
    STORED(house3),
    STORED(tutorStart),
    STORED(tutorFood),
    STORED(tutorHype),
    STORED(tutorLvlUp),
    STORED(tutorQuests),
    STORED(tutorMoney),
    STORED(tutorSuit),
    STORED(tutorEquip),
    STORED(tutorMakeVideo),
    STORED(pTask),
    STORED(pTaskProgress),
    STORED(pTaskTarget),
    STORED(pTaskVK),
    STORED(pEquip1),
    STORED(pEquip2),
    STORED(pEquip3),
    STORED(pEquip4),
    STORED(pEquip5),
    STORED(pTaskDaily),
    STORED(pTaskDailyAvailable),
    STORED(pTaskDailyProgress),
    STORED(timer_TaskDaily),
    STORED(videoProcess),
    STORED(selectedTheme),
    STORED(selectedType),
    STORED(selectedPartnership),
    STORED(selectedBody),
    STORED(selectedPants),
    STORED(selectedBoots),
    STORED(selectedRoom),
    STORED(mute),
    STORED(counterPhoto),
    STORED(gift_ny20),
};
#undef STORED

// The highest valid value of the fields used as an index or a choice.
int32_t highestValid(const std::string& name) {
  // Each limit is the last valid value, not a count: 7 for eight themes, 9 for ten outfit rows, 2
  // for three rooms. The malformed cases below show that one more than the limit is restored as 0,
  // so a round trip has to stay within it.
  if (name == "selectedTheme") return 7;
  if (name == "selectedType") return 3;
  if (name == "selectedPartnership") return 4;
  if (name == "selectedBody" || name == "selectedPants" || name == "selectedBoots") return 9;
  if (name == "selectedRoom") return 2;
  if (name == "mute") return 1;
  // A negative result means the field has no limit here, and the caller then gives it a running
  // number instead.
  return -1;
}

// The per-row entries: key prefix, table, column.
struct RowColumn {
  const char* prefix;
  // A pointer to member is bound to no object, so the same row reads the table of the live
  // controller and that of its copy, as v.*rc.table and before.*rc.table.
  Table Vesk::*table;
  int column;
};
// Themes and types appear twice because one table holds both their level and their experience
// column. The prefix only labels a failed comparison; the test never builds a key from it.
const RowColumn kRowColumns[] = {
    {"pAchievments", &Vesk::pAchievments, tables::kAchClaimed},
    {"pThemesLvl", &Vesk::pThemes, tables::kLevel},
    {"pThemesExp", &Vesk::pThemes, tables::kExp},
    {"pTypesLvl", &Vesk::pTypes, tables::kLevel},
    {"pTypesExp", &Vesk::pTypes, tables::kExp},
    {"bodies", &Vesk::bodies, tables::kOwned},
    {"pants", &Vesk::pants, tables::kOwned},
    {"boots", &Vesk::boots, tables::kOwned},
    {"rooms", &Vesk::rooms, tables::kOwned},
};

// The keys of a whole save, in the order they are written.
std::vector<std::string> saveKeysInOrder() {
  // The order is part of what is tested: the time stamp comes first, then the rows, and the record
  // last. Together they are 63 keys: 1 + 4 + 16 + 8 + 30 + 3 + 1.
  std::vector<std::string> keys{"LastSession"};
  auto rows = [&](const char* prefix, int n) {
    for (int i = 0; i < n; ++i) keys.push_back(prefix + std::to_string(i));
  };
  rows("pAchievments", 4);
  // Level and experience alternate within a row (pThemesLvl0, pThemesExp0, pThemesLvl1, ...), so
  // the rows helper, which writes out one prefix at a time, cannot produce this part.
  for (int i = 0; i < 8; ++i) {
    keys.push_back("pThemesLvl" + std::to_string(i));
    keys.push_back("pThemesExp" + std::to_string(i));
  }
  for (int i = 0; i < 4; ++i) {
    keys.push_back("pTypesLvl" + std::to_string(i));
    keys.push_back("pTypesExp" + std::to_string(i));
  }
  rows("bodies", 10);
  rows("pants", 10);
  rows("boots", 10);
  rows("rooms", 3);
  keys.push_back("SV");
  return keys;
}

// The pieces join into one line of compact JSON with 51 members. A test compares it with the
// stored text as a string, so the order of members and the absence of spaces matter as much as the
// values. It is also the valid starting point that other tests edit.
const char* const kFreshRecord =
    R"({"pMoney":300,"pSubs":0,"pFood":100,"pHype":100,"pLevel":1,"pExp":0,"pYoutube":0,"pInsta":0,)"
    R"("tutorialRep":0,"tutorialStart":0,"house1":0,"house2":0,"house3":0,"tutorStart":0,"tutorFood":0,)"
    R"("tutorHype":0,"tutorLvlUp":0,"tutorQuests":0,"tutorMoney":0,"tutorSuit":0,"tutorEquip":0,"tutorEvent":0,)"
    R"("tutorMakeVideo":0,"pTask":0,"pTaskProgress":0,"pTaskTarget":0,"pTaskVK":0,"pEquip1":0,"pEquip2":0,)"
    R"("pEquip3":0,"pEquip4":0,"pEquip5":0,"sel":"en","pDiamond":0,"pCompensation":0,"pTaskDaily":0,)"
    R"("pTaskDailyAvailable":1,"pTaskDailyProgress":0,"timer_TaskDaily":0,"videoTimer":0,"videoProcess":0,)"
    R"("selectedTheme":0,"selectedType":0,"selectedPartnership":0,"selectedBody":0,"selectedPants":0,)"
    R"("selectedBoots":0,"selectedRoom":0,"mute":0,"counterPhoto":0,"gift_ny20":0})";

class SaveTest : public testing::GameFixture {
 protected:
  // Parsing throws when the text is not JSON, so call this only once a save has written the
  // record. The ordered JSON type keeps the members in their stored order.
  json storedRecord() { return json::parse(fake.store.getText("SV")); }
  // Quits the app (which saves) and starts a new run on the same store.
  void relaunch() {
    host.quit();
    launchToMain();
  }
  // Asks the scheduler of the current screen only; once another scene has been loaded, the answer
  // is about that scene's callbacks.
  bool scheduled(const std::string& name) { return host.current()->scheduler.isScheduled(name); }
};

TEST_F(SaveTest, FirstStartReadsNothingAndStartsNoCountdown) {
  launchToMain();
  EXPECT_EQ(vesk().pMoney, 300);
  EXPECT_EQ(vesk().pLevel, 1);
  EXPECT_EQ(vesk().pTaskDailyAvailable, 1);
  EXPECT_FALSE(scheduled("counterVideo"));
  EXPECT_FALSE(scheduled("timerDailyTask"));
  // Starting up does not write either: the store stays empty until something triggers a save, such
  // as the pause in the next test.
  EXPECT_TRUE(fake.store.entries().empty());
}

TEST_F(SaveTest, AFreshGameWritesTheWholeRecordAndEveryRow) {
  launchToMain();
  // Pausing is what triggers the save; the test never calls save itself.
  host.setPaused(true);
  EXPECT_EQ(fake.store.getText("SV"), kFreshRecord);
  EXPECT_EQ(fake.store.getText("LastSession"), fake.clock.now().text());
  std::vector<std::string> keys;
  // The store returns its entries as a map sorted by key, so the write order is lost here and the
  // expected keys must be sorted to match. The order itself is checked with RecordingStore below.
  for (const auto& [key, value] : fake.store.entries()) keys.push_back(key);
  auto expected = saveKeysInOrder();
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(fake.store.getInt("bodies0"), 1);  // the free default outfit is owned
  EXPECT_EQ(fake.store.getInt("pThemesLvl3"), 1);
  // A resume saves again.
  fake.clock.advanceSeconds(5);
  // The clock has moved five seconds since the pause, so the stamp can equal the present time only
  // if the resume wrote it anew.
  host.setPaused(false);
  EXPECT_EQ(fake.store.getText("LastSession"), fake.clock.now().text());
}

// A store that records its writes, to see the order and that a save is one transaction.
class RecordingStore final : public KeyValueStore {
 public:
  // Both setters log the key before passing the value on, so the list holds the keys in call
  // order, repeats included. Reads and deleteAll pass straight through and leave no trace in it.
  void setInt(const std::string& key, int32_t value) override {
    log(key);
    inner.setInt(key, value);
  }
  void setText(const std::string& key, const std::string& value) override {
    log(key);
    inner.setText(key, value);
  }
  int32_t getInt(const std::string& key) const override { return inner.getInt(key); }
  std::string getText(const std::string& key) const override { return inner.getText(key); }
  bool hasKey(const std::string& key) const override { return inner.hasKey(key); }
  void deleteAll() override { inner.deleteAll(); }
  // Only counts and runs the work; the inner store is not told of a transaction. The depth is
  // above zero exactly while the work runs, which is how log recognises a write made inside one.
  void transaction(const std::function<void()>& work) override {
    ++transactions;
    ++depth;
    work();
    --depth;
  }
  std::map<std::string, StoreValue> entries() const override { return inner.entries(); }

  void log(const std::string& key) {
    writes.push_back(key);
    if (depth == 0) ++outside;
  }
  MemoryStore inner;
  std::vector<std::string> writes;
  int transactions = 0, depth = 0, outside = 0;
};

// This test builds its own Platform instead of using the fixture, because the recording store has
// to take the place of the fake one before the host is created.
TEST(SaveOrder, OneTransactionWritesLastSessionTheRowsInOrderThenTheRecord) {
  testing::FakePlatform fake;
  // Store and platform are declared before the host, so they are destroyed after it and still
  // exist while the host is torn down.
  RecordingStore store;
  Platform platform{fake.clock, store, fake.music, fake.effects, fake.browser, fake.ads, fake.seeds, fake.settings};
  GameHost host(platform);
  host.launch();
  // Runs frames until the main screen has started, at most 300 of them. The time stamps grow by a
  // sixtieth of a million: 16666, 33333, 50000, up to 5000000. If the limit is reached first, the
  // assertion below stops the test before the controller is used.
  for (int i = 1; i <= 300 && !(host.current() && host.current()->sceneFile == "main" && host.current()->started); ++i)
    host.frame(int64_t{i} * 1000000 / 60);
  ASSERT_TRUE(host.current() && host.current()->vesk);
  // Forgets what the start-up wrote, so that the list and the count describe the one save below.
  // The outside counter is not reset, so its check at the end also covers writes made during
  // start-up.
  store.writes.clear();
  store.transactions = 0;
  host.current()->vesk->save();
  EXPECT_EQ(store.writes, saveKeysInOrder());
  EXPECT_EQ(store.transactions, 1);
  EXPECT_EQ(store.outside, 0);
}

TEST_F(SaveTest, EveryStoredFieldAndRowComesBack) {
  launchToMain();
  Vesk& v = vesk();
  // Running numbers give the unlimited fields and the table rows different values, so two entries
  // swapped in saving or restoring would show up. Small numbers such as 0 or 1 could match a
  // default by chance.
  int32_t next = 1000;
  for (const auto& f : kStoredFields) {
    const int32_t top = highestValid(f.name);
    f.set(v, top >= 0 ? top : next++);
  }
  // Replaces two of the running numbers with harder values: the largest integer and a negative
  // need. Both must come back unchanged, neither clipped nor raised to zero.
  v.pMoney = kIntMax;
  v.pFood = -10;
  Vesk::pDiamond = 4242;
  Vesk::sel = "ru";
  Vesk::videoTimer = -77;
  for (const auto& rc : kRowColumns) {
    Table& t = v.*rc.table;
    // Owned flags get numbers above 1000 too, so the test shows that row entries travel as whole
    // integers and are not reduced to 0 or 1.
    for (int row = 0; row < t.rows(); ++row) t.set(row, rc.column, next++);
  }
  const Vesk before = v;  // copies the state (the references stay those of the screen)
  host.setPaused(true);

  // A new run of the app takes its values from the store alone.
  Vesk::resetClassValues();
  // The same controller object goes through its start-up steps again, creation before restoring.
  // The class-wide values were reset just above; without that, 4242, "ru" and -77 could simply be
  // left over in memory and their checks would prove nothing.
  v.onCreated();
  v.onRestore();
  for (const auto& f : kStoredFields) EXPECT_EQ(f.get(v), f.get(before)) << f.name;
  EXPECT_EQ(Vesk::pDiamond, 4242);
  EXPECT_EQ(Vesk::sel, "ru");
  EXPECT_EQ(Vesk::videoTimer, -77);
  // Compares whole tables, so a restore that disturbed a column other than the stored one would
  // fail here as well.
  for (const auto& rc : kRowColumns) EXPECT_EQ(v.*rc.table, before.*rc.table) << rc.prefix;
  // the constant columns come from the game's tables, not from the store
  EXPECT_EQ(v.bodies.get(4, tables::kPrice), tables::bodies().get(4, tables::kPrice));
}

TEST_F(SaveTest, CarriedFieldsSurviveTheSaveOfARestoredGame) {
  json record = json::parse(kFreshRecord);
  // These members are in the record but not in kStoredFields. The test reaches them only through
  // the JSON, where they must keep the values they were loaded with when the game writes its
  // record again.
  const char* carried[] = {"pYoutube", "pInsta", "tutorialRep", "tutorialStart", "tutorEvent", "pCompensation"};
  int32_t value = 11;
  for (const char* name : carried) record[name] = value++;
  record["pMoney"] = 777;
  // The record has to be in the store before the launch, because the start-up is what reads it.
  fake.store.setText("SV", record.dump());
  launchToMain();
  EXPECT_EQ(vesk().pMoney, 777);
  // Changing one ordinary field shows that the save wrote a new record: 778 must be stored next to
  // the untouched carried values.
  vesk().pMoney = 778;
  host.setPaused(true);
  const json saved = storedRecord();
  value = 11;
  for (const char* name : carried) EXPECT_EQ(saved[name], value++) << name;
  EXPECT_EQ(saved["pMoney"], 778);
  relaunch();  // and again after another run
  // Quitting inside relaunch saves once more. pCompensation is the sixth name, so its value is 11
  // + 5 = 16.
  EXPECT_EQ(storedRecord()["pCompensation"], 16);
}

// ---- the catch-up of time away ----

struct CatchUp {
  // The members up to secondsAway set up the case and the rest are the expected results. The name
  // becomes part of the test name, so it may hold only letters, digits and underscores.
  const char* name;
  VideoProcess videoProcess;
  int32_t videoTimer, dailyAvailable, dailyTimer;
  // May have a fraction, and is negative when the clock was set back while the game was away.
  double secondsAway;
  int32_t expectVideoTimer, expectDailyTimer;
  // In this order: the processVideo widget is shown, counterVideo is scheduled, and timerDailyTask
  // is scheduled.
  bool expectIndicator, expectCountdown, expectDailyCountdown;
};

class CatchUpTest : public SaveTest, public ::testing::WithParamInterface<CatchUp> {};

TEST_P(CatchUpTest, MovesTheCountdownsByTheWholeSecondsAway) {
  const CatchUp& c = GetParam();
  launchToMain();
  Vesk& v = vesk();
  // Hidden first, so that a visible indicator afterwards can only be the work of CheckOffline.
  v.processVideo->hide();
  v.videoProcess = c.videoProcess;
  Vesk::videoTimer = c.videoTimer;
  v.pTaskDailyAvailable = c.dailyAvailable;
  v.timer_TaskDaily = c.dailyTimer;
  // "LastSession" keeps whole seconds: save on a whole second to be away exactly so long
  fake.clock.set(*DateTime::parse(fake.clock.now().text()));
  // The stamp is written by hand rather than by a save, which leaves the rest of the store alone.
  // CheckOffline then measures from this stamp to the clock moved on the next line.
  fake.store.setText("LastSession", fake.clock.now().text());
  fake.clock.advanceSeconds(c.secondsAway);
  v.CheckOffline();
  // The time away is cut toward zero to whole seconds before it is subtracted: 250.9 takes 250
  // from 600 and leaves 350, -100.7 adds 100 and gives 700, and 0.99 changes nothing.
  EXPECT_EQ(Vesk::videoTimer, c.expectVideoTimer);
  EXPECT_EQ(v.timer_TaskDaily, c.expectDailyTimer);
  EXPECT_EQ(v.processVideo->shown(), c.expectIndicator);
  EXPECT_EQ(scheduled("counterVideo"), c.expectCountdown);
  EXPECT_EQ(scheduled("timerDailyTask"), c.expectDailyCountdown);
  // The catch-up moves the timer but not the state: a video whose timer drops to -400 is still in
  // production when CheckOffline returns.
  EXPECT_EQ(v.videoProcess, c.videoProcess);
  if (c.videoProcess == VideoProcess::Ready) {
    EXPECT_EQ(v.text_timerVideo->text(), "Ready!");
  }
}

// Only a video in production has its timer moved, and only a daily task that is not available has
// its cooldown moved. Timers may pass below zero: 600 - 1000 = -400. A clock set back raises them
// to at most 1800 and 43200, so 1700 + 1000 gives 1800; a value already above that, such as
// kIntMax - 5, is not lowered. The seconds away saturate too: 200 years exceed an int32_t and
// count as kIntMax, leaving 600 - kIntMax.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatchUpTest,
    ::testing::Values(
        CatchUp{"VideoInProduction", VideoProcess::Producing, 600, 1, 0, 250.9, 350, 0, true, true, false},
        CatchUp{"ReadyVideoWaitsForItsTap", VideoProcess::Ready, 600, 1, 0, 250.9, 600, 0, true, false, false},
        CatchUp{"IdleVideoNotResumed", VideoProcess::Idle, 0, 1, 0, 250.9, 0, 0, false, false, false},
        CatchUp{"AwayLongerThanTheRest", VideoProcess::Producing, 600, 1, 0, 1000.2, -400, 0, true, true, false},
        CatchUp{"DailyCooldown", VideoProcess::Idle, 0, 0, 3000, 250.9, 0, 2750, false, false, true},
        CatchUp{"BothAtOnce", VideoProcess::Producing, 1800, 0, 86400, 3600, -1800, 82800, true, true, true},
        CatchUp{"ClockSetBackRaisesBoth", VideoProcess::Producing, 600, 0, 500, -100.7, 700, 600, true, true, true},
        CatchUp{"LessThanASecond", VideoProcess::Producing, 600, 0, 500, 0.99, 600, 500, true, true, true},
        CatchUp{"TimersSaturateGoingDown", VideoProcess::Producing, kIntMin + 5, 0, kIntMin, 100, kIntMin, kIntMin, true, true, true},
        CatchUp{"TimersSaturateGoingUp", VideoProcess::Producing, kIntMax - 5, 0, kIntMax, -1e7, kIntMax - 5, kIntMax, true, true, true},
        // a clock set back raises the timers up to their full length, never beyond
        CatchUp{"ClockSetBack68Years", VideoProcess::Producing, 600, 0, 500, -68.0 * 365 * 86400, 1800, 43200, true, true, true},
        CatchUp{"ClockSetBackPastTheFullLength", VideoProcess::Producing, 1700, 0, 43000, -1000, 1800, 43200, true, true, true},
        CatchUp{"CenturiesAway", VideoProcess::Producing, 600, 1, 0, 200.0 * 365 * 86400, 600 - kIntMax, 0, true, true, false}),
    [](const ::testing::TestParamInfo<CatchUp>& param) { return std::string(param.param.name); });

// No "LastSession" means no catch-up; an unreadable one counts as no time away, and the
// countdown that was running runs on.
TEST_F(SaveTest, NoOrUnreadableLastSessionSkipsTheCatchUpAndTheStartUpGoesOn) {
  // The empty text stands for a missing entry. The others fail in different ways: no date at all,
  // a day that February does not have, and a year of five digits.
  for (const char* last : {"", "yesterday", "2026-02-30 10:00:00", "10000-01-01 00:00:00"}) {
    SCOPED_TRACE(last);
    json record = json::parse(kFreshRecord);
    record["videoProcess"] = 1;
    record["videoTimer"] = 600;
    record["pLevel"] = 3;
    // Quitting at the end of each pass saves the game, so without this the next pass would find
    // the LastSession and rows of the one before.
    fake.store.deleteAll();
    fake.store.setText("SV", record.dump());
    if (*last) fake.store.setText("LastSession", last);
    launchToMain();
    EXPECT_EQ(Vesk::videoTimer, 600);
    // With no LastSession the countdown is not started, although the record holds a running video;
    // with an unreadable one it is. The timer keeps its 600 seconds either way.
    EXPECT_EQ(scheduled("counterVideo"), *last != '\0');
    EXPECT_EQ(vesk().processVideo->shown(), *last != '\0');
    EXPECT_TRUE(host.current()->started);
    host.quit();
  }
}

// ---- game over and a new game ----

TEST_F(SaveTest, APauseAfterAGameOverWritesTheStateAgain) {
  launchToMain();
  vesk().pLevel = 5;
  host.setPaused(true);
  host.setPaused(false);
  // Makes sure there is a save to lose, since the empty store checked below would otherwise prove
  // nothing.
  ASSERT_TRUE(fake.store.hasKey("SV"));
  // Food falls from 100 to -10, just past the limit of -9, which empties the store and opens the
  // game-over window.
  vesk().setStats(-110, 0);
  EXPECT_LT(vesk().pFood, -9);
  EXPECT_TRUE(fake.store.entries().empty());
  EXPECT_TRUE(vesk().window_gameOver->shown());

  host.setPaused(true);  // the game goes on under the window, and is saved again
  EXPECT_EQ(storedRecord()["pFood"], vesk().pFood);
  relaunch();
  // The negative need is restored as it was saved, and restoring it does not end the game by
  // itself. Only the next setStats compares it with the limit, even when both changes are zero.
  EXPECT_EQ(vesk().pFood, -10);
  EXPECT_EQ(vesk().pLevel, 5);
  vesk().setStats(0, 0);  // still below -9: the game ends again
  EXPECT_TRUE(fake.store.entries().empty());
  EXPECT_TRUE(vesk().window_gameOver->shown());
}

TEST_F(SaveTest, ANewGameStartsFromTheDefaultsButKeepsTheClassWideValues) {
  launchToMain();
  vesk().pMoney = 5000;
  vesk().pLevel = 7;
  // Leaves a callback pending for 30 seconds, far longer than the test needs, so that its absence
  // later means it was dropped and not that it had run.
  vesk().invoke("alertOff", 30);
  Vesk::pDiamond = 9;
  Vesk::sel = "ru";
  Vesk::videoTimer = 99;
  vesk().gameOver();
  vesk().NewGame();
  // The scene changes while frames run, not inside NewGame, so a little time must pass before the
  // current screen is looked at.
  runSeconds(0.1);
  ASSERT_EQ(host.current()->sceneFile, "StartMenu");
  EXPECT_EQ(host.current()->scheduler.pendingCount(), 0u);  // the old screen's callbacks are gone
  click("btnPlay");
  // Waits for the main screen, frame by frame, for at most ten seconds of game time (600 frames of
  // a sixtieth). The assertion after the loop reports the case where it never came.
  for (int i = 0; i < 600 && !(host.current()->sceneFile == "main" && host.current()->started); ++i)
    runSeconds(1.0 / 60);
  ASSERT_EQ(host.current()->sceneFile, "main");
  EXPECT_EQ(vesk().pMoney, 300);
  EXPECT_EQ(vesk().pLevel, 1);
  EXPECT_FALSE(scheduled("alertOff"));
  // These values belong to the class and not to the screen's controller, so replacing the
  // controller leaves them alone, unlike money and level above.
  EXPECT_EQ(Vesk::pDiamond, 9);
  EXPECT_EQ(Vesk::sel, "ru");
  EXPECT_EQ(Vesk::videoTimer, 99);
  host.setPaused(true);  // the next save stores them into the new game
  EXPECT_EQ(storedRecord()["pDiamond"], 9);
  EXPECT_EQ(storedRecord()["sel"], "ru");
}

// ---- malformed records: each still starts a playable game ----

struct Malformed {
  const char* name;
  // Fills the store with the damaged data before the launch; check then looks at the game that
  // came out of it, before the test changes anything.
  std::function<void(MemoryStore&)> store;
  std::function<void(Vesk&, MemoryStore&)> check;
};

void putRecord(MemoryStore& store, const std::function<void(json&)>& edit) {
  // Starts from a complete, valid record, so a case differs from a good save only in what its edit
  // touches. It writes neither LastSession nor row entries; a case that needs them sets them
  // itself.
  json record = json::parse(kFreshRecord);
  edit(record);
  store.setText("SV", record.dump());
}

class MalformedTest : public SaveTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedTest, StartsAPlayableGame) {
  GetParam().store(fake.store);
  ::testing::internal::CaptureStderr();
  launchToMain();
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Must run before setMoney below, which changes the money and experience that the cases compare.
  GetParam().check(vesk(), fake.store);
  // playable: the start-up ran, a change of stats works and the next save is whole
  EXPECT_TRUE(host.current()->started);
  vesk().setMoney(10);
  host.setPaused(true);
  const json saved = storedRecord();
  // The next save is complete whatever was loaded: a record of three members grows to 51, and
  // unknown members are not written back.
  EXPECT_EQ(saved.size(), 51u);
  EXPECT_EQ(saved["pMoney"], vesk().pMoney);
  // The case name decides this check: a case with "Unreadable" in its name must also produce a
  // message on stderr. Keep the word when adding or renaming such cases.
  if (std::string(GetParam().name).find("Unreadable") != std::string::npos) {
    EXPECT_NE(said.find("kept as"), std::string::npos) << said;
  }
}

// These are the controller's own defaults. They differ from what a readable record with gaps
// gives, where a missing level or daily task becomes 0 instead of 1.
void expectNewGame(Vesk& v) {
  EXPECT_EQ(v.pMoney, 300);
  EXPECT_EQ(v.pLevel, 1);
  EXPECT_EQ(v.pTaskDailyAvailable, 1);
}

// The unreadable records are kept aside, outside the game's keys, byte for byte, and
// the player is told of the newest, in the alert box and as a notice for the console.
void expectKeptAside(Vesk& v, MemoryStore& s, const std::vector<std::string>& bytes) {
  const auto kept = s.keptAside();
  // A failed assertion leaves only this helper and the calling test goes on. It is still needed
  // here, because the loop below indexes both lists up to the same size.
  ASSERT_EQ(kept.size(), bytes.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].key, "SV");
    EXPECT_EQ(kept[i].bytes, bytes[i]);
  }
  for (const auto& [key, value] : s.entries()) EXPECT_EQ(key.find("unreadable"), std::string::npos) << key;
  const auto notices = v.takeSaveNotices();
  // One notice is expected even when two records are kept. Its place is the id of the last one in
  // brackets, so an id of 2 reads "[2]".
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].notice, "kept");
  EXPECT_EQ(notices[0].key, "SV");
  EXPECT_EQ(notices[0].where, "[" + std::to_string(kept.back().id) + "]");
  EXPECT_EQ(notices[0].text, "An unreadable save was kept as " + notices[0].where + "; a new game was started.");
  EXPECT_TRUE(v.alertBox->shown());
  EXPECT_EQ(v.textAlert->text(), notices[0].text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTest,
    ::testing::Values(
        Malformed{"MissingMembersKeepTheRecordDefaults",
                  [](MemoryStore& s) { s.setText("SV", R"({"pMoney":5,"pSubs":7,"sel":"ru"})"); },
                  [](Vesk& v, MemoryStore&) {
                    EXPECT_EQ(v.pMoney, 5);
                    EXPECT_EQ(v.pSubs, 7);
                    EXPECT_EQ(v.pFood, 100);
                    EXPECT_EQ(v.pHype, 100);
                    // A missing level becomes 0, although a new game starts at 1: the gap is
                    // filled from the record's defaults, not from the controller's. Food and hype
                    // are 100 in both.
                    EXPECT_EQ(v.pLevel, 0);
                    EXPECT_EQ(v.pTaskDailyAvailable, 0);
                    EXPECT_EQ(Vesk::sel, "ru");
                  }},
        Malformed{"ExtraMembersAreIgnored",
                  [](MemoryStore& s) {
                    putRecord(s, [](json& r) {
                      r["pMoney"] = 1234;
                      r["cheat"] = 1000000;
                      // A member of the same name inside a nested object must not be mistaken for
                      // the real one, so pMoney stays 1234.
                      r["nested"] = json::object({{"pMoney", 1}});
                    });
                  },
                  [](Vesk& v, MemoryStore&) { EXPECT_EQ(v.pMoney, 1234); }},
        Malformed{"MistypedMembersKeepTheRecordDefaults",
                  [](MemoryStore& s) {
                    putRecord(s, [](json& r) {
                      r["pMoney"] = "lots";
                      // Values are not converted: 1.5 is not rounded, true does not count as 1,
                      // and 99999999999, too large for an int32_t, is not clipped. Each falls back
                      // to its record default.
                      r["pSubs"] = 1.5;
                      r["pLevel"] = true;
                      r["pFood"] = 99999999999;
                      r["pHype"] = nullptr;
                      r["pExp"] = json::array({1});
                      r["sel"] = 5;
                      // The one correct value among the wrong ones: a mistyped member must not
                      // spoil its neighbours.
                      r["pDiamond"] = 12;
                    });
                  },
                  [](Vesk& v, MemoryStore&) {
                    EXPECT_EQ(v.pMoney, 0);
                    EXPECT_EQ(v.pSubs, 0);
                    EXPECT_EQ(v.pLevel, 0);
                    EXPECT_EQ(v.pFood, 100);
                    EXPECT_EQ(v.pHype, 100);
                    EXPECT_EQ(v.pExp, 0);
                    EXPECT_EQ(Vesk::sel, "en");
                    EXPECT_EQ(Vesk::pDiamond, 12);
                  }},
        Malformed{"IndicesOutsideTheirTablesFallBackToZero",
                  [](MemoryStore& s) {
                    putRecord(s, [](json& r) {
                      // Most of these are one step outside the range, such as 8 for eight themes
                      // or 3 for three rooms, and the integer limits are tried as well. "de" does
                      // the same for the language, which falls back to "en".
                      r["selectedTheme"] = 8;
                      r["selectedType"] = -1;
                      r["selectedPartnership"] = 5;
                      r["selectedBody"] = 10;
                      r["selectedPants"] = kIntMax;
                      r["selectedBoots"] = kIntMin;
                      r["selectedRoom"] = 3;
                      r["mute"] = 2;
                      r["sel"] = "de";
                    });
                  },
                  [](Vesk& v, MemoryStore&) {
                    for (int32_t value : {v.selectedTheme, v.selectedType, v.selectedPartnership, v.selectedBody,
                                          v.selectedPants, v.selectedBoots, v.selectedRoom, v.mute})
                      EXPECT_EQ(value, 0);
                    EXPECT_EQ(Vesk::sel, "en");
                  }},
        Malformed{"IndicesAtTheEndsOfTheirTablesAreKept",
                  [](MemoryStore& s) {
                    putRecord(s, [](json& r) {
                      r["selectedTheme"] = 7;
                      r["selectedType"] = 3;
                      r["selectedPartnership"] = 4;
                      r["selectedBody"] = 9;
                      r["selectedPants"] = 9;
                      r["selectedBoots"] = 9;
                      r["selectedRoom"] = 2;
                      r["mute"] = 1;
                    });
                    // The record selects row 9 of each outfit table and room 2. Their owned flags
                    // are separate entries and would read as zero if they were not set here.
                    s.setInt("bodies9", 1);
                    s.setInt("pants9", 1);
                    s.setInt("boots9", 1);
                    s.setInt("rooms2", 1);
                  },
                  [](Vesk& v, MemoryStore&) {
                    EXPECT_EQ(v.selectedTheme, 7);
                    EXPECT_EQ(v.selectedType, 3);
                    EXPECT_EQ(v.selectedPartnership, 4);
                    EXPECT_EQ(v.selectedBody, 9);
                    EXPECT_EQ(v.selectedPants, 9);
                    EXPECT_EQ(v.selectedBoots, 9);
                    EXPECT_EQ(v.selectedRoom, 2);
                    EXPECT_EQ(v.mute, 1);
                  }},
        Malformed{"NegativeEquipmentLevelsRestoreAsZero",
                  [](MemoryStore& s) {
                    putRecord(s, [](json& r) {
                      // Only negative levels are changed. 7 and even kIntMax come back as stored,
                      // so restoring sets no upper limit.
                      r["pEquip1"] = -5;
                      r["pEquip2"] = 7;
                      r["pEquip3"] = kIntMin;
                      r["pEquip4"] = kIntMax;
                    });
                  },
                  [](Vesk& v, MemoryStore&) {
                    EXPECT_EQ(v.pEquip1, 0);
                    EXPECT_EQ(v.pEquip2, 7);
                    EXPECT_EQ(v.pEquip3, 0);
                    EXPECT_EQ(v.pEquip4, kIntMax);
                    EXPECT_EQ(v.pEquip5, 0);
                    // the microphone's next upgrade costs its base price, not nothing
                    v.updateEquip();
                    EXPECT_EQ(v.priceEquip[0]->text(), "-10k");
                  }},
        Malformed{"MissingRowEntriesReadAsZero",
                  [](MemoryStore& s) { putRecord(s, [](json&) {}); },
                  [](Vesk& v, MemoryStore&) {
                    // A new game owns body 0 and starts its themes at level 1. Once a record
                    // exists, an absent row entry replaces those defaults with 0.
                    EXPECT_EQ(v.bodies.get(0, tables::kOwned), 0);
                    EXPECT_EQ(v.pThemes.get(0, tables::kLevel), 0);
                  }},
        Malformed{"UnreadableTextIsKeptAside",
                  [](MemoryStore& s) {
                    // Cut off after a comma, so it does not parse. The value 5 that can still be
                    // made out must not be used: the money is the new game's 300.
                    s.setText("SV", "{\"pMoney\":5,");
                    s.setText("LastSession", "2026-06-15 11:00:00");
                  },
                  [](Vesk& v, MemoryStore& s) {
                    expectNewGame(v);
                    expectKeptAside(v, s, {"{\"pMoney\":5,"});
                  }},
        Malformed{"UnreadableJsonThatIsNoRecord",
                  [](MemoryStore& s) { s.setText("SV", "[1,2,3]"); },
                  [](Vesk& v, MemoryStore& s) {
                    // The text is valid JSON but an array, not an object, and is treated just like
                    // text that does not parse.
                    expectNewGame(v);
                    expectKeptAside(v, s, {"[1,2,3]"});
                  }},
        Malformed{"UnreadableSecondTimeKeepsBoth",
                  [](MemoryStore& s) {
                    // Puts an earlier unreadable record in place, so the start-up has to add a
                    // second one without replacing it. The list runs from oldest to newest.
                    s.keepAside("SV", "older", "not a readable record");
                    // These ten bytes are not valid UTF-8, which shows that the text is kept raw
                    // and not repaired or re-encoded on the way.
                    s.setText("SV", std::string("\xff\xfe garbage", 10));
                  },
                  [](Vesk& v, MemoryStore& s) {
                    expectNewGame(v);
                    expectKeptAside(v, s, {"older", std::string("\xff\xfe garbage", 10)});
                  }}),
    [](const ::testing::TestParamInfo<Malformed>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zentaro
