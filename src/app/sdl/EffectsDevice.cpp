/*
 * Plays one clip at a time on its own SDL device. play() opens the device if needed and sets the
 * clip; fill(), on the audio thread, mixes it and clears it at the end; closeIfQuiet(), called
 * repeatedly, later closes the device. setFormat() with a positive rate must come before play().
 */
#include "app/sdl/EffectsDevice.h"

#include <algorithm>
#include <cstring>

namespace zentaro::sdl {

void EffectsDevice::setFormat(int rate, uint16_t format, int channels) {
  // An open device would keep running in the old format.
  close();
  rate_ = rate;
  format_ = format;
  channels_ = channels;
}

bool EffectsDevice::probe() {
  if (device_) return true;
  if (!open()) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool EffectsDevice::open() {
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = format_;
  want.channels = static_cast<uint8_t>(channels_);
  want.samples = kFrames;
  want.callback = &EffectsDevice::fill;
  want.userdata = this;
  // the clips are in this format: SDL converts for the hardware if it must
  device_ = rate_ > 0 ? SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0) : 0;
  if (!device_) return false;
  silence_ = have.silence;
  // SDL opens devices paused, so fill() is not running yet and these need no lock.
  clip_ = nullptr;
  at_ = 0;
  quietKnown_ = false;
  return true;
}

bool EffectsDevice::play(const Mix_Chunk* clip) {
  if (!clip || rate_ <= 0) return false;
  if (!device_) {
    if (!open()) return false;
    clip_ = clip;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  SDL_LockAudioDevice(device_);
  clip_ = clip;
  at_ = 0;
  // Forgets an earlier quiet spell, so a clip that ends between two closeIfQuiet() calls still
  // gets the full wait.
  quietKnown_ = false;
  SDL_UnlockAudioDevice(device_);
  return true;
}

void EffectsDevice::stop() {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  clip_ = nullptr;
  SDL_UnlockAudioDevice(device_);
}

bool EffectsDevice::playing() {
  if (!device_) return false;
  SDL_LockAudioDevice(device_);
  const bool sounding = clip_ != nullptr;
  SDL_UnlockAudioDevice(device_);
  return sounding;
}

void EffectsDevice::setVolume(int level) {
  level = std::clamp(level, 0, MIX_MAX_VOLUME);
  if (!device_) {
    volume_ = level;
    return;
  }
  SDL_LockAudioDevice(device_);
  volume_ = level;
  SDL_UnlockAudioDevice(device_);
}

void EffectsDevice::closeIfQuiet(Uint64 now) {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  if (clip_) {
    quietKnown_ = false;
  } else if (!quietKnown_) {
    quietKnown_ = true;
    quietSince_ = now;
  }
  // Quiet first seen at 10000 ms closes at the first call from 13000 on.
  const bool quiet = !clip_ && now >= quietSince_ + kQuietCloseMs;
  SDL_UnlockAudioDevice(device_);
  // Only after unlocking: closing waits for the audio thread, whose callback needs the lock.
  if (quiet) close();
}

void EffectsDevice::close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  clip_ = nullptr;
}

// On the device's thread: the clip from where it is, at its volume, over silence.
void EffectsDevice::fill(void* self, Uint8* stream, int len) {
  auto& d = *static_cast<EffectsDevice*>(self);
  std::memset(stream, d.silence_, static_cast<size_t>(len));
  if (!d.clip_ || len <= 0) return;
  // With 5000 bytes, 4096 played and 4096 asked for, 904 are mixed and the clip ends; the rest
  // stays silent.
  const uint32_t left = d.clip_->alen - std::min(d.at_, d.clip_->alen);
  const uint32_t n = std::min(left, static_cast<uint32_t>(len));
  if (n) SDL_MixAudioFormat(stream, d.clip_->abuf + d.at_, d.format_, n, d.volume_);
  d.at_ += n;
  if (d.at_ >= d.clip_->alen) d.clip_ = nullptr;
}

}  // namespace zentaro::sdl
