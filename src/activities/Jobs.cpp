// Part-time jobs, the food shop and the gem trade.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::makeMoney(Widget*) {}
void Vesk::buyFood(Widget*) {}
void Vesk::tradeGems() {}

}  // namespace zentaro
