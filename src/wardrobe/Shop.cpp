// The clothing and room shop and the avatar's look.
#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/NumberFormat.h"
#include "shell/Messages.h"

namespace zentaro {
namespace {

using tables::kCurrency;
using tables::kOwned;
using tables::kPrice;

// The open section is the one whose button cannot be pressed.
bool bodyOpen(const Vesk& v) { return !v.btnBody->interactable(); }
bool pantsOpen(const Vesk& v) { return !v.btnPants->interactable(); }
bool bootsOpen(const Vesk& v) { return !v.btnBoots->interactable(); }
bool roomsOpen(const Vesk& v) { return !v.btnRooms->interactable(); }

// Picture `row` of a skin list; row 0 (the default look) for a row the list lacks.
const std::string& skin(const std::vector<std::string>& list, int32_t row) {
  static const std::string none;
  if (row >= 0 && static_cast<size_t>(row) < list.size()) return list[static_cast<size_t>(row)];
  return list.empty() ? none : list.front();
}

// Room `row` alone; the default room for a row there is no room for.
void showOnlyRoom(Vesk& v, int32_t row) {
  for (Widget* r : v.room) r->hide();
  const bool known = row >= 0 && static_cast<size_t>(row) < v.room.size();
  v.room[known ? static_cast<size_t>(row) : 0]->show();
}

// The buy control of an owned item: put it on (a door for a room), no price.
void showOwned(Vesk& v) {
  v.btnIcoBuyShop->setSprite(roomsOpen(v) ? v.icoDoor : v.icoDress);
  v.panelPriceShop->hide();
}

}  // namespace

void Vesk::updateSectionsShop(int32_t id) {
  btnBody->setInteractable(true);
  btnPants->setInteractable(true);
  btnBoots->setInteractable(true);
  btnRooms->setInteractable(true);
  scrollBody->hide();
  scrollPants->hide();
  scrollBoots->hide();
  scrollRooms->hide();
  struct Section {
    Widget* button;
    Table* table;
    Widget* list;
  };
  const Section sections[] = {
      {btnBody, &bodies, scrollBody},
      {btnPants, &pants, scrollPants},
      {btnBoots, &boots, scrollBoots},
      {btnRooms, &rooms, scrollRooms},
  };
  if (id >= 0 && id < 4) {
    const Section& s = sections[id];
    s.button->setInteractable(false);
    arr = s.table;
    s.list->show();
    selectItemShop(0);
  }
  // the avatar keeps its worn look while item 0's price and control are shown
  loadWorld();
}

void Vesk::selectItemShop(int32_t id) {
  // an item number the open table lacks would read outside it: ignore it
  if (!arr || !arr->hasRow(id)) return;
  selectedItemShop = id;
  priceShop->setText(formatCompact(arr->get(id, kPrice)));
  imgValutaShop->setSprite(arr->get(id, kCurrency) != 0 ? icoDiamond : icoMoney);

  // the preview does not care whether the item is owned
  if (bodyOpen(*this)) pBody->setSprite(skin(skinsBody, id));
  if (pantsOpen(*this)) pPants->setSprite(skin(skinsPants, id));
  if (bootsOpen(*this)) pBoots->setSprite(skin(skinsBoots, id));
  if (roomsOpen(*this)) showOnlyRoom(*this, id);

  if (arr->get(id, kOwned) != 0) {
    showOwned(*this);
  } else {
    btnIcoBuyShop->setSprite(icoBuy);
    panelPriceShop->show();
  }
}

void Vesk::buyItemShop() {
  if (!arr || !arr->hasRow(selectedItemShop)) return;
  const int32_t row = selectedItemShop;
  if (arr->get(row, kOwned) == 0) {
    const int32_t price = arr->get(row, kPrice);
    if (arr->get(row, kCurrency) != 0) {
      if (pDiamond < price) {
        alert(Message::NoGems);
        return;
      }
      setDiamonds(-price);
      UpdateStats();
    } else {
      if (pMoney < price) {
        alert(Message::NoMoney);
        return;
      }
      setMoney(-price);
    }
    arr->set(row, kOwned, 1);
    showOwned(*this);
  }
  dressSuccess();
}

void Vesk::dressSuccess() {
  // the avatar already wears the preview, so nothing is redrawn
  if (bodyOpen(*this)) selectedBody = selectedItemShop;
  if (pantsOpen(*this)) selectedPants = selectedItemShop;
  if (bootsOpen(*this)) selectedBoots = selectedItemShop;
  if (roomsOpen(*this)) selectedRoom = selectedItemShop;
}

void Vesk::loadWorld() {
  pBody->setSprite(skin(skinsBody, selectedBody));
  pPants->setSprite(skin(skinsPants, selectedPants));
  pBoots->setSprite(skin(skinsBoots, selectedBoots));
  showOnlyRoom(*this, selectedRoom);
}

void Vesk::homeShop() {
  shop->hide();
  loadWorld();  // drops the preview of anything not put on
}

}  // namespace zentaro
