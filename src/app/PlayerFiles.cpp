/*
 * Finds a run's data folder, loads the player's record from it, and carries the save out to a file
 * or in from one. Both carrying functions return 0 or 1 as the exit status and put failures on
 * `err`. An export opens the store, turns it into code text and replaces the target file in one
 * step. An import goes the other way round: the text is read and checked first, and the store is
 * opened only for a save that passed.
 */
#include "app/PlayerFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/StoreFactory.h"
#include "platform/DataFolder.h"
#include "platform/NumberFormat.h"
#include "platform/SettingsFile.h"
#include "shell/SaveCode.h"

namespace zentaro {

namespace fs = std::filesystem;

std::optional<fs::path> dataFolderOf(const CommandLine& options) {
  // The memory store wins even when a data folder is named as well.
  if (options.memoryStore) return std::nullopt;
  if (!options.dataDir.empty()) return fs::path(options.dataDir);
  return defaultDataFolder();
}

PlayerRecord loadPlayerRecord(const CommandLine& options) {
  const auto folder = dataFolderOf(options);
  if (!folder) return {};
  std::string error;
  if (!ensureDataFolder(*folder, error)) return {};  // the store reports the folder's trouble
  auto file = std::make_shared<SettingsFile>(*folder / SettingsFile::kFileName);
  PlayerRecord record = file->load();
  record.setAsideAtLoad = !file->setAside().empty();
  // The callback shares ownership of the SettingsFile, so that object outlives this function for
  // as long as a copy of the callback does.
  record.persist = [file](const PlayerRecord& r) { return file->save(r); };
  return record;
}

std::optional<std::string> firstStartLanguage(const CommandLine& options, const PlayerRecord& record) {
  if (options.lang) return options.lang;
  if (!record.settings.language.empty()) return record.settings.language;
  return std::nullopt;
}

namespace {

// Written beside its final name, synced, then renamed: a crash leaves the old file or
// the new one, never half of one.
bool writeFileAtomically(const fs::path& file, const std::string& text, std::string& error) {
  // The temporary file stands in the same folder because rename() replaces a file in one step only
  // within one file system.
  fs::path temp = file;
  temp += ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  // write() may take fewer bytes than asked: with 10000 to write and 4096 taken, the next round
  // starts at byte 4096 with 5904 left.
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // close() stands first in the test so that the descriptor is given back even after an earlier
  // step failed.
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    error = "cannot write " + file.string();
    ::unlink(temp.c_str());
  }
  return ok;
}

}  // namespace

int exportSave(const CommandLine& options, std::ostream& out, std::ostream& err) {
  std::string error;
  auto store = openStore(options.memoryStore, options.dataDir, error);
  if (!store) {
    err << "zentaro: cannot export: " << error << "\n";
    return 1;
  }
  const auto code = SaveCode::write(*store);
  if (const auto* problem = std::get_if<SaveProblem>(&code)) {
    err << "zentaro: cannot export: " << problem->english() << "\n";
    return 1;
  }
  if (!writeFileAtomically(*options.exportFile, std::get<std::string>(code), error)) {
    err << "zentaro: cannot export: " << error << "\n";
    return 1;
  }
  out << "zentaro: the save is in " << *options.exportFile << "\n";
  return 0;
}

int importSave(const CommandLine& options, std::ostream& out, std::ostream& err) {
  std::ifstream in(*options.importFile, std::ios::binary);
  if (!in) {
    err << "zentaro: cannot import: cannot read " << *options.importFile << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto checked = SaveCode::read(text.str());
  if (const auto* problem = std::get_if<SaveProblem>(&checked)) {
    err << "zentaro: cannot import " << *options.importFile << ": " << problem->english()
        << "; the save is left as it was\n";
    return 1;
  }
  std::string error;
  auto store = openStore(options.memoryStore, options.dataDir, error);
  if (!store) {
    err << "zentaro: cannot import: " << error << "\n";
    return 1;
  }
  const CheckedSave& save = std::get<CheckedSave>(checked);
  if (const WriteStatus written = SaveCode::apply(*store, save); !written.ok()) {
    err << "zentaro: cannot import " << *options.importFile << ": " << written.detail
        << "; the save is left as it was\n";
    return 1;
  }
  out << "zentaro: loaded the save from " << *options.importFile << ": level " << save.level << ", money "
      << formatGrouped(save.money) << "\n";
  return 0;
}

}  // namespace zentaro
