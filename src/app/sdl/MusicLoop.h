#pragma once
// The looping tune, written into the mixer's stream by SDL_mixer's music hook rather than
// played on one of its channels. A channel is mixed by SDL's one-sample-at-a-time
// add-with-volume loop, which was half of what the sound thread cost at each of its
// wakeups; this loop does the same to the bit and the compiler vectorises it.
#include <cstddef>
#include <cstdint>
#include <mutex>

#include <SDL.h>
#include <SDL_mixer.h>

namespace zentaro::sdl {

// dst[i] = dst[i] + src[i] * volume / 128, clamped, exactly as SDL_MixAudioFormat does
// for signed 16-bit samples (volume 0..MIX_MAX_VOLUME)
void mixSamples(int16_t* dst, const int16_t* src, std::size_t count, int volume);

class MusicLoop {
 public:
  // the device's sample format (the clip's too)
  void setFormat(uint16_t format);
  // Loops the clip from its start until stopped; the caller keeps it alive until then.
  void play(const Mix_Chunk* clip);
  void stop();
  bool playing() const;
  // 0..MIX_MAX_VOLUME
  void setVolume(int level);

  // On the sound thread: adds the loop at its volume to `stream` and moves on, wrapping
  // at the clip's end.
  void fill(Uint8* stream, int len);
  // SDL_mixer's music hook, `self` a MusicLoop
  static void SDLCALL hook(void* self, Uint8* stream, int len);

 private:
  void mix(Uint8* dst, const Uint8* src, uint32_t bytes) const;
  mutable std::mutex lock_;  // the sound thread's fill against the loop's owner
  const Mix_Chunk* clip_ = nullptr;
  uint32_t at_ = 0;  // bytes of the clip played since it last started over
  int volume_ = MIX_MAX_VOLUME;
  uint16_t format_ = AUDIO_S16SYS;
};

}  // namespace zentaro::sdl
