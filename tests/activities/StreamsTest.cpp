// Live streams: the elapsed label, a donation every ten seconds, the total and range labels.
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

class Streams : public testing::GameFixture {
 protected:
  void SetUp() override {
    launchToMain();
    vesk().pLevel = 50;  // far from a level-up, so the needs stay as they are
  }
  // lvlEquip is derived, so updateEquip must follow the change: studio level 8 gives 40. Tests
  // that need a level which is no multiple of five write lvlEquip directly instead.
  void equipTo(int32_t studioLevel) {
    vesk().pEquip5 = studioLevel;  // five equipment levels each
    vesk().updateEquip();
  }
};

TEST_F(Streams, StartingOpensThePanelAndWritesTheRange) {
  equipTo(8);
  ASSERT_EQ(vesk().lvlEquip, 40);
  w("ShopHype").show();
  // At level 40 the bound is 40 * 300 = 12000, hence "12k" in the range label.
  vesk().startStream();
  EXPECT_TRUE(vesk().streamStarted);
  EXPECT_TRUE(w("panelStream").isVisible());
  EXPECT_FALSE(w("ShopHype").shown()) << "the navigation closes the other panels";
  EXPECT_EQ(w("rangeMoneyStream").text(), "50 - 12k");
}

// The main screen says a stream is on air and for how long, as the stream card does.
TEST_F(Streams, TheMainScreenShowsTheStreamOnAirWithItsTime) {
  EXPECT_FALSE(w("streamLive").shown()) << "no stream yet";
  vesk().startStream();
  EXPECT_TRUE(w("streamLive").shown());
  runSeconds(75);
  EXPECT_EQ(w("streamLiveTime").text(), "0h 1m 15s");
  EXPECT_EQ(w("streamLiveTime").text(), w("timerStream").text());
  // Closing the cards must leave the indicator alone, because it belongs to the main screen and
  // not to the stream panel.
  vesk().closeShops();
  EXPECT_TRUE(w("streamLive").isVisible()) << "it stays on the main screen with the cards closed";
}

TEST_F(Streams, TheRangeLabelIsWrittenFromAThousandOn) {
  struct Case {
    int32_t lvlEquip;
    const char* label;
  } cases[] = {
      {3, "design text"},  // a bound of 900 leaves the label as it was
      {4, "50 - 1.2k"},
      {10, "50 - 3k"},
      {3333, "50 - 999.9k"},
      {3334, "50 - 1m"},
      {5000, "50 - 1.5m"},
  };
  for (const Case& c : cases) {
    w("rangeMoneyStream").setText("design text");
    vesk().lvlEquip = c.lvlEquip;
    vesk().startStream();
    // The loop starts a stream for each case, so the pending tick is cancelled before the next
    // start.
    vesk().cancelInvoke("timer_Stream");
    EXPECT_EQ(w("rangeMoneyStream").text(), c.label) << "equipment level " << c.lvlEquip;
  }
}

TEST_F(Streams, TheFirstDonationComesAtTheTenthTick) {
  Vesk& v = vesk();
  equipTo(8);
  // With no money at the start, pMoney holds only what the stream pays and can be compared with
  // the stream's own total.
  v.pMoney = 0;
  v.startStream();
  // Stops halfway between the ninth and the tenth tick, so a frame of rounding cannot decide the
  // result. The next half second brings the tenth tick.
  runSeconds(9.5);
  EXPECT_EQ(w("timerStream").text(), "0h 0m 9s");
  EXPECT_EQ(v.pMoney, 0);
  EXPECT_EQ(v.countStreamMoney, 0);
  runSeconds(0.5);
  EXPECT_EQ(v.varTimeStream, 10);
  EXPECT_EQ(w("timerStream").text(), "0h 0m 10s");
  EXPECT_GE(v.countStreamMoney, 50);
  // The bound is exclusive: level 40 can pay up to 11999.
  EXPECT_LT(v.countStreamMoney, 12000);
  EXPECT_EQ(v.pMoney, 2 * v.countStreamMoney) << "setMoney doubles what the total counts";
  EXPECT_EQ(w("animStatsMoney_text").text(), std::to_string(v.pMoney));
}

TEST_F(Streams, EachDonationReadsTheEquipmentLevelOfItsMoment) {
  Vesk& v = vesk();
  v.lvlEquip = 1;  // donations from 50 to 299
  v.startStream();
  int32_t total = 0;
  int32_t biggest = 0;
  for (int donation = 0; donation < 40; ++donation) {
    if (donation == 20) v.lvlEquip = 100;  // an upgrade mid-stream: 50 to 29999 from now on
    runSeconds(10);
    // Each step of ten seconds holds one payment, so the growth of the total is the size of that
    // donation.
    const int32_t amount = v.countStreamMoney - total;
    total = v.countStreamMoney;
    EXPECT_GE(amount, 50);
    EXPECT_LT(amount, donation < 20 ? 300 : 30000) << "donation " << donation;
    // Only donations after the upgrade count here. One of 300 or more cannot come from level 1, so
    // it proves that the new level was read.
    if (donation >= 20) biggest = std::max(biggest, amount);
  }
  EXPECT_GE(biggest, 300) << "twenty draws up to 29999 all below 300 would mean the old bound";
  EXPECT_EQ(v.varTimeStream, 400);
}

TEST_F(Streams, TheElapsedLabelDropsWholeDays) {
  struct Case {
    int32_t before;
    const char* sel;
    const char* label;
  } cases[] = {
      {25 * 3600 - 1, "en", "1h 0m 0s"},
      {24 * 3600 - 1, "en", "0h 0m 0s"},
      {3600 + 59, "en", "1h 1m 0s"},
      {25 * 3600 - 1, "ru", "1ч 0м 0с"},
  };
  Vesk& v = vesk();
  // The totals in this table are multiples of ten, so these ticks pay a donation too; level 1
  // gives them the range 50 to 299.
  v.lvlEquip = 1;
  for (const Case& c : cases) {
    Vesk::sel = c.sel;
    // The tick adds one second before it writes the label, so each case starts one second short.
    // 25 * 3600 - 1 becomes 90000 seconds, which is one day and one hour, and only "1h 0m 0s" is
    // shown.
    v.varTimeStream = c.before;
    v.timer_Stream();
    EXPECT_EQ(w("timerStream").text(), c.label) << c.before + 1 << " s";
  }
}

TEST_F(Streams, TheTotalLabelKeepsItsTextBelowAThousand) {
  struct Case {
    int32_t total;
    const char* label;
  } cases[] = {{999, "0"}, {1000, "1k"}, {12345, "12.3k"}, {999999, "1000k"}, {1000000, "1m"}, {1500000, "1.5m"}};
  Vesk& v = vesk();
  v.lvlEquip = 1;
  // The order matters: 999 comes first, while the label still has its starting "0". 999999 rounds
  // up to "1000k" because the unit is chosen from the total before rounding.
  for (const Case& c : cases) {
    v.varTimeStream = 0;  // the next tick pays nothing
    v.countStreamMoney = c.total;
    v.timer_Stream();
    EXPECT_EQ(w("streamMoney").text(), c.label) << c.total;
  }
}

TEST_F(Streams, ReopeningThePanelKeepsTheStreamAndRewritesTheRange) {
  Vesk& v = vesk();
  equipTo(8);
  click("btnStream");  // the popularity action "3"
  // Fifteen seconds take in the donation at the tenth tick, so the total to be kept is not zero.
  runSeconds(15);
  ASSERT_EQ(v.varTimeStream, 15);
  const int32_t total = v.countStreamMoney;
  click("close_panelStream");
  EXPECT_FALSE(w("panelStream").isVisible());
  equipTo(12);  // 60: a bound of 18000
  click("btnStream");
  EXPECT_TRUE(w("panelStream").isVisible());
  EXPECT_EQ(w("rangeMoneyStream").text(), "50 - 18k");
  EXPECT_EQ(v.varTimeStream, 15);
  EXPECT_EQ(v.countStreamMoney, total);
  // A second timer started by reopening the panel would make this 17.
  runSeconds(1);
  EXPECT_EQ(v.varTimeStream, 16) << "one stream, one tick a second";
}

TEST_F(Streams, AClosedPanelDoesNotStopTheStream) {
  Vesk& v = vesk();
  equipTo(8);
  v.startStream();
  v.closeShops();
  runSeconds(60);
  EXPECT_EQ(v.varTimeStream, 60);
  EXPECT_EQ(w("timerStream").text(), "0h 1m 0s");
  // Ticks 10, 20 and so on to 60 pay six times, and the smallest donation is 50.
  EXPECT_GE(v.countStreamMoney, 6 * 50);
}

}  // namespace
}  // namespace zentaro
