/*
 * Turns the command line into a CommandLine and turns SIGINT and SIGTERM into a request to stop.
 * The parser starts from the environment's settings, walks the arguments once and gives up at the
 * first mistake, then tests the options that cannot go together. The stop side shares a flag and a
 * descriptor: the handler sets the first and writes to the second, and running loops poll
 * stopRequested().
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "platform/Language.h"

namespace zentaro {

namespace {
// volatile sig_atomic_t is a type that the standard lets a signal handler write while ordinary
// code reads it.
volatile std::sig_atomic_t g_stop = 0;
std::atomic<int> g_stopWakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");
extern "C" void onStopSignal(int) {
  // The flag goes up before the write, so a loop woken by the byte already finds stopRequested()
  // true.
  g_stop = 1;
  // write() is safe in a handler: whoever reads the other end wakes a sleeping loop
  if (const int fd = g_stopWakeFd.load(); fd >= 0) {
    const char byte = 's';
    // The result is dropped on purpose: a handler has nowhere to report a failed write, and the
    // flag is set already.
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
  }
}
}  // namespace

bool stopRequested() { return g_stop != 0; }

void setStopWakeFd(int fd) { g_stopWakeFd.store(fd); }

void installStopSignals() {
  // Value-initialised, so sa_flags is 0 and SA_RESTART is off: a signal interrupts a blocking
  // system call instead of having it restarted.
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

const char* usageText() {
  return "usage: zentaro [options]\n"
         "  (no options)           open the game in a window\n"
         "  --headless             run without a window, reading console commands\n"
         "  --script FILE          console commands from FILE ('-' = standard input, the default)\n"
         "  --data-dir DIR         keep the save in DIR instead of the per-user data folder\n"
         "  --memory-store         keep the save in memory only (nothing is written)\n"
         "  --seed N               seed the random generator\n"
         "  --now \"YYYY-MM-DD HH:MM:SS\"  start the clock at this local time\n"
         "  --lang en|ru           the language of a first start\n"
         "  --export FILE          write the save to FILE (a text with a checksum) and leave\n"
         "  --import FILE          replace the save with FILE's if it is sound, and leave\n"
         "  --store-url URL        the store page (also ZENTARO_STORE_URL)\n"
         "  --community-url URL    the community page (also ZENTARO_COMMUNITY_URL)\n"
         "  --ad-unit ID           the rewarded-video unit id (also ZENTARO_AD_UNIT)\n"
         "  --help, --version\n";
}

std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error) {
  CommandLine cl;
  // The environment is read first, so an option given for the same setting replaces it.
  cl.settings = Settings::fromEnvironment();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it again as an option: "--script --headless" names a file called "--headless".
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = a + " needs " + what;
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--headless") cl.headless = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--version") cl.version = true;
    else if (a == "--memory-store") cl.memoryStore = true;
    else if (a == "--script") { auto v = value("a file"); if (!v) return std::nullopt; cl.script = *v; }
    else if (a == "--data-dir") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      // an empty folder name would silently mean the player's own save
      if (v->empty()) { error = "--data-dir takes a folder, not an empty name"; return std::nullopt; }
      cl.dataDir = *v;
    }
    else if (a == "--export") { auto v = value("a file"); if (!v) return std::nullopt; cl.exportFile = *v; }
    else if (a == "--import") { auto v = value("a file"); if (!v) return std::nullopt; cl.importFile = *v; }
    else if (a == "--now") { auto v = value("a date and time"); if (!v) return std::nullopt; cl.now = *v; }
    else if (a == "--store-url") { auto v = value("an address"); if (!v) return std::nullopt; cl.settings.storePageUrl = *v; }
    else if (a == "--community-url") { auto v = value("an address"); if (!v) return std::nullopt; cl.settings.communityUrl = *v; }
    else if (a == "--ad-unit") { auto v = value("an id"); if (!v) return std::nullopt; cl.settings.adUnitId = *v; }
    else if (a == "--lang") {
      auto v = value("en or ru");
      if (!v) return std::nullopt;
      if (!language::known(*v)) { error = "--lang takes en or ru"; return std::nullopt; }
      cl.lang = *v;
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v->c_str(), &end, 10);
      // strtoull stops at the first character it cannot use, so "12x" leaves end on the x and is
      // refused; an empty value leaves end on the terminator and needs its own test.
      if (v->empty() || *end) { error = "--seed takes a whole number"; return std::nullopt; }
      cl.seed = n;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Conflicts are tested after the loop, so the order of the options does not matter.
  if (cl.exportFile && cl.importFile) {
    error = "--export and --import exclude each other";
    return std::nullopt;
  }
  if ((cl.exportFile || cl.importFile) && cl.memoryStore) {
    error = "--export and --import work on a data folder, not --memory-store";
    return std::nullopt;
  }
  // An empty dataDir can only mean that the option was not given, since the loop refuses an empty
  // name.
  if (cl.memoryStore && !cl.dataDir.empty()) {
    error = "--memory-store and --data-dir exclude each other";
    return std::nullopt;
  }
  return cl;
}

}  // namespace zentaro
