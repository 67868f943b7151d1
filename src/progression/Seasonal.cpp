// The New Year gift.
#include "progression/Seasonal.h"

#include "core/Vesk.h"
#include "platform/Language.h"
#include "shell/Messages.h"

namespace zentaro {
namespace {

constexpr int kGiftYear = 2020;
constexpr int32_t kGiftGems = 100;

}  // namespace

const char* giftNotYetText(const std::string& language) {
  return messageWords(Message::GiftNotYet, language::of(language));
}

// Any day of 2020 will do, once per game; otherwise the gift only answers with its message.
void Vesk::getGift() {
  if (services.clock.now().year() == kGiftYear && gift_ny20 == 0) {
    setDiamonds(kGiftGems);
    gift_ny20 = 1;
    gift->hide();
    alert(Message::GiftReceived);
    return;
  }
  alert(Message::GiftNotYet);
}

}  // namespace zentaro
