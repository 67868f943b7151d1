#pragma once
// Audio sources: the music source and the one effects source. Clips are named assets
// ("audio_coins", "music").
#include <string>
#include <vector>

namespace zentaro {

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void setClip(const std::string& clip) = 0;
  virtual const std::string& clip() const = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  // 0 (silent) .. 100 (full), the player's setting; a source without one ignores it.
  virtual void setVolume(int /*percent*/) {}
};

// Remembers what it was told; the console's `sounds` and the tests read it.
class RecordingAudioSource final : public AudioSource {
 public:
  void setClip(const std::string& clip) override { clip_ = clip; }
  const std::string& clip() const override { return clip_; }
  // The newest kKeptClips are kept: a long run that never asks keeps a bounded log.
  static constexpr size_t kKeptClips = 4096;
  void play() override {
    playing_ = true;
    if (played_.size() >= kKeptClips) {
      played_.erase(played_.begin(), played_.begin() + kKeptClips / 2);
      dropped_ += kKeptClips / 2;
    }
    played_.push_back(clip_);
  }
  void stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }
  void setVolume(int percent) override { volume_ = percent; }
  int volume() const { return volume_; }

  // clips played since the last call (the newest, when more than kKeptClips were)
  std::vector<std::string> takePlayed() {
    std::vector<std::string> out;
    out.swap(played_);
    dropped_ = 0;
    return out;
  }
  // how many of the oldest clips since the last takePlayed were not kept
  size_t dropped() const { return dropped_; }
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::string clip_;
  bool playing_ = false;
  int volume_ = 100;
  std::vector<std::string> played_;
  size_t dropped_ = 0;
};

}  // namespace zentaro
