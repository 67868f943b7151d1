// The game asked to stop by SIGINT or SIGTERM saves before it ends: runs the real
// executable on the durable store, waits until it has played, signals it, and reads the
// store it left.
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/SqliteStore.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

struct Child {
  pid_t pid = -1;
  int in = -1;   // the console's standard input
  int out = -1;  // its standard output
};

Child startHeadless(const fs::path& dataDir) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    close(toChild[1]);
    close(fromChild[0]);
    execl(ZENTARO_EXE, ZENTARO_EXE, "--headless", "--script", "-", "--data-dir", dataDir.c_str(), "--seed", "1",
          "--now", "2026-03-01 12:00:00", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  return {pid, toChild[1], fromChild[0]};
}

// Reads the console's output until `marker` appears; false after the timeout.
bool readUntil(int fd, const std::string& marker, std::string& seen, int timeoutMs) {
  char buffer[4096];
  while (seen.find(marker) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) != 1) return false;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

class SaveOnSignal : public ::testing::TestWithParam<int> {};

TEST_P(SaveOnSignal, TheGameIsSavedBeforeTheProcessEnds) {
  std::string pattern = (fs::temp_directory_path() / "zentaro-signal-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;

  Child child = startHeadless(dir);
  ASSERT_GT(child.pid, 0);
  const std::string commands = "wait 2\ncall setMoney 100\nset pLevel 3\necho ready\n";
  ASSERT_EQ(write(child.in, commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
  std::string seen;
  const bool ready = readUntil(child.out, "{\"echo\":\"ready\"}", seen, 60000);
  EXPECT_TRUE(ready) << seen;

  // The console now waits for its next command; standard input stays open.
  kill(child.pid, GetParam());
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 300 && (ended = waitpid(child.pid, &status, WNOHANG)) == 0; ++i) usleep(100000);
  if (ended == 0) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, &status, 0);
    ADD_FAILURE() << "the game did not stop on signal " << GetParam();
  }
  close(child.in);
  close(child.out);
  EXPECT_TRUE(WIFEXITED(status)) << "status " << status;

  std::string error;
  auto store = SqliteStore::open(dir / SqliteStore::kFileName, error);
  ASSERT_NE(store, nullptr) << error;
  ASSERT_TRUE(store->hasKey("SV"));
  const auto record = nlohmann::json::parse(store->getText("SV"));
  EXPECT_EQ(record["pMoney"], 500);
  EXPECT_EQ(record["pLevel"], 3);
  EXPECT_TRUE(store->hasKey("LastSession"));
  store.reset();
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, SaveOnSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::string(param.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
}  // namespace zentaro
