// Recording equipment and the equipment level.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::updateEquip() {}
void Vesk::upgradeEquip(Widget*) {}

}  // namespace zentaro
