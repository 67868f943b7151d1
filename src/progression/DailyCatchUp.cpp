// The daily task's part of the start-up: its cooldown moves on by the time away.
#include "core/Countdown.h"
#include "core/Vesk.h"

namespace zentaro {

void Vesk::catchUpDailyTask(int32_t secondsAway) {
  if (pTaskDailyAvailable != 0) return;
  timer_TaskDaily = countdownAfterAway(timer_TaskDaily, secondsAway, kDailyCooldownSeconds);
  invokeRepeating("timerDailyTask", 1, 1);
}

}  // namespace zentaro
