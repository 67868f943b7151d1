// The headless recording of effects is bounded: a long run that never asks for it
// keeps the newest clips and counts the rest.
#include <gtest/gtest.h>

#include <string>

#include "platform/Audio.h"

namespace zentaro {
namespace {

TEST(RecordingAudio, KeepsTheNewestClipsOfALongRunAndCountsTheRest) {
  RecordingAudioSource effects;
  const size_t played = RecordingAudioSource::kKeptClips * 3 + 5;
  for (size_t i = 0; i < played; ++i) {
    effects.setClip("clip" + std::to_string(i));
    effects.play();
  }
  const size_t dropped = effects.dropped();
  const auto kept = effects.takePlayed();
  ASSERT_LE(kept.size(), RecordingAudioSource::kKeptClips);
  EXPECT_EQ(kept.size() + dropped, played);
  EXPECT_EQ(kept.back(), "clip" + std::to_string(played - 1));
  EXPECT_EQ(kept.front(), "clip" + std::to_string(dropped));
  EXPECT_EQ(effects.dropped(), 0u);
  effects.play();
  EXPECT_EQ(effects.takePlayed().size(), 1u);
}

}  // namespace
}  // namespace zentaro
