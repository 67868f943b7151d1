// The command line refuses what would silently do something else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace zentaro {
namespace {

// The program name goes in first, where argv has it. The pointers lead into words, so the list
// must be complete before they are taken.
std::optional<CommandLine> parse(std::vector<std::string> words, std::string& error) {
  words.insert(words.begin(), "zentaro");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, AnEmptyDataFolderIsAnErrorNotThePlayersOwnSave) {
  std::string error;
  EXPECT_FALSE(parse({"--headless", "--data-dir", ""}, error));
  // The message has to name the option, so the player knows which argument to correct.
  EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
  error.clear();
  const auto ok = parse({"--headless", "--data-dir", "saves"}, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->dataDir, "saves");
}

}  // namespace
}  // namespace zentaro
