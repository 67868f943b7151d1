#include "progression/SnowParticle.h"

#include "core/Reflection.h"
#include "platform/WidgetBinder.h"

namespace zentaro {
namespace {

bool isWinter(int month) { return month == 12 || month == 1 || month == 2; }

}  // namespace

std::string SnowParticle::bindWidgets() {
  WidgetBinder bind(scene_, "");
  bind(self, "snow");
  bind(bg, "bg");
  return bind.error();
}

// The season is decided once, when the main screen starts; a run across the end of
// February keeps its look until the next start.
void SnowParticle::onFirstFrame() {
  if (isWinter(services_.clock.now().month())) {
    self->show();
    bg->setSprite(WinterTheme);
  } else {
    self->hide();
    bg->setSprite(SummerTheme);
  }
}

void SnowParticle::describe(Registry& r) {
  r.field("WinterTheme", &WinterTheme);
  r.field("SummerTheme", &SummerTheme);
}

}  // namespace zentaro
