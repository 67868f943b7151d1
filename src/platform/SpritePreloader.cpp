/*
 * Lists the sprites a scene draws by walking its widgets, and tests for a sprite's picture on disk
 * without reading it.
 */
#include "platform/SpritePreloader.h"

#include <filesystem>
#include <set>
#include <tuple>

#include "platform/Scene.h"

namespace zentaro {

std::vector<SpriteUse> spriteUses(const Scene& scene) {
  std::vector<SpriteUse> uses;
  std::set<std::tuple<std::string, float, float>> seen;
  scene.forEachInDrawOrder([&](Widget& w) {
    if (w.sprite().empty()) return;
    const Rect r = scene.absoluteRect(w);
    // The size is part of the key: one name at 32x32 and 64x64 gives two uses.
    if (seen.emplace(w.sprite(), r.w, r.h).second) uses.push_back({w.sprite(), r.w, r.h});
  });
  return uses;
}

SpriteFileCheck::SpriteFileCheck(std::string spriteDir) : dir_(std::move(spriteDir)) {}

bool SpriteFileCheck::preload(const SpriteUse& use) {
  if (use.name.empty()) return false;
  // Takes file system errors that would otherwise throw; they count as not found.
  std::error_code ec;
  return std::filesystem::is_regular_file(dir_ + "/" + use.name + ".svg", ec) ||
         std::filesystem::is_regular_file(dir_ + "/" + use.name + ".png", ec);
}

}  // namespace zentaro
