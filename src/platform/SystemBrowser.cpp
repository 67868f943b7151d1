#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "platform/Browser.h"

extern char** environ;

namespace zentaro {

void SystemBrowser::open(const std::string& address) {
  // Only web addresses are handed on; anything else could make xdg-open run a program.
  if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) return;
  std::string program = "xdg-open";
  std::string arg = address;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
    int status = 0;
    waitpid(pid, &status, WNOHANG);
  }
}

}  // namespace zentaro
