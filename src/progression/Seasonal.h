#pragma once
// The New Year gift's answer on any other day tells the player when to come back: the
// screen shows it as a hint, not as a refusal.
#include <string>

namespace zentaro {

// The gift's message for "en" or "ru" (any other code: English).
const char* giftNotYetText(const std::string& language);

}  // namespace zentaro
