#pragma once
// The texts of the cards that serve the player rather than the rules (welcome back,
// settings, statistics, save codes, the needs' danger), in both languages.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace zentaro {

// The text of `id` in the language `sel` (Russian for "ru", English otherwise), with
// "{0}", "{1}", ... replaced by the arguments. An unknown id gives the id itself.
std::string playerText(const std::string& id, const std::string& sel, std::initializer_list<std::string> args = {});

// How much more a need can lose before the game ends: at -3, 7 more (-10) end it.
int64_t stepsToGameOver(int32_t need);

// A span of time for people: "2d 3h", "3h 5m", "5m 12s" (Russian "д", "ч", "м", "с").
std::string spanText(int64_t seconds, const std::string& sel);

}  // namespace zentaro
