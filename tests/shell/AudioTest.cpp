// The music toggle and the effects: which action plays which clip, in order.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

using Clips = std::vector<std::string>;

// Reading the played clips also empties the list, so each call to played reports what has sounded
// since the previous call. Tests call it once without using the result to drop clips they do not
// care about.
class Audio : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  Clips played() { return fake.effects.takePlayed(); }
};

TEST_F(Audio, AFreshGamePlaysTheMusicUnderTheUnmutedSprite) {
  EXPECT_TRUE(fake.music.isPlaying());
  EXPECT_EQ(fake.music.clip(), "music");
  EXPECT_EQ(w("musicButton").sprite(), "ico_btnMusic0");
}

// The field alone is set here, as loading a save would do, and updateMusic brings the player and
// the sprite in line with it.
TEST_F(Audio, TheMuteStateDecidesTheMusicAndTheSpriteOnTheFirstFrame) {
  vesk().mute = 1;
  vesk().updateMusic();
  EXPECT_FALSE(fake.music.isPlaying());
  EXPECT_EQ(w("musicButton").sprite(), "ico_btnMusic1");

  click("musicButton");
  EXPECT_EQ(vesk().mute, 0);
  EXPECT_TRUE(fake.music.isPlaying());
  EXPECT_EQ(fake.music.clip(), "music");
  EXPECT_EQ(w("musicButton").sprite(), "ico_btnMusic0");
}

TEST_F(Audio, TwoTapsOnTheMusicButtonComeBackToTheStart) {
  click("musicButton");
  EXPECT_EQ(vesk().mute, 1);
  EXPECT_FALSE(fake.music.isPlaying());
  EXPECT_EQ(w("musicButton").sprite(), "ico_btnMusic1");
  click("musicButton");
  EXPECT_EQ(vesk().mute, 0);
  EXPECT_TRUE(fake.music.isPlaying());
  EXPECT_EQ(w("musicButton").sprite(), "ico_btnMusic0");
  EXPECT_EQ(played(), Clips{}) << "the music button plays no effect";
}

// The toggle must not calculate with the stored number. From -1 it goes to 0 and the music plays,
// where 1 - mute would give 2 and keep it silent.
TEST_F(Audio, ADamagedMuteStateStillShowsOneOfTheTwoSprites) {
  // a save edited by hand; the state is read as zero or non-zero
  vesk().mute = 7;
  vesk().updateMusic();
  EXPECT_FALSE(fake.music.isPlaying());
  EXPECT_EQ(w("musicButton").sprite(), "ico_btnMusic1");
  vesk().mute = -1;
  vesk().muteMusic();
  EXPECT_EQ(vesk().mute, 0);
  EXPECT_TRUE(fake.music.isPlaying());
}

// Muting covers the music only.
TEST_F(Audio, EffectsPlayWhileTheMusicIsMuted) {
  click("musicButton");
  vesk().setDiamonds(1);
  EXPECT_EQ(played(), Clips{"audio_setDiamonds"});
  EXPECT_FALSE(fake.music.isPlaying());
}

struct EffectCase {
  const char* name;
  // The action receives the fixture as well as the game object, though these cases need only the
  // latter.
  std::function<void(Vesk&, testing::GameFixture&)> action;
  Clips clips;
};

TEST_F(Audio, EachActionPlaysItsClips) {
  // The rows sit on the borders. A spend sounds only above 9000, setStats only when its first
  // value is positive, so a change of popularity alone is silent, and gems sound both when spent
  // and when earned.
  const EffectCase cases[] = {
      {"a spend of 9000", [](Vesk& v, auto&) { v.setMoney(-9000); }, {}},
      {"a spend of 9001", [](Vesk& v, auto&) { v.setMoney(-9001); }, {"audio_buyingShop"}},
      {"no food", [](Vesk& v, auto&) { v.setStats(0, 5); }, {}},
      {"less food", [](Vesk& v, auto&) { v.setStats(-3, -2); }, {}},
      {"one food", [](Vesk& v, auto&) { v.setStats(1, 0); }, {"audio_eat"}},
      {"a gem spent", [](Vesk& v, auto&) { v.setDiamonds(-1); }, {"audio_setDiamonds"}},
      {"a gem earned", [](Vesk& v, auto&) { v.setDiamonds(3); }, {"audio_setDiamonds"}},
      {"the quality sound", [](Vesk& v, auto&) { v.soundQuality(); }, {"audio_setQuality"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops clips left from the launch or the previous row.
    played();
    c.action(vesk(), *this);
    EXPECT_EQ(played(), c.clips);
  }
}

TEST_F(Audio, TheQualitySoundFollowsAVideoResultAfterTwoAndAHalfSeconds) {
  vesk().showVideo();
  // Discards whatever showing the result plays at once, leaving only the delayed sound to be
  // measured.
  played();
  // The checks at 2.4 and 2.6 seconds enclose the expected 2.5.
  runSeconds(2.4);
  EXPECT_EQ(played(), Clips{});
  runSeconds(0.2);
  EXPECT_EQ(played(), Clips{"audio_setQuality"});
}

}  // namespace
}  // namespace zentaro
