// Live streams and their donations.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::startStream() {}
void Vesk::timer_Stream() {}

}  // namespace zentaro
