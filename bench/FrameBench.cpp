// Frames of the window's renderer with SDL's software renderer, each against an empty
// frame (clear and present) of the same size in the same run. Glyphs and sprites are
// cached after the first frame, as in the window; the clock moves a 60th of a second a
// frame, so whatever moves on its own moves as it does on screen.
//
//   BM_MainScreenFrame:   the main screen (foodCard:1 with the food card open), 360 x 640
//   BM_BusyMainFrame:     the main screen in winter, 360 x 640: snow falling, a pointing
//                         hand bobbing and the money's delta label rising, as the window
//                         draws it (its picture kept between frames)
//   BM_BusyOverEmptyFrame: the same against an empty frame of its size, in alternating
//                         blocks, so that both meet the machine at the same speed
//   BM_SnowFrame:         the idle winter window at 495 x 880: only the snow moves, in the
//                         window's pixel format (XRGB); direct:0 through SDL's render calls,
//                         direct:1 with the flakes written into the pixels (as the window);
//                         cold:1 with the caches emptied before each frame (as the window
//                         finds them after sleeping between its pictures)
//   BM_PopularityShopFrame: the popularity card open at the window's real size, 495 x 880,
//                         the money figure changing every frame (as after a tap) and its
//                         delta label rising, as the window draws it
//   BM_RecomposeFrame:    the same, drawn from nothing every frame (what a resize or a new
//                         scene costs)
#ifdef ZENTARO_HAVE_SDL

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/sdl/Renderer.h"
#include "core/Vesk.h"
#include "platform/AssetDir.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

using testing::MainScreen;

constexpr int kWindowWidth = 495, kWindowHeight = 880;  // the window on a 1024-pixel-high screen

struct SoftwareTarget {
  explicit SoftwareTarget(int w = sdl::kDesignWidth, int h = sdl::kDesignHeight,
                          uint32_t format = SDL_PIXELFORMAT_ARGB8888)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// state.range(0): the output's width (its height follows the design's shape)
void BM_EmptyFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  SoftwareTarget target(w, w == kWindowWidth ? kWindowHeight : sdl::kDesignHeight);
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
BENCHMARK(BM_EmptyFrame)->Arg(sdl::kDesignWidth)->Arg(kWindowWidth)->ArgName("width");

// The plain main screen: the language chosen, the mentor's first hint read.
void plainMain(Scene& scene) {
  if (Widget* w = scene.find("selectLanguage")) w->hide();
  if (Widget* w = scene.find("Orsin")) w->hide();
}

struct FrameRig {
  FrameRig(int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888) : target(w, h, format) {}
  // `whole`: every frame is composed from nothing, as after a resize
  bool start(benchmark::State& state, Scene& scene, bool whole) {
    if (!target.renderer) {
      state.SkipWithError(SDL_GetError());
      return false;
    }
    painter = std::make_unique<sdl::Renderer>(target.renderer, assetDir());
    if (!painter->error().empty()) {
      state.SkipWithError(painter->error().c_str());
      return false;
    }
    painter->setViewport(sdl::fitViewport(target.surface->w, target.surface->h));
    painter->setRetained(true);
    if (direct) painter->setOutputSurface(target.surface);
    whole_ = whole;
    motion.observe(scene, 0);
    observed = scene.changes();
    painter->draw(scene, motion, now);  // rasterises the glyphs and sprites once
    SDL_RenderPresent(target.renderer);
    return true;
  }
  void frame(Scene& scene) {
    now += 1.0 / 60;
    // as the window: the motions look at the scene again when it changed
    if (scene.changes() != observed) {
      motion.observe(scene, now);
      observed = scene.changes();
    }
    if (whole_) painter->invalidate();
    painter->draw(scene, motion, now);
    SDL_RenderPresent(target.renderer);
  }
  bool direct = false;  // the snow written into the output's pixels
  bool whole_ = false;
  uint64_t observed = 0;  // the scene's changes the motions last looked at
  SoftwareTarget target;
  std::unique_ptr<sdl::Renderer> painter;
  sdl::Motion motion;
  double now = 10.0;
};

// The main screen, with a panel open (state.range(0) = 1: the food card), composed whole
// every frame.
void BM_MainScreenFrame(benchmark::State& state) {
  MainScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  Scene& scene = *screen.host.current()->scene;
  plainMain(scene);
  if (state.range(0) == 1) scene.find("ShopFood")->show();
  FrameRig rig(sdl::kDesignWidth, sdl::kDesignHeight);
  if (!rig.start(state, scene, true)) return;
  for (auto _ : state) rig.frame(scene);
}
BENCHMARK(BM_MainScreenFrame)->Arg(0)->Arg(1)->ArgName("foodCard");

// Winter on the main screen: the snow falls, a hand points at the jobs, and every two
// seconds a job pays, so the money's delta label rises again.
class BusyMain {
 public:
  static constexpr int kDeltaFrames = 120;  // a job pays every two seconds of frames

  bool start(benchmark::State& state) {
    if (!screen_.ok) {
      state.SkipWithError("the main screen did not start");
      return false;
    }
    Scene& scene = this->scene();
    plainMain(scene);
    snow_ = scene.find("snow");
    hand_ = scene.find("hand_shop_money");
    if (!snow_ || !hand_ || !scene.find("statsMoney")) {
      state.SkipWithError("the scene lacks the snow, the hand or the money");
      return false;
    }
    snow_->show();
    hand_->show();
    rig_.direct = true;
    return rig_.start(state, scene, false);
  }
  void frame() {
    if (n_++ % kDeltaFrames == 0) {
      Vesk& v = screen_.vesk();
      v.pMoney = 300;
      v.setMoney(100);  // the delta label shows "+100" and rises
    }
    rig_.frame(scene());
  }
  void checkStillBusy(benchmark::State& state) const {
    if (!snow_->isVisible() || !hand_->isVisible()) state.SkipWithError("the snow or the hand went away");
  }

 private:
  Scene& scene() { return *screen_.host.current()->scene; }
  MainScreen screen_;
  FrameRig rig_{sdl::kDesignWidth, sdl::kDesignHeight, SDL_PIXELFORMAT_RGB888};
  Widget* snow_ = nullptr;
  Widget* hand_ = nullptr;
  int n_ = 0;
};

void BM_BusyMainFrame(benchmark::State& state) {
  BusyMain busy;
  if (!busy.start(state)) return;
  for (auto _ : state) busy.frame();
  busy.checkStillBusy(state);
}
BENCHMARK(BM_BusyMainFrame);

// The busy frame against the empty one, taken in turns: a block of empty frames, then a
// block of busy ones (a whole cycle of the delta label), again and again. This machine's
// speed moves between levels from one minute to the next; two benchmarks run a few
// seconds apart can meet different levels, two blocks a few milliseconds apart do not.
// Counters: each kind's median time a frame over the blocks, and the median of the
// blocks' ratios.
void BM_BusyOverEmptyFrame(benchmark::State& state) {
  BusyMain busy;
  if (!busy.start(state)) return;
  SoftwareTarget empty;
  if (!empty.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto microsPerFrame = [](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / BusyMain::kDeltaFrames;
  };
  std::vector<double> emptyUs, busyUs, ratios;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < BusyMain::kDeltaFrames; ++i) {
      SDL_SetRenderDrawColor(empty.renderer, 0xDC, 0xD6, 0xF2, 0xFF);
      SDL_RenderClear(empty.renderer);
      SDL_RenderPresent(empty.renderer);
    }
    const auto t1 = Clock::now();
    for (int i = 0; i < BusyMain::kDeltaFrames; ++i) busy.frame();
    const auto t2 = Clock::now();
    emptyUs.push_back(microsPerFrame(t1 - t0));
    busyUs.push_back(microsPerFrame(t2 - t1));
    ratios.push_back(busyUs.back() / emptyUs.back());
  }
  busy.checkStillBusy(state);
  const auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["empty_us"] = median(emptyUs);
  state.counters["busy_us"] = median(busyUs);
  state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_BusyOverEmptyFrame);

// Reads and writes more memory than the caches hold: the next frame starts as the
// window's does after its sleep between pictures, with nothing of its own cached.
void evictCaches() {
  static std::vector<uint64_t> junk(48u << 17);  // 48 MB
  uint64_t sum = 0;
  for (size_t i = 0; i < junk.size(); i += 8) sum += junk[i]++;
  benchmark::DoNotOptimize(sum);
}

// The idle winter window: nothing moves but the snow.
void BM_SnowFrame(benchmark::State& state) {
  MainScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  Scene& scene = *screen.host.current()->scene;
  plainMain(scene);
  scene.find("snow")->show();
  FrameRig rig(kWindowWidth, kWindowHeight, SDL_PIXELFORMAT_RGB888);
  rig.direct = state.range(0) != 0;
  if (!rig.start(state, scene, false)) return;
  const bool cold = state.range(1) != 0;
  const long before = rig.painter->snowOnlyRects();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      evictCaches();
      state.ResumeTiming();
    }
    rig.frame(scene);
  }
  state.counters["rects"] = benchmark::Counter(static_cast<double>(rig.painter->snowOnlyRects() - before),
                                               benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SnowFrame)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"direct", "cold"});

void popularityFrames(benchmark::State& state, bool whole) {
  MainScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  Scene& scene = *screen.host.current()->scene;
  plainMain(scene);
  screen.vesk().showShop(scene.find("open_ShopHype"));
  screen.driver.runSeconds(1);
  if (!scene.find("ShopHype")->isVisible()) {
    state.SkipWithError("the popularity card did not open");
    return;
  }
  FrameRig rig(kWindowWidth, kWindowHeight);
  if (!rig.start(state, scene, whole)) return;
  Vesk& v = screen.vesk();
  for (auto _ : state) {
    v.setMoney(1);
    rig.frame(scene);
  }
}

void BM_PopularityShopFrame(benchmark::State& state) { popularityFrames(state, false); }
BENCHMARK(BM_PopularityShopFrame);

void BM_RecomposeFrame(benchmark::State& state) { popularityFrames(state, true); }
BENCHMARK(BM_RecomposeFrame);

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
