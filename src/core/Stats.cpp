// Money, subscribers, the two needs and gems: every change goes through these.
#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/NumberFormat.h"
#include "platform/Saturating.h"
#include "shell/Messages.h"

namespace zentaro {
namespace {

const Color kLossColor{1.0f, 0.04039566f, 0.0f, 1.0f};
const Color kGainColor{0.1559632f, 1.0f, 0.0f, 1.0f};

constexpr int32_t kNeedCap = 100;
// Compared strictly: a change of -9000 stays silent, -9001 plays the purchase sound.
constexpr int32_t kBigSpendBelow = -9000;
constexpr double kDeltaLabelSeconds = 2.0;

// A zero amount leaves the label in the colour of the change before it.
void colourDelta(Widget& label, int32_t amount) {
  if (amount < 0) label.setColor(kLossColor);
  if (amount > 0) label.setColor(kGainColor);
}

// The delta label stays 2 s after the last change: a newer change restarts it.
void showDelta(Vesk& v, Widget& obj, Widget& text, int32_t amount, const char* hideCallback) {
  // The pending hide must go first: with changes at 0 s and 1.5 s, the older callback would hide
  // the new amount at 2 s instead of 3.5 s.
  if (obj.isVisible()) {
    v.cancelInvoke(hideCallback);
    obj.hide();
  }
  obj.show();
  text.setText(std::to_string(amount));
  v.invoke(hideCallback, kDeltaLabelSeconds);
}

// Gains are doubled (the pet's bonus); losses are not.
int32_t doubledGain(int32_t amount) { return amount > 0 ? satMul(amount, tables::kGainFactor) : amount; }

}  // namespace

// Game over is tested on the sums before UpdateStats caps them, and does not end the call: the
// experience step and the refresh still follow.
void Vesk::setStats(int32_t food, int32_t hype) {
  satAddTo(pFood, food);
  satAddTo(pHype, hype);
  if (food > 0) playEffect(audio_eat);
  if (pFood < kGameOverBelow) gameOver();
  if (pHype < kGameOverBelow) gameOver();
  setExp();
  UpdateStats();
}

void Vesk::setMoney(int32_t money) {
  moneyUP->hide();
  moneyUP->show();
  // From here on the doubled gain is the amount: it is added, counted in the record and shown.
  money = doubledGain(money);
  if (money < kBigSpendBelow) playEffect(audio_buyingShop);
  satAddTo(pMoney, money);
  services.record.count(Figure::MoneyEarned, money);
  colourDelta(*animStatsMoney_text, money);
  showDelta(*this, *animStatsMoney_obj, *animStatsMoney_text, money, "hide_animMoney");
  setExp();
  UpdateStats();
}

void Vesk::setSubs(int32_t subs) {
  // the first task counts subscribers, so its display shows the count before this change
  if (pTask == 0) updateTask();
  subsUP->hide();
  subsUP->show();
  subs = doubledGain(subs);
  colourDelta(*animStatsSubs_text, subs);
  satAddTo(pSubs, subs);
  services.record.count(Figure::SubsEarned, subs);
  showDelta(*this, *animStatsSubs_obj, *animStatsSubs_text, subs, "hide_animSubs");
  setExp();
  UpdateStats();
}

// Unlike money and subscribers, gems are not doubled and earn no experience.
void Vesk::setDiamonds(int32_t amount) {
  playEffect(audio_setDiamonds);
  satAddTo(pDiamond, amount);
  statsDiamonds->setText(std::to_string(pDiamond));
}

// One point a call, against a threshold of 30 x level: level 3 is left at 90 points. At level 0
// the threshold is 0, so the first call already levels up.
void Vesk::setExp() {
  satAddTo(pExp, 1);
  if (pExp >= satMul(pLevel, 30)) levelUp();
}

// Both hides are invoked by name from the strings given to showDelta, so a rename must change
// those too.
void Vesk::hide_animMoney() { animStatsMoney_obj->hide(); }
void Vesk::hide_animSubs() { animStatsSubs_obj->hide(); }

void Vesk::UpdateStats() {
  statsFood->setText(std::to_string(pFood));
  statsHype->setText(std::to_string(pHype));
  // Only the top is capped. A negative need stays as it is, so each refresh warns again until it
  // is back to 0 or more.
  if (pFood > kNeedCap) {
    pFood = kNeedCap;
  } else if (pFood < 0) {
    closeShops();
    alert(Message::Hungry);
    tutorial("lowFood");
  }
  if (pHype > kNeedCap) {
    pHype = kNeedCap;
  } else if (pHype < 0) {
    closeShops();
    alert(Message::LowHype);
    tutorial("lowHype");
  }
  statsDiamonds->setText(std::to_string(pDiamond));
  statsMoney->setText(formatAmount(pMoney, services.record.settings.numbers));
  statsSubs->setText(formatAmount(pSubs, services.record.settings.numbers));
  statsLevel->setText(std::to_string(pLevel));
  sliderFood->setValue(static_cast<float>(pFood));
  sliderHype->setValue(static_cast<float>(pHype));
  // The same product as the threshold in setExp; the two must change together.
  sliderExp->setMax(static_cast<float>(satMul(pLevel, 30)));
  sliderExp->setValue(static_cast<float>(pExp));
}

}  // namespace zentaro
