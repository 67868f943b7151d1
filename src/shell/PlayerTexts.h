#pragma once
// What the cards that serve the player (welcome back, statistics, the needs' danger)
// work out for their words; the words themselves are messages (shell/Messages.h).
#include <cstdint>

#include <string>

namespace zentaro {

// How much more a need can lose before the game ends: at -3, 7 more (-10) end it.
int64_t stepsToGameOver(int32_t need);

// A span of time for people in the player's language: "2d 3h", "3h 5m", "5m 12s"
// (Russian "д", "ч", "м", "с").
std::string spanText(int64_t seconds);

}  // namespace zentaro
