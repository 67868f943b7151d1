#pragma once
// What the time away does to a long countdown (the video's production, the daily task's
// cooldown): each subsystem moves its own on at start-up.
#include <algorithm>
#include <cstdint>

#include "platform/Saturating.h"

namespace zentaro {

// A countdown moved on by the time away. A clock set back gives a negative time away,
// which raises the timer, as the game intends; but never past the countdown's full
// length, so a wrong clock cannot lock the video or the daily task for years.
inline int32_t countdownAfterAway(int32_t timer, int32_t secondsAway, int32_t fullLength) {
  const int32_t moved = satSub(timer, secondsAway);
  if (secondsAway >= 0) return moved;
  return std::max(timer, std::min(moved, fullLength));
}

}  // namespace zentaro
