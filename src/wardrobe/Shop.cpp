// The clothing and room shop and the avatar's look.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::updateSectionsShop(int32_t) {}
void Vesk::selectItemShop(int32_t) {}
void Vesk::buyItemShop() {}
void Vesk::dressSuccess() {}
void Vesk::loadWorld() {}
void Vesk::homeShop() {}

}  // namespace zentaro
