// A save and a restore on the SQLite store, against the baseline of writing the same
// bytes to a plain file and calling fsync. Everything lives in a temporary folder on the
// same file system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Vesk.h"
#include "platform/SqliteStore.h"
#include "support/FakePlatform.h"

namespace {

namespace fs = std::filesystem;
using zentaro::SqliteStore;

constexpr int kIntKeys = 108;  // with "SV" and "LastSession": 110 entries, a whole save

struct TempFolder {
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "zentaro-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~TempFolder() { fs::remove_all(path); }
  fs::path path;
};

std::vector<std::string> intKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kIntKeys; ++i) keys.push_back("pEntry" + std::to_string(i));
  return keys;
}

std::string record(int32_t generation) {
  return "{\"pMoney\":" + std::to_string(generation) + ",\"pad\":\"" + std::string(900, 'x') + "\"}";
}

void save(SqliteStore& store, const std::vector<std::string>& keys, int32_t generation) {
  store.transaction([&] {
    store.setText("LastSession", "2026-03-01 12:00:00");
    for (const auto& key : keys) store.setInt(key, generation);
    store.setText("SV", record(generation));
  });
}

// The bytes of one save, as key=value lines: what the baseline writes.
std::string saveBytes(const std::vector<std::string>& keys, int32_t generation) {
  std::string bytes = "LastSession=2026-03-01 12:00:00\n";
  for (const auto& key : keys) bytes += key + "=" + std::to_string(generation) + "\n";
  return bytes + "SV=" + record(generation) + "\n";
}

class PlainFile {
 public:
  explicit PlainFile(const fs::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {
    if (fd_ < 0) throw std::runtime_error("open");
  }
  ~PlainFile() { ::close(fd_); }
  void writeAndSync(const std::string& bytes) {
    if (::pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd_) != 0)
      throw std::runtime_error("write");
  }

 private:
  int fd_;
};

std::unique_ptr<SqliteStore> openStore(const TempFolder& folder) {
  std::string error;
  auto store = SqliteStore::open(folder.path / SqliteStore::kFileName, error);
  if (!store) throw std::runtime_error(error);
  return store;
}

double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The save, timed; each iteration also times the baseline right after it, so both meet
// the same disk, and the counters give the baseline and the ratio of the two.
void BM_SqliteSave(benchmark::State& state) {
  TempFolder folder;
  auto store = openStore(folder);
  PlainFile plain(folder.path / "baseline.txt");
  const auto keys = intKeys();
  save(*store, keys, 0);
  int32_t generation = 0;
  double saveTotal = 0, baselineTotal = 0;
  for (auto _ : state) {
    ++generation;
    const double saveTime = secondsOf([&] { save(*store, keys, generation); });
    state.SetIterationTime(saveTime);
    saveTotal += saveTime;
    const std::string bytes = saveBytes(keys, generation);
    baselineTotal += secondsOf([&] { plain.writeAndSync(bytes); });
  }
  if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
  const double n = static_cast<double>(state.iterations());
  state.counters["save_us"] = saveTotal / n * 1e6;
  state.counters["baseline_us"] = baselineTotal / n * 1e6;
  state.counters["ratio"] = saveTotal / baselineTotal;
  state.counters["bytes"] = static_cast<double>(saveBytes(keys, generation).size());
}
BENCHMARK(BM_SqliteSave)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The baseline on its own: the same bytes written to a plain file, then fsync.
void BM_PlainWriteFsync(benchmark::State& state) {
  TempFolder folder;
  PlainFile plain(folder.path / "baseline.txt");
  const std::string bytes = saveBytes(intKeys(), 12345);
  for (auto _ : state) plain.writeAndSync(bytes);
}
BENCHMARK(BM_PlainWriteFsync)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A restore: every entry of a whole save read back, as the game reads them at start-up.
void BM_SqliteRestore(benchmark::State& state) {
  TempFolder folder;
  auto store = openStore(folder);
  const auto keys = intKeys();
  save(*store, keys, 777);
  int64_t sum = 0;
  for (auto _ : state) {
    if (!store->hasKey("SV")) state.SkipWithError("no save");
    std::string sv = store->getText("SV");
    std::string last = store->getText("LastSession");
    for (const auto& key : keys) sum += store->getInt(key);
    benchmark::DoNotOptimize(sv);
    benchmark::DoNotOptimize(last);
  }
  benchmark::DoNotOptimize(sum);
  if (sum != int64_t{777} * kIntKeys * static_cast<int64_t>(state.iterations())) state.SkipWithError("wrong values read");
}
BENCHMARK(BM_SqliteRestore)->Unit(benchmark::kMicrosecond);

// The same restore from cold: opening the file (its check and the read of every entry
// into memory) is counted in, as at the start of the game.
void BM_SqliteOpenAndRestore(benchmark::State& state) {
  TempFolder folder;
  const auto keys = intKeys();
  save(*openStore(folder), keys, 777);
  int64_t sum = 0;
  for (auto _ : state) {
    auto store = openStore(folder);
    std::string sv = store->getText("SV");
    for (const auto& key : keys) sum += store->getInt(key);
    benchmark::DoNotOptimize(sv);
  }
  if (sum != int64_t{777} * kIntKeys * static_cast<int64_t>(state.iterations())) state.SkipWithError("wrong values read");
}
BENCHMARK(BM_SqliteOpenAndRestore)->Unit(benchmark::kMicrosecond);

// The game's own save and restore on the SQLite store: Vesk::save (the record, every
// per-row entry and "LastSession" in one transaction) and Vesk::onRestore (which also
// parses the record).
class GameOnSqlite {
 public:
  GameOnSqlite()
      : store_(openStore(folder_)),
        platform_{fake_.clock, *store_, fake_.music, fake_.effects, fake_.browser,
                  fake_.ads,   fake_.seeds, fake_.settings},
        host_(platform_),
        driver_(host_, fake_.clock) {
    if (!driver_.launchToMain()) throw std::runtime_error("the main screen did not start");
  }
  zentaro::Vesk& vesk() { return *host_.current()->vesk; }
  SqliteStore& store() { return *store_; }

 private:
  TempFolder folder_;
  zentaro::testing::FakePlatform fake_;
  std::unique_ptr<SqliteStore> store_;
  zentaro::Platform platform_;
  zentaro::GameHost host_;
  zentaro::testing::FrameDriver driver_;
};

void BM_GameSave(benchmark::State& state) {
  GameOnSqlite game;
  for (auto _ : state) {
    game.vesk().pMoney += 1;  // every save writes a changed record
    game.vesk().save();
  }
  if (!game.store().lastError().empty()) state.SkipWithError(game.store().lastError().c_str());
  state.counters["entries"] = static_cast<double>(game.store().entries().size());
}
BENCHMARK(BM_GameSave)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GameRestore(benchmark::State& state) {
  GameOnSqlite game;
  game.vesk().pMoney = 4321;
  game.vesk().save();
  for (auto _ : state) {
    game.vesk().pMoney = 0;
    game.vesk().onRestore();
  }
  if (game.vesk().pMoney != 4321) state.SkipWithError("the restore read the wrong money");
}
BENCHMARK(BM_GameRestore)->Unit(benchmark::kMicrosecond);

// Hands a game's services whichever store is open now: the file can be closed and
// opened again under a running game.
class ForwardingStore final : public zentaro::KeyValueStore {
 public:
  KeyValueStore* target = nullptr;
  void setInt(const std::string& key, int32_t value) override { target->setInt(key, value); }
  void setText(const std::string& key, const std::string& value) override { target->setText(key, value); }
  int32_t getInt(const std::string& key) const override { return target->getInt(key); }
  std::string getText(const std::string& key) const override { return target->getText(key); }
  bool hasKey(const std::string& key) const override { return target->hasKey(key); }
  void deleteAll() override { target->deleteAll(); }
  void transaction(const std::function<void()>& writes) override { target->transaction(writes); }
  std::map<std::string, zentaro::StoreValue> entries() const override { return target->entries(); }
  zentaro::WriteStatus lastWrite() const override { return target->lastWrite(); }
  std::string keepAside(const std::string& key, const std::string& bytes, const std::string& reason) override {
    return target->keepAside(key, bytes, reason);
  }
  std::string moveAside(const std::string& key, const std::string& reason) override {
    return target->moveAside(key, reason);
  }
  std::string keepCopy(const std::string& reason) override { return target->keepCopy(reason); }
  std::vector<zentaro::KeptAside> keptAside() const override { return target->keptAside(); }
  std::vector<zentaro::SetAsideNote> takeNewlySetAside() override { return target->takeNewlySetAside(); }
};

// The restore at the start of the game: the save file opened and the game's onRestore
// on it. Each iteration times the baseline right after, on the store just opened: the
// same onRestore, which reads the rows (from memory) and parses the record.
void BM_RestoreAtStart(benchmark::State& state) {
  TempFolder folder;
  zentaro::testing::FakePlatform fake;
  ForwardingStore forwarding;
  auto store = openStore(folder);
  forwarding.target = store.get();
  zentaro::Platform platform{fake.clock, forwarding, fake.music, fake.effects, fake.browser,
                             fake.ads,   fake.seeds, fake.settings};
  zentaro::GameHost host(platform);
  zentaro::testing::FrameDriver driver(host, fake.clock);
  if (!driver.launchToMain()) return state.SkipWithError("the main screen did not start");
  zentaro::Vesk& vesk = *host.current()->vesk;
  vesk.pMoney = 4321;
  vesk.save();
  double startTotal = 0, baselineTotal = 0;
  for (auto _ : state) {
    forwarding.target = nullptr;
    store.reset();  // the game closed: the next start opens the file again
    vesk.pMoney = 0;
    const double start = secondsOf([&] {
      store = openStore(folder);
      forwarding.target = store.get();
      vesk.onRestore();
    });
    state.SetIterationTime(start);
    startTotal += start;
    if (vesk.pMoney != 4321) return state.SkipWithError("the restore read the wrong money");
    vesk.pMoney = 0;
    baselineTotal += secondsOf([&] { vesk.onRestore(); });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["restore_at_start_us"] = startTotal / n * 1e6;
  state.counters["baseline_us"] = baselineTotal / n * 1e6;
  state.counters["ratio"] = startTotal / baselineTotal;
}
BENCHMARK(BM_RestoreAtStart)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);  // the mean, median and spread of 5 runs

}  // namespace
