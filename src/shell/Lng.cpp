#include "shell/Lng.h"

#include "core/Reflection.h"
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET
std::string lng::bindWidgets() { return {}; }
void lng::onFirstFrame() { loadLanguage(); }
void lng::loadLanguage() {}
void lng::select_language(const std::string& language) { Vesk::sel = language; }
void lng::change_language() {}

void lng::describe(Registry& r) {
  r.op("loadLanguage", [this](OpCall& c) { if (c.want(0)) loadLanguage(); });
  r.op("select_language", [this](OpCall& c) { if (c.want(1)) select_language(c.text(0)); });
  r.op("change_language", [this](OpCall& c) { if (c.want(0)) change_language(); });
}

}  // namespace zentaro
