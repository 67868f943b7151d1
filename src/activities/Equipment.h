#pragma once
#include <cstdint>

namespace zentaro {

class Vesk;

constexpr int kEquipmentPieces = 5;
// What the next upgrade of a piece (0 microphone .. 4 studio) costs.
int32_t nextEquipmentPrice(const Vesk& v, int piece);

}  // namespace zentaro
