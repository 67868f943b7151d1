// The New Year gift.
#include "core/Vesk.h"

namespace zentaro {
namespace {

constexpr int kGiftYear = 2020;
constexpr int32_t kGiftGems = 100;

}  // namespace

// Any day of 2020 will do, once per game; otherwise the gift only answers with its message.
void Vesk::getGift() {
  const bool russian = sel == "ru";
  if (services.clock.now().year() == kGiftYear && gift_ny20 == 0) {
    setDiamonds(kGiftGems);
    gift_ny20 = 1;
    gift->hide();
    alert(russian ? "С новым годом! Вы получили 100 кристаллов ;)" : "Happy New Year! You received 100 gems ;)");
    return;
  }
  alert(russian ? "Подарок можно получить лишь в новый год!" : "The gift will be available in 2020!");
}

}  // namespace zentaro
