/*
 * Hands out tables of SDL_image and SDL_mixer function pointers. An Emscripten build fills them
 * from the linked symbols; elsewhere the first call to an accessor opens the shared library and
 * looks its names up, and a function-local static keeps the outcome for later calls.
 */
#include "app/sdl/Lazy.h"

#ifdef __EMSCRIPTEN__

// A page links both libraries in: there is nothing to open.
namespace zentaro::sdl {

const ImageApi* imageApi() {
  static const ImageApi api{IMG_LoadSizedSVG_RW, IMG_Load_RW, IMG_SavePNG};
  return &api;
}

const MixerApi* mixerApi() {
  static const MixerApi api{Mix_OpenAudio,   Mix_QuerySpec, Mix_AllocateChannels, Mix_Volume,     Mix_PlayChannelTimed,
                            Mix_HaltChannel, Mix_Playing,   Mix_FreeChunk,        Mix_CloseAudio, Mix_HookMusic};
  return &api;
}

}  // namespace zentaro::sdl

#else

#include <dlfcn.h>

namespace zentaro::sdl {

namespace {

template <class F>
bool bind(void* lib, const char* name, F& slot) {
  // The slot's own type drives the cast, so the address takes the signature the header declares
  // for that function.
  slot = reinterpret_cast<F>(dlsym(lib, name));
  return slot != nullptr;
}

}  // namespace

const ImageApi* imageApi() {
  // The initialiser runs once, even when threads race to it, and a null outcome is kept like a
  // good one: the library is not tried again.
  static const ImageApi* api = []() -> const ImageApi* {
    void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static ImageApi a{};
    // The chain stops at the first name not found and the table is then withheld, so a non-null
    // result has all its pointers set.
    const bool ok = bind(lib, "IMG_LoadSizedSVG_RW", a.LoadSizedSVG_RW) && bind(lib, "IMG_Load_RW", a.Load_RW) &&
                    bind(lib, "IMG_SavePNG", a.SavePNG);
    return ok ? &a : nullptr;
  }();
  return api;
}

const MixerApi* mixerApi() {
  static const MixerApi* api = []() -> const MixerApi* {
    void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static MixerApi a{};
    const bool ok = bind(lib, "Mix_OpenAudio", a.OpenAudio) && bind(lib, "Mix_QuerySpec", a.QuerySpec) &&
                    bind(lib, "Mix_AllocateChannels", a.AllocateChannels) && bind(lib, "Mix_Volume", a.Volume) &&
                    bind(lib, "Mix_PlayChannelTimed", a.PlayChannelTimed) && bind(lib, "Mix_HaltChannel", a.HaltChannel) &&
                    bind(lib, "Mix_Playing", a.Playing) && bind(lib, "Mix_FreeChunk", a.FreeChunk) &&
                    bind(lib, "Mix_CloseAudio", a.CloseAudio) && bind(lib, "Mix_HookMusic", a.HookMusic);
    return ok ? &a : nullptr;
  }();
  return api;
}

}  // namespace zentaro::sdl

#endif
