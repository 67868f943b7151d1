// The language service: the code as chosen, the language texts are shown in, and the
// controller's saved field naming the same code.
#include <string>

#include <gtest/gtest.h>

#include "core/Vesk.h"
#include "platform/Language.h"

namespace zentaro {
namespace {

class LanguageService : public ::testing::Test {
 protected:
  void SetUp() override { kept_ = language::code(); }
  void TearDown() override { language::code() = kept_; }

 private:
  std::string kept_;
};

struct CodeCase {
  const char* code;
  Language shown;
  bool english, russian;
  const char* picked;
  bool known;
};

const CodeCase kCodes[] = {
    {"en", Language::English, true, false, "words", true},
    {"ru", Language::Russian, false, true, "слова", true},
    // a code of no language the game has: shown in English, and neither language's own
    {"de", Language::English, false, false, "words", false},
    {"", Language::English, false, false, "words", false},
    {"RU", Language::English, false, false, "words", false},
};

TEST_F(LanguageService, EachCodeShowsItsLanguageAndAnUnknownOneIsEnglishButNotEnglishsOwn) {
  for (const CodeCase& c : kCodes) {
    SCOPED_TRACE(c.code);
    language::code() = c.code;
    EXPECT_EQ(language::current(), c.shown);
    EXPECT_EQ(language::is(Language::English), c.english);
    EXPECT_EQ(language::is(Language::Russian), c.russian);
    EXPECT_EQ(language::pick(std::string("words"), std::string("слова")), c.picked);
    EXPECT_EQ(language::known(c.code), c.known);
    EXPECT_EQ(language::of(c.code), c.shown);
  }
}

TEST_F(LanguageService, SwitchingIsSeenAtOnceThroughTheControllersField) {
  Vesk::sel = "ru";
  EXPECT_EQ(language::current(), Language::Russian);
  language::code() = language::codeOf(Language::English);
  EXPECT_EQ(Vesk::sel, "en");
  EXPECT_EQ(&Vesk::sel, &language::code()) << "the saved field and the service hold one code";
  Vesk::resetClassValues();
  EXPECT_EQ(language::code(), "en") << "a new run of the app starts in English";
}

TEST_F(LanguageService, EachLanguageHasItsTwoLetterCode) {
  EXPECT_STREQ(language::codeOf(Language::English), "en");
  EXPECT_STREQ(language::codeOf(Language::Russian), "ru");
}

}  // namespace
}  // namespace zentaro
