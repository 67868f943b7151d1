// Panels, the alert box and navigation.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::showShop(Widget*) {}
void Vesk::closeShops() {}
void Vesk::close(Widget*) {}
void Vesk::alert(const std::string&) {}
void Vesk::alertOff() {}

}  // namespace zentaro
