#pragma once
// The sound device: our synthesised clips played through SDL_mixer. One channel for the
// effects (a new clip replaces the one playing); the looping music goes through its
// music hook (MusicLoop). On the
// desktop the effects have a device of their own with a short buffer, open only while
// they sound (EffectsDevice), so the music's device can take a long one. A driver with
// one device only shares it, with a short buffer; one that sounds nowhere (dummy), with
// a long one. Without an audio device the sources still remember what they were told,
// silently.
#include <future>
#include <map>
#include <memory>
#include <string>

#include <SDL_mixer.h>

#include "app/sdl/EffectsDevice.h"
#include "app/sdl/MusicLoop.h"
#include "platform/Audio.h"

namespace zentaro::sdl {

class Mixer;

class MixerSource final : public AudioSource {
 public:
  MixerSource(Mixer& mixer, int channel, bool loop) : mixer_(mixer), channel_(channel), loop_(loop) {}
  void setClip(const std::string& clip) override { clip_ = clip; }
  const std::string& clip() const override { return clip_; }
  void play() override;
  void stop() override;
  bool isPlaying() const override;
  // The player's volume scales the source's own level; kept until the device opens.
  void setVolume(int percent) override;
  int volumePercent() const { return volume_; }

  // The music may still be in the making when it is asked for: it starts when ready.
  void poll();

 private:
  Mixer& mixer_;
  int channel_;
  bool loop_;
  std::string clip_;
  int volume_ = 100;
  bool wanted_ = false;   // told to play and not stopped since
  std::string pending_;   // a clip asked for before it was ready
};

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the device (after the first frame: it can take a while) and starts making
  // the music in the background. False when there is no device.
  bool open();
  bool isOpen() const { return open_; }
  // Frames of the mixer's device buffer as opened (0 before).
  int deviceFrames() const { return deviceFrames_; }
  // A driver nobody hears opens the one device with this many frames.
  static constexpr int kUnheardDeviceFrames = 8192;

  MixerSource& music() { return music_; }
  MixerSource& effects() { return effects_; }
  void poll() {
    music_.poll();
    effectsDevice_.closeIfQuiet(SDL_GetTicks64());
  }

  // A channel's clip from its start (the effects' on their own device where it opens;
  // channel 1, the music, through the music hook).
  void playOn(int channel, Mix_Chunk* chunk, bool loop);
  void halt(int channel);
  bool playing(int channel);
  EffectsDevice& effectsDevice() { return effectsDevice_; }

  // The clip by name, converted for the device; nullptr while not ready or unknown.
  Mix_Chunk* chunk(const std::string& name);
  bool pendingClip(const std::string& name) const;
  // Sets a channel's level: its built-in level scaled by the player's percent.
  void applyVolume(int channel, int percent);

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const;
  };
  Mix_Chunk* convert(const struct PcmView& pcm);
  // starts making the tune for the device's format (rate_, format_, channels_ become it)
  void makeMusic(int freq, uint16_t fmt, int chans);
  bool open_ = false;
  int deviceFrames_ = 0;
  int rate_ = 0, channels_ = 0;
  uint16_t format_ = 0;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  std::future<std::unique_ptr<Mix_Chunk, ChunkDeleter>> music_future_;
  bool musicReady_ = false;
  EffectsDevice effectsDevice_;
  MusicLoop musicLoop_;
  bool hooked_ = false;  // SDL_mixer's music hook is musicLoop_
  bool ownEffectsDevice_ = false;  // effects through effectsDevice_ (else SDL_mixer's channel 0)
  MixerSource music_{*this, 1, true};
  MixerSource effects_{*this, 0, false};
};

}  // namespace zentaro::sdl
