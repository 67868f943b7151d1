// Music and effects.
#include "core/Vesk.h"

namespace zentaro {

namespace {

// the background music's clip
constexpr const char* kMusicClip = "music";

void playMusic(AudioSource& music) {
  music.setClip(kMusicClip);
  music.play();
}

// The button's sprite for a mute state. The state is read as zero or non-zero, so a
// damaged save holding another number still picks one of the two sprites.
const std::string& musicSprite(const Vesk& v) {
  static const std::string none;
  const size_t index = v.mute != 0 ? 1 : 0;
  return index < v.ico_btnMusic.size() ? v.ico_btnMusic[index] : none;
}

}  // namespace

// the one effects source: a new effect replaces the one still sounding
void Vesk::playEffect(const std::string& clip) {
  sounds.setClip(clip);
  sounds.play();
}

// brings the button and the music into line with the restored mute state
void Vesk::updateMusic() {
  musicButton->setSprite(musicSprite(*this));
  if (mute != 0)
    bgMusic.stop();
  else
    playMusic(bgMusic);
}

// the music button: mutes the music only; effects keep playing
void Vesk::muteMusic() {
  if (mute != 0) {
    playMusic(bgMusic);
    mute = 0;
  } else {
    bgMusic.stop();
    mute = 1;
  }
  musicButton->setSprite(musicSprite(*this));
}

// a published video's quality sound, 2.5 s after its result shows
void Vesk::soundQuality() { playEffect(audio_setQuality); }

}  // namespace zentaro
