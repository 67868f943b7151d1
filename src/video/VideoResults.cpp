// Publishing a video: views, money, subscribers, quality and the theme and type levels.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::showVideo() {}

}  // namespace zentaro
