#include "app/sdl/SnowLayer.h"

#include <algorithm>
#include <cmath>

#include "app/sdl/Renderer.h"

namespace zentaro::sdl {

namespace {

// What a widget drawn above the snow can paint, in design space (`place`: its box where
// it rests). A plain object (a group) and an animator paint nothing themselves; a picture
// with no role or motion fills its box; the two bars paint their card 24 px beyond their
// box on the screen's edge and a 10 px soft shadow 2-3 px off it (16 px with the
// rounding); everything else as far as its reach.
bool paintsNothing(const DrawNode& n) {
  const WidgetKind kind = n.widget->kind();
  if (kind == WidgetKind::Animator) return true;
  if (kind != WidgetKind::Object) return false;
  for (RenderRole role : {RenderRole::StatusBar, RenderRole::Navbar, RenderRole::Section, RenderRole::Cover,
                          RenderRole::Alert, RenderRole::Snow, RenderRole::Sparkle})
    if (n.role == role) return false;
  return true;
}

DesignBox paintedAboveSnow(const DrawNode& n, const DesignBox& reach, const DesignBox& place) {
  // (a picture's size is rounded to whole pixels; which picture it shows does not move it)
  const WidgetStyle& style = n.widget->style;
  if (n.widget->kind() == WidgetKind::Image && n.role == RenderRole::None && style.motion == StyleMotion::None)
    return DesignBox{place.x0 - 2, place.y0 - 2, place.x1 + 2, place.y1 + 2};
  if (n.role != RenderRole::StatusBar && n.role != RenderRole::Navbar) return reach;
  const float top = n.role == RenderRole::StatusBar ? 24.0f : 0.0f, bottom = n.role == RenderRole::Navbar ? 24.0f : 0.0f;
  constexpr float kBarShadow = 16;
  return DesignBox{place.x0 - kBarShadow, place.y0 - top - kBarShadow, place.x1 + kBarShadow, place.y1 + bottom + kBarShadow};
}

}  // namespace

bool SnowLayer::capture(SDL_Renderer* renderer, int width, int height, int32_t snowAt) {
  valid_ = false;
  if (!picture_ || width != width_ || height != height_) {
    picture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!picture_) return false;
    // copied back as it is, alpha included
    SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    width_ = width;
    height_ = height;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture_.get(), nullptr, &pixels, &pitch) != 0) return false;
  const SDL_Rect whole{0, 0, width, height};
  const bool read = SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
  SDL_UnlockTexture(picture_.get());
  snowAt_ = snowAt;
  valid_ = read;
  return read;
}

void SnowLayer::restore(SDL_Renderer* renderer, const SDL_Rect& rect) const {
  SDL_RenderCopy(renderer, picture_.get(), &rect, &rect);
}

void SnowLayer::clearAbove(int width, int height) {
  cellsX_ = (std::max(width, 1) + kCell - 1) / kCell;
  cellsY_ = (std::max(height, 1) + kCell - 1) / kCell;
  above_.assign(static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsY_), 0);
  aboveKnown_ = true;
}

void SnowLayer::markAbove(float x0, float y0, float x1, float y1) {
  if (x1 <= x0 || y1 <= y0 || x1 < 0 || y1 < 0) return;
  // every cell the box meets, edges included
  const int cx0 = std::clamp(static_cast<int>(std::floor(x0)) / kCell, 0, cellsX_ - 1);
  const int cy0 = std::clamp(static_cast<int>(std::floor(y0)) / kCell, 0, cellsY_ - 1);
  const int cx1 = std::clamp(static_cast<int>(std::floor(x1)) / kCell, 0, cellsX_ - 1);
  const int cy1 = std::clamp(static_cast<int>(std::floor(y1)) / kCell, 0, cellsY_ - 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    std::fill_n(above_.begin() + static_cast<long>(cy) * cellsX_ + cx0, cx1 - cx0 + 1, uint8_t{1});
}

bool SnowLayer::clearOfAbove(const SDL_Rect& rect) const {
  if (rect.w <= 0 || rect.h <= 0) return true;
  const int cx0 = std::clamp(rect.x / kCell, 0, cellsX_ - 1), cx1 = std::clamp((rect.x + rect.w - 1) / kCell, 0, cellsX_ - 1);
  const int cy0 = std::clamp(rect.y / kCell, 0, cellsY_ - 1), cy1 = std::clamp((rect.y + rect.h - 1) / kCell, 0, cellsY_ - 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      if (above_[static_cast<size_t>(cy) * static_cast<size_t>(cellsX_) + static_cast<size_t>(cx)]) return false;
  return true;
}

// A frame in which nothing beneath the snow changed (what changed, moved or bobs is drawn
// above it), in a window that keeps its pixels, with the snow a root of the scene (so
// nothing but the veil shades it).
bool Renderer::snowOnlyFrame() const {
  return retained_ && outputKept_ && belowSnowStill_ && !report_ && snowAt_ >= 0 &&
         static_cast<size_t>(snowAt_) < nodes_.size() && nodes_[static_cast<size_t>(snowAt_)].parent < 0 &&
         !damage_.all();
}

// The whole picture up to the snow, kept; the frame then composes everything over it.
void Renderer::keepBelowSnow(const Scene& scene) {
  stopAt_ = snowAt_;
  compose(scene, SDL_Rect{0, 0, view_.width, view_.height});
  stopAt_ = INT32_MAX;
  belowSnow_.capture(r_, view_.width, view_.height, snowAt_);
}

// Where the widgets drawn after the snow can paint (their reach), while they are shown.
void Renderer::markAboveSnow() {
  belowSnow_.clearAbove(view_.width, view_.height);
  const float s = view_.scale;
  for (size_t i = static_cast<size_t>(snowAt_) + 1; i < nodes_.size(); ++i) {
    if (!visible_[i] || paintsNothing(nodes_[i])) continue;
    const DesignBox b = paintedAboveSnow(nodes_[i], nodes_.reach(i).reach, places_[i]);
    belowSnow_.markAbove(view_.x + b.x0 * s, view_.y + b.y0 * s, view_.x + b.x1 * s, view_.y + b.y1 * s);
  }
}

}  // namespace zentaro::sdl
