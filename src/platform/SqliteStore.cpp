#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/Checksum.h"
#include "platform/DataFolder.h"
#include "platform/Saturating.h"

namespace zentaro {

namespace fs = std::filesystem;

// (outside the unnamed namespace: SqliteStore's own Statements hold them)
namespace sqlite {

// A prepared statement that is reset and unbound after every use.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
  Statement& operator=(Statement&& other) noexcept {
    std::swap(stmt_, other.stmt_);
    return *this;
  }
  ~Statement() { sqlite3_finalize(stmt_); }

  // (not SQLITE_PREPARE_PERSISTENT: that hint keeps a statement out of the connection's
  // small-object pool, where SQLite is built with one, and a store holds only a few)
  int prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, 0, &stmt_, nullptr); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace sqlite

using sqlite::Statement;

namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;  // (a copy kept aside has kind 2: the bytes as they were)

// A write or commit the database refused; it aborts the running transaction.
struct StoreFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string describe(sqlite3* db, const std::string& what) {
  return what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
}

class Use {
 public:
  explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  ~Use() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  void bindText(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  void bindInt(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
  int step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(bytes));
}

// What a row (key, kind, value) holds if the game could have written it, or why not.
std::optional<StoreValue> rowValue(sqlite3_stmt* stmt, std::string& whyNot) {
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
    whyNot = "unreadable key";
    return std::nullopt;
  }
  const int kind = sqlite3_column_int(stmt, 1);
  const int type = sqlite3_column_type(stmt, 2);
  if (kind == kKindInt && type == SQLITE_INTEGER) return StoreValue{clampToInt(sqlite3_column_int64(stmt, 2))};
  if (kind == kKindText && type == SQLITE_TEXT) {
    // the size is known without copying: a huge row costs no copy of its own
    if (static_cast<size_t>(sqlite3_column_bytes(stmt, 2)) > KeyValueStore::kMaxValueBytes) {
      whyNot = "too large";
      return std::nullopt;
    }
    return StoreValue{columnText(stmt, 2)};
  }
  whyNot = "wrong type";
  return std::nullopt;
}

}  // namespace

StoreFault faultOfSqlite(int code, int systemErrno) {
  const int primary = code & 0xff;
  if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EFBIG || systemErrno == EDQUOT)
    return StoreFault::DiskFull;
  if (primary == SQLITE_READONLY || systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
    return StoreFault::ReadOnly;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreFault::Locked;
  return StoreFault::Failed;
}

namespace {

bool isUnreadable(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The first free name beside `file` to keep an unreadable database under.
fs::path asideName(const fs::path& file) {
  std::error_code ec;
  fs::path candidate = file.string() + ".unreadable";
  for (int n = 1; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++n)
    candidate = file.string() + ".unreadable." + std::to_string(n);
  return candidate;
}

// Creates the file readable by its owner only before SQLite opens it; SQLite gives its
// -wal and -shm files the same permissions. A symbolic link is refused: its target is
// not the game's to restrict.
bool createOwnerOnly(const fs::path& file, std::string& error, int* systemErrno = nullptr) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (systemErrno != nullptr) *systemErrno = errno;
    error = errno == ELOOP ? "the save file " + file.string() + " is a symbolic link; use the folder it points to"
                           : "cannot create " + file.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  const bool restricted = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  const int why = errno;
  ::close(fd);
  if (!restricted) {
    if (systemErrno != nullptr) *systemErrno = why;
    error = "cannot restrict " + file.string() + ": " + std::generic_category().message(why);
    return false;
  }
  return true;
}

// Makes the names in a folder durable: a file just created (the database, its log) or
// renamed survives a power cut only once its folder has been synced.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

struct SqliteStore::Statements {
  std::array<Statement, static_cast<size_t>(Sql::Count)> prepared;
  // the steps of an open and the full check, each prepared at its first run
  Statement lockingMode, fullSync, logMode, quickCheck;
  // a fill's own statements, by their text (only on a connection kept for openFilled)
  std::vector<std::pair<std::string, Statement>> byText;

  Statement& readAll() { return prepared[static_cast<size_t>(Sql::All)]; }
  sqlite3_stmt* ofText(sqlite3* db, const char* sql) {
    for (auto& [text, st] : byText)
      if (text == sql) return st.get();
    Statement st;
    if (st.prepare(db, sql) != SQLITE_OK) return nullptr;
    return byText.emplace_back(sql, std::move(st)).second.get();
  }
};

struct SqliteStore::Unusable {
  std::string key;  // as text, for the notes
  sqlite3_value* keyValue;  // as stored, to find the row again
  std::string reason;
};

namespace {

// The statements by their use; each is prepared the first time it runs.
const char* sqlOf(int which) {
  static const char* const kSql[] = {
      "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)",
      "SELECT key, kind, value FROM kv",
      "DELETE FROM kv",
      "BEGIN IMMEDIATE",
      "COMMIT",
      "ROLLBACK",
      "SELECT id, key, value, reason FROM aside ORDER BY id",
      "INSERT INTO aside(key, kind, value, reason) VALUES(?1, 2, ?2, ?3)",
      "DELETE FROM aside WHERE id <= (SELECT max(id) FROM aside) - ?1",
      "INSERT INTO aside(key, kind, value, reason) SELECT key, kind, value, ?2 FROM kv WHERE key IS ?1",
      "DELETE FROM kv WHERE key IS ?1",
  };
  return kSql[which];
}

struct Opened {
  sqlite3* db = nullptr;
  int code = SQLITE_OK;
  int systemErrno = 0;  // the system's reason for a failure, when SQLite knows one
  std::string error;
  Statement readAll;  // the row reader, prepared by the open's check of the table
};

// Runs a pragma and returns its first result column (empty when none). With `kept`, the
// statement is prepared there the first time and run again from there later.
int pragma(sqlite3* db, const char* sql, std::string& result, Statement* kept = nullptr) {
  Statement local;
  Statement& st = kept != nullptr ? *kept : local;
  int rc = st.get() != nullptr ? SQLITE_OK : st.prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  Use use(st.get());
  rc = use.step();
  if (rc == SQLITE_ROW) {
    result = columnText(st.get(), 0);
    while ((rc = use.step()) == SQLITE_ROW) {
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite's allocation statistics cost a lock on every allocation and nothing here
// reads them; the switch only takes effect before SQLite is first used.
void configureOnce() {
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)configured;
}

bool hasTable(sqlite3* db, const char* name) {
  return sqlite3_table_column_metadata(db, nullptr, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) ==
         SQLITE_OK;
}

// The connection of the last store opened with openFilled, once that store is gone, and
// its prepared statements: the next one fills the same database, whose tables SQLite
// then knows already, and runs the same statements (each is reset and unbound after every
// use; SQLite prepares one again itself if the tables change). They are kept only as a
// store leaves them, with no transaction and no statement running; what the store sets
// on a connection is set again at each open.
class KeptMemoryConnection {
 public:
  struct Kept {
    sqlite3* db = nullptr;
    std::unique_ptr<SqliteStore::Statements> statements;  // null: none prepared yet
  };
  static Kept take() {
    std::lock_guard<std::mutex> lock(kept().mutex_);
    return std::exchange(kept().kept_, Kept{});
  }
  // Keeps them, or closes them when the connection is still in use.
  static void keepOrClose(Kept connection) {
    if (connection.db == nullptr) return;
    if (!idle(connection.db)) return close(connection);
    std::lock_guard<std::mutex> lock(kept().mutex_);
    Kept before = std::exchange(kept().kept_, std::move(connection));
    close(before);
  }
  ~KeptMemoryConnection() { close(kept_); }

 private:
  static KeptMemoryConnection& kept() {
    static KeptMemoryConnection connection;
    return connection;
  }
  static bool idle(sqlite3* db) {
    if (sqlite3_get_autocommit(db) == 0) return false;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st != nullptr; st = sqlite3_next_stmt(db, st))
      if (sqlite3_stmt_busy(st)) return false;
    return true;
  }
  static void close(Kept& connection) {
    connection.statements.reset();  // statements are finalized before the connection closes
    sqlite3_close(connection.db);
    connection.db = nullptr;
  }
  std::mutex mutex_;
  Kept kept_;
};

// Opens the database `file`, or with `image`, a copy of those bytes in memory (SQLite's
// memdb; an empty image gives an empty database, or the database in memory of `given`,
// a connection of its own that is closed on failure): the same statements run on either.
// With `kept`, the statements of `given` kept from a store before: those the open runs
// are prepared there once and run again from there.
Opened tryOpen(const fs::path& file, const std::string* image = nullptr, int lockWaitMs = SqliteStore::kLockWaitMs,
               sqlite3* given = nullptr, SqliteStore::Statements* kept = nullptr) {
  configureOnce();
  Opened o;
  auto failWith = [&o](int code, const std::string& what) {
    o.code = code == SQLITE_OK ? SQLITE_ERROR : code;
    o.systemErrno = o.db != nullptr ? sqlite3_system_errno(o.db) : 0;
    o.error = describe(o.db, what);
    sqlite3_close_v2(o.db);  // (a connection given with statements of its own goes when they do)
    o.db = nullptr;
    return std::move(o);
  };
  o.db = given;
  int rc = o.db != nullptr    ? SQLITE_OK
           : image != nullptr ? sqlite3_open_v2(":memory:", &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
                              : sqlite3_open_v2(file.c_str(), &o.db,
                                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                                    SQLITE_OPEN_NOFOLLOW,
                                                nullptr);
  if (rc != SQLITE_OK) return failWith(rc, "cannot open " + file.string());
  if (image != nullptr && !image->empty()) {
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image->size()));
    if (bytes == nullptr) return failWith(SQLITE_NOMEM, "cannot open " + file.string());
    std::memcpy(bytes, image->data(), image->size());
    const auto size = static_cast<sqlite3_int64>(image->size());
    rc = sqlite3_deserialize(o.db, "main", bytes, size, size,
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK) return failWith(rc, "cannot open " + file.string());
  }
  sqlite3_extended_result_codes(o.db, 1);
  sqlite3_busy_timeout(o.db, lockWaitMs);  // another copy of the game holds the file: give up soon

  std::string result;
  // The game holds its save file alone: the lock is taken once, not on every
  // statement, and a second copy of the game cannot write the same save meanwhile.
  // (These two only set the connection's mode: no disk is read.)
  if ((rc = pragma(o.db, "PRAGMA locking_mode=EXCLUSIVE", result, kept ? &kept->lockingMode : nullptr)) != SQLITE_OK)
    return failWith(rc, "cannot lock");
  if ((rc = pragma(o.db, "PRAGMA synchronous=FULL", result, kept ? &kept->fullSync : nullptr)) != SQLITE_OK)
    return failWith(rc, "cannot ask for full sync");
  // The log mode is kept in the file: a save file of ours is in it already.
  if ((rc = pragma(o.db, "PRAGMA journal_mode", result, kept ? &kept->logMode : nullptr)) != SQLITE_OK)
    return failWith(rc, "cannot read the log mode");
  if (image == nullptr && result != "wal") {  // (a database in memory keeps its log in memory)
    if ((rc = pragma(o.db, "PRAGMA journal_mode=WAL", result)) != SQLITE_OK)
      return failWith(rc, "cannot switch to a write-ahead log");
    if (result != "wal") return failWith(SQLITE_ERROR, "cannot use a write-ahead log (" + result + ")");
  }
  if (!hasTable(o.db, "kv")) {
    rc = sqlite3_exec(o.db,
                      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                      "WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(rc, "cannot create the table");
  }
  // A table of another shape (a database that is not ours) fails here. (A row reader kept
  // from a store before on the same connection stands: SQLite prepares it again itself
  // when the tables have changed, and its first step fails if they no longer fit.)
  const bool readerKept = kept != nullptr && kept->readAll().get() != nullptr;
  if (!readerKept && (rc = o.readAll.prepare(o.db, sqlOf(1))) != SQLITE_OK)
    return failWith(isUnreadable(rc) ? rc : SQLITE_NOTADB, "not a save file");
  sqlite3_busy_timeout(o.db, SqliteStore::kLockWaitMs);
  return o;
}

// Moves an unreadable database and its log aside; the shared-memory index is derived
// data and is removed so that it cannot be applied to the new file.
bool moveAside(const fs::path& file, const fs::path& aside, std::string& error) {
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = "cannot move " + file.string() + " aside: " + ec.message();
    return false;
  }
  const fs::path wal = file.string() + "-wal";
  if (fs::exists(wal, ec)) fs::rename(wal, aside.string() + "-wal", ec);
  if (ec) {
    error = "cannot move " + wal.string() + " aside: " + ec.message();
    return false;
  }
  fs::remove(file.string() + "-shm", ec);
  return true;
}

// Renames an unreadable file aside and opens a fresh, empty one in its place.
Opened reopenAside(const fs::path& file, const std::string& why, fs::path& aside, std::string& error) {
  aside = asideName(file);
  if (!moveAside(file, aside, error)) return {};
  std::cerr << "zentaro: the save file " << file.string() << " cannot be read (" << why << "); kept as "
            << aside.string() << ", starting with an empty store\n";
  if (!createOwnerOnly(file, error)) return {};
  syncFolder(file.parent_path());
  return tryOpen(file);
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, std::string& error, StoreFault* fault,
                                               int lockWaitMs) {
  int systemErrno = 0;
  if (!createOwnerOnly(file, error, &systemErrno)) {
    if (fault != nullptr) *fault = faultOfSqlite(SQLITE_CANTOPEN, systemErrno);
    return nullptr;
  }
  Opened o = tryOpen(file, nullptr, lockWaitMs);
  fs::path aside;
  if (o.db == nullptr && isUnreadable(o.code)) {
    o = reopenAside(file, o.error, aside, error);
    if (!error.empty()) {
      if (fault != nullptr) *fault = StoreFault::Failed;
      return nullptr;
    }
  }
  if (o.db == nullptr) {
    error = o.error;
    if (fault != nullptr) *fault = faultOfSqlite(o.code, o.systemErrno);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, o.db));
  store->st_->prepared[static_cast<size_t>(Sql::All)] = std::move(o.readAll);
  if (!aside.empty()) {
    store->setAside_ = aside;
    store->checked_ = true;  // a fresh file
    const bool restored = store->restoreNewestGoodSave();
    store->newlySetAside_.push_back(SetAsideNote{"", aside.string(), restored});
  }
  return finishOpening(std::move(store), error);
}

std::unique_ptr<SqliteStore> SqliteStore::openImage(const std::string& image, std::string& error) {
  const fs::path name = kFileName;
  Opened o = tryOpen(name, &image);
  std::string unreadable;
  if (o.db == nullptr && isUnreadable(o.code)) {
    unreadable = image;
    const std::string empty;
    o = tryOpen(name, &empty);
  }
  if (o.db == nullptr) {
    error = o.error;
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(name, o.db));
  store->st_->prepared[static_cast<size_t>(Sql::All)] = std::move(o.readAll);
  store->inMemory_ = true;
  store->folderSynced_ = true;  // no folder
  if (!unreadable.empty()) {
    store->checked_ = true;  // a fresh database
    store->setAside_ = store->keepImage(std::move(unreadable));
    store->newlySetAside_.push_back(SetAsideNote{"", store->setAside_.string(), false});
  }
  return finishOpening(std::move(store), error);
}

std::unique_ptr<SqliteStore> SqliteStore::openFilled(const Fill& fill, std::string& error) {
  const fs::path name = kFileName;
  KeptMemoryConnection::Kept kept = KeptMemoryConnection::take();
  sqlite3* db = kept.db;
  const bool fresh = db == nullptr;
  if (fresh && sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    error = describe(db, "cannot open " + name.string());
    sqlite3_close(db);
    return nullptr;
  }
  kept.db = db;
  if (!kept.statements) kept.statements = std::make_unique<Statements>();
  Statements& statements = *kept.statements;
  if (!fill(db, fresh, [&](const char* sql) { return statements.ofText(db, sql); })) {
    error = describe(db, "cannot fill " + name.string());
    KeptMemoryConnection::keepOrClose(std::move(kept));
    return nullptr;
  }
  const std::string empty;
  Opened o = tryOpen(name, &empty, kLockWaitMs, db, &statements);
  if (o.db == nullptr) {  // (the connection is closed once its statements go, with `kept`)
    error = o.error;
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(name, o.db));
  store->st_ = std::move(kept.statements);
  if (o.readAll.get() != nullptr) store->st_->readAll() = std::move(o.readAll);
  store->inMemory_ = true;
  store->keptConnection_ = true;
  store->folderSynced_ = true;  // no folder
  return finishOpening(std::move(store), error);
}

// A database whose rows cannot all be read is damaged: it is kept whole, and the game
// starts from a fresh one. What is left that the game cannot use is set aside.
std::unique_ptr<SqliteStore> SqliteStore::finishOpening(std::unique_ptr<SqliteStore> store, std::string& error) {
  const int read = store->reload();
  if (read != SQLITE_OK && (!isUnreadable(read) || !store->startAfresh(store->lastError_))) {
    error = store->lastError_;
    return nullptr;
  }
  if (!store->setAsideUnusable(error)) return nullptr;
  return store;
}

fs::path SqliteStore::keepImage(std::string image) {
  imagesKept_.push_back(std::move(image));
  return file_.string() + ".unreadable (in memory, " + std::to_string(imagesKept_.size()) + ")";
}

std::string SqliteStore::serializedImage() const {
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
  std::string image = bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size))
                                       : std::string();
  sqlite3_free(bytes);
  return image;
}

uint32_t SqliteStore::SortedEntries::hashOf(const std::string& key) {
  return static_cast<uint32_t>(std::hash<std::string>{}(key));
}

size_t SqliteStore::SortedEntries::slotOf(const std::string& key, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  while (slots_[at].entry != 0 && (slots_[at].hash != hash || entries_[slots_[at].entry - 1].first != key))
    at = (at + 1) & mask;
  return at;
}

const StoreValue* SqliteStore::SortedEntries::find(const std::string& key) const {
  if (entries_.empty()) return nullptr;
  const Slot& slot = slots_[slotOf(key, hashOf(key))];
  return slot.entry != 0 ? &entries_[slot.entry - 1].second : nullptr;
}

void SqliteStore::SortedEntries::append(std::string key, StoreValue value, uint32_t hash, size_t slot,
                                        bool inKeyOrder) {
  // a key after the last one in key order keeps the order as it is
  if (sorted_ && !order_.empty() && (!inKeyOrder || !(entries_[order_.back()].first < key))) sorted_ = false;
  const auto index = static_cast<uint32_t>(entries_.size());
  entries_.emplace_back(std::move(key), std::move(value));
  order_.push_back(index);
  slots_[slot] = Slot{index + 1, hash};
  if (entries_.size() * 2 > slots_.size()) rehash(slots_.size() * 2);
}

void SqliteStore::SortedEntries::set(const std::string& key, StoreValue value) {
  if (slots_.empty()) makeRoom();
  const uint32_t hash = hashOf(key);
  const size_t slot = slotOf(key, hash);
  // (a new key is not compared with the others: the order is worked out when asked for)
  if (slots_[slot].entry != 0) entries_[slots_[slot].entry - 1].second = std::move(value);
  else append(key, std::move(value), hash, slot, false);
}

void SqliteStore::SortedEntries::add(std::string key, StoreValue value) {
  if (slots_.empty()) makeRoom();
  const uint32_t hash = hashOf(key);
  const size_t slot = slotOf(key, hash);
  // the rows of the file come in key order: each one is compared with the one before
  if (slots_[slot].entry == 0) append(std::move(key), std::move(value), hash, slot, true);
}

void SqliteStore::SortedEntries::makeRoom() {
  constexpr size_t kEntries = 64;  // a save writes about 60
  entries_.reserve(kEntries);
  order_.reserve(kEntries);
  rehash(kEntries * 2);
}

void SqliteStore::SortedEntries::erase(const std::string& key) {
  if (entries_.empty()) return;
  const size_t at = slotOf(key, hashOf(key));
  if (slots_[at].entry == 0) return;
  const uint32_t gone = slots_[at].entry - 1;
  order_.erase(std::find(order_.begin(), order_.end(), gone));
  emptySlot(at);
  // the last entry takes the place of the one erased
  const auto lastIndex = static_cast<uint32_t>(entries_.size() - 1);
  if (gone != lastIndex) {
    const std::string& lastKey = entries_.back().first;
    slots_[slotOf(lastKey, hashOf(lastKey))].entry = gone + 1;  // (found by its key: one probe, not a scan)
    entries_[gone] = std::move(entries_.back());
    *std::find(order_.begin(), order_.end(), lastIndex) = gone;
  }
  entries_.pop_back();
}

void SqliteStore::SortedEntries::emptySlot(size_t hole) {
  // The slots after it up to the next empty one are moved back into the hole when the
  // slot their hash points to is not between the hole and where they are, so that every
  // look-up still finds them without passing an empty slot.
  const size_t mask = slots_.size() - 1;
  for (size_t next = (hole + 1) & mask; slots_[next].entry != 0; next = (next + 1) & mask) {
    const size_t home = slots_[next].hash & mask;
    const bool homeBetween = hole <= next ? hole < home && home <= next : hole < home || home <= next;
    if (homeBetween) continue;
    slots_[hole] = slots_[next];
    hole = next;
  }
  slots_[hole] = Slot{};
}

void SqliteStore::SortedEntries::clear() {
  entries_.clear();
  order_.clear();
  std::fill(slots_.begin(), slots_.end(), Slot{});
  sorted_ = true;
}

void SqliteStore::SortedEntries::rehash(size_t slots) {
  slots_.assign(slots, Slot{});
  for (size_t i = 0; i < entries_.size(); ++i) {
    const uint32_t hash = hashOf(entries_[i].first);
    slots_[slotOf(entries_[i].first, hash)] = Slot{static_cast<uint32_t>(i + 1), hash};
  }
}

const std::vector<uint32_t>& SqliteStore::SortedEntries::keyOrder() const {
  if (!sorted_) {
    std::sort(order_.begin(), order_.end(),
              [this](uint32_t a, uint32_t b) { return entries_[a].first < entries_[b].first; });
    sorted_ = true;
  }
  return order_;
}

bool SqliteStore::SortedEntries::operator==(const std::map<std::string, StoreValue>& other) const {
  return std::equal(begin(), end(), other.begin(), other.end(),
                    [](const Entry& a, const auto& b) { return a.first == b.first && a.second == b.second; });
}

SqliteStore::SqliteStore(fs::path file, sqlite3* db)
    : file_(std::move(file)), db_(db), st_(std::make_unique<Statements>()) {}

SqliteStore::~SqliteStore() {
  for (auto& u : unusable_) sqlite3_value_free(u.keyValue);
  if (keptConnection_) {
    KeptMemoryConnection::keepOrClose({db_, std::move(st_)});
    return;
  }
  st_.reset();  // statements are finalized before the connection closes
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteStore::statement(Sql which) const {
  Statement& st = st_->prepared[static_cast<size_t>(which)];
  if (st.get() == nullptr) st.prepare(db_, sqlOf(static_cast<int>(which)));
  return st.get();  // null when it cannot be prepared: its use then fails below
}

void SqliteStore::fail(const std::string& what, int code, int systemErrno) const {
  lastError_ = systemErrno != 0 ? what + " (" + std::generic_category().message(systemErrno) + ")" : what;
  lastWrite_ = WriteStatus{faultOfSqlite(code, systemErrno), lastError_};
  std::cerr << "zentaro: save store: " << lastError_ << "\n";
}

void SqliteStore::write(Sql which) {
  sqlite3_stmt* st = statement(which);
  if (st == nullptr) throw StoreFailure(describe(db_, "cannot prepare a write"));
  Use use(st);
  if (use.step() != SQLITE_DONE) throw StoreFailure(describe(db_, "cannot write"));
}

namespace {

// Runs a statement that takes no arguments and returns no rows; its code, and in
// `systemErrno` the system's reason for a failure (read before the reset clears it).
int runStatement(sqlite3_stmt* st, int* systemErrno = nullptr) {
  if (st == nullptr) return SQLITE_ERROR;
  Use use(st);
  const int rc = use.step();
  if (systemErrno != nullptr) *systemErrno = sqlite3_system_errno(sqlite3_db_handle(st));
  return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(sqlite3_db_handle(st));
}

}  // namespace

// A value the file already holds under its key is not written again: a save rewrites
// every entry, and most of them have not changed since the last one.
void SqliteStore::setInt(const std::string& key, int32_t value) {
  if (const StoreValue* held = cacheReadWhole_ ? cache_.find(key) : nullptr; held != nullptr) {
    const auto* number = std::get_if<int32_t>(held);
    if (number != nullptr && *number == value) return;
  }
  if (depth_ == 0) return transaction([&] { setInt(key, value); });
  sqlite3_stmt* st = statement(Sql::Set);
  if (st == nullptr) throw StoreFailure(describe(db_, "cannot write " + key));
  Use use(st);
  use.bindText(1, key);
  use.bindInt(2, kKindInt);
  use.bindInt(3, value);
  if (use.step() != SQLITE_DONE) throw StoreFailure(describe(db_, "cannot write " + key));
  cache_.set(key, value);
}

void SqliteStore::setText(const std::string& key, const std::string& value) {
  if (const StoreValue* held = cacheReadWhole_ ? cache_.find(key) : nullptr; held != nullptr) {
    const auto* text = std::get_if<std::string>(held);
    if (text != nullptr && *text == value) return;
  }
  if (depth_ == 0) return transaction([&] { setText(key, value); });
  sqlite3_stmt* st = statement(Sql::Set);
  if (st == nullptr) throw StoreFailure(describe(db_, "cannot write " + key));
  Use use(st);
  use.bindText(1, key);
  use.bindInt(2, kKindText);
  use.bindText(3, value);
  if (use.step() != SQLITE_DONE) throw StoreFailure(describe(db_, "cannot write " + key));
  cache_.set(key, value);
}

// Reads come from the copy in memory: the file is held under an exclusive lock, so
// nothing but this store changes it.
int32_t SqliteStore::getInt(const std::string& key) const {
  const StoreValue* stored = cache_.find(key);
  const auto* value = stored != nullptr ? std::get_if<int32_t>(stored) : nullptr;
  return value != nullptr ? *value : 0;
}

std::string SqliteStore::getText(const std::string& key) const {
  const StoreValue* stored = cache_.find(key);
  const auto* value = stored != nullptr ? std::get_if<std::string>(stored) : nullptr;
  return value != nullptr ? *value : std::string();
}

bool SqliteStore::hasKey(const std::string& key) const { return cache_.contains(key); }

void SqliteStore::deleteAll() {
  transaction([&] {
    write(Sql::Clear);
    cache_.clear();
  });
}

void SqliteStore::transaction(const std::function<void()>& writes) {
  if (depth_ > 0) return writes();  // joins the transaction already running
  if (!checked_ && !checkBeforeFirstWrite()) return;
  int beginErrno = 0;
  const int begun = runStatement(statement(Sql::Begin), &beginErrno);
  if (begun != SQLITE_OK) {
    // Writing outside a transaction would give up atomicity: nothing is written.
    fail(describe(db_, "cannot start a save"), begun, beginErrno);
    return;
  }
  // The copy in memory already holds the writes: it is read again from the file.
  auto rollback = [this] {
    if (sqlite3_get_autocommit(db_) == 0) runStatement(statement(Sql::Rollback));  // unless SQLite did
    --depth_;
    asideTable_ = false;  // a table of copies it created is gone with it: looked up again
    reload();
  };
  ++depth_;
  try {
    writes();
  } catch (const StoreFailure& failure) {
    const int code = sqlite3_extended_errcode(db_);
    const int systemErrno = sqlite3_system_errno(db_);
    rollback();
    fail(std::string(failure.what()) + "; the save was not written", code, systemErrno);
    return;
  } catch (...) {
    rollback();
    throw;
  }
  int systemErrno = 0;
  const int committed = runStatement(statement(Sql::Commit), &systemErrno);
  if (committed != SQLITE_OK) {
    fail(describe(db_, "cannot commit the save"), committed, systemErrno);
    return rollback();
  }
  --depth_;
  lastWrite_ = {};
  if (!folderSynced_) {  // the first commit created the log file
    syncFolder(file_.parent_path());
    folderSynced_ = true;
  }
  if (inMemory_) return;  // good saves are files beside the database
  if (cache_.empty()) removeGoodSaves();  // a game over takes them with it
  else if (!repairing_) writeGoodSave();
}

std::map<std::string, StoreValue> SqliteStore::entries() const { return cache_.toMap(); }

std::vector<std::string> SqliteStore::keys() const {
  std::vector<std::string> all;
  all.reserve(cache_.size());
  for (const auto& [key, value] : cache_) all.push_back(key);
  return all;
}

int SqliteStore::reload() {
  cacheReadWhole_ = false;
  SortedEntries all;
  for (auto& u : unusable_) sqlite3_value_free(u.keyValue);
  unusable_.clear();
  sqlite3_stmt* st = statement(Sql::All);
  if (st == nullptr) {
    const int code = sqlite3_extended_errcode(db_);
    fail(describe(db_, "cannot read the store"), code, sqlite3_system_errno(db_));
    return code == SQLITE_OK ? SQLITE_ERROR : code;
  }
  Use use(st);
  int rc;
  std::string whyNot;
  while ((rc = use.step()) == SQLITE_ROW) {
    if (auto value = rowValue(st, whyNot)) all.add(columnText(st, 0), std::move(*value));
    else {
      // the key as stored first: reading it as a text converts the column in place
      sqlite3_value* key = sqlite3_value_dup(sqlite3_column_value(st, 0));
      unusable_.push_back(Unusable{columnText(st, 0), key, whyNot});
    }
  }
  if (rc != SQLITE_DONE) {
    fail(describe(db_, "cannot read the store"), rc, sqlite3_system_errno(db_));
    return rc;
  }
  cache_ = std::move(all);
  cacheReadWhole_ = true;
  return SQLITE_OK;
}

void SqliteStore::ensureAsideTable() {
  if (asideTable_) return;
  // a save that once had an entry set aside holds the table: a look-up, not a statement
  if (hasTable(db_, "aside")) {
    asideTable_ = true;
    return;
  }
  const int rc = sqlite3_exec(db_,
                              "CREATE TABLE IF NOT EXISTS aside(id INTEGER PRIMARY KEY, key, kind INTEGER, value, "
                              "reason TEXT NOT NULL)",
                              nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw StoreFailure(describe(db_, "cannot create the table of copies kept aside"));
  asideTable_ = true;
}

// Each unusable row moves, as it is, from the game's keys into the aside table: the
// game never sees it, and its next save cannot overwrite it. The file is copied whole
// first: a damaged row header can hide bytes that SQLite no longer reads as the value.
bool SqliteStore::setAsideUnusable(std::string& error) {
  if (unusable_.empty()) return true;
  keepCopy("an entry cannot be used");
  std::vector<SetAsideNote> notes;
  repairing_ = true;  // what is left after the move is no good save
  transaction([&] {
    ensureAsideTable();
    for (const Unusable& u : unusable_) {
      for (Sql which : {Sql::MoveAside, Sql::DropKey}) {
        sqlite3_stmt* st = statement(which);
        if (st == nullptr) throw StoreFailure(describe(db_, "cannot prepare the move aside"));
        Use use(st);
        sqlite3_bind_value(st, 1, u.keyValue);
        if (which == Sql::MoveAside) use.bindText(2, u.reason);
        if (use.step() != SQLITE_DONE) throw StoreFailure(describe(db_, "cannot move " + u.key + " aside"));
        if (which == Sql::MoveAside)
          notes.push_back(SetAsideNote{u.key, file_.string() + " [" + std::to_string(sqlite3_last_insert_rowid(db_)) + "]"});
      }
      std::cerr << "zentaro: the saved entry \"" << u.key << "\" cannot be used (" << u.reason << "); kept as "
                << notes.back().where << "\n";
    }
    trimAside();
  });
  repairing_ = false;
  if (!lastWrite_.ok()) {
    // Nothing moved and the rows are still under the game's keys, where a save would
    // overwrite them: the store is not opened.
    error = "cannot keep the unusable entries aside (" + lastWrite_.detail + ")";
    return false;
  }
  for (auto& u : unusable_) sqlite3_value_free(u.keyValue);
  unusable_.clear();
  // The newest good save was written before the damage: it holds those entries whole.
  if (restoreNewestGoodSave())
    for (SetAsideNote& note : notes) note.restoredGoodSave = true;
  newlySetAside_.insert(newlySetAside_.end(), notes.begin(), notes.end());
  return true;
}

// The full check of the file runs once, before the first write (not on the way to the
// first frame). A damaged file is renamed aside whole, and what was read from it at
// the start goes on in a fresh file.
bool SqliteStore::checkBeforeFirstWrite() {
  checked_ = true;
  std::string result;
  const int rc = pragma(db_, "PRAGMA quick_check", result, &st_->quickCheck);
  if (rc == SQLITE_OK && result == "ok") return true;
  if (rc != SQLITE_OK && !isUnreadable(rc)) {
    fail(describe(db_, "cannot check the save file"), rc, sqlite3_system_errno(db_));
    checked_ = false;  // checked again at the next save
    return false;
  }
  return startAfresh(rc == SQLITE_OK ? "damaged (" + result + ")" : describe(db_, "damaged"));
}

bool SqliteStore::startAfresh(const std::string& why) {
  const SortedEntries kept = std::move(cache_);
  cache_.clear();  // what the fresh file holds: the entries kept are written into it below
  st_ = std::make_unique<Statements>();
  sqlite3_close(db_);
  db_ = nullptr;
  keptConnection_ = false;  // the next store fills a new one
  asideTable_ = false;
  folderSynced_ = false;
  fs::path aside;
  std::string error;
  Opened o;
  if (inMemory_) {
    aside = keepImage(serializedImage());
    std::cerr << "zentaro: the save in memory cannot be read (" << why << "); kept as " << aside.string() << "\n";
    const std::string empty;
    o = tryOpen(file_, &empty);
  } else {
    o = reopenAside(file_, why, aside, error);
  }
  if (o.db == nullptr) {
    // Not even a fresh file: every later write fails and says so.
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr);
    fail(error.empty() ? o.error : error, SQLITE_CANTOPEN, 0);
    return false;
  }
  checked_ = true;  // a fresh file: nothing to check
  db_ = o.db;
  st_->prepared[static_cast<size_t>(Sql::All)] = std::move(o.readAll);
  setAside_ = aside;
  // What was read before the damage showed goes on; with nothing read, the newest good
  // save does.
  const bool restored = kept.empty() && restoreNewestGoodSave();
  newlySetAside_.push_back(SetAsideNote{"", aside.string(), restored});
  if (!restored) {
    transaction([&] {
      for (const auto& [key, value] : kept) {
        if (const auto* i = std::get_if<int32_t>(&value)) setInt(key, *i);
        else setText(key, std::get<std::string>(value));
      }
    });
  }
  return lastWrite_.ok();  // the write asked for then runs on the fresh file
}

std::string SqliteStore::keepAside(const std::string& key, const std::string& bytes, const std::string& reason) {
  std::string where;
  const auto writes = [&] {
    ensureAsideTable();
    sqlite3_stmt* st = statement(Sql::KeepAside);
    if (st == nullptr) throw StoreFailure(describe(db_, "cannot keep " + key + " aside"));
    {
      Use use(st);
      use.bindText(1, key);
      sqlite3_bind_blob(st, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
      use.bindText(3, reason);
      if (use.step() != SQLITE_DONE) throw StoreFailure(describe(db_, "cannot keep " + key + " aside"));
    }
    where = file_.string() + " [" + std::to_string(sqlite3_last_insert_rowid(db_)) + "]";
    trimAside();
  };
  transaction(std::cref(writes));  // (by reference: its captures take no allocation)
  return lastWrite_.ok() ? where : std::string();
}

std::string SqliteStore::moveOneAside(const std::string& key, const std::string& reason) {
  std::string where;
  for (Sql which : {Sql::MoveAside, Sql::DropKey}) {
    sqlite3_stmt* st = statement(which);
    if (st == nullptr) throw StoreFailure(describe(db_, "cannot prepare the move aside"));
    Use use(st);
    use.bindText(1, key);
    if (which == Sql::MoveAside) use.bindText(2, reason);
    if (use.step() != SQLITE_DONE) throw StoreFailure(describe(db_, "cannot move " + key + " aside"));
    if (which == Sql::MoveAside) where = file_.string() + " [" + std::to_string(sqlite3_last_insert_rowid(db_)) + "]";
  }
  cache_.erase(key);
  return where;
}

std::string SqliteStore::moveAside(const std::string& key, const std::string& reason) {
  if (!cache_.contains(key)) return {};
  std::string where;
  const auto writes = [&] {
    ensureAsideTable();
    where = moveOneAside(key, reason);
    trimAside();
  };
  transaction(std::cref(writes));
  return lastWrite_.ok() ? where : std::string();
}

// (The oldest copies are dropped once, after the last move: the same ones as after each.)
std::vector<std::string> SqliteStore::moveAllAside(const std::vector<std::string>& keys, const std::string& reason) {
  std::vector<std::string> where(keys.size());
  if (std::none_of(keys.begin(), keys.end(), [&](const std::string& key) { return cache_.contains(key); }))
    return where;
  const auto writes = [&] {
    ensureAsideTable();
    for (size_t i = 0; i < keys.size(); ++i)
      if (cache_.contains(keys[i])) where[i] = moveOneAside(keys[i], reason);
    trimAside();
  };
  transaction(std::cref(writes));
  if (!lastWrite_.ok()) std::fill(where.begin(), where.end(), std::string());
  return where;
}

void SqliteStore::trimAside() {
  Use trim(statement(Sql::TrimAside));
  trim.bindInt(1, static_cast<int64_t>(kKeptAsideLimit));
  if (trim.step() != SQLITE_DONE) throw StoreFailure(describe(db_, "cannot drop the oldest copies kept aside"));
}

std::string SqliteStore::keepCopy(const std::string& reason) {
  if (inMemory_) return keepImage(serializedImage()).string();
  const fs::path copy = asideName(file_);
  std::error_code ec;
  fs::copy_file(file_, copy, ec);
  const fs::path wal = file_.string() + "-wal";
  if (!ec && fs::exists(wal)) fs::copy_file(wal, copy.string() + "-wal", ec);
  if (ec) {
    std::cerr << "zentaro: cannot copy " << file_.string() << " to " << copy.string() << ": " << ec.message() << "\n";
    return {};
  }
  syncFolder(file_.parent_path());
  std::cerr << "zentaro: the save file " << file_.string() << " is copied to " << copy.string() << " (" << reason
            << ")\n";
  return copy.string();
}

std::vector<KeptAside> SqliteStore::keptAside() const {
  std::vector<KeptAside> all;
  if (!asideTable_ && !hasTable(db_, "aside")) return all;
  sqlite3_stmt* st = statement(Sql::Aside);
  if (st == nullptr) return all;
  Use use(st);
  while (use.step() == SQLITE_ROW) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 2));
    const size_t size = static_cast<size_t>(sqlite3_column_bytes(st, 2));
    const auto* key = static_cast<const char*>(sqlite3_column_blob(st, 1));
    const size_t keySize = static_cast<size_t>(sqlite3_column_bytes(st, 1));
    all.push_back(KeptAside{sqlite3_column_int64(st, 0), key ? std::string(key, keySize) : std::string(),
                            bytes ? std::string(bytes, size) : std::string(), columnText(st, 3)});
  }
  return all;
}

std::vector<SetAsideNote> SqliteStore::takeNewlySetAside() {
  std::vector<SetAsideNote> notes;
  notes.swap(newlySetAside_);
  return notes;
}

// ---------------- good saves ----------------
//
// A good save is a file of its own: a first line "zentaro good save SERIAL CHECKSUM",
// then each entry as "KIND KEYBYTES VALUEBYTES\n" followed by the key's and the value's
// bytes and a newline (kind 0: an integer in decimal, 1: a text). The checksum (FNV-1a,
// 64 bits) covers everything after the first line.

namespace {

constexpr const char* kGoodSaveHead = "zentaro good save ";

// (entries: pairs of a key and its value, in key order)
template <typename Entries>
std::string goodSaveBody(const Entries& entries) {
  std::string body;
  for (const auto& [key, value] : entries) {
    const auto* i = std::get_if<int32_t>(&value);
    const std::string bytes = i ? std::to_string(*i) : std::get<std::string>(value);
    body += std::to_string(i ? kKindInt : kKindText) + " " + std::to_string(key.size()) + " " +
            std::to_string(bytes.size()) + "\n" + key + bytes + "\n";
  }
  return body;
}

struct GoodSave {
  int64_t serial = -1;
  std::map<std::string, StoreValue> entries;
};

// A good save read back, or nothing when the file is missing, cut short or damaged.
std::optional<GoodSave> readGoodSave(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head;
  if (!std::getline(in, head) || head.rfind(kGoodSaveHead, 0) != 0) return std::nullopt;
  long long serial = -1;
  unsigned long long checksum = 0;
  if (std::sscanf(head.c_str() + std::strlen(kGoodSaveHead), "%lld %llx", &serial, &checksum) != 2 || serial < 0)
    return std::nullopt;
  const std::string body((std::istreambuf_iterator<char>(in)), {});
  if (fnv1a64(body) != checksum) return std::nullopt;
  GoodSave save;
  save.serial = serial;
  size_t at = 0;
  while (at < body.size()) {
    const size_t eol = body.find('\n', at);
    if (eol == std::string::npos) return std::nullopt;
    int kind = -1;
    unsigned long long keySize = 0, valueSize = 0;
    if (std::sscanf(body.c_str() + at, "%d %llu %llu", &kind, &keySize, &valueSize) != 3) return std::nullopt;
    at = eol + 1;
    if (keySize > body.size() - at || valueSize > body.size() - at - keySize) return std::nullopt;
    const auto keyLength = static_cast<size_t>(keySize), valueLength = static_cast<size_t>(valueSize);  // fit: checked
    std::string key = body.substr(at, keyLength);
    std::string value = body.substr(at + keyLength, valueLength);
    at += keyLength + valueLength + 1;
    if (kind == kKindText) save.entries[key] = value;
    else if (kind == kKindInt) save.entries[key] = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
    else return std::nullopt;
  }
  return save;
}

// Writes a good save over the oldest one, in place. It is not synced: the save itself
// is durable in the database, and a good save that a crash or a power cut tore fails its
// checksum and is passed over, so a save pays no second flush for it.
bool writeGoodSaveFile(const fs::path& path, const std::string& bytes) {
  // (written over and then cut to size: a truncation to nothing first would make the
  // file system flush it on close)
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool ok = written == bytes.size() && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

fs::path SqliteStore::goodSavePath(int slot) const { return file_.string() + ".good." + std::to_string(slot); }

// The newest serial is looked up once, at the first good save of a run, not at the start.
void SqliteStore::writeGoodSave() {
  if (goodSerial_ < 0) {
    goodSerial_ = 0;
    for (int slot = 1; slot <= kGoodSaves; ++slot)
      if (auto save = readGoodSave(goodSavePath(slot))) goodSerial_ = std::max(goodSerial_, save->serial);
  }
  const int64_t serial = goodSerial_ + 1;
  const std::string body = goodSaveBody(cache_);
  char head[96];
  std::snprintf(head, sizeof head, "%s%lld %llx\n", kGoodSaveHead, static_cast<long long>(serial),
                static_cast<unsigned long long>(fnv1a64(body)));
  // the oldest slot is overwritten: serials 1, 2, 3 go to slots 1, 2, 3, serial 4 to 1
  if (!writeGoodSaveFile(goodSavePath(static_cast<int>((serial - 1) % kGoodSaves) + 1), head + body)) {
    std::cerr << "zentaro: save store: cannot write a good save beside " << file_.string() << "\n";
    return;
  }
  goodSerial_ = serial;
}

void SqliteStore::removeGoodSaves() {
  std::error_code ec;
  bool removed = false;
  for (int slot = 1; slot <= kGoodSaves; ++slot) removed = fs::remove(goodSavePath(slot), ec) || removed;
  goodSerial_ = 0;
  if (removed) syncFolder(file_.parent_path());
}

bool SqliteStore::restoreNewestGoodSave() {
  if (inMemory_) return false;
  std::optional<GoodSave> newest;
  for (int slot = 1; slot <= kGoodSaves; ++slot) {
    auto save = readGoodSave(goodSavePath(slot));
    if (save && (!newest || save->serial > newest->serial)) newest = std::move(save);
  }
  if (!newest || cache_ == newest->entries) return false;
  transaction([&] {
    write(Sql::Clear);
    cache_.clear();
    for (const auto& [key, value] : newest->entries) {
      if (const auto* i = std::get_if<int32_t>(&value)) setInt(key, *i);
      else setText(key, std::get<std::string>(value));
    }
  });
  if (!lastWrite_.ok()) return false;
  std::cerr << "zentaro: the newest good save (" << newest->serial << ") is restored\n";
  return true;
}

std::unique_ptr<KeyValueStore> openDurableStore(const std::string& dataDirOrEmpty, std::string& error,
                                                StoreFault* fault, int lockWaitMs) {
  if (fault != nullptr) *fault = StoreFault::Failed;
  std::optional<fs::path> folder;
  if (!dataDirOrEmpty.empty()) folder = fs::path(dataDirOrEmpty);
  else folder = defaultDataFolder();
  if (!folder) {
    error = "no data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir DIR)";
    return nullptr;
  }
  if (!ensureDataFolder(*folder, error)) return nullptr;
  auto store = SqliteStore::open(*folder / SqliteStore::kFileName, error, fault, lockWaitMs);
  if (store && fault != nullptr) *fault = StoreFault::None;
  return store;
}

}  // namespace zentaro
