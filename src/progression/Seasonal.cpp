// The New Year gift.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::getGift() {}

}  // namespace zentaro
