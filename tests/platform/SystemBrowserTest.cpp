// The desktop browser opener: web addresses only (the scheme in any case), through
// xdg-open without a shell, and no process left behind as a zombie.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/Browser.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

// The children of this process that have ended and were not waited for.
int zombieChildren() {
  int zombies = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;  // processes only
    std::ifstream in(entry.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The command name stands in parentheses and may itself hold spaces or a ')', so the fields
    // are read from behind the last one: "12 (a) b) Z 7" gives state Z and parent 7.
    const auto close = stat.rfind(')');
    // A process can end between the listing and the read. Its text is then empty, has no ')' and
    // is passed over.
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid() && state == 'Z')
      ++zombies;
  }
  return zombies;
}

TEST(SystemBrowser, OpensWebAddressesInAnyCaseAndLeavesNoZombie) {
  // mkdtemp writes the folder's real name over the six X in place, so this has to be a writable
  // string and is the path from then on.
  std::string pattern = (fs::temp_directory_path() / "zentaro-browser-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path log = dir / "opened";
  {
    std::ofstream script(dir / "xdg-open");
    // Each run appends its first argument as one line, so the newlines in the log count the
    // addresses opened.
    script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  // The folder goes in front of the old PATH, so this xdg-open is found before an installed one.
  setenv("PATH", (dir.string() + ":" + path).c_str(), 1);

  SystemBrowser browser;
  ::testing::internal::CaptureStderr();
  // Three of the six have a web scheme. "htt" is a mere beginning of one and must not count as a
  // match.
  for (const char* address : {"HTTPS://example.org/a", "http://example.org/b", "file:///etc/passwd", "javascript:x",
                              "Https://example.org/c", "htt"})
    browser.open(address);
  const std::string said = ::testing::internal::GetCapturedStderr();
  setenv("PATH", path.c_str(), 1);

  std::string opened;
  // At most 200 waits of 10 ms, about two seconds. When they run out, the checks below report what
  // is lacking.
  for (int i = 0; i < 200; ++i) {  // the scripts run on their own: wait for all three
    std::ifstream in(log);
    opened.assign(std::istreambuf_iterator<char>(in), {});
    if (std::count(opened.begin(), opened.end(), '\n') == 3 && zombieChildren() == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(opened.find("HTTPS://example.org/a\n"), std::string::npos) << opened;
  EXPECT_NE(opened.find("http://example.org/b\n"), std::string::npos) << opened;
  EXPECT_NE(opened.find("Https://example.org/c\n"), std::string::npos) << opened;
  EXPECT_EQ(opened.find("passwd"), std::string::npos) << opened;
  // Asked again because the loop may also have ended by running out of turns.
  EXPECT_EQ(zombieChildren(), 0);
  EXPECT_NE(said.find("not a web address, not opened: file:///etc/passwd"), std::string::npos) << said;
  EXPECT_NE(said.find("javascript:x"), std::string::npos) << said;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zentaro
