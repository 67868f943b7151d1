// The popularity actions: photo, video entry, stream entry.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::goHype(Widget*) {}
void Vesk::checkSubs() {}

}  // namespace zentaro
