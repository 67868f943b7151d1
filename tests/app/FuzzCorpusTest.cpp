// Every seed and every input the fuzzer once found is played again under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/SaveInput.h"

namespace zentaro {
namespace {

TEST(FuzzCorpus, EveryStoredInputRestoresIntoAPlayableGame) {
  const std::filesystem::path root = std::filesystem::path(ZENTARO_ASSET_DIR).parent_path() / "fuzz";
  int played = 0;
  for (const char* folder : {"corpus", "regressions"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(entry.path().string());
      testing::playStoredSave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++played;
    }
  }
  EXPECT_GT(played, 0) << "the seed corpus is missing";
  // the inputs share one main screen: put back, it is as if built afresh
  EXPECT_EQ(testing::reusedScreenDifferences(), "");
}

}  // namespace
}  // namespace zentaro
