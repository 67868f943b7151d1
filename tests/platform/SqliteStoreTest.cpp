#include "platform/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/DataFolder.h"
#include "platform/Saturating.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zentaro-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file() const { return dir_ / SqliteStore::kFileName; }
  std::unique_ptr<SqliteStore> open() {
    std::string error;
    auto store = SqliteStore::open(file(), error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }
  static fs::perms permsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  fs::path dir_;
};

TEST_F(SqliteStoreTest, KeepsIntegersAndTextsAndReadsMissingKeysAsEmpty) {
  auto store = open();
  store->setInt("pMoney", 300);
  store->setInt("min", kIntMin);
  store->setInt("max", kIntMax);
  store->setText("SV", "{\"sel\":\"ru\"}");
  store->setText("name", "Привет, мир");
  store->setText("empty", "");

  EXPECT_EQ(store->getInt("pMoney"), 300);
  EXPECT_EQ(store->getInt("min"), kIntMin);
  EXPECT_EQ(store->getInt("max"), kIntMax);
  EXPECT_EQ(store->getText("SV"), "{\"sel\":\"ru\"}");
  EXPECT_EQ(store->getText("name"), "Привет, мир");
  EXPECT_TRUE(store->hasKey("empty"));
  EXPECT_EQ(store->getText("empty"), "");

  EXPECT_FALSE(store->hasKey("nothing"));
  EXPECT_EQ(store->getInt("nothing"), 0);
  EXPECT_EQ(store->getText("nothing"), "");

  // The other kind reads as missing, and a key can change its kind.
  EXPECT_EQ(store->getInt("SV"), 0);
  EXPECT_EQ(store->getText("pMoney"), "");
  store->setText("pMoney", "rich");
  EXPECT_EQ(store->getInt("pMoney"), 0);
  EXPECT_EQ(store->getText("pMoney"), "rich");
  store->setInt("pMoney", 5);
  EXPECT_EQ(store->getInt("pMoney"), 5);
  EXPECT_TRUE(store->lastError().empty()) << store->lastError();
}

TEST_F(SqliteStoreTest, KeysAreDataNotSql) {
  auto store = open();
  const std::string evil = "x'); DELETE FROM kv; --";
  store->setInt("keep", 1);
  store->setInt(evil, 7);
  store->setText("a\"b", evil);
  EXPECT_EQ(store->getInt(evil), 7);
  EXPECT_EQ(store->getText("a\"b"), evil);
  EXPECT_EQ(store->getInt("keep"), 1);
  EXPECT_EQ(store->entries().size(), 3u);
}

TEST_F(SqliteStoreTest, ReopenedStoreFindsEverythingAndDeleteAllEmptiesIt) {
  std::map<std::string, StoreValue> written;
  {
    auto store = open();
    store->transaction([&] {
      for (int i = 0; i < 20; ++i) store->setInt("row" + std::to_string(i), i * 11);
      store->setText("LastSession", "2026-03-01 12:00:00");
    });
    written = store->entries();
  }
  ASSERT_EQ(written.size(), 21u);
  EXPECT_EQ(std::get<int32_t>(written.at("row3")), 33);
  {
    auto store = open();
    EXPECT_EQ(store->entries(), written);
    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(store->hasKey("LastSession"));
  }
  EXPECT_TRUE(open()->entries().empty());
}

TEST_F(SqliteStoreTest, TransactionThatThrowsLeavesThePreviousContents) {
  auto store = open();
  store->setInt("gen", 1);
  store->setText("SV", "one");
  EXPECT_THROW(store->transaction([&] {
    store->setInt("gen", 2);
    store->setText("SV", "two");
    store->setInt("extra", 2);
    throw std::runtime_error("interrupted");
  }),
               std::runtime_error);
  const std::map<std::string, StoreValue> expected{{"SV", std::string("one")}, {"gen", 1}};
  EXPECT_EQ(store->entries(), expected);
  // The store goes on working after the rollback, and the state is the same on disk.
  store->setInt("gen", 3);
  store.reset();
  auto reopened = open();
  EXPECT_EQ(reopened->getInt("gen"), 3);
  EXPECT_FALSE(reopened->hasKey("extra"));
}

TEST_F(SqliteStoreTest, NestedTransactionsJoinTheOuterOne) {
  auto store = open();
  EXPECT_THROW(store->transaction([&] {
    store->setInt("outer", 1);
    store->transaction([&] { store->setInt("inner", 1); });
    store->deleteAll();
    store->setInt("after", 1);
    throw std::runtime_error("interrupted");
  }),
               std::runtime_error);
  EXPECT_TRUE(store->entries().empty());
  store->transaction([&] {
    store->setInt("outer", 1);
    store->transaction([&] { store->setInt("inner", 2); });
  });
  EXPECT_EQ(store->getInt("inner"), 2);
  EXPECT_EQ(store->getInt("outer"), 1);
}

TEST_F(SqliteStoreTest, DataFolderAndFilesAreOwnerOnly) {
  const fs::path folder = dir_ / "nested" / "zentaro";
  std::string error;
  auto store = openDurableStore(folder.string(), error);
  ASSERT_NE(store, nullptr) << error;
  store->setInt("pMoney", 1);
  EXPECT_EQ(permsOf(folder), fs::perms::owner_all);
  const fs::path db = folder / SqliteStore::kFileName;
  EXPECT_EQ(permsOf(db), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(fs::exists(db.string() + "-wal"));
  EXPECT_EQ(permsOf(db.string() + "-wal"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SqliteStoreTest, OpeningAFileThatIsNoFolderFails) {
  writeFile(dir_ / "plain", "x");
  std::string error;
  EXPECT_EQ(openDurableStore((dir_ / "plain").string(), error), nullptr);
  EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

TEST_F(SqliteStoreTest, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
  // A file that is no database at all, and a database that is not ours.
  const std::string garbage = std::string("this is not a database ") + std::string(4096, '\x7f');
  writeFile(file(), garbage);
  ::testing::internal::CaptureStderr();
  auto store = open();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->entries().empty());
  EXPECT_EQ(store->setAside(), fs::path(file().string() + ".unreadable"));
  EXPECT_EQ(contents(store->setAside()), garbage);
  EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
  EXPECT_NE(said.find(store->setAside().string()), std::string::npos) << said;
  store->setInt("pMoney", 9);
  store.reset();

  sqlite3* foreign = nullptr;
  const fs::path other = dir_ / "other.db";
  ASSERT_EQ(sqlite3_open(other.c_str(), &foreign), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(foreign, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(foreign);
  fs::remove(file());
  fs::remove(file().string() + "-wal");
  fs::rename(other, file());
  ::testing::internal::CaptureStderr();
  store = open();
  ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->setAside(), fs::path(file().string() + ".unreadable.1"));
  EXPECT_TRUE(store->entries().empty());
  EXPECT_EQ(contents(file().string() + ".unreadable"), garbage);  // the first one is still there
}

TEST_F(SqliteStoreTest, AReadableStoreIsNotSetAside) {
  open()->setInt("pLevel", 4);
  auto store = open();
  EXPECT_TRUE(store->setAside().empty());
  EXPECT_EQ(store->getInt("pLevel"), 4);
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().string().find("unreadable"), std::string::npos) << entry.path();
}

TEST_F(SqliteStoreTest, ASecondCopyOfTheGameCannotOpenTheSaveInUse) {
  auto first = open();
  first->setInt("pMoney", 1);
  std::string error;
  EXPECT_EQ(SqliteStore::open(file(), error), nullptr);
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  first.reset();
  // Refused, not set aside: the save is intact for the next start.
  auto again = open();
  EXPECT_TRUE(again->setAside().empty());
  EXPECT_EQ(again->getInt("pMoney"), 1);
}

TEST(DataFolder, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", fs::path("/data/zentaro")},
      {nullptr, "/home/p", fs::path("/home/p/.local/share/zentaro")},
      {"", "/home/p", fs::path("/home/p/.local/share/zentaro")},
      {"relative/dir", "/home/p", fs::path("/home/p/.local/share/zentaro")},  // must be absolute
      {"/data", nullptr, fs::path("/data/zentaro")},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dataFolderFrom(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace zentaro
