#pragma once
// The files of the player that live beside the save in the data folder: the settings
// and statistics file, and the save carried out and in (`--export`, `--import`).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameHost.h"

namespace zentaro {

// The data folder of a run; nothing for --memory-store or when there is none.
std::optional<std::filesystem::path> dataFolderOf(const CommandLine& options);

// The player's record from the data folder, set to be written back there at every save
// point; with --memory-store (or no data folder) the defaults, kept in memory only.
PlayerRecord loadPlayerRecord(const CommandLine& options);

// The language of a first start: --lang, else the language the player last played in.
std::optional<std::string> firstStartLanguage(const CommandLine& options, const PlayerRecord& record);

// `zentaro --export FILE` / `--import FILE`: 0 when done; otherwise 1 with a message on
// `err` naming what is wrong (and, for an import, the save left as it was).
int exportSave(const CommandLine& options, std::ostream& out, std::ostream& err);
int importSave(const CommandLine& options, std::ostream& out, std::ostream& err);

}  // namespace zentaro
