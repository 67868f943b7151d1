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
  void play() override {
    playing_ = true;
    played_.push_back(clip_);
  }
  void stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }
  void setVolume(int percent) override { volume_ = percent; }
  int volume() const { return volume_; }

  // clips played since the last call
  std::vector<std::string> takePlayed() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
  }
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::string clip_;
  bool playing_ = false;
  int volume_ = 100;
  std::vector<std::string> played_;
};

}  // namespace zentaro
