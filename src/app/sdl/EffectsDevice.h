#pragma once
// The effects' own sound device, beside the music's: open only while effects sound.
// The looping tune alone needs no quick answer, so its device takes a long buffer and
// wakes a few times a second; a tap's sound must start at once, so the effects play
// through a device with a short buffer, opened when one starts and closed a while after
// the last one ends (an open device wakes every buffer even in silence).
#include <cstdint>

#include <SDL.h>
#include <SDL_mixer.h>

namespace zentaro::sdl {

class EffectsDevice {
 public:
  // 1024 frames: at 44.1 kHz an effect starts within 23 ms
  static constexpr int kFrames = 1024;
  // how long the device stays open after the last effect ended
  static constexpr Uint64 kQuietCloseMs = 3000;

  EffectsDevice() = default;
  ~EffectsDevice() { close(); }
  EffectsDevice(const EffectsDevice&) = delete;
  EffectsDevice& operator=(const EffectsDevice&) = delete;

  // The clips' own format (the music device's), in which the effects are played.
  void setFormat(int rate, uint16_t format, int channels);
  // Plays a clip from its start, replacing the one playing. False when no device opens.
  bool play(const Mix_Chunk* clip);
  // Opens the device, silent, to learn whether a second device opens here (some drivers
  // have one only). It closes again once quiet a while.
  bool probe();
  void stop();
  bool playing();
  // 0..MIX_MAX_VOLUME
  void setVolume(int level);
  bool isOpen() const { return device_ != 0; }
  // Closes the device once it has been quiet a while (called from the loop; `nowMs`: SDL
  // ticks).
  void closeIfQuiet(Uint64 nowMs);
  void close();

 private:
  bool open();
  static void fill(void* self, Uint8* stream, int len);
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0, channels_ = 0;
  uint16_t format_ = 0;
  uint8_t silence_ = 0;
  // shared with the device's thread, under its lock
  const Mix_Chunk* clip_ = nullptr;
  uint32_t at_ = 0;  // bytes of the clip played
  int volume_ = MIX_MAX_VOLUME;
  bool quietKnown_ = false;  // the loop has seen the device quiet, since
  Uint64 quietSince_ = 0;    // (SDL ticks)
};

}  // namespace zentaro::sdl
