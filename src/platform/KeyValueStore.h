#pragma once
// The key-value store the game saves into: integer and text entries under string keys,
// plus a place of its own for copies of entries that could not be used ("kept aside")
// and the outcome of the last write, so that no save is lost or fails in silence.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zentaro {

using StoreValue = std::variant<int32_t, std::string>;

// Why a write did not reach the store.
enum class StoreFault {
  None,      // it was written
  DiskFull,  // no space left (or the file size limit reached)
  ReadOnly,  // the file or its folder cannot be written
  Locked,    // another program holds the save
  Failed,    // any other refusal (an I/O error, a damaged file)
};

struct WriteStatus {
  StoreFault fault = StoreFault::None;
  std::string detail;  // the operation that failed and the system's reason, for logs
  bool notOpened = false;  // the save itself could not be opened: the game plays on without it
  bool ok() const { return fault == StoreFault::None; }
};

// The bytes of a stored value: a text as it is, an integer in decimal.
std::string valueBytes(const StoreValue& value);

// A copy of a stored entry that could not be used as what it should be, with its bytes
// exactly as they were stored. Kept outside the game's keys: deleteAll leaves it.
struct KeptAside {
  int64_t id = 0;      // grows with each copy kept; the newest has the largest
  std::string key;     // the key's bytes as stored
  std::string bytes;   // the value's bytes as stored (an integer in decimal)
  std::string reason;  // why it was set aside ("wrong type", "too large", ...)
};

// One thing the store set aside on its own: an entry (its key) or the whole file.
struct SetAsideNote {
  std::string key;    // empty when the whole file was set aside
  std::string where;  // where the copy is kept ("FILE [3]", "FILE.unreadable")
  bool restoredGoodSave = false;  // the store went back to its newest good save
  bool unopenedAtStart = false;   // a save that could not be opened at the start, kept when this game took its place
};

class KeyValueStore {
 public:
  // How many copies kept aside a store holds at most: the oldest go first.
  static constexpr size_t kKeptAsideLimit = 8;
  // A text longer than this is never a value the game wrote: it is kept aside on open.
  static constexpr size_t kMaxValueBytes = size_t{1} << 20;

  virtual ~KeyValueStore() = default;

  virtual void setInt(const std::string& key, int32_t value) = 0;
  virtual void setText(const std::string& key, const std::string& value) = 0;
  // A missing key (or one holding the other kind) reads 0 / the empty text.
  virtual int32_t getInt(const std::string& key) const = 0;
  virtual std::string getText(const std::string& key) const = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  // Deletes every entry; copies kept aside stay.
  virtual void deleteAll() = 0;

  // Runs `writes` as one atomic unit: afterwards the store holds all of them or, if the
  // process dies on the way, none. When it returns, the writes are durable, unless
  // lastWrite() then reports a fault: the store then holds what it held before.
  virtual void transaction(const std::function<void()>& writes) = 0;

  // Every entry, for the console and the tests (copies kept aside are not entries).
  virtual std::map<std::string, StoreValue> entries() const = 0;
  // The keys of entries(), in the same order, without a copy of the values.
  virtual std::vector<std::string> keys() const;

  // The outcome of the last transaction (or lone write).
  virtual WriteStatus lastWrite() const { return {}; }

  // Keeps a copy of `bytes` aside and returns where, for the player ("FILE [3]"). The
  // default keeps them for this run only; durable stores keep them in their file.
  virtual std::string keepAside(const std::string& key, const std::string& bytes, const std::string& reason);
  // Moves the entry under `key` aside: kept as keepAside keeps a copy, then removed from
  // the entries, in one transaction. Returns where it is kept; empty when the key is
  // missing or the move failed, and by default (a store that cannot move entries): the
  // entry then stays where it is.
  virtual std::string moveAside(const std::string& key, const std::string& reason) {
    (void)key;
    (void)reason;
    return {};
  }
  // Moves the entries under each of `keys` aside as moveAside does, and returns where
  // each is kept, in the same order. A durable store moves them all in one transaction:
  // when it fails, none is moved and every place is empty. By default, one move after
  // the other.
  virtual std::vector<std::string> moveAllAside(const std::vector<std::string>& keys, const std::string& reason) {
    std::vector<std::string> where;
    where.reserve(keys.size());
    for (const std::string& key : keys) where.push_back(moveAside(key, reason));
    return where;
  }
  // Keeps a copy of the whole store, bytes and all, as it is now (a save found damaged
  // in a way no single entry shows, such as its record missing), and returns where.
  // Empty when it cannot; by default, a store without a file of its own cannot.
  virtual std::string keepCopy(const std::string& reason) {
    (void)reason;
    return {};
  }
  // The copies kept aside, oldest first.
  virtual std::vector<KeptAside> keptAside() const { return kept_; }
  // What the store itself set aside (an unusable entry or an unreadable file, found
  // when it opened or at its check before the first write) since the last call.
  virtual std::vector<SetAsideNote> takeNewlySetAside() { return {}; }

 protected:
  std::vector<KeptAside> kept_;  // the default place for copies kept aside
};

class MemoryStore final : public KeyValueStore {
 public:
  MemoryStore() = default;
  // A store that holds these entries from the start.
  explicit MemoryStore(std::map<std::string, StoreValue> entries) : data_(std::move(entries)) {}
  void setInt(const std::string& key, int32_t value) override;
  void setText(const std::string& key, const std::string& value) override;
  int32_t getInt(const std::string& key) const override;
  std::string getText(const std::string& key) const override;
  bool hasKey(const std::string& key) const override { return data_.count(key) != 0; }
  void deleteAll() override;
  void transaction(const std::function<void()>& writes) override;
  std::map<std::string, StoreValue> entries() const override { return data_; }
  // The entries themselves, without a copy.
  const std::map<std::string, StoreValue>& entriesHeld() const { return data_; }
  std::vector<std::string> keys() const override;
  WriteStatus lastWrite() const override { return last_; }
  std::string moveAside(const std::string& key, const std::string& reason) override;
  std::string keepAside(const std::string& key, const std::string& bytes, const std::string& reason) override;

  // For tests: every write fails with `fault` (None: writes work again), as a full
  // disk or a read-only folder would make them fail; a failed transaction leaves the
  // previous contents.
  void failWrites(StoreFault fault) { failing_ = fault; }

 private:
  bool refused();
  std::map<std::string, StoreValue> data_;
  StoreFault failing_ = StoreFault::None;
  WriteStatus last_;
  int depth_ = 0;
};

}  // namespace zentaro
