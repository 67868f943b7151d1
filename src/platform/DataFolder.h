#pragma once
// Where the game keeps its save on this machine: the per-user data folder of the XDG
// base directories ($XDG_DATA_HOME/zentaro, else ~/.local/share/zentaro).
#include <filesystem>
#include <optional>
#include <string>

namespace zentaro {

// The default data folder, computed from the environment; nothing when neither
// XDG_DATA_HOME (absolute) nor HOME is set.
std::optional<std::filesystem::path> defaultDataFolder();

// Same rule with the two variables given (null or empty = unset), for tests.
std::optional<std::filesystem::path> dataFolderFrom(const char* xdgDataHome, const char* home);

// Creates `folder` (and missing parents) if needed; a folder created here is readable
// by its owner only (0700). False, with a message in `error`, when that fails or the
// path is not a folder.
bool ensureDataFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace zentaro
