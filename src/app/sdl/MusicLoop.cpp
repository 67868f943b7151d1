/*
 * Adds a looping clip to an audio stream. hook() forwards SDL_mixer's callback to fill(), which
 * cuts the request at the clip's end and gives the pieces to mix(). The owner's calls and fill()
 * take the same mutex, so the clip cannot change in the middle of a fill.
 */
#include "app/sdl/MusicLoop.h"

#include <algorithm>
#include <cstring>

namespace zentaro::sdl {

void mixSamples(int16_t* dst, const int16_t* src, std::size_t count, int volume) {
  for (std::size_t i = 0; i < count; ++i) {
    // (the product is truncated towards zero and fits a sample, as in SDL's own loop)
    const int scaled = src[i] * volume / MIX_MAX_VOLUME;
    // The sum is made in int and then clamped: 30000 at volume 64 scales to 15000, and added to
    // 20000 it is stored as 32767.
    dst[i] = static_cast<int16_t>(std::clamp(scaled + dst[i], -32768, 32767));
  }
}

void MusicLoop::setFormat(uint16_t format) {
  std::lock_guard<std::mutex> hold(lock_);
  format_ = format;
}

void MusicLoop::play(const Mix_Chunk* clip) {
  std::lock_guard<std::mutex> hold(lock_);
  // An empty clip counts as none, since fill() would never advance over it and would spin with the
  // lock held.
  clip_ = clip && clip->alen > 0 ? clip : nullptr;
  at_ = 0;
}

void MusicLoop::stop() {
  std::lock_guard<std::mutex> hold(lock_);
  // fill() holds the lock while it reads, so once this returns the clip is no longer in use here.
  clip_ = nullptr;
}

bool MusicLoop::playing() const {
  std::lock_guard<std::mutex> hold(lock_);
  return clip_ != nullptr;
}

void MusicLoop::setVolume(int level) {
  std::lock_guard<std::mutex> hold(lock_);
  volume_ = std::clamp(level, 0, MIX_MAX_VOLUME);
}

void MusicLoop::fill(Uint8* stream, int len) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!clip_ || len <= 0) return;
  uint32_t index = 0;
  const auto total = static_cast<uint32_t>(len);
  while (index < total) {
    if (at_ >= clip_->alen) at_ = 0;
    // With a 1000-byte clip at 900 and 300 bytes asked for, the pieces are 100 and then 200 from
    // the start.
    const uint32_t n = std::min(clip_->alen - at_, total - index);
    mix(stream + index, clip_->abuf + at_, n);
    at_ += n;
    index += n;
  }
}

void MusicLoop::mix(Uint8* dst, const Uint8* src, uint32_t bytes) const {
  if (volume_ == 0) return;  // (as SDL's mix: silence adds nothing)
  const bool aligned = reinterpret_cast<uintptr_t>(dst) % alignof(int16_t) == 0 &&
                       reinterpret_cast<uintptr_t>(src) % alignof(int16_t) == 0 && bytes % sizeof(int16_t) == 0;
  if (format_ == AUDIO_S16SYS && aligned) {
    mixSamples(reinterpret_cast<int16_t*>(dst), reinterpret_cast<const int16_t*>(src), bytes / sizeof(int16_t),
               volume_);
    return;
  }
  SDL_MixAudioFormat(dst, src, format_, bytes, volume_);
}

void SDLCALL MusicLoop::hook(void* self, Uint8* stream, int len) { static_cast<MusicLoop*>(self)->fill(stream, len); }

}  // namespace zentaro::sdl
