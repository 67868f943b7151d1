/*
 * Chooses the store a run saves into and copes with a durable store that opens only later in the
 * run. Until it opens, reads and writes go to the memory store, and each outermost transaction
 * first tries the opener again. Once that succeeds, adopt() settles whether the file's save or
 * this run's game is kept. followSaveOpenedLater() supplies the callbacks for that choice; if it
 * has not run by then, the player counts as having changed the game.
 */
#include "app/StoreFactory.h"

#include <iostream>

#include "app/GameHost.h"
#include <utility>

#if __has_include("platform/SqliteStore.h")
#include "platform/SqliteStore.h"
#define ZENTARO_HAVE_DURABLE_STORE 1
#endif

namespace zentaro {

std::unique_ptr<KeyValueStore> openStore(bool memory, const std::string& dataDir, std::string& error) {
  if (memory) return std::make_unique<MemoryStore>();
#ifdef ZENTARO_HAVE_DURABLE_STORE
  return openDurableStore(dataDir, error);
#else
  (void)dataDir;
  error = "this build has no durable store yet; use --memory-store";
  return nullptr;
#endif
}

ReopeningStore::ReopeningStore(Opener open, const std::string& error, StoreFault fault) : open_(std::move(open)) {
  notOpened(error, fault);
}

// A fault of None becomes Failed, so lastWrite() does not report a failed opening without a fault.
void ReopeningStore::notOpened(const std::string& error, StoreFault fault) {
  failure_ = WriteStatus{fault == StoreFault::None ? StoreFault::Failed : fault, "cannot open the save: " + error, true};
}

void ReopeningStore::transaction(const std::function<void()>& writes) {
  if (holding_) return;
  // depth_ is above zero while `writes` runs on the memory store. A transaction nested in it stays
  // there too; opening the file at that point would adopt a game only half written.
  if (durable_ || depth_ > 0) return active().transaction(writes);
  std::string error;
  StoreFault fault = StoreFault::Failed;
  std::unique_ptr<KeyValueStore> opened = open_(error, fault, failure_.fault == StoreFault::Locked);
  if (!opened) {
    notOpened(error, fault);
    ++depth_;
    memory_.transaction(writes);  // the run goes on in memory
    --depth_;
    return;
  }
  adopt(std::move(opened), writes);
}

// The durable store opened at a save: this run's game goes into it, unless it holds a
// save of its own that is kept as the game.
void ReopeningStore::adopt(std::unique_ptr<KeyValueStore> opened, const std::function<void()>& writes) {
  const bool holdsASave = !opened->entries().empty();
  if (holdsASave && playerChanged && !playerChanged()) {
    std::cerr << "zentaro: the save can be opened again; the game goes on from it\n";
    durable_ = std::move(opened);
    // Writes are held back only when there is a restart callback, since gameRestarted() is what
    // lifts the hold; without one the store would refuse writes for good.
    holding_ = restartFromStore != nullptr;
    if (restartFromStore) restartFromStore();
    return;
  }
  if (holdsASave) {
    // Never written over: the save there is copied aside whole first, or nothing is written.
    const std::string where = opened->keepCopy("a save that could not be opened at the start");
    // With no copy made, `opened` is dropped on return, and the next transaction tries to open the
    // file again.
    if (where.empty()) {
      notOpened("cannot keep the save that is there aside", StoreFault::Failed);
      ++depth_;
      memory_.transaction(writes);
      --depth_;
      return;
    }
    notes_.push_back(SetAsideNote{"", where, false, true});  // told as kept, not as damaged
  }
  std::cerr << "zentaro: the save can be opened again; this game is saved in it\n";
  durable_ = std::move(opened);
  const std::map<std::string, StoreValue> played = memory_.entries();
  // Clearing, copying the game played so far and the pending writes belong to one transaction.
  // `writes` comes last because its values are newer than the copied ones.
  durable_->transaction([&] {
    durable_->deleteAll();
    for (const auto& [key, value] : played) {
      if (const auto* i = std::get_if<int32_t>(&value)) durable_->setInt(key, *i);
      else durable_->setText(key, std::get<std::string>(value));
    }
    writes();
  });
}

std::vector<SetAsideNote> ReopeningStore::takeNewlySetAside() {
  std::vector<SetAsideNote> notes = active().takeNewlySetAside();
  notes.insert(notes.begin(), notes_.begin(), notes_.end());
  notes_.clear();
  return notes;
}

void followSaveOpenedLater(KeyValueStore& store, GameHost& host) {
  auto* reopening = dynamic_cast<ReopeningStore*>(&store);
  if (reopening == nullptr) return;
  reopening->playerChanged = [&host] { return host.actionsRun() > 0; };
  reopening->restartFromStore = [&host, reopening] {
    host.launchAtNextFrame([reopening] { reopening->gameRestarted(); });
  };
}

std::unique_ptr<KeyValueStore> openStoreOrPlayOn(bool memory, const std::string& dataDir) {
  if (memory) return std::make_unique<MemoryStore>();
#ifdef ZENTARO_HAVE_DURABLE_STORE
  // The folder name is captured by value because ReopeningStore keeps this function after the call
  // has returned.
  auto open = [dataDir](std::string& error, StoreFault& fault, bool quick) {
    return openDurableStore(dataDir, error, &fault, quick ? 0 : SqliteStore::kLockWaitMs);
  };
  std::string error;
  StoreFault fault = StoreFault::Failed;
  if (auto store = open(error, fault, false)) return store;
  std::cerr << "zentaro: the save cannot be opened (" << error
            << "); the game plays on and tries again at each save\n";
  return std::make_unique<ReopeningStore>(open, error, fault);
#else
  (void)dataDir;
  std::cerr << "zentaro: this build has no durable store; the game is not saved\n";
  return std::make_unique<MemoryStore>();
#endif
}

}  // namespace zentaro
