#pragma once
// The player's record (settings and figures) as a JSON file in the data folder, next to
// the save but outside the game's store, so a game over leaves it alone. Written
// atomically: a new file is synced, then renamed over the old one.
#include <filesystem>
#include <string>

#include "platform/PlayerRecord.h"

namespace zentaro {

class SettingsFile {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr int kVersion = 1;

  explicit SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

  // The record in the file; defaults when there is none. A file that cannot be read as
  // a record is renamed aside (its name plus ".damaged", ".damaged.1", ...) and the
  // defaults are used. A single member of the wrong type or out of range takes its
  // default, the rest is kept.
  PlayerRecord load();
  // False, with lastError(), when the file cannot be written; the old file then stays.
  bool save(const PlayerRecord& record);

  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& setAside() const { return setAside_; }
  const std::string& lastError() const { return lastError_; }

  // The text form, for the file and the tests.
  static std::string toText(const PlayerRecord& record);
  // Nothing when the text is not a record of this version.
  static bool fromText(const std::string& text, PlayerRecord& record);

 private:
  std::filesystem::path file_;
  std::filesystem::path setAside_;
  std::string lastError_;
};

}  // namespace zentaro
