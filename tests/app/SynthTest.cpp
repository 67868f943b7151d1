/*
 * Checks the synthesized sound as plain sample data, with no audio device involved. Each effect
 * clip is made by name and measured for length, loudness, soft ends and repeatability, through one
 * parameterized suite fed from a table of allowed durations. The background tune is made once,
 * shared by its tests, and measured for stereo, length and a smooth join from its last frame to
 * its first. Names or rates that cannot give a sound must yield an empty buffer.
 */
#include "app/sound/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace zentaro {
namespace {

constexpr int kRate = 44100;
constexpr int kMinus3dB = 23197;   // 0.708 of full scale
constexpr int kMinus20dB = 3277;   // anything quieter would be hard to hear
constexpr int kNearSilent = 100;   // an end sample this small cannot click

int peakOf(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  // Widening to int before abs lets -32768 count as 32768, which int16_t cannot hold. The second
  // bound clips a range that runs past the buffer, and an empty range gives 0.
  for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

// One channel of an interleaved buffer.
std::vector<int16_t> channel(const Pcm& pcm, int which) {
  std::vector<int16_t> out;
  // Samples of a frame lie side by side, so with two channels side 1 reads indices 1, 3, 5 and so
  // on.
  for (std::size_t i = static_cast<std::size_t>(which); i < pcm.samples.size(); i += static_cast<std::size_t>(pcm.channels))
    out.push_back(pcm.samples[i]);
  return out;
}

TEST(Synth, KnowsExactlyTheNineEffectClips) {
  const std::vector<std::string> expected{"audio_pop",         "audio_alert",      "audio_eat",
                                          "audio_lvlUP",       "audio_makePhoto",  "audio_setDiamonds",
                                          "audio_setQuality",  "audio_buyingShop", "audio_coins"};
  // Vector equality also compares the order, so reordering the clips fails here too.
  EXPECT_EQ(clipNames(), expected);
}

struct ClipCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

class SynthClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SynthClip, IsShortSoftAndAudible) {
  const ClipCase& c = GetParam();
  const Pcm pcm = synthesizeClip(c.name);
  // Fatal, because front() and back() below need at least one sample.
  ASSERT_FALSE(pcm.samples.empty());
  EXPECT_EQ(pcm.sampleRate, kRate);
  EXPECT_EQ(pcm.channels, 1);
  EXPECT_GE(pcm.seconds(), c.minSeconds);
  EXPECT_LE(pcm.seconds(), c.maxSeconds);

  const std::size_t n = pcm.samples.size();
  const int peak = peakOf(pcm.samples, 0, n);
  EXPECT_LT(peak, kMinus3dB) << "too loud";
  EXPECT_GT(peak, kMinus20dB) << "too quiet";

  // soft ends: silent first and last samples, and no full-level jump in the first or last millisecond
  EXPECT_LE(std::abs(int{pcm.samples.front()}), kNearSilent);
  EXPECT_LE(std::abs(int{pcm.samples.back()}), kNearSilent);
  // 44 samples at 44100 Hz.
  const std::size_t ms = kRate / 1000;
  EXPECT_LT(peakOf(pcm.samples, 0, ms), peak / 2);
  EXPECT_LT(peakOf(pcm.samples, n - ms, n), peak / 10);
}

TEST_P(SynthClip, FollowsTheSampleRateAndIsTheSameEveryTime) {
  const ClipCase& c = GetParam();
  const Pcm full = synthesizeClip(c.name, kRate);
  const Pcm half = synthesizeClip(c.name, kRate / 2);
  EXPECT_EQ(half.sampleRate, kRate / 2);
  // Rounding to whole samples may shift the length slightly; one sample at 22050 Hz lasts about
  // 0.045 ms, well inside the 1 ms allowed.
  EXPECT_NEAR(half.seconds(), full.seconds(), 0.001);
  EXPECT_EQ(synthesizeClip(c.name, kRate).samples, full.samples);
}

// The last argument names each test after its clip; GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(AllClips, SynthClip,
                         ::testing::Values(ClipCase{"audio_pop", 0.1, 0.3}, ClipCase{"audio_alert", 0.3, 0.8},
                                           ClipCase{"audio_eat", 0.3, 0.8}, ClipCase{"audio_lvlUP", 0.8, 1.2},
                                           ClipCase{"audio_makePhoto", 0.1, 0.5},
                                           ClipCase{"audio_setDiamonds", 0.4, 1.0},
                                           ClipCase{"audio_setQuality", 0.6, 1.2},
                                           ClipCase{"audio_buyingShop", 0.5, 1.2}, ClipCase{"audio_coins", 0.3, 0.8}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Synth, UnknownNamesAndBadRatesGiveNoAudio) {
  // Lookup is exact: wrong case or a trailing space finds nothing, and the tune is not reachable
  // as a clip.
  for (const char* name : {"", "audio_unknown", "AUDIO_POP", "audio_pop ", "music"}) {
    EXPECT_TRUE(synthesizeClip(name).samples.empty()) << '"' << name << '"';
  }
  EXPECT_TRUE(synthesizeClip("audio_pop", 0).samples.empty());
  EXPECT_TRUE(synthesizeClip("audio_pop", -44100).samples.empty());
  EXPECT_TRUE(synthesizeMusic(0).samples.empty());
}

class SynthMusic : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the tests share one tune and must only read it.
  static void SetUpTestSuite() { music_ = new Pcm(synthesizeMusic()); }
  static void TearDownTestSuite() {
    delete music_;
    music_ = nullptr;
  }
  static const Pcm& music() { return *music_; }

 private:
  static Pcm* music_;
};
Pcm* SynthMusic::music_ = nullptr;

TEST_F(SynthMusic, IsAStereoLoopOfSixteenToThirtyTwoSeconds) {
  const Pcm& m = music();
  EXPECT_EQ(m.sampleRate, kRate);
  ASSERT_EQ(m.channels, 2);
  EXPECT_EQ(m.samples.size() % 2, 0u);
  EXPECT_GE(m.seconds(), 16.0);
  EXPECT_LE(m.seconds(), 32.0);
  const int peak = peakOf(m.samples, 0, m.samples.size());
  EXPECT_LT(peak, kMinus3dB);
  EXPECT_GT(peak, kMinus20dB);
  EXPECT_NE(channel(m, 0), channel(m, 1)) << "both sides identical: not really stereo";
}

TEST_F(SynthMusic, EndJoinsStartWithoutAClick) {
  const Pcm& m = music();
  for (int side = 0; side < 2; ++side) {
    const std::vector<int16_t> s = channel(m, side);
    ASSERT_GT(s.size(), 2u);
    // a click would stand out against the steps between neighbouring frames inside the loop
    std::vector<int> steps;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) steps.push_back(std::abs(int{s[i + 1]} - int{s[i]}));
    // Puts the 99th-percentile step at its sorted place without a full sort: of 1000 steps, index
    // 990, with at most 9 larger. A few sharp note attacks therefore cannot raise the limit.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
    const int typicalLargeStep = steps[steps.size() * 99 / 100];
    const int seamJump = std::abs(int{s.front()} - int{s.back()});
    EXPECT_LE(seamJump, typicalLargeStep) << "side " << side;
    // A fixed cap as well, so a tune full of large steps cannot excuse a large jump at the seam.
    EXPECT_LT(seamJump, 400) << "side " << side;
  }
}

TEST_F(SynthMusic, IsTheSameEveryTime) { EXPECT_EQ(synthesizeMusic().samples, music().samples); }

}  // namespace
}  // namespace zentaro
