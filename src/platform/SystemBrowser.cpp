#include <spawn.h>
#include <sys/wait.h>

#include <iostream>
#include <string>
#include <thread>

#include "platform/Browser.h"

extern char** environ;

namespace zentaro {

namespace {

// "https://" or "http://" in any case: the scheme of an address is case-insensitive.
bool isWebAddress(const std::string& address) {
  auto startsWith = [&](const std::string& scheme) {
    if (address.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      const char c = address[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return false;
    }
    return true;
  };
  return startsWith("https://") || startsWith("http://");
}

}  // namespace

void SystemBrowser::open(const std::string& address) {
  // Only web addresses are handed on; anything else could make xdg-open run a program.
  if (!isWebAddress(address)) {
    std::cerr << "zentaro: not a web address, not opened: " << address << "\n";
    return;
  }
  std::string program = "xdg-open";
  std::string arg = address;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    std::cerr << "zentaro: cannot start xdg-open to open " << address << "\n";
    return;
  }
  // xdg-open may take its time; a thread of its own waits for it, so that it never
  // stays behind as a zombie and the game never waits.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace zentaro
