// The New Year gift.
#include "progression/Seasonal.h"

#include "core/Vesk.h"

namespace zentaro {
namespace {

constexpr int kGiftYear = 2020;
constexpr int32_t kGiftGems = 100;
constexpr const char* kNotYetEnglish = "The gift will be available in 2020!";
constexpr const char* kNotYetRussian = "Подарок можно получить лишь в новый год!";

}  // namespace

const char* giftNotYetText(const std::string& language) { return language == "ru" ? kNotYetRussian : kNotYetEnglish; }

bool isGiftNotYetText(const std::string& text) { return text == kNotYetEnglish || text == kNotYetRussian; }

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
  alert(giftNotYetText(sel));
}

}  // namespace zentaro
