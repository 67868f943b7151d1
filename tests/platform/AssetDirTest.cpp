// Where the game finds its scenes and sprites: a run from the build tree uses the source
// tree's assets; an installed game uses the data folder beside its own, wherever the
// installed tree was put, and never a build tree's.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/AssetDir.h"
#include "platform/Scene.h"

namespace zentaro {
namespace {

TEST(AssetDir, BuildTreeRunsUseTheSourceAssetsAndInstalledGamesTheirOwn) {
  struct Case {
    const char* exe;
    const char* expected;
  };
  const Case cases[] = {
      {"/src/build/release/zentaro", "/src/assets"},
      {"/src/build/release/bench/zentaro_bench", "/src/assets"},
      {"/usr/games/zentaro", "/usr/share/zentaro"},
      {"/tmp/root/usr/games/zentaro", "/tmp/root/usr/share/zentaro"},
      // a folder whose name only starts like the build tree's is outside it
      {"/src/build/release-old/zentaro", "/src/build/share/zentaro"},
      {"", "/src/assets"},  // the executable is unknown
  };
  for (const auto& c : cases) {
    EXPECT_EQ(assetDirFor(c.exe, "/src/build/release", "/src/assets", "../share/zentaro"), c.expected)
        << c.exe;
  }
}

TEST(AssetDir, TheTestsThemselvesFindTheSourceAssets) {
  if (std::getenv("ZENTARO_ASSETS")) GTEST_SKIP() << "ZENTARO_ASSETS names the assets";
  EXPECT_EQ(assetDir(), ZENTARO_ASSET_DIR);
}

}  // namespace
}  // namespace zentaro
