#include "progression/SnowParticle.h"

#include "core/Reflection.h"

namespace zentaro {
namespace {

bool isWinter(int month) { return month == 12 || month == 1 || month == 2; }

}  // namespace

std::string SnowParticle::bindWidgets() {
  self = scene_.find("snow");
  bg = scene_.find("bg");
  std::string missing;
  if (!self) missing = "snow";
  if (!bg) missing += (missing.empty() ? "" : ", ") + std::string("bg");
  return missing.empty() ? std::string{} : "scene " + scene_.name() + " lacks widgets: " + missing;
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
