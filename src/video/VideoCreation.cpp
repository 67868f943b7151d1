// Choosing theme, type and partnership; the production countdown and its speed-ups.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
void Vesk::selectTheme(Widget*) {}
void Vesk::selectType(Widget*) {}
void Vesk::selectPartnership(Widget*) {}
void Vesk::checkVideoSelections() {}
void Vesk::startVideo() {}
void Vesk::videoCreatingRulesChecker() {}
void Vesk::counterVideo() {}
void Vesk::ClickerVideo() {}
void Vesk::boostGemVideo() {}
void Vesk::overVideo() {}

}  // namespace zentaro
