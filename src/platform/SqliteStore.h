#pragma once
// The durable key-value store: one SQLite file in the data folder, in WAL mode with
// full sync, so a transaction that returns is on disk and a crash at any instant
// leaves either all of a transaction's writes or none of them. The file is held under
// an exclusive lock while the store is open, and its entries are kept in memory too,
// so reads never wait for the disk.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zentaro {

class SqliteStore final : public KeyValueStore {
 public:
  // The file the store uses inside a data folder.
  static constexpr const char* kFileName = "zentaro.db";

  // Opens (or creates, owner-only) the database `file`. A file that is not a readable
  // database is renamed aside (its name plus ".unreadable", ".unreadable.1", ...), as
  // told on standard error, and the store starts empty. Null, with `error`, when even
  // an empty store cannot be opened.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, std::string& error);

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
  // transaction is rolled back and reported on standard error: the previous contents
  // stay as they were.
  void transaction(const std::function<void()>& writes) override;
  std::map<std::string, StoreValue> entries() const override;

  const std::filesystem::path& file() const { return file_; }
  // The file an unreadable database was moved to when this store was opened, if any.
  const std::filesystem::path& setAside() const { return setAside_; }
  // The last failure reported on standard error (empty when none).
  const std::string& lastError() const { return lastError_; }

 
  struct Statements;  // the prepared statements, private to the implementation

 private:
  SqliteStore(std::filesystem::path file, sqlite3* db, std::unique_ptr<Statements> statements);

  void write(sqlite3_stmt* statement);
  bool reload();  // the copy in memory, read again from the file
  void fail(const std::string& what) const;

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  sqlite3* db_;
  std::unique_ptr<Statements> st_;
  std::map<std::string, StoreValue> cache_;  // what the file holds, plus the running transaction
  int depth_ = 0;
  bool folderSynced_ = false;
  mutable std::string lastError_;
};

// Opens the durable store in `dataDirOrEmpty`, or in the default data folder when it is
// empty; the folder is created owner-only if missing. Null, with `error`, on failure.
std::unique_ptr<KeyValueStore> openDurableStore(const std::string& dataDirOrEmpty, std::string& error);

}  // namespace zentaro
