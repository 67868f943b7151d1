#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Settings.h"

namespace zentaro {

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string script = "-";
  std::string dataDir;  // empty: the per-user data folder
  bool memoryStore = false;
  std::optional<uint64_t> seed;
  std::optional<std::string> now;  // "YYYY-MM-DD HH:MM:SS"
  std::optional<std::string> lang;  // "en" or "ru", for a first start
  std::optional<std::string> exportFile;  // --export: write the save there and leave
  std::optional<std::string> importFile;  // --import: load the save from there and leave
  Settings settings;
};

// Parses argv; on a usage error returns nullopt and sets `error`.
std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error);
const char* usageText();

// Set by SIGINT / SIGTERM: the runtimes save and leave at the next safe point.
bool stopRequested();
void installStopSignals();
// A stop signal also writes a byte to `fd` (-1: none), so a loop asleep can be woken.
void setStopWakeFd(int fd);

}  // namespace zentaro
