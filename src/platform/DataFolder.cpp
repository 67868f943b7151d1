/*
 * Works out the per-user save folder and makes it ready for use. The choice of path touches no
 * disk; ensureDataFolder does the creating, and reports failures through its result and a message
 * instead of throwing.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace zentaro {

namespace fs = std::filesystem;

std::optional<fs::path> dataFolderFrom(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
    fs::path xdg(xdgDataHome);
    if (xdg.is_absolute()) return xdg / "zentaro";
  }
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "zentaro";
  return std::nullopt;
}

std::optional<fs::path> defaultDataFolder() {
  return dataFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool ensureDataFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  // An existing folder is accepted with whatever permissions it has; only the path below restricts
  // them.
  if (fs::is_directory(folder, ec)) return true;
  if (fs::exists(folder, ec)) {
    error = "not a folder: " + folder.string();
    return false;
  }
  if (folder.has_parent_path() && !fs::is_directory(folder.parent_path(), ec)) {
    // Missing parents get default permissions, since other programs may share them.
    fs::create_directories(folder.parent_path(), ec);
    if (ec) {
      error = "cannot create " + folder.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  // A false result without an error means the folder appeared in the meantime, which counts as
  // success.
  if (!fs::create_directory(folder, ec) && ec) {
    error = "cannot create " + folder.string() + ": " + ec.message();
    return false;
  }
  // The save is the player's own: nobody else reads it.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) {
    error = "cannot restrict " + folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace zentaro
