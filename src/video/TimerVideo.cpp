#include "video/TimerVideo.h"

namespace zentaro {

// NOT BUILT YET
std::string TimerVideo::bindWidgets() { return {}; }
void TimerVideo::onFirstFrame() {}
void TimerVideo::onFrame() {}

}  // namespace zentaro
