#pragma once
// The game's number forms. Decimal separator is always "." (the game does not follow
// the machine's locale, so saves, scripts and screenshots read the same everywhere).
#include <cstdint>
#include <string>

#include "platform/PlayerRecord.h"

namespace zentaro {

// "{0:0.#}": at most one decimal, no trailing zero, no grouping. The value's exact
// decimal expansion is rounded to 7 significant digits, then to one decimal, halves
// away from zero in both steps (a single-precision value, as the labels compute it).
std::string formatOneDecimal(float value);

// "{0:0}": no decimals, rounded half away from zero.
std::string formatWhole(float value);

// Every digit of the value's whole part, as a single-precision value holds it (no rounding
// to 7 significant digits): 3^17 in single precision is "129140160".
std::string formatExactWhole(float value);

// v / 1000 in single precision followed by "k", and v / 1000000 followed by "m".
std::string formatK(int64_t value);
std::string formatM(int64_t value);

// k below 1000000 (even below 1000), m from 1000000: prices and stream sums.
std::string formatKOrM(int64_t value);

// The status-bar form: plain below 1000, k from 1000, m from 1000000.
std::string formatCompact(int64_t value);

// Every digit, grouped by three with spaces: "1 234 567".
std::string formatGrouped(int64_t value);
// The status bar's form the player chose.
std::string formatAmount(int64_t value, NumberDisplay display);

}  // namespace zentaro
