// The popularity actions: photo, video entry, stream entry, and the video button's lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

using Clips = std::vector<std::string>;

// The helpers hand goHype the element names "1", "2" and "3" directly, so a test can repeat an
// action without opening a panel or finding the button tappable. They rely on SetUp having reached
// the main screen.
class Popularity : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  void photo() { vesk().goHype(element("1")); }
  void videoEntry() { vesk().goHype(element("2")); }
  void streamEntry() { vesk().goHype(element("3")); }
  // Both halves must hold: the cover is hidden and the button accepts taps. A button with only one
  // of them done still counts as locked.
  bool videoButtonOpen() { return !w("blockVideo").shown() && w("btn_makeVideo").interactable(); }
};

TEST_F(Popularity, APhotoCostsFoodGivesPopularityAndTwiceADrawOfSubscribers) {
  Vesk& v = vesk();
  click("open_ShopHype");
  w("hand_makePhoto").show();
  v.pHype = 50;
  v.rnd = Random(5);
  // A second generator with the same seed replays the draw, so the expected gain is exact and not
  // a range. This holds only while the subscriber draw is the first one the photo takes from rnd.
  Random same(5);
  // Throws away the sounds of opening the panel, so the later comparison sees the photo's clip
  // alone.
  fake.effects.takePlayed();
  click("btnPhoto");
  EXPECT_EQ(v.pSubs, 2 * same.range(5, 10));
  EXPECT_EQ(v.pFood, 97);
  EXPECT_EQ(v.pHype, 55);
  EXPECT_EQ(v.pExp, 2);
  EXPECT_FALSE(w("hand_makePhoto").shown());
  EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_makePhoto"});
}

TEST_F(Popularity, PhotoSubscribersFollowTheEquipmentLevel) {
  Vesk& v = vesk();
  for (int32_t equip : {0, 7}) {
    SCOPED_TRACE(equip);
    v.lvlEquip = equip;
    // One slot for each possible draw, indexed by the draw itself. At level 7 there are 17 slots
    // and the draws run from 5 to 16; slots 0 to 4 stay unused.
    std::vector<bool> seen(static_cast<size_t>(equip + 10), false);
    // At most twelve values are possible, so with an even generator 300 photos leave practically
    // no chance of missing one.
    for (int i = 0; i < 300; ++i) {
      // Starting from zero makes pSubs the gain of this photo alone. Food and experience are put
      // back too, because 300 photos at 3 food each would otherwise drain 900.
      v.pSubs = 0;
      v.pFood = v.pHype = 50;
      v.pExp = 0;
      photo();
      // Checked before halving, since integer division would hide an odd gain.
      ASSERT_EQ(v.pSubs % 2, 0);
      const int32_t drawn = v.pSubs / 2;
      ASSERT_GE(drawn, 5);
      ASSERT_LT(drawn, equip + 10);
      seen[static_cast<size_t>(drawn)] = true;
    }
    for (int32_t d = 5; d < equip + 10; ++d) EXPECT_TRUE(seen[static_cast<size_t>(d)]) << d;
  }
}

// The first two fields are the state set before a tap, the last two what it must leave. A refused
// tap can still move the counter, so after and taken are separate: 99 goes to 100 and yet no photo
// is made.
struct CounterCase {
  int32_t subs;
  int32_t before;
  int32_t after;
  bool taken;
};

const CounterCase kCounterCases[] = {
    {100000, 0, 0, true},     // the counter runs only above 100000
    {100000, 100, 100, false},
    {100001, 0, 1, true},
    {100001, 98, 99, true},
    {100001, 99, 100, false}, // the hundredth counted tap is refused
    {100001, 100, 101, false},
};

TEST_F(Popularity, PhotosAreCountedAboveAHundredThousandSubscribersAndStopAtAHundred) {
  Vesk& v = vesk();
  for (const CounterCase& c : kCounterCases) {
    SCOPED_TRACE(std::to_string(c.subs) + " " + std::to_string(c.before));
    v.pSubs = c.subs;
    v.counterPhoto = c.before;
    // Restored for each row, so that 47 means an accepted photo and 50 a refused one whatever the
    // rows before did.
    v.pFood = v.pHype = 50;
    fake.effects.takePlayed();
    photo();
    EXPECT_EQ(v.counterPhoto, c.after);
    // The gain is random, so only its presence is compared.
    EXPECT_EQ(v.pSubs > c.subs, c.taken);
    EXPECT_EQ(v.pFood, c.taken ? 47 : 50);
    EXPECT_EQ(fake.effects.takePlayed(), c.taken ? Clips{"audio_makePhoto"} : Clips{"audio_alert"});
    if (!c.taken) {
      EXPECT_EQ(w("textAlert").text(), "Too many photos, complete 1 video!");
    }
  }
  // The last row was refused and left 100001 subscribers and a counter of 101, so this photo is
  // refused as well and only the language differs.
  Vesk::sel = "ru";
  photo();
  EXPECT_EQ(w("textAlert").text(), "Слишком много фото, заверши хотя бы 1 видео!");
}

TEST_F(Popularity, APhotoUnlocksTheVideoButtonOnlyFromTheSubscribersItFinds) {
  Vesk& v = vesk();
  v.tutorMakeVideo = VideoWalkthrough::ToVideoButton;
  v.pSubs = 999;
  // The gain is twice a draw of at least 5, so 999 becomes at least 1009. The unlock check has
  // already looked at 999 by then, and the second photo is the first to find enough.
  photo();
  EXPECT_GT(v.pSubs, 1000);
  EXPECT_FALSE(videoButtonOpen()) << "checkSubs ran before the subscribers came";
  photo();
  EXPECT_TRUE(videoButtonOpen());
}

TEST_F(Popularity, ThePopularityPanelUnlocksTheVideoButtonOnceTheTutorialHasBegun) {
  Vesk& v = vesk();
  // Well over the thousand needed, which leaves the tutorial stage as the one thing holding the
  // lock.
  v.pSubs = 5000;
  click("open_ShopHype");
  EXPECT_FALSE(videoButtonOpen()) << "the video tutorial has not begun";
  v.tutorMakeVideo = VideoWalkthrough::ToVideoButton;
  v.pSubs = 999;
  click("open_ShopHype");
  EXPECT_FALSE(videoButtonOpen());
  v.pSubs = 1000;
  click("open_ShopHype");
  EXPECT_TRUE(videoButtonOpen());
  v.pSubs = 0;
  v.tutorMakeVideo = VideoWalkthrough::NotStarted;
  click("open_ShopHype");
  EXPECT_TRUE(videoButtonOpen()) << "nothing locks it again";
}

TEST_F(Popularity, TheVideoEntryIsRefusedBelowAThousandSubscribersInRussianOnly) {
  Vesk& v = vesk();
  v.tutorMakeVideo = VideoWalkthrough::ToVideoButton;
  v.pSubs = 999;
  for (const char* language : {"en", "ru"}) {
    Vesk::sel = language;
    videoEntry();
    EXPECT_EQ(w("textAlert").text(), "Наберите хотя бы 1k подписчиков.");
  }
  // The refusal comes before any cost or reward: food, popularity, experience and the walkthrough
  // stage are as they were.
  EXPECT_EQ(v.pFood, 100);
  EXPECT_EQ(v.pHype, 100);
  EXPECT_EQ(v.pExp, 0);
  EXPECT_EQ(v.tutorMakeVideo, VideoWalkthrough::ToVideoButton);
  EXPECT_FALSE(w("panel_createVideo").shown());
}

TEST_F(Popularity, TheVideoEntryIsRefusedWhileAVideoIsInTheWorks) {
  Vesk& v = vesk();
  v.pSubs = 5000;
  v.pHype = 50;
  // Showing this widget is enough to make the entry refuse; no video has to be started.
  w("processVideo").show();
  videoEntry();
  EXPECT_EQ(w("textAlert").text(), "Not yet available!");
  Vesk::sel = "ru";
  videoEntry();
  EXPECT_EQ(w("textAlert").text(), "Завершите публикацию предыдущего видео!");
  EXPECT_EQ(v.pFood, 100);
  EXPECT_EQ(v.pHype, 50);
  EXPECT_FALSE(w("panel_createVideo").shown());
}

TEST_F(Popularity, EveryOpeningOfTheCreationPanelCostsFoodAndGivesPopularity) {
  Vesk& v = vesk();
  v.pSubs = 1000;
  v.pHype = 50;
  v.tutorMakeVideo = VideoWalkthrough::ToVideoButton;
  click("open_ShopHype");
  fake.effects.takePlayed();
  videoEntry();
  EXPECT_EQ(v.tutorMakeVideo, VideoWalkthrough::Choosing) << "the walkthrough moves on";
  EXPECT_TRUE(w("panel_createVideo").isVisible());
  EXPECT_FALSE(w("ShopHype").shown());
  EXPECT_EQ(v.pFood, 97);
  EXPECT_EQ(v.pHype, 55);
  EXPECT_EQ(fake.effects.takePlayed(), Clips{"audio_pop"});
  // The panel is already open, and the entry charges again: food goes from 97 to 94 and popularity
  // from 55 to 60, while the walkthrough stays at Choosing.
  videoEntry();
  EXPECT_EQ(v.tutorMakeVideo, VideoWalkthrough::Choosing);
  EXPECT_EQ(v.pFood, 94);
  EXPECT_EQ(v.pHype, 60);
}

TEST_F(Popularity, TheStreamEntryShowsTheRunningStreamWithItsDonationRange) {
  Vesk& v = vesk();
  v.streamStarted = true;
  struct Case {
    int32_t lvlEquip;
    const char* label;
  };
  // The upper bound is 300 times the equipment level. Level 3 gives 900, which leaves the label
  // alone, 4 gives 1200 or "1.2k", and 3334 gives 1000200, shown as "1m".
  for (const Case& c : {Case{3, "kept"}, Case{4, "50 - 1.2k"}, Case{10, "50 - 3k"}, Case{3333, "50 - 999.9k"},
                        Case{3334, "50 - 1m"}, Case{5000, "50 - 1.5m"}}) {
    SCOPED_TRACE(c.lvlEquip);
    w("rangeMoneyStream").setText("kept");
    w("ShopHype").show();
    v.lvlEquip = c.lvlEquip;
    streamEntry();
    EXPECT_TRUE(w("panelStream").isVisible());
    EXPECT_FALSE(w("ShopHype").shown());
    EXPECT_EQ(w("rangeMoneyStream").text(), c.label);
  }
}

TEST_F(Popularity, OtherNamesAreIgnored) {
  Vesk& v = vesk();
  v.pSubs = 5000;
  // "0" and "4" lie just outside the handled names, and "photo" is no number at all.
  for (const char* name : {"0", "4", "photo"}) {
    v.goHype(element(name));
    EXPECT_TRUE(fake.effects.takePlayed().empty()) << name;
  }
  EXPECT_EQ(v.pFood, 100);
  EXPECT_EQ(v.pSubs, 5000);
  EXPECT_EQ(v.pExp, 0);
}

}  // namespace
}  // namespace zentaro
