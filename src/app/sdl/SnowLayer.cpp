#include "app/sdl/SnowLayer.h"

#include <algorithm>
#include <cmath>

#include "app/sdl/PixelBlend.h"
#include "app/sdl/Renderer.h"

namespace zentaro::sdl {

namespace {

// The rectangle two share, as SDL_IntersectRect gives it, without a call into SDL: it runs
// for every flake of every picture.
bool snowOverlap(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || x1 <= x0 || y1 <= y0) return false;
  out = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

uint32_t* targetRow(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// An opaque colour as a fill without blending stores it (in pixels that keep `keepMask`).
uint32_t filledPixel(uint32_t argb, uint32_t keepMask) { return argb & keepMask; }

// Whether SDL copies, blends and fills ARGB8888 pixels into pixels of this format exactly
// as SnowLayer does by hand: tried once per format on every alpha over a spread of colours.
bool blendsAsSdl(const SDL_PixelFormat& format, uint32_t keepMask) {
  constexpr int kW = 256, kH = 8;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format.format);
  bool same = src && dst;
  std::vector<uint32_t> from, under;
  for (int y = 0; same && y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint32_t k = static_cast<uint32_t>(y * kW + x) * 2654435761u;
      from.push_back(static_cast<uint32_t>(x) << 24 | (k & 0xFFFFFFu));
      under.push_back((k >> 8) ^ 0x5A3C96E1u);
      targetRow(src, y)[x] = from.back();
    }
  auto fillUnder = [&] {
    for (int y = 0; y < kH; ++y) std::copy_n(under.begin() + y * kW, kW, targetRow(dst, y));
  };
  // the kept picture's copy: no blending
  if (same) {
    fillUnder();
    same = SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE) == 0 && SDL_BlitSurface(src, nullptr, dst, nullptr) == 0;
    for (int i = 0; same && i < kW * kH; ++i) same = targetRow(dst, i / kW)[i % kW] == (from[static_cast<size_t>(i)] & keepMask);
  }
  // a flake's: blended (as blendOver blends a row)
  if (same) {
    fillUnder();
    same = SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND) == 0 && SDL_BlitSurface(src, nullptr, dst, nullptr) == 0;
    std::vector<uint32_t> blended = under;
    blendRow(from.data(), blended.data(), kW * kH);
    for (int i = 0; same && i < kW * kH; ++i) same = targetRow(dst, i / kW)[i % kW] == blended[static_cast<size_t>(i)];
  }
  // an opaque fill: the colour stored as it is mapped to the format
  if (same) {
    fillUnder();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(dst);
    const SDL_Rect part{3, 2, kW - 9, kH - 3};
    same = renderer && SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE) == 0 &&
           SDL_SetRenderDrawColor(renderer, 0x12, 0xA4, 0xF7, 0xFF) == 0 && SDL_RenderFillRect(renderer, &part) == 0;
    if (renderer) SDL_RenderFlush(renderer);
    for (int i = 0; same && i < kW * kH; ++i) {
      const SDL_Point p{i % kW, i / kW};
      const uint32_t want = SDL_PointInRect(&p, &part) ? filledPixel(0xFF12A4F7u, keepMask) : under[static_cast<size_t>(i)];
      same = targetRow(dst, p.y)[p.x] == want;
    }
    if (renderer) SDL_DestroyRenderer(renderer);
  }
  if (src) SDL_FreeSurface(src);
  if (dst) SDL_FreeSurface(dst);
  return same;
}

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
  // a button paints in its box (2 px more for the rounding to whole pixels): an icon's
  // disc 1 px beyond it and its shadow 4 px below, a tile's lock 4.5 px above and 3.6 px
  // right of it; a primary one's shadow falls 9 px below it
  if (n.widget->kind() == WidgetKind::Button) switch (n.role) {
      case RenderRole::Nav:
      case RenderRole::Tab:
      case RenderRole::Close: return DesignBox{place.x0 - 2, place.y0 - 2, place.x1 + 2, place.y1 + 2};
      case RenderRole::Icon: return DesignBox{place.x0 - 3, place.y0 - 3, place.x1 + 3, place.y1 + 7};
      case RenderRole::Tile:
      case RenderRole::Slot: return DesignBox{place.x0 - 8, place.y0 - 8, place.x1 + 8, place.y1 + 8};
      default: return reach;
    }
  if (n.role != RenderRole::StatusBar && n.role != RenderRole::Navbar) return reach;
  const float top = n.role == RenderRole::StatusBar ? 24.0f : 0.0f, bottom = n.role == RenderRole::Navbar ? 24.0f : 0.0f;
  constexpr float kBarShadow = 16;
  return DesignBox{place.x0 - kBarShadow, place.y0 - top - kBarShadow, place.x1 + kBarShadow, place.y1 + bottom + kBarShadow};
}

// The bars' cards' round corners (their radius), and how far in from the screen's edge
// the steps that hide the snow within their arcs start.
constexpr float kBarCorner = 22;
constexpr float kBarCornerSteps[] = {1.5f, 3, 5, 8, 12, 16};

// A bar at the top or the bottom of the screen paints its card and its soft shadow as
// one root of the scene: drawn again on its own, it paints there exactly as in the frame.
bool paintsAlone(const DrawNode& n) {
  return n.parent < 0 && n.widget->kind() == WidgetKind::Object &&
         (n.role == RenderRole::StatusBar || n.role == RenderRole::Navbar);
}

}  // namespace

bool SnowLayer::capture(SDL_Renderer* renderer, int width, int height, int32_t snowAt) {
  valid_ = false;
  const SDL_Rect whole{0, 0, width, height};
  if (target_) {
    picture_.reset();
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    valid_ = SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width * 4) == 0;
    snowAt_ = snowAt;
    return valid_;
  }
  if (!picture_ || width != width_ || height != height_) {
    std::vector<uint32_t>().swap(pixels_);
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
  const bool read = SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
  SDL_UnlockTexture(picture_.get());
  snowAt_ = snowAt;
  valid_ = read;
  return read;
}

void SnowLayer::restore(SDL_Renderer* renderer, const SDL_Rect& rect) const {
  if (!target_) {
    SDL_RenderCopy(renderer, picture_.get(), &rect, &rect);
    return;
  }
  // what SDL was asked to draw before lands first
  SDL_RenderFlush(renderer);
  SDL_Rect r;
  const SDL_Rect output{0, 0, std::min(width_, target_->w), std::min(height_, target_->h)};
  if (!snowOverlap(rect, output, r)) return;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint32_t* from = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(r.x);
    uint32_t* to = targetRow(target_, y) + r.x;
    if (keepMask_ == 0xFFFFFFFFu) std::copy_n(from, r.w, to);
    else
      for (int x = 0; x < r.w; ++x) to[x] = from[x] & keepMask_;
  }
}

void SnowLayer::prefetch(const std::vector<SDL_Rect>& rects) const {
  if (!target_ || !valid_) return;
  constexpr int kLine = 64 / sizeof(uint32_t);  // pixels a cache line
  const SDL_Rect output{0, 0, std::min(width_, target_->w), std::min(height_, target_->h)};
  for (const SDL_Rect& rect : rects) {
    SDL_Rect r;
    if (!snowOverlap(rect, output, r)) continue;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint32_t* from = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
      const uint32_t* to = targetRow(target_, y);
      // the first pixel of each line the row spans, and its last
      for (int x = r.x; x < r.x + r.w + kLine - 1; x += kLine) {
        const int at = std::min(x, r.x + r.w - 1);
        __builtin_prefetch(from + at, 0);
        __builtin_prefetch(to + at, 1);
      }
    }
  }
}

bool SnowLayer::setTarget(SDL_Surface* target) {
  if (target == target_) return target != nullptr;
  valid_ = false;
  target_ = nullptr;
  if (!target || !target->pixels || SDL_MUSTLOCK(target) || !target->format) return false;
  const SDL_PixelFormat& f = *target->format;
  // 32-bit pixels in ARGB8888's colour order, with or without their alpha
  if (f.BytesPerPixel != 4 || f.Rmask != 0xFF0000u || f.Gmask != 0xFF00u || f.Bmask != 0xFFu ||
      (f.Amask != 0 && f.Amask != 0xFF000000u))
    return false;
  const uint32_t keep = f.Amask ? 0xFFFFFFFFu : 0xFFFFFFu;
  // one answer per format, for the whole run
  static std::vector<std::pair<uint32_t, bool>> tried;
  auto known = std::find_if(tried.begin(), tried.end(), [&](const auto& t) { return t.first == f.format; });
  if (known == tried.end()) known = tried.insert(tried.end(), {f.format, blendsAsSdl(f, keep)});
  if (!known->second) return false;
  target_ = target;
  keepMask_ = keep;
  return true;
}

void SnowLayer::blendOver(const uint32_t* pixels, int pitch, SDL_Rect src, int x, int y, const SDL_Rect& clip) const {
  const SDL_Rect box{x, y, src.w, src.h};
  SDL_Rect r;
  if (!target_ || !snowOverlap(box, clip, r)) return;
  const SDL_Rect output{0, 0, target_->w, target_->h};
  if (!snowOverlap(r, output, r)) return;
  // every row asked for first: a shape's rows lie far apart and are rarely in the cache
  for (int row = r.y; row < r.y + r.h; ++row) {
    const uint32_t* from = pixels + static_cast<ptrdiff_t>(src.y + row - y) * pitch + (src.x + r.x - x);
    __builtin_prefetch(from);
    __builtin_prefetch(from + r.w - 1);
  }
  for (int row = r.y; row < r.y + r.h; ++row) {
    const uint32_t* from = pixels + static_cast<ptrdiff_t>(src.y + row - y) * pitch + (src.x + r.x - x);
    blendRow(from, targetRow(target_, row) + r.x, r.w);
  }
}

void SnowLayer::fill(const SDL_Rect& rect, uint32_t argb, const SDL_Rect& clip) const {
  SDL_Rect r;
  if (!target_ || !snowOverlap(rect, clip, r)) return;
  const SDL_Rect output{0, 0, target_->w, target_->h};
  if (!snowOverlap(r, output, r)) return;
  const uint32_t pixel = filledPixel(argb, keepMask_);
  for (int row = r.y; row < r.y + r.h; ++row) std::fill_n(targetRow(target_, row) + r.x, r.w, pixel);
}

void SnowLayer::addHole(const SDL_Rect& rect) {
  if (rect.w > 0 && rect.h > 0) holes_.push_back(rect);
}

const std::vector<SDL_Rect>& SnowLayer::outsideHoles(const SDL_Rect& rect) const {
  parts_.assign(1, rect);
  for (const SDL_Rect& hole : holes_) {
    if (!rectsMeet(rect, hole)) continue;
    partsNext_.clear();
    for (const SDL_Rect& a : parts_) {
      SDL_Rect in;
      if (!rectsMeet(a, hole) || !snowOverlap(a, hole, in)) {
        partsNext_.push_back(a);
        continue;
      }
      // above, below, left and right of it
      if (in.y > a.y) partsNext_.push_back(SDL_Rect{a.x, a.y, a.w, in.y - a.y});
      if (in.y + in.h < a.y + a.h) partsNext_.push_back(SDL_Rect{a.x, in.y + in.h, a.w, a.y + a.h - in.y - in.h});
      if (in.x > a.x) partsNext_.push_back(SDL_Rect{a.x, in.y, in.x - a.x, in.h});
      if (in.x + in.w < a.x + a.w) partsNext_.push_back(SDL_Rect{in.x + in.w, in.y, a.x + a.w - in.x - in.w, in.h});
    }
    parts_.swap(partsNext_);
  }
  return parts_;
}

void SnowLayer::clearAbove(int width, int height) {
  holes_.clear();
  cellsX_ = (std::max(width, 1) + kCell - 1) / kCell;
  cellsY_ = (std::max(height, 1) + kCell - 1) / kCell;
  cells_.assign(static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsY_), kClear);
  alone_.clear();
  aboveKnown_ = true;
}

bool SnowLayer::cellsOf(float x0, float y0, float x1, float y1, int& cx0, int& cy0, int& cx1, int& cy1) const {
  if (x1 <= x0 || y1 <= y0 || x1 < 0 || y1 < 0) return false;
  // every cell the box meets, edges included
  cx0 = std::clamp(static_cast<int>(std::floor(x0)) / kCell, 0, cellsX_ - 1);
  cy0 = std::clamp(static_cast<int>(std::floor(y0)) / kCell, 0, cellsY_ - 1);
  cx1 = std::clamp(static_cast<int>(std::floor(x1)) / kCell, 0, cellsX_ - 1);
  cy1 = std::clamp(static_cast<int>(std::floor(y1)) / kCell, 0, cellsY_ - 1);
  return true;
}

void SnowLayer::markAbove(float x0, float y0, float x1, float y1) {
  int cx0, cy0, cx1, cy1;
  if (!cellsOf(x0, y0, x1, y1, cx0, cy0, cx1, cy1)) return;
  for (int cy = cy0; cy <= cy1; ++cy)
    std::fill_n(cells_.begin() + static_cast<long>(cy) * cellsX_ + cx0, cx1 - cx0 + 1, kAbove);
}

void SnowLayer::markRepainted(float x0, float y0, float x1, float y1, int32_t node) {
  auto known = std::find(alone_.begin(), alone_.end(), node);
  if (known == alone_.end()) {
    if (alone_.size() >= kAbove - 1) {
      markAbove(x0, y0, x1, y1);
      return;
    }
    known = alone_.insert(alone_.end(), node);
  }
  const auto mark = static_cast<uint8_t>(known - alone_.begin() + 1);
  int cx0, cy0, cx1, cy1;
  if (!cellsOf(x0, y0, x1, y1, cx0, cy0, cx1, cy1)) return;
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      uint8_t& cell = cells_[static_cast<size_t>(cy) * static_cast<size_t>(cellsX_) + static_cast<size_t>(cx)];
      cell = cell == kClear || cell == mark ? mark : kAbove;
    }
}

const std::vector<int32_t>& SnowLayer::repaintedIn(const SDL_Rect& rect) const {
  repaintedIn_.clear();
  if (rect.w <= 0 || rect.h <= 0) return repaintedIn_;
  const int cx0 = std::clamp(rect.x / kCell, 0, cellsX_ - 1), cx1 = std::clamp((rect.x + rect.w - 1) / kCell, 0, cellsX_ - 1);
  const int cy0 = std::clamp(rect.y / kCell, 0, cellsY_ - 1), cy1 = std::clamp((rect.y + rect.h - 1) / kCell, 0, cellsY_ - 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      const uint8_t cell = cells_[static_cast<size_t>(cy) * static_cast<size_t>(cellsX_) + static_cast<size_t>(cx)];
      if (cell == kClear || cell == kAbove) continue;
      const int32_t node = alone_[cell - 1u];
      // (in draw order: a bar or two, kept sorted as they come)
      const auto at = std::lower_bound(repaintedIn_.begin(), repaintedIn_.end(), node);
      if (at == repaintedIn_.end() || *at != node) repaintedIn_.insert(at, node);
    }
  return repaintedIn_;
}

bool SnowLayer::clearOfAbove(const SDL_Rect& rect) const {
  if (rect.w <= 0 || rect.h <= 0) return true;
  const int cx0 = std::clamp(rect.x / kCell, 0, cellsX_ - 1), cx1 = std::clamp((rect.x + rect.w - 1) / kCell, 0, cellsX_ - 1);
  const int cy0 = std::clamp(rect.y / kCell, 0, cellsY_ - 1), cy1 = std::clamp((rect.y + rect.h - 1) / kCell, 0, cellsY_ - 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      if (cells_[static_cast<size_t>(cy) * static_cast<size_t>(cellsX_) + static_cast<size_t>(cx)] == kAbove) return false;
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

// Where the widgets drawn after the snow can paint (their reach), while they are shown
// (and pressed, for the navigation buttons); and the opaque pictures among them, which
// hide the snow wholly where they are.
void Renderer::markAboveSnow(const Scene& scene) {
  belowSnow_.clearAbove(view_.width, view_.height);
  barWrites_.clear();
  wholeRoots_.clear();
  aboveWhileMoving_ = prepared_;
  const float s = view_.scale;
  // what a card or bar at rest above the snow hides wholly: the pixels whose every point
  // lies within it (one less on each side, whatever the rounding)
  auto hole = [&](float dx0, float dy0, float dx1, float dy1) {
    const int x0 = static_cast<int>(std::ceil(view_.x + dx0 * s)) + 1, y0 = static_cast<int>(std::ceil(view_.y + dy0 * s)) + 1;
    const int x1 = static_cast<int>(std::floor(view_.x + dx1 * s)) - 1, y1 = static_cast<int>(std::floor(view_.y + dy1 * s)) - 1;
    belowSnow_.addHole(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
  };
  int lastBar = -1;
  for (const Cover& c : covers_) {
    if (c.index <= snowAt_) continue;
    hole(c.x0, c.y0, c.x1, c.y1);
    // a bar's card (whose covers leave out its round corners) hides its corners too, in
    // steps within their arcs (a design pixel inside them)
    const DrawNode& bar = nodes_[static_cast<size_t>(c.index)];
    if (!paintsAlone(bar) || c.index == lastBar) continue;
    lastBar = c.index;
    const DesignBox& b = places_[static_cast<size_t>(c.index)];
    for (const float in : kBarCornerSteps) {
      const float depth = kBarCorner - std::sqrt(kBarCorner * kBarCorner - (kBarCorner - in) * (kBarCorner - in)) + 1;
      if (bar.role == RenderRole::Navbar) hole(b.x0 + in, b.y0 + depth, b.x1 - in, b.y1 + 24);
      else hole(b.x0 + in, b.y0 - 24, b.x1 - in, b.y1 - depth);
    }
  }
  for (size_t i = static_cast<size_t>(snowAt_) + 1; i < nodes_.size(); ++i) {
    if (!visible_[i] || paintsNothing(nodes_[i])) continue;
    // a navigation button shows nothing of its own until it is pressed
    if (nodes_[i].role == RenderRole::Nav && nodes_[i].widget->kind() == WidgetKind::Button &&
        motion_->pressed() != nodes_[i].widget)
      continue;
    if (SDL_Rect at; opaquePicture(scene, i, at)) {
      belowSnow_.addHole(at);
      continue;
    }
    const DesignBox b = paintedAboveSnow(nodes_[i], nodes_.reach(i).reach, places_[i]);
    const float x0 = view_.x + b.x0 * s, y0 = view_.y + b.y0 * s, x1 = view_.x + b.x1 * s, y1 = view_.y + b.y1 * s;
    // a root whose whole drawing is the same in every picture is drawn again whole where
    // it alone paints; otherwise a bar its own card and shadow
    int32_t root = static_cast<int32_t>(i);
    while (nodes_[static_cast<size_t>(root)].parent >= 0) root = nodes_[static_cast<size_t>(root)].parent;
    if (root == static_cast<int32_t>(i) && !prepared_ && drawnAlike(root)) wholeRoots_.push_back(root);
    if (!wholeRoots_.empty() && wholeRoots_.back() == root) belowSnow_.markRepainted(x0, y0, x1, y1, root);
    else if (paintsAlone(nodes_[i])) belowSnow_.markRepainted(x0, y0, x1, y1, static_cast<int32_t>(i));
    else belowSnow_.markAbove(x0, y0, x1, y1);
  }
}

// A root whose subtree draws the same in every picture while the scene stays as it is:
// nothing in it slides, fades, bobs, drifts or sparkles with the time.
bool Renderer::drawnAlike(int32_t root) const {
  const DrawNode& top = nodes_[static_cast<size_t>(root)];
  for (size_t i = static_cast<size_t>(root); i < top.end; ++i) {
    if (!visible_[i]) continue;
    const DrawNode& n = nodes_[i];
    const WidgetKind kind = n.widget->kind();
    if (kind == WidgetKind::Panel || kind == WidgetKind::Animator || n.widget->style.motion != StyleMotion::None) return false;
    for (RenderRole role : {RenderRole::Alert, RenderRole::Hand, RenderRole::Delta, RenderRole::Snow, RenderRole::Sparkle})
      if (n.role == role) return false;
  }
  return true;
}

// A picture drawn whole and at rest whose every pixel is opaque (the room): where drawImage
// copies it, in physical pixels.
bool Renderer::opaquePicture(const Scene& scene, size_t i, SDL_Rect& at) {
  const DrawNode& node = nodes_[i];
  const Widget& w = *node.widget;
  const WidgetStyle& style = w.style;
  if (w.kind() != WidgetKind::Image || node.role != RenderRole::None || style.motion != StyleMotion::None || style.crop ||
      w.color() != Color{})
    return false;
  // in plain groups only: nothing moves, fades or shades it on its way
  for (int32_t up = node.parent; up >= 0; up = nodes_[static_cast<size_t>(up)].parent) {
    const DrawNode& group = nodes_[static_cast<size_t>(up)];
    if (group.widget->kind() != WidgetKind::Object || group.role != RenderRole::None) return false;
  }
  // drawn whole: not in parts around what covers it, nor left out beneath it
  const DesignBox& b = places_[i];
  const SDL_FRect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
  if (visibleParts(static_cast<int>(i), SDL_FRect{r.x - 10, r.y - 10, r.w + 20, r.h + 20}).empty()) return false;
  if (style.plain()) {
    const auto& parts = visibleParts(static_cast<int>(i), r);
    if (parts.size() != 1 || parts[0].x != r.x || parts[0].y != r.y || parts[0].w != r.w || parts[0].h != r.h) return false;
  }
  const SDL_FRect p = physical(r.x, r.y, r.w, r.h);
  const float dim = static_cast<int>(i) < veilAt_ ? kVeil : 1.0f;
  const Sized t = sprites_.get(pictureOf(scene, node), static_cast<int>(std::lround(p.w)), static_cast<int>(std::lround(p.h)), dim);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (!t.texture || SDL_GetTextureBlendMode(t.texture, &mode) != 0 || mode != SDL_BLENDMODE_NONE) return false;
  const SDL_FRect dst = centred(p, t.w, t.h);
  at = SDL_Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), t.w, t.h};
  return true;
}

}  // namespace zentaro::sdl
