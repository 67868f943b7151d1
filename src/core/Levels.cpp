// Levels and what they unlock.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::levelUp() {}
void Vesk::lvlUP() {}
void Vesk::lvlUnlock() {}
void Vesk::getReward_lvlup() {}
void Vesk::goMarket() {}

}  // namespace zentaro
