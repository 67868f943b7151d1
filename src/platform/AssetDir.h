#pragma once
// Where the game's files (scenes, pictures, sounds) are found.
#include <filesystem>
#include <string>

namespace zentaro {

// Where the scene files live: $ZENTARO_ASSETS; else, for a game run from its build
// tree, the source tree's assets; else the installed data folder, found from the
// executable's own folder (<prefix>/bin/zentaro -> <prefix>/share/zentaro).
std::string assetDir();
// The choice above without the environment: `exe` is the running executable (empty when
// unknown), `dataFromBin` the data folder relative to the executable's folder.
std::string assetDirFor(const std::filesystem::path& exe, const std::filesystem::path& buildDir,
                        const std::string& sourceAssets, const std::filesystem::path& dataFromBin);
std::string scenePath(const std::string& sceneFile);

}  // namespace zentaro
