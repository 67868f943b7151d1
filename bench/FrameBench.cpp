// One frame of the window's renderer with SDL's software renderer at 360 x 640: the
// main screen with the food card open, against an empty frame (clear and present) in
// the same run. Glyphs and sprites are cached after the first frame, as in the window.
#ifdef ZENTARO_HAVE_SDL

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "app/sdl/Renderer.h"
#include "core/Vesk.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

using testing::MainScreen;

struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, sdl::kDesignWidth, sdl::kDesignHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  SoftwareTarget target;
  if (!target.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer, 0xDC, 0xD6, 0xF2, 0xFF);
    SDL_RenderClear(target.renderer);
    SDL_RenderPresent(target.renderer);
  }
}
BENCHMARK(BM_EmptyFrame);

// The main screen, with a panel open (state.range(0) = 1: the food card).
void BM_MainScreenFrame(benchmark::State& state) {
  MainScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  GameHost& host = screen.host;
  Scene& scene = *host.current()->scene;
  // the language chosen and the mentor's first hint read: the plain main screen
  if (Widget* w = scene.find("selectLanguage")) w->hide();
  if (Widget* w = scene.find("Orsin")) w->hide();
  if (state.range(0) == 1) scene.find("ShopFood")->show();
  SoftwareTarget target;
  sdl::Renderer painter(target.renderer, assetDir());
  if (!painter.error().empty()) {
    state.SkipWithError(painter.error().c_str());
    return;
  }
  painter.setViewport(sdl::fitViewport(sdl::kDesignWidth, sdl::kDesignHeight));
  sdl::Motion motion;
  motion.observe(scene, 0);
  painter.draw(scene, motion, 10.0);  // rasterises the glyphs and sprites once
  double now = 10.0;
  for (auto _ : state) {
    now += 1.0 / 60;
    painter.draw(scene, motion, now);
    SDL_RenderPresent(target.renderer);
  }
}
BENCHMARK(BM_MainScreenFrame)->Arg(0)->Arg(1)->ArgName("foodCard");

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
