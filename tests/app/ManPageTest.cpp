// The manual page documents every command-line option the game takes, and no other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/CommandLine.h"

namespace zentaro {
namespace {

std::string readManPage() {
  const auto path = std::filesystem::path(ZENTARO_ASSET_DIR).parent_path() / "packaging" / "zentaro.6.in";
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern, bool unescape) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    std::string word = it->str();
    if (unescape) std::erase(word, '\\');  // roff writes a plain hyphen as \-
    found.insert(word);
  }
  return found;
}

TEST(ManPage, DocumentsExactlyTheOptionsOfTheUsageText) {
  const auto usage = matches(usageText(), std::regex(R"(--[a-z][a-z-]*)"), false);
  const auto manual = matches(readManPage(), std::regex(R"(\\-\\-[a-z](?:[a-z]|\\-)*)"), true);
  EXPECT_GE(usage.size(), 10u);  // the pattern reads the usage text
  EXPECT_EQ(manual, usage);
}

}  // namespace
}  // namespace zentaro
