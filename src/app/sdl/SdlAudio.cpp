#include "app/sdl/SdlAudio.h"

#include <algorithm>
#include <SDL.h>

#include <cstring>

#include "app/sdl/Lazy.h"
#include "app/sound/Synth.h"

namespace zentaro::sdl {

struct PcmView {
  const int16_t* samples;
  size_t count;
  int rate;
  int channels;
};

namespace {

constexpr int kEffectsVolume = MIX_MAX_VOLUME * 7 / 10;
constexpr int kMusicVolume = MIX_MAX_VOLUME * 45 / 100;

// A chunk that owns its converted samples (Mix_FreeChunk releases them).
Mix_Chunk* convertPcm(const PcmView& pcm, uint16_t format, int channels, int rate) {
  if (!pcm.count || pcm.rate <= 0 || pcm.channels <= 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<uint8_t>(pcm.channels), pcm.rate, format,
                        static_cast<uint8_t>(channels), rate) < 0)
    return nullptr;
  const size_t bytes = pcm.count * sizeof(int16_t);
  cvt.len = static_cast<int>(bytes);
  cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(cvt.len_mult)));
  if (!cvt.buf) return nullptr;
  std::memcpy(cvt.buf, pcm.samples, bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    SDL_free(cvt.buf);
    return nullptr;
  }
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!chunk) {
    SDL_free(cvt.buf);
    return nullptr;
  }
  chunk->allocated = 1;
  chunk->abuf = cvt.buf;
  chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}

// The dummy driver sounds nowhere (ZENTARO_AUDIO_HEARD=1 has it taken for one a player
// hears, to measure that case without a sound card).
bool soundIsHeard() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || SDL_strcmp(driver, "dummy") != 0) return true;
  const char* asHeard = SDL_getenv("ZENTARO_AUDIO_HEARD");
  return asHeard && SDL_strcmp(asHeard, "1") == 0;
}

}  // namespace

void Mixer::ChunkDeleter::operator()(Mix_Chunk* c) const {
  if (c) mixerApi()->FreeChunk(c);  // a chunk exists only once the library is open
}

Mixer::Mixer() = default;

Mixer::~Mixer() {
  if (music_future_.valid()) music_future_.get();
  effectsDevice_.close();
  // SDL_mixer keeps its hook past the device's close: the next mixer's device must not
  // call into this one
  if (hooked_) mixerApi()->HookMusic(nullptr, nullptr);
  if (open_) {
    mixerApi()->HaltChannel(-1);
    chunks_.clear();
    mixerApi()->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Mixer::open() {
  if (open_) return true;
  const MixerApi* mix = mixerApi();
  if (!mix) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The desktop's music device: 8192 frames (186 ms), so the tune alone wakes the mixer
  // 5 times a second; a tap's sound does not wait for it, it has its own device (23 ms).
  // Where a second device does not open (a driver with one only), the effects share the
  // mixer's, of 2048 frames (46 ms): it wakes 21 times a second. A page's mixer runs on
  // the page's one thread and plays the effects too: 4096 (93 ms), 11 times a second.
  // A driver nobody hears (SDL's dummy one: a server, a test run) needs no prompt effect:
  // one device of 8192 frames plays both.
#ifdef __EMSCRIPTEN__
  constexpr int kDeviceFrames = 4096;
  constexpr bool kOwnEffectsDevice = false;
#else
  constexpr int kDeviceFrames = 8192;
  constexpr bool kOwnEffectsDevice = true;
#endif
  constexpr int kSharedDeviceFrames = 2048;
  const bool heard = soundIsHeard();
  deviceFrames_ = heard ? kDeviceFrames : kUnheardDeviceFrames;
  if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, deviceFrames_) != 0) {
    deviceFrames_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int freq = 0, chans = 0;
  Uint16 fmt = 0;
  mix->QuerySpec(&freq, &fmt, &chans);
  musicLoop_.setFormat(fmt);
  mix->HookMusic(&MusicLoop::hook, &musicLoop_);
  hooked_ = true;
  // the tune is made while the effects' device is probed (a shared device closes and opens
  // again): its memory is given back before the screens load theirs
  makeMusic(freq, fmt, chans);
  ownEffectsDevice_ = false;
  if (kOwnEffectsDevice && heard) {
    effectsDevice_.setFormat(freq, fmt, chans);
    ownEffectsDevice_ = effectsDevice_.probe();
    if (!ownEffectsDevice_ && kDeviceFrames != kSharedDeviceFrames) {
      mix->CloseAudio();
      deviceFrames_ = kSharedDeviceFrames;
      if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, deviceFrames_) != 0) {
        deviceFrames_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
      }
      mix->QuerySpec(&freq, &fmt, &chans);
      musicLoop_.setFormat(fmt);
      if (freq != rate_ || fmt != format_ || chans != channels_) {
        music_future_.get();  // made for another format: made again
        makeMusic(freq, fmt, chans);
      }
    }
  }
  mix->AllocateChannels(1);  // the effects' (the music has the hook)
  open_ = true;
  applyVolume(0, effects_.volumePercent());
  applyVolume(1, music_.volumePercent());
  return true;
}

void Mixer::makeMusic(int freq, uint16_t fmt, int chans) {
  rate_ = freq;
  format_ = fmt;
  channels_ = chans;
  // the tune takes a moment to compute: make it off the main thread (a page has only
  // the one: there it is made when first asked for)
#ifdef __EMSCRIPTEN__
  constexpr auto kMusicLaunch = std::launch::deferred;
#else
  constexpr auto kMusicLaunch = std::launch::async;
#endif
  music_future_ = std::async(kMusicLaunch, [fmt, chans, freq]() {
    const Pcm pcm = synthesizeMusic(freq);
    return std::unique_ptr<Mix_Chunk, ChunkDeleter>(
        convertPcm(PcmView{pcm.samples.data(), pcm.samples.size(), pcm.sampleRate, pcm.channels}, fmt, chans, freq));
  });
}

bool Mixer::pendingClip(const std::string& name) const { return name == "music" && open_ && !musicReady_; }

Mix_Chunk* Mixer::chunk(const std::string& name) {
  if (!open_) return nullptr;
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second.get();
  if (name == "music") {
    if (!music_future_.valid()) return nullptr;
    if (music_future_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return nullptr;
    musicReady_ = true;
    auto& slot = chunks_[name];
    slot = music_future_.get();
    return slot.get();
  }
  const Pcm pcm = synthesizeClip(name, rate_);
  auto& slot = chunks_[name];
  slot.reset(convertPcm(PcmView{pcm.samples.data(), pcm.samples.size(), pcm.sampleRate, pcm.channels}, format_,
                        channels_, rate_));
  return slot.get();
}

void Mixer::applyVolume(int channel, int percent) {
  if (!open_) return;
  const int level = (channel == 1 ? kMusicVolume : kEffectsVolume) * std::clamp(percent, 0, 100) / 100;
  if (channel == 1) {
    musicLoop_.setVolume(level);
    return;
  }
  mixerApi()->Volume(channel, level);
  effectsDevice_.setVolume(level);
}

void Mixer::playOn(int channel, Mix_Chunk* chunk, bool loop) {
  if (channel == 1) {
    musicLoop_.play(chunk);  // (the music always loops)
    return;
  }
  if (ownEffectsDevice_) {
    if (effectsDevice_.play(chunk)) return;
    ownEffectsDevice_ = false;  // no second device here: the effects share the music's
  }
  mixerApi()->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);  // replaces what the channel played
}

void Mixer::halt(int channel) {
  if (!open_) return;
  if (channel == 1) {
    musicLoop_.stop();
    return;
  }
  effectsDevice_.stop();
  mixerApi()->HaltChannel(channel);
}

bool Mixer::playing(int channel) {
  if (!open_) return false;
  if (channel == 1) return musicLoop_.playing();
  return effectsDevice_.playing() || mixerApi()->Playing(channel) != 0;
}

void MixerSource::setVolume(int percent) {
  volume_ = percent;
  mixer_.applyVolume(channel_, percent);
}

void MixerSource::play() {
  wanted_ = true;
  pending_.clear();
  Mix_Chunk* c = mixer_.chunk(clip_);
  if (c) {
    mixer_.playOn(channel_, c, loop_);
  } else if (loop_ || mixer_.pendingClip(clip_)) {
    pending_ = clip_;  // the music starts once the device is open and the tune is made
  }
}

void MixerSource::stop() {
  wanted_ = false;
  pending_.clear();
  mixer_.halt(channel_);
}

bool MixerSource::isPlaying() const {
  if (!mixer_.isOpen() || !pending_.empty()) return wanted_;
  return wanted_ && mixer_.playing(channel_);
}

void MixerSource::poll() {
  if (pending_.empty() || !wanted_ || !mixer_.isOpen()) return;
  if (Mix_Chunk* c = mixer_.chunk(pending_)) {
    mixer_.playOn(channel_, c, loop_);
    pending_.clear();
  }
}

}  // namespace zentaro::sdl
