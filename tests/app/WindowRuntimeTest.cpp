// The window runtime end to end, on SDL's offscreen video driver: it starts the game, a
// stop signal saves before it leaves, --lang sets the language of a first start only,
// and without any display it says in one line how to play; the compose setting is only
// emptied while SDL starts.
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/sdl/WithoutComposeTable.h"
#include "platform/SqliteStore.h"

extern char** environ;

namespace zentaro {
namespace {

namespace fs = std::filesystem;

// The environment with some variables removed and some set.
std::vector<std::string> environment(const std::vector<std::string>& drop, const std::vector<std::string>& add) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool keep = true;
    for (const auto& d : drop)
      if (entry.rfind(d + "=", 0) == 0) keep = false;
    for (const auto& a : add)
      if (entry.rfind(a.substr(0, a.find('=') + 1), 0) == 0) keep = false;
    if (keep) env.push_back(entry);
  }
  env.insert(env.end(), add.begin(), add.end());
  return env;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& errFile) {
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0].c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// The exit status, or -1 when the process did not end in time (it is then killed).
int waitFor(pid_t pid, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string headlessStore(const fs::path& dataDir, const fs::path& work) {
  const fs::path script = work / "store.zt", out = work / "store.out";
  std::ofstream(script) << "store\n";
  const std::string cmd = std::string("'") + ZENTARO_EXE + "' --headless --data-dir '" + dataDir.string() +
                          "' --script '" + script.string() + "' > '" + out.string() + "' 2>&1";
  if (std::system(cmd.c_str()) != 0) return {};
  return readAll(out);
}

class WindowRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // a folder of its own: the test processes may run side by side
    work_ = fs::absolute(std::string("window-runtime-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(work_);
    fs::create_directories(work_);
  }
  // Runs the window for a while, then stops it with SIGTERM; returns its exit status.
  int runThenStop(const std::vector<std::string>& extra) {
    std::vector<std::string> args{ZENTARO_EXE, "--data-dir", (work_ / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = spawn(args, environment({}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}), work_ / "err");
    if (pid < 0) return -2;
    // the loading screen, then the main screen (slower under the sanitizers)
    std::this_thread::sleep_for(std::chrono::seconds(5));
    kill(pid, SIGTERM);
    return waitFor(pid, std::chrono::seconds(20));
  }
  fs::path work_;
};

TEST_F(WindowRuntimeTest, AStopSignalSavesBeforeLeaving) {
  EXPECT_EQ(runThenStop({"--lang", "ru"}), 0) << readAll(work_ / "err");
  const std::string store = headlessStore(work_ / "data", work_);
  EXPECT_NE(store.find("LastSession"), std::string::npos) << store;
  // a first start in Russian
  EXPECT_NE(store.find("\\\"sel\\\":\\\"ru\\\""), std::string::npos) << store;
}

TEST_F(WindowRuntimeTest, TheLanguageOptionOnlySetsAFirstStart) {
  ASSERT_EQ(runThenStop({"--lang", "ru"}), 0) << readAll(work_ / "err");
  ASSERT_EQ(runThenStop({"--lang", "en"}), 0) << readAll(work_ / "err");
  EXPECT_NE(headlessStore(work_ / "data", work_).find("\\\"sel\\\":\\\"ru\\\""), std::string::npos);
}

// Another copy of the game holds the save: the window still starts (and tells the player
// in the game), while the console still refuses to run on a save it cannot open.
TEST_F(WindowRuntimeTest, ASaveHeldByAnotherCopyStillStartsTheWindowButNotTheConsole) {
  fs::create_directories(work_ / "data");
  std::string error;
  auto other = SqliteStore::open(work_ / "data" / SqliteStore::kFileName, error);
  ASSERT_NE(other, nullptr) << error;
  other->setInt("pMoney", 5);  // a copy holds the save from its first write

  EXPECT_EQ(runThenStop({}), 0) << readAll(work_ / "err");
  const std::string err = readAll(work_ / "err");
  EXPECT_NE(err.find("the save cannot be opened"), std::string::npos) << err;
  EXPECT_NE(err.find("tries again at each save"), std::string::npos) << err;
  EXPECT_EQ(headlessStore(work_ / "data", work_), "") << "the console exits with an error";
  other.reset();
  EXPECT_EQ(headlessStore(work_ / "data", work_), "{\"store\":{\"pMoney\":5}}\n") << "their save is untouched";
}

TEST_F(WindowRuntimeTest, WithoutADisplayItSaysHowToPlay) {
  const pid_t pid = spawn({ZENTARO_EXE, "--memory-store"},
                          environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}), work_ / "err");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(waitFor(pid, std::chrono::seconds(20)), 1);
  const std::string err = readAll(work_ / "err");
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_NE(err.find("desktop session"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// SDL starts without the compose table; whatever the player had set is back afterwards,
// so the browser the game opens inherits it unchanged.
TEST(WithoutComposeTable, EmptiesTheComposeSettingOnlyWhileItLives) {
  const char* name = sdl::WithoutComposeTable::kName;
  const char* before = std::getenv(name);
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  for (const char* players : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
    if (players) setenv(name, players, 1);
    else unsetenv(name);
    {
      sdl::WithoutComposeTable noCompose;
      ASSERT_NE(std::getenv(name), nullptr);
      EXPECT_STREQ(std::getenv(name), "/dev/null");
    }
    if (players) EXPECT_STREQ(std::getenv(name), players);
    else EXPECT_EQ(std::getenv(name), nullptr);
  }
  if (saved) setenv(name, saved->c_str(), 1);
  else unsetenv(name);
}

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
