#include "video/TimerVideo.h"

#include "core/Vesk.h"
#include "platform/Language.h"

namespace zentaro {

namespace {
constexpr const char* kLabelId = "timerVideoLabel";
}

std::string TimerVideo::bindWidgets() {
  timer = scene_.find(kLabelId);
  if (!timer) return "scene " + scene_.name() + " lacks widgets: " + kLabelId;
  return {};
}

void TimerVideo::onFirstFrame() {
  if (!timer) timer = scene_.find(kLabelId);
}

// The countdown as it stands, negative values included: the label never says "Ready!".
void TimerVideo::onFrame() {
  if (timer) timer->setText(minutesSecondsLabel(Vesk::videoTimer, language::is(Language::English)));
}

}  // namespace zentaro
