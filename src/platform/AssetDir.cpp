#include "platform/AssetDir.h"

#include <cstdlib>

namespace zentaro {

namespace {
bool isInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto rel = file.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

std::string assetDirFor(const std::filesystem::path& exe, const std::filesystem::path& buildDir,
                        const std::string& sourceAssets, const std::filesystem::path& dataFromBin) {
  // a build-tree run (the game, the tests, the benchmarks) shows the source tree's assets;
  // an installed game never reaches into a build tree, wherever its prefix was moved
  if (exe.empty() || isInsideFolder(exe, buildDir)) return sourceAssets;
  return (exe.parent_path() / dataFromBin).lexically_normal().string();
}

std::string assetDir() {
  if (const char* env = std::getenv("ZENTARO_ASSETS"); env && *env) return env;
  std::error_code exeError, buildError;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", exeError);  // empty when unknown
  auto buildDir = std::filesystem::weakly_canonical(ZENTARO_BUILD_DIR, buildError);
  if (buildError) buildDir = ZENTARO_BUILD_DIR;
  return assetDirFor(exe, buildDir, ZENTARO_ASSET_DIR, ZENTARO_DATA_FROM_BIN);
}

std::string scenePath(const std::string& sceneFile) { return assetDir() + "/scenes/" + sceneFile; }

}  // namespace zentaro
