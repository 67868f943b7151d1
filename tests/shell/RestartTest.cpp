// What a returning player sees: the saved language and the saved mute state, applied
// on the first frame.
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

class Restart : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  // The app closes (paused, so saved) and starts again.
  void relaunch() {
    host.quit();
    launchToMain();
  }
};

TEST_F(Restart, MutedMusicStaysMuted) {
  click("musicButton");
  fake.music.setClip("music");
  fake.music.play();  // whatever the source did before, the restored state decides
  relaunch();
  EXPECT_EQ(vesk().mute, 1);
  EXPECT_FALSE(fake.music.isPlaying());
  EXPECT_EQ(w("musicButton").sprite(), "ico_btnMusic1");
  click("musicButton");
  EXPECT_TRUE(fake.music.isPlaying());
  EXPECT_EQ(w("musicButton").sprite(), "ico_btnMusic0");
}

TEST_F(Restart, TheSavedLanguageIsOnScreenFromTheFirstFrame) {
  click("btnLangRu");
  relaunch();
  EXPECT_EQ(Vesk::sel, "ru");
  EXPECT_EQ(w("name_quest").text(), "ЗАДАНИЯ");
  EXPECT_EQ(w("flag").sprite(), "flagRu");
  EXPECT_TRUE(w("btnVK").shown());
}

}  // namespace
}  // namespace zentaro
