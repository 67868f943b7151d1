// Live streams and their donations.
#include "activities/Streams.h"

#include "core/Vesk.h"
#include "platform/NumberFormat.h"
#include "platform/Saturating.h"

namespace zentaro {
namespace {

constexpr int32_t kMinDonation = 50;
constexpr int32_t kDonationPerEquipLevel = 300;  // the exclusive upper bound per equipment level
constexpr int32_t kDonationEvery = 10;           // ticks (seconds) between donations
constexpr int32_t kThousand = 1000;
constexpr int32_t kStreamEquipLevel = 40;

int32_t donationBound(const Vesk& v) { return satMul(v.lvlEquip, kDonationPerEquipLevel); }

// The total moves only every tenth tick, so its text is kept for the ticks between:
// formatting it anew every second was a third of the cost of a fast-forwarded day.
const std::string& totalText(int32_t total) {
  static int32_t lastTotal = 0;
  static std::string lastText;
  if (lastText.empty() || total != lastTotal) {
    lastTotal = total;
    lastText = formatKOrM(total);
  }
  return lastText;
}

// Below a thousand the label keeps whatever it shows.
void writeTotal(Vesk& v) {
  if (v.countStreamMoney >= kThousand) v.streamMoney->setText(totalText(v.countStreamMoney));
}

}  // namespace

void writeDonationRange(Vesk& v) {
  const int32_t bound = donationBound(v);
  if (bound >= kThousand) v.rangeMoneyStream->setText("50 - " + formatKOrM(bound));
}

void unlockStreams(Vesk& v) {
  if (v.lvlEquip < kStreamEquipLevel) return;
  v.blockStream->hide();
  v.btnStream->setInteractable(true);
}

void Vesk::startStream() {
  streamStarted = true;
  services.record.count(Figure::Streams);
  // nothing cancels the stream: it runs until the main screen goes
  invokeRepeating("timer_Stream", 1, 1);
  streamLive->show();  // the main screen shows it is on air
  showShop(panelStream);
  writeDonationRange(*this);
}

void Vesk::timer_Stream() {
  satAddTo(varTimeStream, 1);
  timerStream->setText(hoursMinutesSecondsLabel(varTimeStream, language::is(Language::English)));
  streamLiveTime->setText(timerStream->text());
  if (varTimeStream % kDonationEvery == 0) {
    // the bound is read at every donation, so an upgrade mid-stream raises the next ones
    const int32_t donation = rnd.range(kMinDonation, donationBound(*this));
    satAddTo(countStreamMoney, donation);
    const int32_t before = pMoney;
    setMoney(donation);
    services.record.count(Figure::StreamEarnings, int64_t{pMoney} - before);  // what was credited
  }
  writeTotal(*this);
}

}  // namespace zentaro
