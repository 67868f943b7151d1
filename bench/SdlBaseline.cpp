// SDL on its own, for the window measure's baselines: a window of the game's size with
// SDL's software renderer, one cleared frame, then an idle event loop (it wakes only for
// events). With ZENTARO_EXIT_AFTER_FIRST_FRAME set it prints the CLOCK_MONOTONIC time of
// its first present, as the game does, and leaves. `--wake-every MS` adds a thread that
// only sleeps MS milliseconds and wakes, again and again (what SDL's audio thread does
// with the dummy driver, without the mixing): the machine's own cost of a wakeup.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::atomic<bool> waking{true};

int wakeLoop(void* ms) {
  const auto delay = static_cast<Uint32>(reinterpret_cast<intptr_t>(ms));
  while (waking.load()) SDL_Delay(delay);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int wakeEveryMs = 0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--wake-every") == 0) wakeEveryMs = std::atoi(argv[i + 1]);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "sdl_baseline: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 495, 880,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "sdl_baseline: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  auto frame = [&] {
    SDL_SetRenderDrawColor(renderer, 0xDC, 0xD6, 0xF2, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  };
  frame();
  if (std::getenv("ZENTARO_EXIT_AFTER_FIRST_FRAME")) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("first-frame %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
  } else {
    SDL_Thread* waker =
        wakeEveryMs > 0 ? SDL_CreateThread(wakeLoop, "waker", reinterpret_cast<void*>(intptr_t{wakeEveryMs})) : nullptr;
    SDL_Event e;
    bool quit = false;
    while (!quit && SDL_WaitEvent(&e)) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) frame();
    }
    waking = false;
    if (waker) SDL_WaitThread(waker, nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
