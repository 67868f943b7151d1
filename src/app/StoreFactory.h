#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"

namespace zentaro {

class GameHost;

// The store a run saves into: in memory, or the durable store in `dataDir` (empty: the
// per-user data folder). Returns nullptr with `error` set when it cannot be opened.
std::unique_ptr<KeyValueStore> openStore(bool memory, const std::string& dataDir, std::string& error);

// The durable store, opened again at each save while it cannot be (a read-only save
// folder, another copy of the game holding the save). Meanwhile the game plays on a
// store in memory, and lastWrite() reports why the save could not be opened.
//
// When it opens and already holds a save this run never read, one of the two is kept
// as the game and the other is not lost: if the player has changed nothing yet, the
// save in the file is the game (the run's own writes are dropped and the runtime starts
// the game again from it); otherwise this run's game is written and the save that was
// there is kept aside first, whole, as a copy beside the file.
class ReopeningStore final : public KeyValueStore {
 public:
  // Opens the durable store; null with `error` and `fault` when it cannot. `quick`: the
  // last try found the save locked by another program; this one does not wait for it
  // (a save point that waits each time would freeze the game as long).
  using Opener = std::function<std::unique_ptr<KeyValueStore>(std::string& error, StoreFault& fault, bool quick)>;
  ReopeningStore(Opener open, const std::string& error, StoreFault fault);

  // Whether the player has changed the game since the start (unset: they have).
  std::function<bool()> playerChanged;
  // The save in the file is now the game: the runtime starts the game again from it,
  // and calls gameRestarted() as it does. Until then the store takes no write, so the
  // run that is ending cannot write over that save.
  std::function<void()> restartFromStore;
  void gameRestarted() { holding_ = false; }

  bool durable() const { return durable_ != nullptr; }

  void setInt(const std::string& key, int32_t value) override {
    if (!holding_) active().setInt(key, value);
  }
  void setText(const std::string& key, const std::string& value) override {
    if (!holding_) active().setText(key, value);
  }
  int32_t getInt(const std::string& key) const override { return active().getInt(key); }
  std::string getText(const std::string& key) const override { return active().getText(key); }
  bool hasKey(const std::string& key) const override { return active().hasKey(key); }
  void deleteAll() override {
    if (!holding_) active().deleteAll();
  }
  // Tries to open the durable store first, as long as it is not open.
  void transaction(const std::function<void()>& writes) override;
  std::map<std::string, StoreValue> entries() const override { return active().entries(); }
  WriteStatus lastWrite() const override { return durable_ ? durable_->lastWrite() : failure_; }
  std::string keepAside(const std::string& key, const std::string& bytes, const std::string& reason) override {
    return active().keepAside(key, bytes, reason);
  }
  std::string moveAside(const std::string& key, const std::string& reason) override {
    return active().moveAside(key, reason);
  }
  std::vector<std::string> moveAllAside(const std::vector<std::string>& keys, const std::string& reason) override {
    return active().moveAllAside(keys, reason);
  }
  std::string keepCopy(const std::string& reason) override { return active().keepCopy(reason); }
  std::vector<KeptAside> keptAside() const override { return active().keptAside(); }
  std::vector<SetAsideNote> takeNewlySetAside() override;

 private:
  KeyValueStore& active() { return durable_ ? *durable_ : static_cast<KeyValueStore&>(memory_); }
  const KeyValueStore& active() const { return durable_ ? *durable_ : static_cast<const KeyValueStore&>(memory_); }
  void notOpened(const std::string& error, StoreFault fault);
  void adopt(std::unique_ptr<KeyValueStore> opened, const std::function<void()>& writes);

  Opener open_;
  std::unique_ptr<KeyValueStore> durable_;
  MemoryStore memory_;
  WriteStatus failure_;
  std::vector<SetAsideNote> notes_;
  int depth_ = 0;
  bool holding_ = false;  // waiting for the game to start again from the save in the file
};

// When `store` is a ReopeningStore, a save it opens later wins over a run in which the
// player has run no action yet: `host` then starts the game again from it.
void followSaveOpenedLater(KeyValueStore& store, GameHost& host);

// The store of a window's run: as openStore, but a durable store that cannot be opened
// gives a ReopeningStore (told on standard error) instead of nothing.
std::unique_ptr<KeyValueStore> openStoreOrPlayOn(bool memory, const std::string& dataDir);

}  // namespace zentaro
