/*
 * Works out how many points a need can still lose, and words a duration in two neighbouring units.
 */
#include "shell/PlayerTexts.h"

#include "core/Vesk.h"
#include "platform/Language.h"

namespace zentaro {

// Counts to the first value under the bound: a need equal to kGameOverBelow gives 1. The 64-bit
// operands keep the subtraction from overflowing.
int64_t stepsToGameOver(int32_t need) { return int64_t{need} - (int64_t{Vesk::kGameOverBelow} - 1); }

// Smaller units are cut off, not rounded: 90061 seconds gives "1d 1h". Negative spans read as "0m
// 0s".
std::string spanText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  auto part = [](int64_t n, const char* en, const char* ru) { return std::to_string(n) + language::pick(en, ru); };
  if (days > 0) return part(days, "d ", "д ") + part(hours, "h", "ч");
  if (hours > 0) return part(hours, "h ", "ч ") + part(minutes, "m", "м");
  return part(minutes, "m ", "м ") + part(secs, "s", "с");
}

}  // namespace zentaro
