#pragma once
// Calls of the X libraries SDL has already loaded: the game does not link them itself,
// and on Wayland or without a display nothing of them is loaded.
#include <dlfcn.h>

namespace zentaro::sdl {

// The library if this process has it loaded, else nullptr (it is not loaded for us)
inline void* loadedLibrary(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_NOLOAD); }

template <typename F>
bool loadedSymbol(void* lib, const char* name, F& slot) {
  slot = lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
  return slot != nullptr;
}

}  // namespace zentaro::sdl
