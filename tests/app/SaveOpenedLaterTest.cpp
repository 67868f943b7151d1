// A save that cannot be opened at the start (a read-only save folder, another copy of
// the game holding it): the window's game plays on in memory and says so in the
// player's language, tries again at each save, and once the save opens, neither this
// game nor the save that was there is lost.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/StoreFactory.h"
#include "platform/SqliteStore.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::FrameDriver;

// The game of a window's run on the store the window opens in `folder`.
struct WindowRun {
  explicit WindowRun(const fs::path& folder)
      : store(openStoreOrPlayOn(false, folder.string())),
        platform{fake.clock, *store, fake.music, fake.effects, fake.browser, fake.ads, fake.seeds, fake.settings},
        host(platform),
        driver(host, fake.clock) {
    followSaveOpenedLater(*store, host);
  }
  Vesk& vesk() { return *host.current()->vesk; }
  bool durable() const {
    const auto* reopening = dynamic_cast<const ReopeningStore*>(store.get());
    return reopening == nullptr || reopening->durable();
  }
  // Frames until the main screen has started again (after a new run began).
  bool untilMain() {
    for (int i = 0; i < 600 && !driver.onMain(); ++i) driver.runSeconds(1.0 / 60);
    return driver.onMain();
  }
  // A pause and a resume, as the window's focus going and coming back: two save points.
  std::vector<Vesk::SaveNotice> saveTwice() {
    host.setPaused(true);
    host.setPaused(false);
    return vesk().takeSaveNotices();
  }

  FakePlatform fake;
  std::unique_ptr<KeyValueStore> store;
  Platform platform;
  GameHost host;
  FrameDriver driver;
};

// The entries a game with `money` saves.
std::map<std::string, StoreValue> savedGame(int32_t money) {
  FakePlatform fake;
  GameHost host(fake.platform);
  FrameDriver driver(host, fake.clock);
  EXPECT_TRUE(driver.launchToMain());
  host.current()->vesk->pMoney = money;
  host.setPaused(true);
  return fake.store.entries();
}

const Vesk::SaveNotice* find(const std::vector<Vesk::SaveNotice>& notices, const std::string& kind) {
  for (const auto& n : notices)
    if (n.notice == kind) return &n;
  return nullptr;
}

class SaveOpenedLaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zentaro-opened-later-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::testing::internal::CaptureStderr();  // the runs tell each failure on standard error too
  }
  void TearDown() override {
    ::testing::internal::GetCapturedStderr();
    makeWritable();
    fs::remove_all(dir_);
  }
  fs::path file() const { return dir_ / SqliteStore::kFileName; }

  // Another copy of the game, holding the save (a copy holds it from its first write).
  std::unique_ptr<SqliteStore> otherCopyWith(int32_t money) {
    std::string error;
    auto other = SqliteStore::open(file(), error);
    EXPECT_NE(other, nullptr) << error;
    const auto entries = savedGame(money);
    other->transaction([&] {
      for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<int32_t>(&value)) other->setInt(key, *i);
        else other->setText(key, std::get<std::string>(value));
      }
    });
    return other;
  }
  // False when the folder stays writable (root ignores the mode; then the folder is made
  // immutable, where the system allows it).
  bool makeReadOnly() {
    ::chmod(dir_.c_str(), 0500);
    if (::geteuid() == 0) immutable_ = std::system(("chattr +i '" + dir_.string() + "' 2>/dev/null").c_str()) == 0;
    const fs::path probe = dir_ / "probe";
    FILE* f = std::fopen(probe.c_str(), "w");
    if (f == nullptr) return true;
    std::fclose(f);
    fs::remove(probe);
    return false;
  }
  void makeWritable() {
    if (immutable_) std::system(("chattr -i '" + dir_.string() + "'").c_str());
    immutable_ = false;
    ::chmod(dir_.c_str(), 0700);
  }
  static std::string recordOf(const std::map<std::string, StoreValue>& entries) {
    const auto it = entries.find("SV");
    return it == entries.end() ? std::string() : std::get<std::string>(it->second);
  }

  fs::path dir_;
  bool immutable_ = false;
};

TEST_F(SaveOpenedLaterTest, AReadOnlyFolderIsToldAtTheStartAndTheGameIsSavedOnceItCanBe) {
  if (!makeReadOnly()) GTEST_SKIP() << "the folder cannot be made read-only here";
  struct Case {
    const char* sel;
    const char* notOpened;
    const char* savesAgain;
  };
  const Case cases[] = {
      {"en", "The save could not be opened: the save folder is read-only. The game goes on and tries again at each save.",
       "Saving works again."},
      {"ru",
       "Не удалось открыть сохранение: папка сохранений только для чтения. Игра продолжается, новая попытка при "
       "каждом сохранении.",
       "Сохранение снова работает."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sel);
    makeWritable();
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    ASSERT_TRUE(makeReadOnly());
    WindowRun run(dir_);
    ASSERT_FALSE(run.durable()) << "the folder is read-only";
    run.host.launch();
    Vesk::sel = c.sel;  // as the window sets a first start's language, before the main screen
    ASSERT_TRUE(run.untilMain()) << run.host.startupError();
    run.driver.runSeconds(1);
    const auto atStart = run.vesk().takeSaveNotices();
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_EQ(atStart[0].notice, "not saved");
    EXPECT_EQ(atStart[0].reason, "read-only");
    EXPECT_EQ(atStart[0].text, c.notOpened);
    EXPECT_TRUE(run.vesk().alertBox->shown());
    EXPECT_EQ(run.vesk().textAlert->text(), c.notOpened);

    run.vesk().pMoney = 4321;
    EXPECT_TRUE(run.saveTwice().empty()) << "told once, not at each save";
    EXPECT_FALSE(run.durable());
    EXPECT_FALSE(run.store->lastWrite().ok());

    makeWritable();
    const auto again = run.saveTwice();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].notice, "saved again");
    EXPECT_EQ(again[0].text, c.savesAgain);
    EXPECT_TRUE(run.durable());
    run.host.quit();
    run.store.reset();  // the window closes
    std::string error;
    auto reopened = SqliteStore::open(file(), error);
    ASSERT_NE(reopened, nullptr) << error;
    EXPECT_NE(reopened->getText("SV").find("\"pMoney\":4321,"), std::string::npos) << reopened->getText("SV");
  }
}

TEST_F(SaveOpenedLaterTest, WhenTheOtherCopyLetsGoAnUntouchedGameGoesOnFromItsSave) {
  auto other = otherCopyWith(123456);
  const std::string theirs = other->getText("SV");
  WindowRun run(dir_);
  ASSERT_FALSE(run.durable()) << "the other copy holds the save";
  ASSERT_TRUE(run.driver.launchToMain());
  run.driver.runSeconds(1);
  const auto atStart = run.vesk().takeSaveNotices();
  ASSERT_EQ(atStart.size(), 1u);
  EXPECT_EQ(atStart[0].reason, "locked");
  EXPECT_EQ(atStart[0].text,
            "The save could not be opened: another program holds the save. The game goes on and tries again at each "
            "save.");
  EXPECT_EQ(run.vesk().pMoney, 300) << "a new game meanwhile";
  // a language chosen and a panel closed change nothing of the game
  for (const char* id : {"btnLangEn", "close_ShopMoney"}) {
    Widget* w = run.host.current()->scene->find(id);
    ASSERT_NE(w, nullptr) << id;
    EXPECT_EQ(run.host.runAction(*w), "") << id;
  }
  EXPECT_EQ(run.host.actionsRun(), 0);

  other.reset();  // the other copy quits
  run.host.setPaused(true);
  EXPECT_TRUE(run.durable());
  EXPECT_EQ(run.store->getText("SV"), theirs) << "the new game was not written over it";
  run.host.setPaused(false);
  run.driver.runSeconds(1.0 / 60);
  ASSERT_TRUE(run.untilMain());
  EXPECT_EQ(run.vesk().pMoney, 123456) << "the game started again from the save";
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().string().find("unreadable"), std::string::npos) << entry.path();
}

TEST_F(SaveOpenedLaterTest, WhenTheOtherCopyLetsGoAPlayedGameIsSavedAndTheirSaveIsKeptAside) {
  auto other = otherCopyWith(123456);
  const std::string theirs = other->getText("SV");
  WindowRun run(dir_);
  ASSERT_FALSE(run.durable());
  ASSERT_TRUE(run.driver.launchToMain());
  run.driver.runSeconds(1);
  run.vesk().takeSaveNotices();
  Widget* music = run.host.current()->scene->find("musicButton");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(run.host.runAction(*music), "");  // the music muted: a change the save holds
  run.vesk().pMoney = 777;

  other.reset();
  const auto notices = run.saveTwice();
  EXPECT_TRUE(run.durable());
  const auto* kept = find(notices, "kept");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->text, "The save that could not be opened was kept as " + kept->where +
                            "; this game is saved in its place.");
  ASSERT_NE(find(notices, "saved again"), nullptr);
  EXPECT_NE(run.store->getText("SV").find("\"pMoney\":777,"), std::string::npos);
  EXPECT_EQ(run.vesk().pMoney, 777) << "no new start";

  run.host.quit();
  run.store.reset();
  std::string error;
  auto copy = SqliteStore::open(kept->where, error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(copy->getText("SV"), theirs) << "their save, whole, beside the file";
}


// A save point that waited for a lock each time would freeze the game as long: once a
// try finds the save locked, the next ones do not wait for it, until one opens it. The
// failure is told as before.
TEST_F(SaveOpenedLaterTest, AfterATryFindsTheSaveLockedTheNextOnesDoNotWaitForIt) {
  auto other = otherCopyWith(1);
  std::vector<bool> quick;
  ReopeningStore::Opener open = [&](std::string& error, StoreFault& fault, bool q) {
    quick.push_back(q);
    return openDurableStore(dir_.string(), error, &fault, q ? 0 : SqliteStore::kLockWaitMs);
  };
  std::string error;
  StoreFault fault = StoreFault::Failed;
  ASSERT_EQ(open(error, fault, false), nullptr);
  ASSERT_EQ(fault, StoreFault::Locked);
  ReopeningStore store(open, error, fault);
  for (int32_t money : {10, 20}) {
    store.transaction([&] { store.setInt("pMoney", money); });
    EXPECT_FALSE(store.durable());
    EXPECT_EQ(store.lastWrite().fault, StoreFault::Locked);
    EXPECT_TRUE(store.lastWrite().notOpened);
    EXPECT_EQ(store.getInt("pMoney"), money) << "the game goes on in memory";
  }
  other.reset();  // the other copy quits: the next try opens the save at once
  store.transaction([&] { store.setInt("pMoney", 30); });
  EXPECT_TRUE(store.durable());
  EXPECT_TRUE(store.lastWrite().ok());
  store.transaction([&] { store.setInt("pMoney", 40); });
  EXPECT_EQ(quick, (std::vector<bool>{false, true, true, true}));
}

// Only a lock makes the next try quick: a folder that cannot be written does not go away
// by waiting either, but is not what the wait is for.
TEST(ReopeningStoreTries, AreQuickOnlyAfterALock) {
  const std::vector<StoreFault> faults{StoreFault::ReadOnly, StoreFault::Locked, StoreFault::DiskFull,
                                       StoreFault::Locked, StoreFault::Failed};
  std::vector<bool> quick;
  size_t tries = 0;
  ReopeningStore store(
      [&](std::string& error, StoreFault& fault, bool q) -> std::unique_ptr<KeyValueStore> {
        quick.push_back(q);
        error = "cannot open";
        fault = faults[tries++ % faults.size()];
        return nullptr;
      },
      "cannot open", StoreFault::Failed);
  for (size_t i = 0; i < faults.size(); ++i) {
    store.transaction([&] { store.setInt("pMoney", 1); });
    EXPECT_EQ(store.lastWrite().fault, faults[i]);
  }
  EXPECT_EQ(quick, (std::vector<bool>{false, false, true, false, true}));
}

}  // namespace
}  // namespace zentaro
