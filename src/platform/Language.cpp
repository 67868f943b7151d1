/*
 * Holds one changeable language code and derives the rest from it at each call, so a write through
 * code() shows in the next current(), is() or pick().
 */
#include "platform/Language.h"

namespace zentaro::language {

std::string& code() {
  static std::string chosen = codeOf(Language::English);
  return chosen;
}

Language of(const std::string& code) {
  return code == codeOf(Language::Russian) ? Language::Russian : Language::English;
}

Language current() { return of(code()); }

bool is(Language language) { return code() == codeOf(language); }

const char* codeOf(Language language) { return language == Language::Russian ? "ru" : "en"; }

bool known(const std::string& code) { return code == codeOf(Language::English) || code == codeOf(Language::Russian); }

}  // namespace zentaro::language
