/*
 * Exercises the key-value store on real SQLite files, and on databases held in memory, from plain
 * reads and writes to damage, full disks and locks. A typical test fills a store, closes it,
 * changes the file behind its back, reopens it and compares entries, copies set aside and notes
 * with what should remain. An open store holds a lock on its file, so each test must close one
 * store before it opens the next on the same path. The last tests check, without a store, how
 * SQLite error codes map to faults and how the data folder is chosen.
 */
#include "platform/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "platform/DataFolder.h"
#include "platform/Saturating.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, so files such as ".good.1" or ".unreadable" from one
// test cannot be found by another.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zentaro-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file() const { return dir_ / SqliteStore::kFileName; }
  // Opens the test's file and records a failure with the store's own message, but still returns
  // null then, as EXPECT_NE does not end the test. It fails while another store on the file is
  // alive.
  std::unique_ptr<SqliteStore> open() {
    std::string error;
    auto store = SqliteStore::open(file(), error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }
  // The mask drops the file type and keeps the permission bits, so the result can be compared with
  // a plain set of flags.
  static fs::perms permsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Truncates first, so a shorter text leaves no tail of the old contents. The stream closes on
  // return, and the bytes are in the file before a store opens it.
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
  // An empty text is still an entry. hasKey is what tells it from a missing key, since getText
  // gives "" for both.
  EXPECT_TRUE(store->hasKey("empty"));
  EXPECT_EQ(store->getText("empty"), "");

  EXPECT_FALSE(store->hasKey("nothing"));
  EXPECT_EQ(store->getInt("nothing"), 0);
  EXPECT_EQ(store->getText("nothing"), "");

  // The other kind reads as missing, and a key can change its kind.
  EXPECT_EQ(store->getInt("SV"), 0);
  EXPECT_EQ(store->getText("pMoney"), "");
  // A key holds one value of one kind: the text replaces the integer 300 instead of standing
  // beside it, so getInt goes back to 0.
  store->setText("pMoney", "rich");
  EXPECT_EQ(store->getInt("pMoney"), 0);
  EXPECT_EQ(store->getText("pMoney"), "rich");
  store->setInt("pMoney", 5);
  EXPECT_EQ(store->getInt("pMoney"), 5);
  EXPECT_TRUE(store->lastError().empty()) << store->lastError();
}

TEST_F(SqliteStoreTest, KeysAreDataNotSql) {
  auto store = open();
  // Pasted into a statement, this would close the string and the value list and then empty the
  // table. Bound as a value it is just an odd key, and the "keep" entry shows that nothing was
  // deleted.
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
    // One transaction for the 21 entries, so they reach the file in a single commit: row0 to row19
    // and LastSession.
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
  // The temporary store opens the file again, which shows that the deletion reached the disk and
  // not just the entries in memory.
  EXPECT_TRUE(open()->entries().empty());
}

// The entries in memory are found by key whatever order they were written, moved or
// overwritten in, and list in key order, as the file does.
TEST_F(SqliteStoreTest, EntriesWrittenInAnyOrderAreFoundAndListedByKey) {
  std::map<std::string, StoreValue> expected;
  auto store = open();
  store->transaction([&] {
    for (const char* key : {"row10", "row2", "LastSession", "row1", "a", "row10", "zz", "row2"}) {
      // The number of different keys so far, taken before this one is added. The first "row10"
      // gets 0, and its repeat finds five keys and overwrites that with 5; the repeat of "row2"
      // gets 6.
      const auto value = static_cast<int32_t>(expected.size());
      store->setInt(key, value);
      expected[key] = value;
    }
    store->setText("row1", "now a text");
    expected["row1"] = std::string("now a text");
    // more entries than a save writes, in a scrambled order
    for (int i = 0; i < 300; ++i) {
      // 7919 shares no factor with 300, so the remainders hit each number from 0 to 299 once, out
      // of order: i = 1 gives k119, i = 2 gives k238, i = 3 gives k57.
      const std::string key = "k" + std::to_string(i * 7919 % 300);
      store->setInt(key, i);
      expected[key] = i;
    }
  });
  std::vector<std::string> moved = {"row2", "a", "zz", "k150"};  // in the middle, the first, the last
  // and many more, scattered over the table: the entries left behind must all still be found
  for (int i = 1; i <= 60; ++i) moved.push_back("k" + std::to_string(i * 37 % 300));
  for (const std::string& key : moved) {
    EXPECT_FALSE(store->moveAside(key, "not a key of the game").empty()) << key;
    expected.erase(key);
  }
  // Added after the removals, so the table must also take a new key in its right place once it has
  // shrunk.
  store->setInt("b", 7);
  expected["b"] = 7;

  // Run on the live store and again on the reopened one, so that the entries kept in memory and
  // those read from the file are held to the same expectations.
  const auto check = [&](const SqliteStore& s) {
    EXPECT_EQ(s.entries(), expected);
    std::vector<std::string> keys;
    for (const auto& [key, value] : expected) {
      keys.push_back(key);
      EXPECT_TRUE(s.hasKey(key)) << key;
      if (const auto* i = std::get_if<int32_t>(&value)) EXPECT_EQ(s.getInt(key), *i) << key;
      else EXPECT_EQ(s.getText(key), std::get<std::string>(value)) << key;
    }
    EXPECT_EQ(s.keys(), keys);
    // (the fuzzer's round trip compares through this: anything else must be told apart)
    EXPECT_TRUE(s.holdsExactly(expected));
    // Four copies, each of which gets one difference: another value, the same number as a text, a
    // key too few, a key too many.
    auto changed = expected, retyped = expected, missing = expected, added = expected;
    changed["b"] = 8;
    retyped["b"] = std::string("7");
    missing.erase("b");
    added["row"] = 0;
    for (const auto* other : {&changed, &retyped, &missing, &added}) EXPECT_FALSE(s.holdsExactly(*other));
    // Near misses of real keys: a prefix of "row10", the same key with a digit more, the number
    // just past k299, and the empty key.
    for (const char* gone : {"row", "row100", "k300", ""}) EXPECT_FALSE(s.hasKey(gone)) << gone;
    for (const std::string& gone : moved) EXPECT_FALSE(s.hasKey(gone)) << gone;
  };
  check(*store);
  // Closes the file before open() below, which would otherwise meet the lock of this store.
  store.reset();
  check(*open());
}

// A file of another shape can hold a key twice: the first row is the one read.
TEST_F(SqliteStoreTest, AKeyStoredTwiceReadsAsItsFirstRow) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // This table has no primary key, so a key may repeat. For "b" the rows hold 1 and then 3, so 1
  // counts; for "a" they hold the integer 2 and then a text, so 2 counts although the later row is
  // of another kind.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE kv(key, kind, value); INSERT INTO kv VALUES('b', 0, 1), ('a', 0, 2), "
                         "('b', 0, 3), ('c', 1, 'x'), ('a', 1, 'y')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto store = open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("a"), 2);
  EXPECT_EQ(store->getInt("b"), 1);
  EXPECT_EQ(store->getText("c"), "x");
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SqliteStoreTest, TransactionThatThrowsLeavesThePreviousContents) {
  auto store = open();
  store->setInt("gen", 1);
  store->setText("SV", "one");
  // The exception has to pass through transaction() to the caller after the rollback. Were it
  // swallowed, the caller could not tell that nothing was saved.
  EXPECT_THROW(store->transaction([&] {
    store->setInt("gen", 2);
    store->setText("SV", "two");
    store->setInt("extra", 2);
    throw std::runtime_error("interrupted");
  }),
               std::runtime_error);
  // Both overwritten values are back and "extra" is gone, so the rollback covers the entries in
  // memory as well as the rows in the file.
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
    // Ending the inner transaction must not commit: the exception thrown later by the outer one
    // still has to undo "inner", and the deleteAll after it belongs to the same unit.
    store->transaction([&] { store->setInt("inner", 1); });
    store->deleteAll();
    store->setInt("after", 1);
    throw std::runtime_error("interrupted");
  }),
               std::runtime_error);
  EXPECT_TRUE(store->entries().empty());
  // The same nesting without an exception, to show that the inner writes are kept when the outer
  // transaction ends well.
  store->transaction([&] {
    store->setInt("outer", 1);
    store->transaction([&] { store->setInt("inner", 2); });
  });
  EXPECT_EQ(store->getInt("inner"), 2);
  EXPECT_EQ(store->getInt("outer"), 1);
}

TEST_F(SqliteStoreTest, DataFolderAndFilesAreOwnerOnly) {
  // Neither "nested" nor "zentaro" exists yet, so openDurableStore has to create the path before
  // it can open the file.
  const fs::path folder = dir_ / "nested" / "zentaro";
  std::string error;
  auto store = openDurableStore(folder.string(), error);
  ASSERT_NE(store, nullptr) << error;
  store->setInt("pMoney", 1);
  EXPECT_EQ(permsOf(folder), fs::perms::owner_all);
  const fs::path db = folder / SqliteStore::kFileName;
  EXPECT_EQ(permsOf(db), fs::perms::owner_read | fs::perms::owner_write);
  // SQLite keeps recent writes in this log next to the database and normally removes it when the
  // last connection closes, so its mode has to be checked while the store is still open.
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
  // This write also leaves a good save beside the file, and the second half of the test depends on
  // it: it is what the store falls back to.
  store->setInt("pMoney", 9);
  store.reset();

  sqlite3* foreign = nullptr;
  const fs::path other = dir_ / "other.db";
  ASSERT_EQ(sqlite3_open(other.c_str(), &foreign), SQLITE_OK);
  // A valid SQLite file whose kv table has the columns a and b, not key, kind and value, so the
  // store cannot read it although SQLite can.
  ASSERT_EQ(sqlite3_exec(foreign, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(foreign);
  fs::remove(file());
  // A log left from the old database must not lie beside the foreign file that takes its name.
  // Removing a file that is not there is no error.
  fs::remove(file().string() + "-wal");
  fs::rename(other, file());
  ::testing::internal::CaptureStderr();
  store = open();
  ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr);
  // The plain ".unreadable" name is taken by the garbage from the first half, so the second file
  // gets a number.
  EXPECT_EQ(store->setAside(), fs::path(file().string() + ".unreadable.1"));
  // the newest good save, written by the save of pMoney 9, comes back
  const std::map<std::string, StoreValue> good{{"pMoney", 9}};
  EXPECT_EQ(store->entries(), good);
  const auto notes = store->takeNewlySetAside();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].restoredGoodSave);
  EXPECT_EQ(contents(file().string() + ".unreadable"), garbage);  // the first one is still there
}

TEST_F(SqliteStoreTest, AReadableStoreIsNotSetAside) {
  // The temporary store is destroyed at the end of this statement, which closes the file and lets
  // the next line open it.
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
  // The first store is idle here, with no transaction running, and still keeps others out: the
  // lock lasts as long as the store is open.
  EXPECT_EQ(SqliteStore::open(file(), error), nullptr);
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  first.reset();
  // Refused, not set aside: the save is intact for the next start.
  auto again = open();
  EXPECT_TRUE(again->setAside().empty());
  EXPECT_EQ(again->getInt("pMoney"), 1);
}

// Runs SQL on the closed save file, as damage on the disk (or another program) would.
void damage(const fs::path& file, const std::string& sql) {
  // Needs the store closed, since it opens the file directly with SQLite. A failed ASSERT leaves
  // just this helper and not the test that called it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  // The message was allocated by SQLite and has to go back through sqlite3_free, which accepts
  // null when there was no error.
  sqlite3_free(message);
  sqlite3_close(db);
}

// One way to damage a stored row, together with the exact key, bytes and reason that the copy set
// aside must show. In the kind column 0 stands for an integer and 1 for a text.
struct Unusable {
  const char* name;
  const char* sql;     // the damage, on a store holding SV = "{\"pMoney\":123456}" and pMoney = 7
  std::string key;     // the key it was under
  std::string bytes;   // what is kept aside
  const char* reason;
};

// A try that does not wait for the lock is refused with the same fault, and opens the
// save once the other copy has let it go.
TEST_F(SqliteStoreTest, ATryThatDoesNotWaitForTheLockIsRefusedAsLocked) {
  auto first = open();
  first->setInt("pMoney", 1);
  std::string error;
  StoreFault fault = StoreFault::None;
  // The 0 is the time to wait for the lock, so the call comes back at once with the fault in place
  // of waiting for the first store to close.
  EXPECT_EQ(SqliteStore::open(file(), error, &fault, 0), nullptr);
  EXPECT_EQ(fault, StoreFault::Locked);
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  first.reset();
  error.clear();
  auto again = SqliteStore::open(file(), error, &fault, 0);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(again->getInt("pMoney"), 1);
  // Being able to write as well shows that the new store really took over the lock.
  again->setInt("pMoney", 2);
  EXPECT_TRUE(again->lastWrite().ok());
}

TEST_F(SqliteStoreTest, EntriesTheGameCannotUseAreMovedAsideWithTheirBytesAndSurviveDeleteAll) {
  const std::string record = "{\"pMoney\":123456}";
  // x'53ff' is the letter S followed by 0xff, a byte that occurs in no UTF-8 text, so that key is
  // unreadable. 1048577 is 1024 * 1024 + 1, a single byte over a mebibyte. A value of another type
  // is kept as its text: 2.5 becomes "2.5", and null becomes no bytes.
  const Unusable cases[] = {
      {"record as a blob", "UPDATE kv SET value = CAST(value AS BLOB) WHERE key = 'SV'", "SV", record, "wrong type"},
      {"record as null", "UPDATE kv SET value = NULL WHERE key = 'SV'", "SV", "", "wrong type"},
      {"record as a real", "UPDATE kv SET value = 2.5 WHERE key = 'SV'", "SV", "2.5", "wrong type"},
      {"record of an unknown kind", "UPDATE kv SET kind = 3 WHERE key = 'SV'", "SV", record, "wrong type"},
      {"integer row as a text", "UPDATE kv SET value = '12' WHERE key = 'pMoney'", "pMoney", "12", "wrong type"},
      {"key as a blob", "INSERT INTO kv VALUES(x'53ff', 1, 'v')", std::string("S\xff"), "v", "unreadable key"},
      {"text over a mebibyte", "INSERT INTO kv VALUES('big', 1, printf('%.*c', 1048577, 'x'))", "big",
       std::string(1048577, 'x'), "too large"},
  };
  for (const Unusable& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that one copy and one note are exactly what the case itself
    // produced.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    {
      auto store = open();
      store->setText("SV", record);
      store->setInt("pMoney", 7);
    }
    // without good saves to go back to (that fallback is tested on its own)
    for (int slot = 1; slot <= SqliteStore::kGoodSaves; ++slot) fs::remove(file().string() + ".good." + std::to_string(slot));
    damage(file(), c.sql);
    ::testing::internal::CaptureStderr();
    auto store = open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->entries().count(c.key), 0u);
    // Damage to SV or pMoney takes one of the two entries away and leaves 1. The other two cases
    // insert a bad third row, so both original entries stay and 2 are left.
    EXPECT_EQ(store->entries().size(), c.key == "SV" || c.key == "pMoney" ? 1u : 2u);
    const auto kept = store->keptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].key, c.key);
    EXPECT_EQ(kept[0].bytes, c.bytes);
    EXPECT_EQ(kept[0].reason, c.reason);
    const auto notes = store->takeNewlySetAside();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].key, c.key);
    // The place given to the player is the path of the save with the number of the copy in
    // brackets, and the same text has to appear on standard error.
    EXPECT_EQ(notes[0].where, file().string() + " [" + std::to_string(kept[0].id) + "]");
    EXPECT_NE(said.find(notes[0].where), std::string::npos) << said;
    EXPECT_TRUE(store->takeNewlySetAside().empty()) << "told once";
    // A new game's save and a game over leave the copy; so does the next start.
    store->setText("SV", "{}");
    store->deleteAll();
    // Closed by hand first: in the assignment below, open() runs before the old store would be
    // destroyed, and would find the file locked.
    store.reset();
    store = open();
    EXPECT_TRUE(store->entries().empty());
    ASSERT_EQ(store->keptAside().size(), 1u);
    EXPECT_EQ(store->keptAside()[0].bytes, c.bytes);
    EXPECT_TRUE(store->takeNewlySetAside().empty());
  }
}

// The bytes of a database file after `sql`, as the in-memory store is given them.
std::string imageAfter(const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_int64 size = 0;
  // The buffer comes from SQLite and is freed below. The string is built with the explicit size
  // because a database image contains zero bytes, which would cut a C string short.
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  std::string image(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  sqlite3_free(bytes);
  sqlite3_close(db);
  return image;
}

// The store over an image in memory runs the file's statements: the same entries are
// read, the same rows set aside, and what a file would keep beside it is kept in memory,
// with nothing written to the disk.
TEST_F(SqliteStoreTest, AStoreInMemoryReadsAndSetsAsideAsAFileDoes) {
  const std::string image = imageAfter(
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
      "INSERT INTO kv VALUES('pMoney', 0, 7), ('LastSession', 1, '2026-06-15 11:00:00'),"
      "('SV', 1, CAST('{\"pMoney\":123456}' AS BLOB));");
  // The folder in which a database file would turn up if the store in memory used its file name as
  // a relative path. It is searched further down.
  const fs::path before = fs::current_path();
  std::string error;
  ::testing::internal::CaptureStderr();
  auto store = SqliteStore::openImage(image, error);
  ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr) << error;
  const std::map<std::string, StoreValue> readable{{"LastSession", std::string("2026-06-15 11:00:00")}, {"pMoney", 7}};
  EXPECT_EQ(store->entries(), readable);
  const auto kept = store->keptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].key, "SV");
  EXPECT_EQ(kept[0].bytes, "{\"pMoney\":123456}");
  EXPECT_EQ(kept[0].reason, "wrong type");
  ASSERT_EQ(store->imagesKept().size(), 1u) << "the whole database is copied before the move, as a file is";
  // Byte for byte the image that was passed in, with the bad row still inside, so the copy was
  // made before the row was moved out.
  EXPECT_EQ(store->imagesKept()[0], image);

  store->transaction([&] {
    store->setInt("pMoney", 8);
    store->setText("SV", "{}");
  });
  EXPECT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
  store->deleteAll();
  EXPECT_TRUE(store->entries().empty());
  EXPECT_EQ(store->keptAside().size(), 1u) << "a game over leaves the copies";
  // rfind from position 0 finds the name at the very start or not at all, so this also catches
  // names with something added, such as a log or a copy set aside.
  for (const auto& entry : fs::directory_iterator(before))
    EXPECT_EQ(entry.path().filename().string().rfind(SqliteStore::kFileName, 0), std::string::npos) << entry.path();

  // Bytes that are no database: kept whole, and the store starts empty.
  const std::string garbage(8192, '\x5a');
  ::testing::internal::CaptureStderr();
  store = SqliteStore::openImage(garbage, error);
  ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr) << error;
  EXPECT_TRUE(store->entries().empty());
  ASSERT_EQ(store->imagesKept().size(), 1u);
  EXPECT_EQ(store->imagesKept()[0], garbage);
  const auto notes = store->takeNewlySetAside();
  ASSERT_EQ(notes.size(), 1u);
  // An empty key marks a note about the whole database and not about one entry.
  EXPECT_TRUE(notes[0].key.empty());
  store->setInt("pLevel", 2);
  EXPECT_EQ(store->getInt("pLevel"), 2);
  EXPECT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
}

// The last few good saves are kept beside the file; a damaged entry or file goes back to
// the newest one that checks out, and a game over removes them.
// A store filled in memory reads what it was filled with alone: what a store closed
// before it read, wrote or set aside on the same connection is not seen.
TEST_F(SqliteStoreTest, AStoreFilledInMemoryHoldsOnlyWhatItWasFilledWith) {
  std::vector<bool> freshness;
  std::vector<sqlite3_stmt*> clears;  // the statement that empties the table, as each fill got it
  // Makes the function that fills a database with the given rows. The rows are captured by copy
  // because the argument may be a temporary that is gone when the fill runs; the two vectors are
  // captured by reference so that the test can look at them afterwards.
  const auto fillWith = [&freshness, &clears](const std::string& rows) {
    return [&freshness, &clears, rows](sqlite3* db, bool fresh, const SqliteStore::Prepared& prepared) {
      freshness.push_back(fresh);
      const char* tables =
          "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
          "CREATE TABLE aside(id INTEGER PRIMARY KEY, key, kind INTEGER, value, reason TEXT NOT NULL)";
      // A connection used before still has its tables, and creating them again would fail, so this
      // happens for a fresh one alone.
      if (fresh && sqlite3_exec(db, tables, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
      sqlite3_stmt* clear = prepared("DELETE FROM kv");
      clears.push_back(clear);
      if (clear == nullptr || sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
      const bool cleared = sqlite3_step(clear) == SQLITE_DONE;
      // A statement that has been stepped must be reset before it can run again, and the next fill
      // gets this same one. It is not finalized here, as the fill does not own it.
      sqlite3_reset(clear);
      // Old copies go and new rows come in inside the transaction begun above, so the store finds
      // either the complete filling or none of it.
      const std::string sql = "DELETE FROM aside; " + rows + "; COMMIT";
      return cleared && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
  };
  // The SV row says it is a text but holds a blob, so opening the store sets it aside and leaves
  // pMoney as the one readable entry.
  const std::string firstRows = "INSERT INTO kv VALUES('pMoney', 0, 7), ('SV', 1, CAST('{}' AS BLOB))";
  const std::map<std::string, StoreValue> firstReadable{{"pMoney", 7}};
  const auto expectFirst = [&](const SqliteStore& store) {
    EXPECT_EQ(store.entries(), firstReadable);
    ASSERT_EQ(store.keptAside().size(), 1u);
    EXPECT_EQ(store.keptAside()[0].bytes, "{}");
    EXPECT_EQ(store.imagesKept().size(), 1u);
  };
  std::string error;
  ::testing::internal::CaptureStderr();
  auto store = SqliteStore::openFilled(fillWith(firstRows), error);
  ASSERT_NE(store, nullptr) << error;
  expectFirst(*store);
  store->setInt("pMoney", 9);
  store->setInt("pGems", 1);
  // The blob set aside on opening took number 1, so this copy is number 2. The second store starts
  // again at 1, which shows that the earlier copies are really gone.
  EXPECT_EQ(store->keepAside("SV", "old", "not a readable record"), "zentaro.db [2]");
  store.reset();

  store = SqliteStore::openFilled(fillWith("INSERT INTO kv VALUES('pLevel', 0, 3)"), error);
  ASSERT_NE(store, nullptr) << error;
  ASSERT_EQ(freshness.size(), 2u);
  EXPECT_FALSE(freshness[1]) << "the second store fills the database the first one left";
  EXPECT_EQ(clears[1], clears[0]) << "a statement a fill asks for is prepared once for the connection";
  // Neither pMoney, changed to 9, nor pGems, added later, may show through from the first store,
  // although both used the same connection.
  EXPECT_EQ(store->entries(), (std::map<std::string, StoreValue>{{"pLevel", 3}}));
  EXPECT_TRUE(store->keptAside().empty());
  EXPECT_TRUE(store->imagesKept().empty());
  EXPECT_TRUE(store->takeNewlySetAside().empty());
  EXPECT_EQ(store->keepAside("SV", "older", "not a readable record"), "zentaro.db [1]");
  store->setInt("pLevel", 4);
  EXPECT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
  EXPECT_EQ(store->getInt("pLevel"), 4);
  store.reset();

  // A fill that fails opens nothing; the next one opens as ever.
  store = SqliteStore::openFilled([](sqlite3*, bool, const SqliteStore::Prepared&) { return false; }, error);
  EXPECT_EQ(store, nullptr);
  EXPECT_FALSE(error.empty());
  store = SqliteStore::openFilled(fillWith(firstRows), error);
  ::testing::internal::GetCapturedStderr();
  ASSERT_NE(store, nullptr) << error;
  expectFirst(*store);
  // The statement from the very first fill is handed out again, so it outlived both the closed
  // stores and the failed fill.
  EXPECT_EQ(clears.back(), clears[0]);
}

TEST_F(SqliteStoreTest, ADamagedSaveGoesBackToTheNewestGoodSaveThatChecksOut) {
  // The path of a numbered good save beside the file. Slots count from 1 to kGoodSaves.
  auto goodSave = [&](int slot) { return fs::path(file().string() + ".good." + std::to_string(slot)); };
  auto saveFiveGenerations = [&] {
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    auto store = open();
    for (int32_t generation = 1; generation <= 5; ++generation) {
      // Text and number are saved in one transaction, so each good save holds a matching pair, and
      // a restored mixture of two generations would be noticed.
      store->transaction([&] {
        store->setText("SV", "record " + std::to_string(generation));
        store->setInt("pMoney", generation);
      });
    }
  };
  struct Case {
    const char* name;
    std::function<void()> damageIt;
    int32_t expected;  // the generation restored
  };
  const Case cases[] = {
      {"a record of the wrong type", [&] { damage(file(), "UPDATE kv SET value = CAST(value AS BLOB) WHERE key = 'SV'"); }, 5},
      {"a file that is no database", [&] { writeFile(file(), std::string(8192, 'x')); }, 5},
      {"and the newest good save damaged too",
       [&] {
         writeFile(file(), std::string(8192, 'x'));
         std::string bytes = contents(goodSave(2));  // generations 1, 2, 3 went to slots 1, 2, 3, then 4 and 5
         // Flips one bit near the end and keeps the size, so the damage has to be found from the
         // contents. With slot 2, which holds generation 5, out of use, the newest good save is
         // generation 4 in slot 1.
         bytes[bytes.size() - 3] ^= 1;
         writeFile(goodSave(2), bytes);
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveFiveGenerations();
    for (int slot = 1; slot <= SqliteStore::kGoodSaves; ++slot) EXPECT_TRUE(fs::exists(goodSave(slot))) << slot;
    // Five saves went into the slots, yet none has a number above the limit: the oldest slot is
    // used again.
    EXPECT_FALSE(fs::exists(goodSave(SqliteStore::kGoodSaves + 1)));
    c.damageIt();
    ::testing::internal::CaptureStderr();
    auto store = open();
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("pMoney"), c.expected);
    // SV must come from the same generation as pMoney. In the first case pMoney was intact in the
    // damaged file, but the whole store goes back together.
    EXPECT_EQ(store->getText("SV"), "record " + std::to_string(c.expected));
    const auto notes = store->takeNewlySetAside();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].restoredGoodSave);
    // Once a game is over, its good saves must go too, or later damage could bring the finished
    // game back.
    store->deleteAll();  // a game over
    for (int slot = 1; slot <= SqliteStore::kGoodSaves; ++slot) EXPECT_FALSE(fs::exists(goodSave(slot))) << slot;
  }
}

TEST_F(SqliteStoreTest, CopiesKeptAsideAreLimitedToTheNewest) {
  auto store = open();
  store->setText("SV", "whole");
  const size_t more = KeyValueStore::kKeptAsideLimit + 3;
  for (size_t i = 1; i <= more; ++i) EXPECT_FALSE(store->keepAside("SV", "copy " + std::to_string(i), "test").empty());
  // The move is one more copy after the `more` kept before it, and numbers go on counting although
  // older copies were dropped.
  EXPECT_EQ(store->moveAside("SV", "test"), file().string() + " [" + std::to_string(more + 1) + "]");
  EXPECT_FALSE(store->hasKey("SV"));
  EXPECT_TRUE(store->moveAside("nothing", "test").empty());
  store.reset();
  const auto kept = open()->keptAside();
  ASSERT_EQ(kept.size(), KeyValueStore::kKeptAsideLimit);
  // With limit L there were L + 3 copies and one move, L + 4 in total. The newest L of them begin
  // with number 5, and the formula agrees: (L + 3) + 2 - L = 5.
  EXPECT_EQ(kept.front().bytes, "copy " + std::to_string(more + 2 - KeyValueStore::kKeptAsideLimit));
  EXPECT_EQ(kept.back().bytes, "whole");
  EXPECT_EQ(open()->getText("SV"), "");
}

TEST_F(SqliteStoreTest, ASymbolicLinkIsRefusedAndItsTargetKeepsItsMode) {
  const fs::path target = dir_ / "elsewhere.db";
  writeFile(target, "");
  // Looser than the owner-only mode the store gives its own files. Had the store followed the link
  // and set its usual mode, the final check would see the difference.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink(target, file());
  std::string error;
  EXPECT_EQ(SqliteStore::open(file(), error), nullptr);
  EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
  EXPECT_EQ(permsOf(target),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// A file size limit makes every write of the log fail as a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG and the store gets to handle the error.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Just the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Lifts the limit at the end of the scope, also when a failed ASSERT leaves it early; otherwise
  // the writes of later tests would fail as well.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_DFL);
  }
  // A copy would lift the limit when it is destroyed, while the original is still meant to hold
  // it.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

TEST_F(SqliteStoreTest, EntriesMovedAsideTogetherAreMovedAllOrNone) {
  auto store = open();
  // Two more than the store keeps, so a single call has to drop its own oldest copies.
  const size_t many = KeyValueStore::kKeptAsideLimit + 2;
  std::vector<std::string> keys;
  store->transaction([&] {
    for (size_t i = 0; i < many; ++i) {
      keys.push_back("stray" + std::to_string(i));
      store->setText(keys.back(), "bytes " + std::to_string(i));
    }
    store->setInt("pMoney", 5);
  });
  {
    // a write that cannot reach the file: nothing is moved, and no place is given
    FileSizeLimit full(1);
    const auto where = store->moveAllAside({keys[0], keys[1]}, "test");
    // One answer for each key asked for, here two empty ones. Keys and copies are checked after
    // the scope, once the limit is gone.
    EXPECT_EQ(where, std::vector<std::string>(2));
    EXPECT_FALSE(store->lastWrite().ok());
  }
  EXPECT_TRUE(store->hasKey(keys[0]));
  EXPECT_TRUE(store->hasKey(keys[1]));
  EXPECT_TRUE(store->keptAside().empty());

  // a missing key is passed over; the others are numbered in their order, and only the
  // newest copies are kept, as one move after the other keeps them
  std::vector<std::string> asked = keys;
  // Put second, so that a wrong answer for it would also shift the places of the keys that follow.
  asked.insert(asked.begin() + 1, "missing");
  const auto where = store->moveAllAside(asked, "not a key of the game");
  ASSERT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
  ASSERT_EQ(where.size(), asked.size());
  // Number 1, although a move was tried before: the failed one used up no number.
  EXPECT_EQ(where[0], file().string() + " [1]");
  EXPECT_EQ(where[1], "");
  // The missing key gets no number, so the last place is `many`, although the list asked for is
  // one longer.
  EXPECT_EQ(where.back(), file().string() + " [" + std::to_string(many) + "]");
  store.reset();
  store = open();
  const std::map<std::string, StoreValue> left{{"pMoney", 5}};
  EXPECT_EQ(store->entries(), left);
  const auto kept = store->keptAside();
  ASSERT_EQ(kept.size(), KeyValueStore::kKeptAsideLimit);
  // stray0 and stray1 are the two copies over the limit, so the oldest one kept is stray2.
  EXPECT_EQ(kept.front().key, keys[2]);
  EXPECT_EQ(kept.front().bytes, "bytes 2");
  EXPECT_EQ(kept.back().key, keys.back());
  EXPECT_EQ(store->moveAllAside({"missing"}, "test"), std::vector<std::string>(1));
}

TEST_F(SqliteStoreTest, AFullDiskFailsTheWholeSaveSaysSoAndTheNextSaveWorks) {
  auto store = open();
  // Each generation changes the 50 numbers and the letter that fills the 3000-byte text, so a save
  // written in part would show as a mixture.
  auto saveAll = [&](int32_t generation) {
    store->transaction([&] {
      for (int i = 0; i < 50; ++i) store->setInt("row" + std::to_string(i), generation);
      store->setText("SV", std::string(3000, static_cast<char>('a' + generation)));
    });
  };
  saveAll(1);
  ASSERT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
  const auto before = store->entries();
  {
    // (standard error is not captured here: a capture file would meet the limit too)
    FileSizeLimit full(1);
    saveAll(2);
  }
  // (a size limit reads as an I/O error to SQLite; a real full disk as SQLITE_FULL)
  EXPECT_NE(store->lastWrite().fault, StoreFault::None);
  EXPECT_NE(store->lastWrite().detail.find("cannot commit the save"), std::string::npos) << store->lastWrite().detail;
  // The entries in memory were already changed when the commit failed, so they must go back as
  // well, or the game would go on with values the file does not hold.
  EXPECT_EQ(store->entries(), before);
  // The store must not stay stuck in the failed transaction: the same object saves again once
  // there is room.
  saveAll(3);
  EXPECT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
  store.reset();
  EXPECT_EQ(open()->getInt("row49"), 3);
}

TEST_F(SqliteStoreTest, AValueTheFileHoldsAlreadyIsNotWrittenAgain) {
  auto store = open();
  // Saves 50 numbers and one text together, so a test can repeat the same save or change one kind
  // of value at a time.
  auto saveAll = [&](int32_t number, const std::string& text) {
    store->transaction([&] {
      for (int i = 0; i < 50; ++i) store->setInt("row" + std::to_string(i), number);
      store->setText("SV", text);
    });
  };
  saveAll(1, "record 1");
  ASSERT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
  {
    // nothing reaches the file: the same save works even where no byte could be written
    FileSizeLimit full(1);
    // With a limit of one byte, success is possible only if no write is tried. That makes the
    // limit a probe for whether unchanged values are skipped.
    saveAll(1, "record 1");
    EXPECT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
    // one changed value (of either kind) is written, and fails there as before
    saveAll(2, "record 1");
    EXPECT_FALSE(store->lastWrite().ok());
    saveAll(1, "record 2");
    EXPECT_FALSE(store->lastWrite().ok());
    // a value of the other kind is a change too
    store->setText("row3", "1");
    EXPECT_FALSE(store->lastWrite().ok());
  }
  // The failed change of kind was undone, so row3 is still the integer 1 and not the text "1".
  EXPECT_EQ(store->getInt("row3"), 1);
  saveAll(2, "record 2");
  store->setText("row3", "1");
  ASSERT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
  store.reset();
  store = open();
  EXPECT_EQ(store->getInt("row0"), 2);
  EXPECT_EQ(store->getText("row3"), "1");
  EXPECT_EQ(store->getText("SV"), "record 2");
}

TEST_F(SqliteStoreTest, AFileFoundDamagedAtTheFirstWriteGoesOnInAFreshOneWithWhatWasRead) {
  {
    auto store = open();
    store->transaction([&] {
      store->setInt("pMoney", 590);
      store->setText("SV", "record");
    });
  }
  // a table the store never reads, damaged: the rows read at the start are whole, and
  // only the full check before the first write finds the damage
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // Twenty blobs of 3000 random bytes need many pages of 4096, so the table takes up pages of its
  // own, apart from those with the entries.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE junk(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 20) INSERT INTO junk SELECT randomblob(3000) FROM n",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // The schema table knows the page on which the tree of each table begins; that is the page
  // damaged below.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'junk'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  const int64_t root = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  // Leaving the log mode moves what the log holds into the main file. Otherwise the bytes changed
  // below could be overruled by newer pages in the log.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  std::string bytes = contents(file());
  const size_t pageSize = 4096;
  // Makes sure that the root page lies completely inside the file, so that the index in the next
  // line is valid.
  ASSERT_GT(bytes.size(), static_cast<size_t>(root) * pageSize);
  // Pages are numbered from 1, so page 5, say, starts at byte 4 * 4096 = 16384. The first byte of
  // a table page states its type.
  bytes[static_cast<size_t>(root - 1) * pageSize] = '\x01';  // no kind of page
  writeFile(file(), bytes);

  ::testing::internal::CaptureStderr();
  auto store = open();
  ASSERT_NE(store, nullptr);
  // Opening and reading work as if nothing were wrong. The write in the next line is what brings
  // the damage to light.
  EXPECT_EQ(store->getInt("pMoney"), 590);
  store->setInt("pLevel", 2);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(store->lastWrite().ok()) << store->lastWrite().detail;
  EXPECT_EQ(store->setAside(), fs::path(file().string() + ".unreadable")) << said;
  store.reset();
  store = open();
  // The value just written stands beside the two read at the start, so the fresh file received the
  // entries from memory and then the new one.
  const std::map<std::string, StoreValue> expected{{"SV", "record"}, {"pLevel", 2}, {"pMoney", 590}};
  EXPECT_EQ(store->entries(), expected);
}

TEST(SqliteFaults, SayWhatStoppedTheWrite) {
  struct Case {
    int code, systemErrno;
    StoreFault fault;
  };
  // The system error matters as much as the SQLite code: SQLITE_IOERR_WRITE means a full disk with
  // ENOSPC, a read-only place with EROFS, and a plain failure with 0.
  const Case cases[] = {
      {SQLITE_FULL, 0, StoreFault::DiskFull},          {SQLITE_IOERR_WRITE, ENOSPC, StoreFault::DiskFull},
      {SQLITE_IOERR_WRITE, EFBIG, StoreFault::DiskFull}, {SQLITE_IOERR_FSYNC, EDQUOT, StoreFault::DiskFull},
      {SQLITE_READONLY, 0, StoreFault::ReadOnly},      {SQLITE_READONLY_DIRECTORY, 0, StoreFault::ReadOnly},
      {SQLITE_CANTOPEN, EACCES, StoreFault::ReadOnly},  {SQLITE_IOERR_WRITE, EROFS, StoreFault::ReadOnly},
      {SQLITE_BUSY, 0, StoreFault::Locked},            {SQLITE_LOCKED, 0, StoreFault::Locked},
      {SQLITE_IOERR_WRITE, 0, StoreFault::Failed},     {SQLITE_CORRUPT, 0, StoreFault::Failed},
  };
  for (const Case& c : cases) EXPECT_EQ(faultOfSqlite(c.code, c.systemErrno), c.fault) << c.code << " " << c.systemErrno;
}

TEST(DataFolder, FollowsTheXdgRules) {
  struct Case {
    // Null stands for a variable that is not set, which has to give the same result as an empty
    // one.
    const char* xdg;
    const char* home;
    std::optional<fs::path> expected;
  };
  // An absolute xdg folder wins, even without a home. Unset, empty or relative, it gives way to
  // .local/share under the home folder, and with neither there is no folder at all.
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
    // Printing a null char pointer to a stream is undefined, so unset variables are shown as a
    // word in the message.
    EXPECT_EQ(dataFolderFrom(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace zentaro
