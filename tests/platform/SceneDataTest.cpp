// The game's scene data builds exactly the widget tree it built when this digest was
// taken. A change to assets/scenes/ that means to change what the game shows updates
// the digest; one that only rewrites the data (layout of the files, rows, defaults)
// must leave it alone. scripts/scene-dump.sh prints the tree for a diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/Checksum.h"
#include "support/SceneDump.h"

namespace zentaro {
namespace {

constexpr uint64_t kSceneTreeDigest = 0x9d2d6fef1d62ae07ull;

TEST(SceneData, EveryScenesWidgetTreeIsTheOneOfTheDigest) {
  const std::string dump = testing::allScenesDump();
  if (const char* out = std::getenv("ZENTARO_SCENE_DUMP"); out && *out) std::ofstream(out) << dump;
  char digest[19];
  std::snprintf(digest, sizeof digest, "0x%016llx", static_cast<unsigned long long>(fnv1a64(dump)));
  EXPECT_EQ(fnv1a64(dump), kSceneTreeDigest)
      << "the scenes now build a different widget tree (digest " << digest << "). Compare "
      << "`scripts/scene-dump.sh` before and after the change; if the difference is meant, "
      << "put the new digest here";
}

}  // namespace
}  // namespace zentaro
