#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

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
  ~Statement() { sqlite3_finalize(stmt_); }

  int prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace sqlite

using sqlite::Statement;

namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;
constexpr int kBusyTimeoutMs = 1000;  // another copy of the game holds the file: give up soon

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

// The value of a row (kind, value) if it is well formed.
std::optional<StoreValue> rowValue(sqlite3_stmt* stmt, int kindColumn) {
  const int kind = sqlite3_column_int(stmt, kindColumn);
  const int type = sqlite3_column_type(stmt, kindColumn + 1);
  if (kind == kKindInt && type == SQLITE_INTEGER) return StoreValue{clampToInt(sqlite3_column_int64(stmt, kindColumn + 1))};
  if (kind == kKindText && type == SQLITE_TEXT) return StoreValue{columnText(stmt, kindColumn + 1)};
  return std::nullopt;
}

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
// -wal and -shm files the same permissions.
bool createOwnerOnly(const fs::path& file, std::string& error) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + file.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  ::close(fd);
  std::error_code ec;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  if (ec) {
    error = "cannot restrict " + file.string() + ": " + ec.message();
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
  Statement set, all, clear, begin, commit, rollback;
};

namespace {

struct Opened {
  sqlite3* db = nullptr;
  std::unique_ptr<SqliteStore::Statements> statements;
  int code = SQLITE_OK;
  std::string error;
};

// Runs a pragma and returns its first result column (empty when none).
int pragma(sqlite3* db, const char* sql, std::string& result) {
  Statement st;
  int rc = st.prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    result = columnText(st.get(), 0);
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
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

Opened tryOpen(const fs::path& file) {
  configureOnce();
  Opened o;
  auto failWith = [&o](int code, const std::string& what) {
    o.code = code == SQLITE_OK ? SQLITE_ERROR : code;
    o.error = describe(o.db, what);
    o.statements.reset();
    sqlite3_close(o.db);
    o.db = nullptr;
    return std::move(o);
  };
  int rc = sqlite3_open_v2(file.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return failWith(rc, "cannot open " + file.string());
  sqlite3_extended_result_codes(o.db, 1);
  sqlite3_busy_timeout(o.db, kBusyTimeoutMs);

  std::string result;
  // The game holds its save file alone: the lock is taken once, not on every
  // statement, and a second copy of the game cannot write the same save meanwhile.
  if ((rc = pragma(o.db, "PRAGMA locking_mode=EXCLUSIVE", result)) != SQLITE_OK) return failWith(rc, "cannot read");
  if ((rc = pragma(o.db, "PRAGMA journal_mode=WAL", result)) != SQLITE_OK) return failWith(rc, "cannot read");
  if (result != "wal") return failWith(SQLITE_ERROR, "cannot use a write-ahead log (" + result + ")");
  if ((rc = pragma(o.db, "PRAGMA synchronous=FULL", result)) != SQLITE_OK) return failWith(rc, "cannot read");
  if ((rc = pragma(o.db, "PRAGMA quick_check", result)) != SQLITE_OK) return failWith(rc, "cannot check");
  if (result != "ok") return failWith(SQLITE_CORRUPT, "damaged (" + result + ")");
  rc = sqlite3_exec(o.db,
                    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                    "WITHOUT ROWID",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failWith(rc, "cannot create the table");

  o.statements = std::make_unique<SqliteStore::Statements>();
  auto& s = *o.statements;
  const std::pair<Statement*, const char*> sql[] = {
      {&s.set, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&s.all, "SELECT key, kind, value FROM kv ORDER BY key"},
      {&s.clear, "DELETE FROM kv"},
      {&s.begin, "BEGIN IMMEDIATE"},
      {&s.commit, "COMMIT"},
      {&s.rollback, "ROLLBACK"},
  };
  for (const auto& [statement, text] : sql) {
    // A table of another shape (a database that is not ours) fails here.
    if ((rc = statement->prepare(o.db, text)) != SQLITE_OK) return failWith(SQLITE_NOTADB, "not a save file");
  }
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

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, std::string& error) {
  if (!createOwnerOnly(file, error)) return nullptr;
  Opened o = tryOpen(file);
  fs::path aside;
  if (o.db == nullptr && isUnreadable(o.code)) {
    aside = asideName(file);
    if (!moveAside(file, aside, error)) return nullptr;
    std::cerr << "zentaro: the save file " << file.string() << " cannot be read (" << o.error << "); kept as "
              << aside.string() << ", starting with an empty store\n";
    if (!createOwnerOnly(file, error)) return nullptr;
    syncFolder(file.parent_path());
    o = tryOpen(file);
  }
  if (o.db == nullptr) {
    error = o.error;
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, o.db, std::move(o.statements)));
  store->setAside_ = aside;
  if (!store->reload()) {
    error = store->lastError_;
    return nullptr;
  }
  return store;
}

SqliteStore::SqliteStore(fs::path file, sqlite3* db, std::unique_ptr<Statements> statements)
    : file_(std::move(file)), db_(db), st_(std::move(statements)) {}

SqliteStore::~SqliteStore() {
  st_.reset();  // statements are finalized before the connection closes
  sqlite3_close(db_);
}

void SqliteStore::fail(const std::string& what) const {
  lastError_ = what;
  std::cerr << "zentaro: save store: " << what << "\n";
}

void SqliteStore::write(sqlite3_stmt* statement) {
  Use use(statement);
  const int rc = use.step();
  if (rc != SQLITE_DONE) throw StoreFailure(describe(db_, "write refused"));
}

void SqliteStore::setInt(const std::string& key, int32_t value) {
  if (depth_ == 0) return transaction([&] { setInt(key, value); });
  Use use(st_->set.get());
  use.bindText(1, key);
  use.bindInt(2, kKindInt);
  use.bindInt(3, value);
  if (use.step() != SQLITE_DONE) throw StoreFailure(describe(db_, "cannot store " + key));
  cache_[key] = value;
}

void SqliteStore::setText(const std::string& key, const std::string& value) {
  if (depth_ == 0) return transaction([&] { setText(key, value); });
  Use use(st_->set.get());
  use.bindText(1, key);
  use.bindInt(2, kKindText);
  use.bindText(3, value);
  if (use.step() != SQLITE_DONE) throw StoreFailure(describe(db_, "cannot store " + key));
  cache_[key] = value;
}

// Reads come from the copy in memory: the file is held under an exclusive lock, so
// nothing but this store changes it.
int32_t SqliteStore::getInt(const std::string& key) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return 0;
  const auto* value = std::get_if<int32_t>(&it->second);
  return value != nullptr ? *value : 0;
}

std::string SqliteStore::getText(const std::string& key) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return {};
  const auto* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string();
}

bool SqliteStore::hasKey(const std::string& key) const { return cache_.count(key) != 0; }

void SqliteStore::deleteAll() {
  transaction([&] {
    write(st_->clear.get());
    cache_.clear();
  });
}

void SqliteStore::transaction(const std::function<void()>& writes) {
  if (depth_ > 0) return writes();  // joins the transaction already running
  {
    Use begin(st_->begin.get());
    if (begin.step() != SQLITE_DONE) {
      // Writing outside a transaction would give up atomicity: nothing is written.
      fail(describe(db_, "cannot start a save"));
      return;
    }
  }
  // The copy in memory already holds the writes: it is read again from the file.
  auto rollback = [this] {
    if (sqlite3_get_autocommit(db_) == 0) {  // not already rolled back by SQLite itself
      Use use(st_->rollback.get());
      use.step();
    }
    --depth_;
    reload();
  };
  ++depth_;
  try {
    writes();
  } catch (const StoreFailure& failure) {
    rollback();
    fail(std::string(failure.what()) + "; the save was not written");
    return;
  } catch (...) {
    rollback();
    throw;
  }
  std::string refused;
  {
    Use commit(st_->commit.get());
    if (commit.step() != SQLITE_DONE) refused = describe(db_, "cannot commit the save");
  }
  if (!refused.empty()) {
    fail(refused);
    return rollback();
  }
  --depth_;
  if (!folderSynced_) {  // the first commit created the log file
    syncFolder(file_.parent_path());
    folderSynced_ = true;
  }
}

std::map<std::string, StoreValue> SqliteStore::entries() const { return cache_; }

bool SqliteStore::reload() {
  std::map<std::string, StoreValue> all;
  Use use(st_->all.get());
  int rc;
  while ((rc = use.step()) == SQLITE_ROW) {
    if (auto value = rowValue(use.get(), 1)) all.emplace(columnText(use.get(), 0), std::move(*value));
  }
  if (rc != SQLITE_DONE) {
    fail(describe(db_, "cannot read the store"));
    return false;
  }
  cache_ = std::move(all);
  return true;
}

std::unique_ptr<KeyValueStore> openDurableStore(const std::string& dataDirOrEmpty, std::string& error) {
  std::optional<fs::path> folder;
  if (!dataDirOrEmpty.empty()) folder = fs::path(dataDirOrEmpty);
  else folder = defaultDataFolder();
  if (!folder) {
    error = "no data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir DIR)";
    return nullptr;
  }
  if (!ensureDataFolder(*folder, error)) return nullptr;
  return SqliteStore::open(*folder / SqliteStore::kFileName, error);
}

}  // namespace zentaro
