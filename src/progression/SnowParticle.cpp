#include "progression/SnowParticle.h"

namespace zentaro {

// NOT BUILT YET
std::string SnowParticle::bindWidgets() { return {}; }
void SnowParticle::onFirstFrame() {}

}  // namespace zentaro
