// The tutorial task chain, the daily task, achievements and the community task.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::updateTask() {}
void Vesk::getReward_task() {}
void Vesk::getRewardDaily() {}
void Vesk::getRewardAch() {}
void Vesk::timerDailyTask() {}
void Vesk::taskVK() {}
void Vesk::linkVK() {}

}  // namespace zentaro
