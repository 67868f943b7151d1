#pragma once
// The durable key-value store: one SQLite file in the data folder, in WAL mode with
// full sync, so a transaction that returns is on disk and a crash at any instant
// leaves either all of a transaction's writes or none of them. The file is held under
// an exclusive lock while the store is open, and its entries are kept in memory too,
// so reads never wait for the disk.
//
// Nothing stored is dropped in silence: an entry that is not what the game writes (a
// value of the wrong SQL type, a key that is no text, a text over kMaxValueBytes) is
// moved, bytes and all, into a table of its own ("aside") when the file is opened, and
// a file that is no readable database is renamed aside whole. A deleteAll leaves the
// aside table alone, so a game over and a new game keep those copies; the newest
// kKeptAsideLimit of them are kept.
//
// The store also keeps its last kGoodSaves good saves, each a file beside the database
// (FILE.good.1 ...) with a checksum, written after each commit. When the file or an
// entry of it turns out unreadable, the store goes back to the newest good save that
// checks out. A deleteAll (a game over) removes them with the rest of the game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zentaro {

class SqliteStore final : public KeyValueStore {
 public:
  // The file the store uses inside a data folder.
  static constexpr const char* kFileName = "zentaro.db";
  // How many good saves are kept beside it.
  static constexpr int kGoodSaves = 3;

  // Opens (or creates, owner-only) the database `file`. A file that is not a readable
  // database is renamed aside (its name plus ".unreadable", ".unreadable.1", ...), as
  // told on standard error, and the store starts empty. Null, with `error`, when even
  // an empty store cannot be opened, or when `file` is a symbolic link (the store never
  // changes the mode of a file it does not own). `fault`, when given, says why it failed
  // (read-only, locked by another copy of the game, ...).
  //
  // Opening does only what a start needs: the file's full check (quick_check) runs
  // before the first write instead, where a damaged file is renamed aside and the
  // entries read at the start are written into a fresh one.
  //
  // A file another copy of the game holds is waited for up to `lockWaitMs` while it
  // opens (an opened store waits kLockWaitMs for it, as ever).
  static constexpr int kLockWaitMs = 1000;
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, std::string& error,
                                           StoreFault* fault = nullptr, int lockWaitMs = kLockWaitMs);
  // The same store over a copy of a database file's bytes held in memory (SQLite's memdb),
  // for tests: every statement is the one a file gets, and what only a file has is
  // left out (its mode, folder syncs, the log in a file of its own, good saves). A copy
  // kept aside, or an image that is no readable database, is kept in imagesKept().
  static std::unique_ptr<SqliteStore> openImage(const std::string& image, std::string& error);
  // The same store in memory, as openImage, over a database whose rows `fill` writes
  // first, for the fuzzer: one connection is kept from such a store to the next, so its
  // tables are created (`fill` is told when the database is new) and read by SQLite once,
  // not at every open; `fill` replaces every row the last store left. The statements are
  // kept with the connection too: the store's own, and those `fill` asks `prepared` for
  // (prepared the first time their text is asked for on that connection; the caller
  // resets one after each use). Null, with `error`, when `fill` fails.
  using Prepared = std::function<sqlite3_stmt*(const char* sql)>;
  using Fill = std::function<bool(sqlite3* db, bool fresh, const Prepared& prepared)>;
  static std::unique_ptr<SqliteStore> openFilled(const Fill& fill, std::string& error);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void setInt(const std::string& key, int32_t value) override;
  void setText(const std::string& key, const std::string& value) override;
  int32_t getInt(const std::string& key) const override;
  std::string getText(const std::string& key) const override;
  bool hasKey(const std::string& key) const override;
  void deleteAll() override;
  // BEGIN IMMEDIATE ... COMMIT. Nested calls join the outer one. If `writes` throws,
  // everything it wrote is rolled back and the exception goes on to the caller. If the
  // database refuses a write or the commit (disk full, I/O error), the whole
  // transaction is rolled back, reported on standard error and in lastWrite(): the
  // previous contents stay as they were.
  void transaction(const std::function<void()>& writes) override;
  std::map<std::string, StoreValue> entries() const override;
  // Whether the store holds exactly these entries (without a copy of its own).
  bool holdsExactly(const std::map<std::string, StoreValue>& entries) const { return cache_ == entries; }
  std::vector<std::string> keys() const override;
  WriteStatus lastWrite() const override { return lastWrite_; }
  // Kept in the file's aside table: "FILE [N]".
  std::string keepAside(const std::string& key, const std::string& bytes, const std::string& reason) override;
  std::string moveAside(const std::string& key, const std::string& reason) override;
  std::vector<std::string> moveAllAside(const std::vector<std::string>& keys, const std::string& reason) override;
  // A copy of the file (and its log) beside it, under the first free ".unreadable" name.
  std::string keepCopy(const std::string& reason) override;
  std::vector<KeptAside> keptAside() const override;
  std::vector<SetAsideNote> takeNewlySetAside() override;

  const std::filesystem::path& file() const { return file_; }
  // The file an unreadable database was moved to when this store was opened, if any.
  const std::filesystem::path& setAside() const { return setAside_; }
  // The database images kept aside by a store opened with openImage, oldest first.
  const std::vector<std::string>& imagesKept() const { return imagesKept_; }
  // The last failure reported on standard error (empty when none).
  const std::string& lastError() const { return lastError_; }

  struct Statements;  // the prepared statements, private to the implementation

 private:
  // The entries in memory, held in one block in the order they were added, found by a
  // hash of their key, and listed in key order: a map takes an allocation for each entry,
  // and a save touches every one of them; a search in key order compares each key with
  // several others. The key order is worked out again only when it is asked for after a
  // key was added out of order.
  class SortedEntries {
   public:
    using Entry = std::pair<std::string, StoreValue>;
    // In key order.
    class Iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Entry;
      using difference_type = std::ptrdiff_t;
      using pointer = const Entry*;
      using reference = const Entry&;
      Iterator(const std::vector<Entry>* entries, std::vector<uint32_t>::const_iterator at)
          : entries_(entries), at_(at) {}
      reference operator*() const { return (*entries_)[*at_]; }
      pointer operator->() const { return &**this; }
      Iterator& operator++() {
        ++at_;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++at_;
        return before;
      }
      bool operator==(const Iterator& other) const { return at_ == other.at_; }
      bool operator!=(const Iterator& other) const { return at_ != other.at_; }

     private:
      const std::vector<Entry>* entries_;
      std::vector<uint32_t>::const_iterator at_;
    };

    const StoreValue* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    void set(const std::string& key, StoreValue value);  // adds or replaces
    void add(std::string key, StoreValue value);         // adds unless the key is there
    void erase(const std::string& key);
    void clear();
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    Iterator begin() const { return {&entries_, keyOrder().begin()}; }
    Iterator end() const { return {&entries_, keyOrder().end()}; }
    bool operator==(const std::map<std::string, StoreValue>& other) const;
    std::map<std::string, StoreValue> toMap() const { return {begin(), end()}; }

   private:
    // A slot of the hash table: the entry's index plus one (0: empty) and its key's hash.
    struct Slot {
      uint32_t entry = 0;
      uint32_t hash = 0;
    };
    static uint32_t hashOf(const std::string& key);
    // The slot holding `key`, or the empty slot where it would go.
    size_t slotOf(const std::string& key, uint32_t hash) const;
    // `inKeyOrder`: the key is compared with the last one, and the order kept when it follows it
    void append(std::string key, StoreValue value, uint32_t hash, size_t slot, bool inKeyOrder);
    void makeRoom();  // the first entry's: room for a save's entries
    void rehash(size_t slots);
    void emptySlot(size_t slot);  // and moves the slots after it back where a look-up finds them
    const std::vector<uint32_t>& keyOrder() const;
    std::vector<Entry> entries_;  // in the order added
    std::vector<Slot> slots_;     // open addressing, a power of two, at most half full
    mutable std::vector<uint32_t> order_;  // the entries' indices; in key order when sorted_
    mutable bool sorted_ = true;
  };

  SqliteStore(std::filesystem::path file, sqlite3* db);
  static std::unique_ptr<SqliteStore> finishOpening(std::unique_ptr<SqliteStore> store, std::string& error);
  std::filesystem::path keepImage(std::string image);  // returns where, for the player
  std::string serializedImage() const;

  enum class Sql { Set, All, Clear, Begin, Commit, Rollback, Aside, KeepAside, TrimAside, MoveAside, DropKey, Count };
  sqlite3_stmt* statement(Sql which) const;  // prepared on first use
  void write(Sql which);
  int reload();  // the copy in memory, read again from the file; SQLite's code
  bool setAsideUnusable(std::string& error);  // moves what reload found unusable into the aside table
  bool checkBeforeFirstWrite();
  bool startAfresh(const std::string& why);
  void ensureAsideTable();
  void trimAside();
  std::string moveOneAside(const std::string& key, const std::string& reason);  // within a transaction
  std::filesystem::path goodSavePath(int slot) const;
  void writeGoodSave();
  void removeGoodSaves();
  bool restoreNewestGoodSave();  // true when one was found, checked and written back
  void fail(const std::string& what, int code, int systemErrno) const;

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  sqlite3* db_;
  std::unique_ptr<Statements> st_;
  SortedEntries cache_;  // what the file holds, plus the running transaction
  // cache_ was last read from the file whole (a read that failed after a rollback leaves
  // it holding writes the file does not): only then is a value it holds not written again
  bool cacheReadWhole_ = false;
  struct Unusable;
  std::vector<Unusable> unusable_;        // what reload found and left out of cache_
  std::vector<SetAsideNote> newlySetAside_;  // not yet taken
  int depth_ = 0;
  bool folderSynced_ = false;
  bool checked_ = false;  // the full check has run
  bool asideTable_ = false;
  bool inMemory_ = false;  // opened with openImage or openFilled
  bool keptConnection_ = false;  // opened with openFilled: the connection is kept for the next one
  std::vector<std::string> imagesKept_;
  int64_t goodSerial_ = -1;
  bool repairing_ = false;   // entries are being set aside: no good save is written  // the serial of the newest good save; -1: not looked up yet
  mutable std::string lastError_;
  mutable WriteStatus lastWrite_;
};

// The fault behind an SQLite result code and the system's error number (0: none known).
StoreFault faultOfSqlite(int code, int systemErrno);

// Opens the durable store in `dataDirOrEmpty`, or in the default data folder when it is
// empty; the folder is created owner-only if missing. Null, with `error` (and `fault`,
// when given), on failure. `lockWaitMs` as SqliteStore::open takes it.
std::unique_ptr<KeyValueStore> openDurableStore(const std::string& dataDirOrEmpty, std::string& error,
                                                StoreFault* fault = nullptr,
                                                int lockWaitMs = SqliteStore::kLockWaitMs);

}  // namespace zentaro
