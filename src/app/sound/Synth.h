#pragma once
// Our own little synthesiser: every sound effect and the background music of the game
// are computed here, so the game ships no recorded audio. Pure standard library, no SDL:
// the window runtime hands the samples to its mixer.
#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

// Interleaved signed 16-bit PCM.
struct Pcm {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;

  // frames = samples per channel
  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double seconds() const {
    return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
  }
};

// A named effect clip ("audio_coins", ...), mono. Empty for a name we do not know or a
// sample rate that is not positive.
Pcm synthesizeClip(const std::string& name, int sampleRate = 44100);

// The background tune, stereo: a gentle 24 s loop whose last frame runs straight into
// its first, so a looping player never clicks at the seam.
Pcm synthesizeMusic(int sampleRate = 44100);

// The names synthesizeClip knows, in a fixed order.
const std::vector<std::string>& clipNames();

}  // namespace zentaro
