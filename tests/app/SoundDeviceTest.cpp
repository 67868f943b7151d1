// The window's sound: the music on the mixer's device, the effects on a device of their
// own that opens when one starts and closes once they have been quiet a while. Run on
// SDL's file driver writing to /dev/null (no sound card needed; it plays in real time),
// which opens several devices as a desktop's sound server does, and on its dummy driver,
// which opens one only and sounds nowhere.
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/sdl/MusicLoop.h"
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

TEST_F(SoundDevice, TheMusicLoopsOnceMadeAndStopsWhenTold) {
  mixer->music().setClip("music");
  mixer->music().play();
  EXPECT_TRUE(mixer->music().isPlaying()) << "asked for: playing, even while the tune is made";
  for (int i = 0; i < 1000 && !mixer->playing(1); ++i) {
    SDL_Delay(10);
    mixer->poll();
  }
  ASSERT_TRUE(mixer->playing(1)) << "made and sounding";
  mixer->music().stop();
  EXPECT_FALSE(mixer->music().isPlaying());
  EXPECT_FALSE(mixer->playing(1));
}

// The music's own mix must be SDL's, to the bit: every sample value at every volume, over
// silence and over what the effects may have put there first (the sums clamp).
TEST(MusicMix, IsSdlsMixForEverySampleAndVolume) {
  std::vector<int16_t> source(65536);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<int16_t>(static_cast<int>(i) - 32768);
  const std::array<int16_t, 5> below{0, 1, -1, 30000, -32768};
  std::vector<int16_t> ours(source.size()), sdls(source.size());
  for (int16_t under : below) {
    for (int volume = 0; volume <= MIX_MAX_VOLUME; ++volume) {
      std::fill(ours.begin(), ours.end(), under);
      std::fill(sdls.begin(), sdls.end(), under);
      sdl::mixSamples(ours.data(), source.data(), source.size(), volume);
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(sdls.data()), reinterpret_cast<const Uint8*>(source.data()),
                         AUDIO_S16SYS, static_cast<Uint32>(source.size() * sizeof(int16_t)), volume);
      ASSERT_EQ(0, std::memcmp(ours.data(), sdls.data(), ours.size() * sizeof(int16_t)))
          << "volume " << volume << " over " << under;
    }
  }
}

// A stream longer than what is left of the clip goes on from its start; a stopped loop
// adds nothing, and one played again starts over.
TEST(MusicMix, TheLoopRunsOnFromItsStartAndStops) {
  std::array<int16_t, 6> samples{100, -200, 300, -400, 500, -600};  // three stereo frames
  Mix_Chunk clip{};
  clip.abuf = reinterpret_cast<Uint8*>(samples.data());
  clip.alen = sizeof samples;
  clip.volume = MIX_MAX_VOLUME;
  sdl::MusicLoop loop;
  loop.setFormat(AUDIO_S16SYS);
  loop.setVolume(64);  // half: 100 -> 50
  std::array<int16_t, 8> stream{};
  auto fill = [&] {
    stream.fill(0);
    loop.fill(reinterpret_cast<Uint8*>(stream.data()), static_cast<int>(sizeof stream));
  };
  fill();
  EXPECT_EQ(stream, (std::array<int16_t, 8>{})) << "nothing plays before it is told";
  loop.play(&clip);
  EXPECT_TRUE(loop.playing());
  fill();
  EXPECT_EQ(stream, (std::array<int16_t, 8>{50, -100, 150, -200, 250, -300, 50, -100}));
  fill();
  EXPECT_EQ(stream, (std::array<int16_t, 8>{150, -200, 250, -300, 50, -100, 150, -200}));
  loop.play(&clip);
  fill();
  EXPECT_EQ(stream[0], 50) << "played again: from its start";
  loop.stop();
  EXPECT_FALSE(loop.playing());
  fill();
  EXPECT_EQ(stream, (std::array<int16_t, 8>{}));
}

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
