// Music and effects.
#include "core/Vesk.h"

namespace zentaro {

// the one effects source: a new effect replaces the one still sounding
void Vesk::playEffect(const std::string& clip) {
  sounds.setClip(clip);
  sounds.play();
}

// NOT BUILT YET
void Vesk::updateMusic() {}
void Vesk::muteMusic() {}
void Vesk::soundQuality() {}

}  // namespace zentaro
