#pragma once
// The player's language, one for the whole app: the rules, the screen's texts and the
// window's decorative captions all ask here.
#include <string>

namespace zentaro {

enum class Language { English, Russian };

namespace language {

// The code as chosen and saved ("en", "ru"). It is kept as given: a code of no language
// the game has (a console `set`, an old save) stays until another is chosen.
std::string& code();
// The language a code shows texts in: Russian for "ru", English for any other code.
Language of(const std::string& code);
// The language texts are shown in now: of(code()).
Language current();
// Whether the code is exactly this language's: a code of no known language is neither.
bool is(Language language);
// "en" or "ru".
const char* codeOf(Language language);
// Whether a code is one of the game's languages.
bool known(const std::string& code);

// The text of the current language.
template <typename Text>
const Text& pick(const Text& english, const Text& russian) {
  return current() == Language::Russian ? russian : english;
}

}  // namespace language
}  // namespace zentaro
