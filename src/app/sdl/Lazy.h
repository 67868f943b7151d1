#pragma once
// SDL_image and SDL_mixer are opened when first needed, not when the game starts: the
// window's first frame does not wait for the dozens of codec libraries they bring along
// (sprites come from our cache, sound starts after the first frame).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

namespace zentaro::sdl {

struct ImageApi {
  decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
  decltype(&IMG_Load_RW) Load_RW;
  decltype(&IMG_SavePNG) SavePNG;
};
// nullptr when SDL_image cannot be opened
const ImageApi* imageApi();

struct MixerApi {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_HookMusic) HookMusic;
};
// nullptr when SDL_mixer cannot be opened
const MixerApi* mixerApi();

}  // namespace zentaro::sdl
