// The partnership gate.
#include "video/Partnerships.h"

#include <algorithm>

#include "core/GameTables.h"
#include "core/Vesk.h"

namespace zentaro {

// One button per partnership icon, never more than the screen has.
void unlockPartnerships(Vesk& v) {
  const size_t rows = std::min(v.icoPartnership.size(), v.btnPartnership.size());
  for (size_t i = 0; i < rows; ++i)
    if (v.lvlEquip >= v.pPartnership.get(static_cast<int>(i), tables::kEquipRequired))
      v.btnPartnership[i]->setInteractable(true);
}

}  // namespace zentaro
