// Kills a process that saves in a loop at random moments and checks, after every kill,
// that the store holds nothing or one whole save: every key, all of one generation,
// and never older than the last save the process saw return.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "platform/SqliteStore.h"
#include "support/GateRun.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

constexpr int kIntKeys = 108;  // with "SV" and "LastSession", 110 entries a save

std::string intKey(int i) { return "row" + std::to_string(i); }

std::string record(int32_t generation) {
  // About the size of the game's record, with the generation at the front.
  return "{\"gen\":" + std::to_string(generation) + ",\"pad\":\"" + std::string(1200, 'x') + "\"}";
}

void saveGeneration(KeyValueStore& store, int32_t generation) {
  store.transaction([&] {
    store.setText("LastSession", "generation " + std::to_string(generation));
    for (int i = 0; i < kIntKeys; ++i) store.setInt(intKey(i), generation);
    store.setText("SV", record(generation));
  });
}

// What a reopened store holds: 0 for nothing, the generation of a whole save, or -1
// (with `why`) for anything else.
int32_t inspect(const KeyValueStore& store, std::string& why) {
  const auto all = store.entries();
  if (all.empty()) return 0;
  if (all.size() != kIntKeys + 2) {
    why = "a save of " + std::to_string(all.size()) + " entries";
    return -1;
  }
  const int32_t generation = store.getInt(intKey(0));
  for (int i = 0; i < kIntKeys; ++i) {
    if (store.getInt(intKey(i)) != generation) {
      why = intKey(i) + " is " + std::to_string(store.getInt(intKey(i))) + ", row0 is " + std::to_string(generation);
      return -1;
    }
  }
  if (store.getText("SV") != record(generation) ||
      store.getText("LastSession") != "generation " + std::to_string(generation)) {
    why = "texts of another generation than " + std::to_string(generation);
    return -1;
  }
  return generation;
}

// The child: tells the parent it is ready, then saves forever, reporting each
// generation once its transaction has returned.
[[noreturn]] void saveForever(const fs::path& file, int reportFd) {
  std::string error;
  auto store = SqliteStore::open(file, error);
  if (!store) _exit(3);
  int32_t generation = store->getInt(intKey(0));
  const char ready = 'R';
  if (write(reportFd, &ready, 1) != 1) _exit(4);
  for (;;) {
    saveGeneration(*store, ++generation);
    if (!store->lastError().empty()) _exit(5);
    if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(6);
  }
}

struct Killed {
  bool ready = false;
  int32_t lastReported = 0;  // 0: no save returned before the kill
};

Killed runAndKill(const fs::path& file, std::mt19937_64& rng) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    close(fds[0]);
    saveForever(file, fds[1]);
  }
  close(fds[1]);
  Killed k;
  // One kill in eight lands anywhere from the fork on (opening, creating the file);
  // the others land while saving.
  const bool early = std::uniform_int_distribution<int>(0, 7)(rng) == 0;
  if (!early) {
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    if (poll(&p, 1, 20000) == 1 && read(fds[0], &c, 1) == 1) k.ready = true;
  }
  const auto delay = std::uniform_int_distribution<int>(0, early ? 4000 : 25000)(rng);
  std::this_thread::sleep_for(std::chrono::microseconds(delay));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended on its own, status " << status;
  char buffer[4096];
  std::string reports;
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) reports.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  if (!k.ready && !reports.empty() && reports[0] == 'R') {  // not read yet after an early kill
    k.ready = true;
    reports.erase(0, 1);
  }
  const size_t whole = reports.size() / sizeof(int32_t) * sizeof(int32_t);
  if (whole > 0) std::memcpy(&k.lastReported, reports.data() + whole - sizeof(int32_t), sizeof(int32_t));
  return k;
}

int kills() { return testing::longTests() ? 2000 : 200; }

TEST(CrashSave, EveryKillLeavesNothingOrOneWholeSave) {
  const char* seedText = std::getenv("ZENTARO_CRASH_SEED");
  const uint64_t seed = seedText != nullptr ? std::strtoull(seedText, nullptr, 10) : 20260301;
  std::mt19937_64 rng(seed);
  std::string pattern = (fs::temp_directory_path() / "zentaro-crash-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path file = dir / SqliteStore::kFileName;

  int32_t known = 0;  // the newest generation known to be on disk
  int found[3] = {0, 0, 0};  // empty, the last returned save, the one in flight
  int afterSaving = 0;
  int inLoop = 0;  // kills that found the process in its saving loop
  const int total = kills();
  for (int i = 0; i < total; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i) + ", seed " + std::to_string(seed));
    if (i % 25 == 0) {  // now and then from no file at all, to crash its creation too
      fs::remove_all(dir);
      fs::create_directory(dir);
      known = 0;
    }
    const Killed k = runAndKill(file, rng);
    if (k.ready) ++inLoop;
    if (k.lastReported > 0) {
      ++afterSaving;
      ASSERT_GT(k.lastReported, known);
      known = k.lastReported;
    }
    std::string error;
    auto store = SqliteStore::open(file, error);
    ASSERT_NE(store, nullptr) << error;
    ASSERT_TRUE(store->setAside().empty()) << "a kill left an unreadable file";
    std::string why;
    const int32_t generation = inspect(*store, why);
    ASSERT_GE(generation, 0) << "partial save: " << why;
    ASSERT_GE(generation, known) << "a save that had returned is lost";
    ASSERT_LE(generation, known + 1) << "a generation appeared from nowhere";
    ++found[generation == 0 ? 0 : (generation == known ? 1 : 2)];
    known = generation;
  }
  fs::remove_all(dir);
  // The kills must have hit the saving loop, not just the start of the process.
  EXPECT_GT(inLoop, total / 2);
  std::cout << "[ crash    ] " << total << " kills (seed " << seed << "): " << inLoop << " in the saving loop, "
            << afterSaving << " after at least one save had returned; store found empty " << found[0]
            << ", with the last returned save " << found[1] << ", with the save in flight " << found[2] << "\n";
}

}  // namespace
}  // namespace zentaro
