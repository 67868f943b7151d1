/*
 * Draws the host's current scene into a memory surface, then saves it as PNG or dumps a layout
 * report as JSON. The closure from screenshotHook() finds or builds the target for the output
 * size, runs its painter and returns an empty string on success, or else the message to show. It
 * holds the host by reference, so the host must outlive it.
 */
#include "app/sdl/Offscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "app/GameHost.h"
#include "app/sdl/DrawReport.h"
#include "app/sdl/Lazy.h"
#include "app/sdl/Renderer.h"
#include "platform/AssetDir.h"
#include "platform/Language.h"

namespace zentaro::sdl {

namespace {

float screenshotScale() {
  const char* env = std::getenv("ZENTARO_SCREENSHOT_SCALE");
  if (!env || !*env) return 1.0f;
  const float s = std::strtof(env, nullptr);
  // Text that is no number parses as 0, falls below the range and gives 1, as do infinities and
  // NaN.
  return std::isfinite(s) && s >= 0.25f && s <= 4.0f ? s : 1.0f;
}

// One surface with its software renderer, kept across screenshots so the glyphs and
// sprites are rasterised once.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Renderer> painter;
  std::string error;

  Offscreen(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    // Without a surface the renderer is null too, so one test covers both failures. The painter
    // then stays null, which is why `error` must be checked before drawing.
    if (!renderer) {
      error = std::string("cannot draw offscreen: ") + SDL_GetError();
      return;
    }
    painter = std::make_unique<Renderer>(renderer, assetDir());
    error = painter->error();
    painter->setViewport(fitViewport(w, h));
  }
  ~Offscreen() {
    // Released in the reverse order of creation: the painter uses the renderer, and the renderer
    // draws into the surface.
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;
};

bool startsAsPng(const std::string& file) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  std::ifstream in(file, std::ios::binary);
  char head[8] = {};
  return in.read(head, sizeof head) && std::equal(head, head + sizeof head, kSignature);
}

}  // namespace

std::function<std::string(const ScreenshotRequest&)> screenshotHook(GameHost& host) {
  // one target per output size, each with its own rasterised glyphs and sprites
  auto targets = std::make_shared<std::map<std::pair<int, int>, std::unique_ptr<Offscreen>>>();
  return [&host, targets](const ScreenshotRequest& request) -> std::string {
    const SceneInstance* inst = host.current();
    if (!host.running() || !inst) return "no scene is loaded";
    const float scale = screenshotScale();
    // Width and height fall back separately: at scale 1.5 a missing width becomes 540 while a
    // given height is kept as it is.
    const int w = request.width ? request.width : static_cast<int>(std::lround(kDesignWidth * scale));
    const int h = request.height ? request.height : static_cast<int>(std::lround(kDesignHeight * scale));
    auto& target = (*targets)[{w, h}];
    if (!target) target = std::make_unique<Offscreen>(w, h);
    Offscreen& off = *target;
    // A target that failed stays in the map, so the same size reports the same error again without
    // another attempt.
    if (!off.error.empty()) return off.error;
    Motion settled(true);  // a picture of the screen at rest
    DrawReport report;
    off.painter->setReport(request.layout ? &report : nullptr);
    off.painter->setLanguage(language::code());
    off.painter->draw(*inst->scene, settled, static_cast<double>(host.gameTime()) / 1e6);
    // The report is a local and the painter outlives this call, so the pointer has to be taken
    // back.
    off.painter->setReport(nullptr);
    if (request.layout) {
      std::ofstream out(request.file);
      out << report.toJson().dump(1) << "\n";
      return out ? std::string() : "cannot write " + request.file;
    }
    // SDL may still hold queued drawing commands; presenting carries them out before the surface
    // is read.
    SDL_RenderPresent(off.renderer);
    const ImageApi* img = imageApi();
    if (!img) return "cannot write " + request.file + ": SDL_image is missing";
    if (img->SavePNG(off.surface, request.file.c_str()) != 0)
      return "cannot write " + request.file + ": " + SDL_GetError();
    // The writer does not see every failure (a full disk, a device such as /dev/full):
    // the file must read back as a picture.
    if (!startsAsPng(request.file))
      return "cannot write " + request.file + ": what was written does not read back as a PNG";
    return {};
  };
}

}  // namespace zentaro::sdl
