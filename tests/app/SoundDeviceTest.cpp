// The window's sound: the music on the mixer's device, the effects on a device of their
// own that opens when one starts and closes once they have been quiet a while. Run on
// SDL's file driver writing to /dev/null (no sound card needed; it plays in real time),
// which opens several devices as a desktop's sound server does, and on its dummy driver,
// which opens one only and sounds nowhere.
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "app/sdl/SdlAudio.h"
#include "app/sound/Synth.h"

namespace zentaro {
namespace {

class SoundDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    mixer = std::make_unique<sdl::Mixer>();
    if (!mixer->open()) GTEST_SKIP() << "no SDL_mixer here";
  }
  void TearDown() override {
    mixer.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  std::unique_ptr<sdl::Mixer> mixer;
};

TEST_F(SoundDevice, AnEffectOpensItsOwnDeviceWhichClosesOnceQuiet) {
  sdl::EffectsDevice& device = mixer->effectsDevice();
  ASSERT_TRUE(device.isOpen()) << "opened with the mixer, to learn that a second device opens here";
  Uint64 t = SDL_GetTicks64();
  device.closeIfQuiet(t);  // the quiet starts
  device.closeIfQuiet(t + sdl::EffectsDevice::kQuietCloseMs);
  ASSERT_FALSE(device.isOpen()) << "quiet a while: closed";

  const std::string clip = clipNames().front();
  mixer->effects().setClip(clip);
  mixer->effects().play();
  ASSERT_TRUE(device.isOpen()) << "an effect opens it again, at once";
  EXPECT_TRUE(mixer->effects().isPlaying());
  EXPECT_TRUE(device.playing());
  t = SDL_GetTicks64();
  device.closeIfQuiet(t + 60000);
  EXPECT_TRUE(device.isOpen()) << "an effect still sounds";

  mixer->effects().stop();
  EXPECT_FALSE(mixer->effects().isPlaying());
  device.closeIfQuiet(t);
  device.closeIfQuiet(t + sdl::EffectsDevice::kQuietCloseMs - 1);
  EXPECT_TRUE(device.isOpen()) << "quiet, but not for long yet";
  device.closeIfQuiet(t + sdl::EffectsDevice::kQuietCloseMs);
  EXPECT_FALSE(device.isOpen());
}

TEST_F(SoundDevice, AnEffectPlaysToItsEndAndTheDeviceStaysQuiet) {
  mixer->effects().setClip(clipNames().front());
  mixer->effects().play();
  ASSERT_TRUE(mixer->effectsDevice().isOpen());
  // the dummy driver plays in real time: a clip lasts well under 5 s
  for (int i = 0; i < 500 && mixer->effects().isPlaying(); ++i) SDL_Delay(10);
  EXPECT_FALSE(mixer->effects().isPlaying()) << "the clip ended";
  EXPECT_FALSE(mixer->effectsDevice().playing());
}

// The dummy driver opens one device only. Taken for one a player hears, the effects share
// the mixer's device with a short buffer; as it is (heard nowhere), with a long one.
TEST(SoundDeviceAlone, WhereASecondDeviceDoesNotOpenTheEffectsShareTheMixers) {
  struct Case {
    const char* heard;  // ZENTARO_AUDIO_HEARD, nullptr: unset
    int frames;
  } cases[] = {{"1", 2048}, {nullptr, sdl::Mixer::kUnheardDeviceFrames}, {"0", sdl::Mixer::kUnheardDeviceFrames}};
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const auto& c : cases) {
    if (c.heard)
      setenv("ZENTARO_AUDIO_HEARD", c.heard, 1);
    else
      unsetenv("ZENTARO_AUDIO_HEARD");
    sdl::Mixer mixer;
    if (!mixer.open()) GTEST_SKIP() << "no SDL_mixer here";
    EXPECT_EQ(mixer.deviceFrames(), c.frames) << (c.heard ? c.heard : "unset");
    mixer.effects().setClip(clipNames().front());
    mixer.effects().play();
    EXPECT_FALSE(mixer.effectsDevice().isOpen());
    EXPECT_TRUE(mixer.effects().isPlaying()) << "on the mixer's own channel";
    mixer.effects().stop();
    EXPECT_FALSE(mixer.effects().isPlaying());
  }
  unsetenv("ZENTARO_AUDIO_HEARD");
  unsetenv("SDL_AUDIODRIVER");
}

TEST_F(SoundDevice, ADriverWithSeveralDevicesGivesTheMusicALongBuffer) {
  EXPECT_EQ(mixer->deviceFrames(), 8192);
  EXPECT_TRUE(mixer->effectsDevice().isOpen()) << "the effects' own device opened beside it";
}

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
