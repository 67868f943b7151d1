// Recording equipment and the equipment level.
#include <array>

#include "activities/Catalogue.h"
#include "activities/Equipment.h"
#include "core/Vesk.h"
#include "platform/NumberFormat.h"
#include "platform/Saturating.h"
#include "shell/Messages.h"

namespace zentaro {
namespace {

constexpr int kPieces = kEquipmentPieces;
constexpr const auto& kBasePrice = catalogue::kEquipBasePrice;

std::array<int32_t*, kPieces> levels(Vesk& v) { return {&v.pEquip1, &v.pEquip2, &v.pEquip3, &v.pEquip4, &v.pEquip5}; }

// The next upgrade costs (level + 1) x base; a huge level saturates rather than wraps.
int32_t nextPrice(int32_t level, int piece) {
  return satMul(satAdd(level, 1), kBasePrice[static_cast<size_t>(piece)]);
}

std::string priceLabel(int32_t price) { return "-" + formatKOrM(price); }

// "1" .. "5" to the piece index 0 .. 4; -1 for any other name
int pieceOf(const Widget* element) {
  if (!element) return -1;
  const std::string& name = element->name();
  if (name.size() != 1 || name[0] < '1' || name[0] > '5') return -1;
  return name[0] - '1';
}

}  // namespace

int32_t nextEquipmentPrice(const Vesk& v, int piece) {
  const std::array<int32_t, kPieces> lv{v.pEquip1, v.pEquip2, v.pEquip3, v.pEquip4, v.pEquip5};
  if (piece < 0 || piece >= kPieces) return 0;
  return nextPrice(lv[static_cast<size_t>(piece)], piece);
}

void Vesk::updateEquip() {
  const auto lv = levels(*this);
  // each piece weighs its position in the chain: microphone 1 .. studio 5
  int32_t sum = 0;
  for (int i = 0; i < kPieces; ++i) sum = satAdd(sum, satMul(*lv[static_cast<size_t>(i)], i + 1));
  lvlEquip = sum;
  txt_lvlEquip->setText(std::to_string(lvlEquip));

  // the first upgrade of a piece opens the next one; nothing here closes a button again
  for (size_t i = 1; i < kPieces; ++i)
    if (*lv[i - 1] >= 1) equip[i]->setInteractable(true);

  for (size_t i = 0; i < kPieces; ++i) lvlEquipLabel[i]->setText(std::to_string(*lv[i]));
  for (int i = 0; i < kPieces; ++i) {
    const size_t k = static_cast<size_t>(i);
    priceEquip[k]->setText(priceLabel(nextPrice(*lv[k], i)));
  }
}

void Vesk::upgradeEquip(Widget* element) {
  const int piece = pieceOf(element);
  if (piece < 0) return;
  int32_t& level = *levels(*this)[static_cast<size_t>(piece)];
  const int32_t price = nextPrice(level, piece);
  if (pMoney < price) {
    alert(Message::NoMoney);
    return;
  }
  if (piece == 0) {
    // the equipment task reads the microphone, so it sees the level before this upgrade
    updateTask();
    if (hand_equip2->isVisible()) hand_equip2->hide();
  }
  satAddTo(level, 1);
  setMoney(-price);
  updateEquip();
}

}  // namespace zentaro
