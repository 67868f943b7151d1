// The mentor's hints and the pointing hands.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::tutorial(const std::string&) {}
void Vesk::orsin(const std::string&) {}
void Vesk::cooldownOrsin() {}

}  // namespace zentaro
