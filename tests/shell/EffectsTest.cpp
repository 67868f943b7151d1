// Effects of the panels, alerts, jobs, photos and level-ups.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

using Clips = std::vector<std::string>;

// Checks single clips by their place in the list, first or last, where an action may set off
// further sounds, and the whole list where the exact order is the point.
class Effects : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  Clips played() { return fake.effects.takePlayed(); }
};

TEST_F(Effects, AnAlertPlaysItsClipFirst) {
  vesk().alert("Недостаточно средств!");
  EXPECT_EQ(played(), Clips{"audio_alert"});
}

// Only the first clip is fixed, since opening a panel may lead to other sounds after the pop.
TEST_F(Effects, APanelOpensWithThePop) {
  for (const char* control : {"open_ShopFood", "open_Equipment", "open_Quests"}) {
    click(control);
    const Clips clips = played();
    ASSERT_FALSE(clips.empty()) << control;
    EXPECT_EQ(clips.front(), "audio_pop") << control;
  }
}

TEST_F(Effects, ARefusedJobEndsOnTheAlertClip) {
  // the top job needs a higher level: the coins sound first, then the alert replaces it
  click("Money9");
  EXPECT_EQ(played(), (Clips{"audio_coins", "audio_alert"}));
  EXPECT_EQ(fake.effects.clip(), "audio_alert") << "the one effects source plays the last clip";
}

TEST_F(Effects, AnAcceptedJobPlaysTheCoins) {
  click("Money1");
  const Clips clips = played();
  // Stops the test here on an empty list, because front on an empty vector is undefined.
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.front(), "audio_coins");
}

TEST_F(Effects, AnAcceptedPhotoPlaysTheShutterFirst) {
  vesk().goHype(element("1"));
  const Clips clips = played();
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.front(), "audio_makePhoto");
}

// The last clip is the one checked because a later clip replaces an earlier one on the single
// effects source, so the chime must come at the end to be heard.
TEST_F(Effects, ALevelUpEndsOnItsChime) {
  vesk().lvlUP();
  const Clips clips = played();
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.back(), "audio_lvlUP");
}

}  // namespace
}  // namespace zentaro
