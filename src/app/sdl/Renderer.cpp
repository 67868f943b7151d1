#include "app/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "progression/Seasonal.h"

namespace zentaro::sdl {

namespace {

constexpr int kSnowFlakes = 70;
const SDL_Rect kNowhere{-4, -4, 1, 1};  // a clip that lets nothing through
constexpr int kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2;

}  // namespace

SDL_FRect centred(const SDL_FRect& p, int w, int h) {
  return SDL_FRect{std::round(p.x + (p.w - static_cast<float>(w)) / 2), std::round(p.y + (p.h - static_cast<float>(h)) / 2),
                   static_cast<float>(w), static_cast<float>(h)};
}

namespace {

RGBA fromColor(const Color& c) {
  auto ch = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
  return RGBA{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

bool nearWhite(RGBA c) { return c.r > 235 && c.g > 235 && c.b > 235; }
bool nearInk(RGBA c) { return c.r < 90 && c.g < 90 && c.b < 100; }

struct TextRole {
  int px;
  bool bold;
  int align;
};

TextRole textRole(RenderRole role) {
  switch (role) {
    case RenderRole::Title: return {20, true, kAlignLeft};
    case RenderRole::Subtitle: return {15, true, kAlignLeft};
    case RenderRole::Caption: return {12, false, kAlignLeft};
    case RenderRole::Stat: return {15, true, kAlignLeft};
    case RenderRole::Badge: return {17, true, kAlignCenter};
    case RenderRole::Big: return {28, true, kAlignCenter};
    case RenderRole::Countdown: return {26, true, kAlignCenter};
    case RenderRole::Delta: return {14, true, kAlignLeft};
    case RenderRole::Button: return {16, true, kAlignCenter};
    case RenderRole::NavCaption: return {10, true, kAlignCenter};
    default: return {14, false, kAlignLeft};  // body
  }
}

// The colour of a bar by what it measures (its "tone" in the scene data).
std::pair<RGBA, RGBA> sliderColours(Tone tone) {
  switch (tone) {
    case Tone::Food: return {mix(kFood, kWhite, 0.25f), kFood};
    case Tone::Hype: return {mix(kHype, kWhite, 0.25f), kHype};
    case Tone::Exp: return {mix(kGold, kWhite, 0.2f), kGoldDeep};
    case Tone::Money: return {mix(kMoney, kWhite, 0.25f), kMoney};
    case Tone::Gems: return {mix(kGems, kWhite, 0.25f), kGems};
    case Tone::Accent: return {kViolet, kPink};
    default: return {mix(kViolet, kWhite, 0.2f), kViolet};
  }
}

}  // namespace

struct Renderer::Ctx {
  float dx = 0, dy = 0;  // design offset of the subtree (a sliding panel, a bobbing hand)
  float alpha = 1;       // fading labels, disabled buttons
  float dim = 1;         // the veil behind an open card
  bool lightText = false;  // on an accent or dark ground
  bool disabled = false;
  bool pressed = false;
  RenderRole buttonRole = RenderRole::None;
  int layer = -1;       // the draw order of the card or bar beneath (reported facts only)
  std::string control;  // the control it sits on (reported facts only)
};

Viewport fitViewport(int outW, int outH) {
  Viewport v;
  v.width = std::max(outW, 1);
  v.height = std::max(outH, 1);
  v.scale = std::min(static_cast<float>(v.width) / kDesignWidth, static_cast<float>(v.height) / kDesignHeight);
  if (v.scale <= 0) v.scale = 1;
  v.x = std::floor((static_cast<float>(v.width) - kDesignWidth * v.scale) / 2);
  v.y = std::floor((static_cast<float>(v.height) - kDesignHeight * v.scale) / 2);
  return v;
}

SDL_FPoint toDesign(const Viewport& v, float px, float py) {
  return SDL_FPoint{(px - v.x) / v.scale, (py - v.y) / v.scale};
}

Renderer::Renderer(SDL_Renderer* renderer, const std::string& assetDir)
    : r_(renderer), text_(renderer, fonts_), sprites_(renderer, assetDir + "/sprites"), paint_(renderer) {
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
  // (the snow's shapes are then written by hand from their textures' own pixels)
  paint_.readableTextures(software_);
}

Renderer::~Renderer() = default;

void Renderer::setViewport(const Viewport& v) {
  if (v.scale != view_.scale) {
    // everything is rasterised for one pixel density
    text_.clear();
    sprites_.clear();
    layouts_.clear();
    paint_.clear();
  }
  if (v.scale != view_.scale || v.x != view_.x || v.y != view_.y || v.width != view_.width || v.height != view_.height)
    composeAll_ = true;
  view_ = v;
}

void Renderer::setRetained(bool retained, bool outputKept) {
  retained_ = retained;
  outputKept_ = outputKept;
  composeAll_ = true;
}

// The texture the picture is composed in, at the output's size.
bool Renderer::ensureLayer() {
  if (noLayer_) return false;
  if (picture_ && layerW_ == view_.width && layerH_ == view_.height) return true;
  picture_.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view_.width, view_.height));
  if (!picture_) {
    noLayer_ = true;  // a renderer without render targets draws straight to its output, whole
    return false;
  }
  SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
  layerW_ = view_.width;
  layerH_ = view_.height;
  composeAll_ = true;
  return true;
}

bool Renderer::touches(const DesignBox& b) const {
  const float s = view_.scale;
  const float x0 = view_.x + b.x0 * s, y0 = view_.y + b.y0 * s, x1 = view_.x + b.x1 * s, y1 = view_.y + b.y1 * s;
  return x1 > static_cast<float>(clip_.x) && x0 < static_cast<float>(clip_.x + clip_.w) &&
         y1 > static_cast<float>(clip_.y) && y0 < static_cast<float>(clip_.y + clip_.h);
}

void Renderer::clipTo(const SDL_Rect* rect) {
  SDL_Rect both;
  if (rect && !SDL_IntersectRect(rect, &clip_, &both)) both = kNowhere;
  if (!rect) both = clip_;
  SDL_RenderSetClipRect(r_, &both);
  paint_.setClip(both);
}

// False when a physical box, grown by `margin`, misses the rectangle being painted.
bool Renderer::meetsClip(const SDL_FRect& p, float margin) const {
  const SDL_Rect box{static_cast<int>(std::floor(p.x - margin)), static_cast<int>(std::floor(p.y - margin)),
                     static_cast<int>(std::ceil(p.w + 2 * margin)) + 1, static_cast<int>(std::ceil(p.h + 2 * margin)) + 1};
  return rectsMeet(box, clip_);
}

void Renderer::damageDesign(const DesignBox& b) {
  const float s = view_.scale;
  const int x0 = static_cast<int>(std::floor(view_.x + b.x0 * s)) - 1, y0 = static_cast<int>(std::floor(view_.y + b.y0 * s)) - 1;
  const int x1 = static_cast<int>(std::ceil(view_.x + b.x1 * s)) + 1, y1 = static_cast<int>(std::ceil(view_.y + b.y1 * s)) + 1;
  damage_.add(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
}

// A widget changed: all it and its subtree can paint, with whatever shows its state
// elsewhere (an animator drives its parent's look; a mirror shows another's picture).
void Renderer::damageNode(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= nodes_.size()) return;
  const DrawNode& n = nodes_[static_cast<size_t>(i)];
  const int32_t whole = n.widget->kind() == WidgetKind::Animator && n.parent >= 0 ? n.parent : i;
  damageDesign(nodes_[static_cast<size_t>(whole)].subtreeReach);
  for (int32_t m : nodes_.mirrorsOf(static_cast<size_t>(i))) damageDesign(nodes_[static_cast<size_t>(m)].subtreeReach);
}

// The design box the pixels of a physical rectangle span.
DesignBox Renderer::designOf(const SDL_Rect& r) const {
  const float s = view_.scale;
  return DesignBox{(static_cast<float>(r.x) - view_.x) / s, (static_cast<float>(r.y) - view_.y) / s,
                   (static_cast<float>(r.x + r.w) - view_.x) / s, (static_cast<float>(r.y + r.h) - view_.y) / s};
}

// True when opaque things drawn after `index` hide the whole box.
bool Renderer::coveredAt(int index, const DesignBox& b) const {
  for (const Cover& c : covers_)
    if (c.index > index && c.x0 <= b.x0 && c.y0 <= b.y0 && c.x1 >= b.x1 && c.y1 >= b.y1) return true;
  return false;
}

// What this frame paints anew: everything, or the rectangles of what changed since the
// last frame.
void Renderer::collectDamage(const Scene& scene, bool full) {
  damage_.setBounds(view_.width, view_.height);
  damage_.clear();
  oldFlakes_.swap(flakes_);
  flakes_.clear();
  shownFlakes_.clear();
  snow_.clear();
  // the output's edges in design space: what lies beyond them is never painted
  const float ox0 = -view_.x / view_.scale, oy0 = -view_.y / view_.scale;
  const float ox1 = ox0 + static_cast<float>(view_.width) / view_.scale, oy1 = oy0 + static_cast<float>(view_.height) / view_.scale;
  if (snowAt_ >= 0)
    for (int i = 0; i < kSnowFlakes; ++i) {
      const Flake f = snowFlake(i, snowArea_, now_);
      snow_.emplace_back(f, flakeBox(f));
      const float m = f.size + 2 / view_.scale;
      const DesignBox shown{std::max(f.x - m, ox0), std::max(f.y - m, oy0), std::min(f.x + m, ox1), std::min(f.y + m, oy1)};
      if (!shown.empty() && !coveredAt(snowAt_, shown) && !behindPicture(snow_.back().second)) {
        flakes_.push_back(snow_.back().second);
        shownFlakes_.push_back(i);
      }
    }
  belowSnowStill_ = false;
  if (full || !retained_ || composeAll_ || scene.serial() != lastSerial_ || lang_ != lastLang_ || veilAt_ != lastVeil_) {
    damage_.addAll();
    belowSnow_.invalidate();
    return;
  }
  // what changes beneath the snow spoils the picture kept of it
  bool below = false;
  auto beneathSnow = [this, &below](int32_t i) {
    if (i < 0 || i > snowAt_) return;
    belowSnow_.invalidate();
    below = true;
  };
  if (scene.changes() != lastChanges_) {
    const size_t n = nodes_.size();
    for (size_t i = 0; i < n; ++i)
      if (nodes_[i].widget->version() > lastChanges_ && (visible_[i] || (i < wasVisible_.size() && wasVisible_[i]))) {
        damageNode(static_cast<int32_t>(i));
        beneathSnow(static_cast<int32_t>(i));
      }
  }
  if (motion_->pressed() != lastPressed_) {
    for (const Widget* w : {lastPressed_, motion_->pressed()}) {
      damageNode(nodes_.indexOf(w));
      beneathSnow(nodes_.indexOf(w));
    }
  }
  for (const auto* list : {&moving_, &wasMoving_})  // the last step too, to where it rests
    for (int32_t i : *list) {
      damageNode(i);
      beneathSnow(i);
    }
  for (int32_t i : hands_) {
    damageDesign(nodes_[static_cast<size_t>(i)].reach);
    below = below || i <= snowAt_;
  }
  belowSnowStill_ = !below;
  // the flakes' old and new places follow in draw(): over the kept picture where they can
}

// The picture composed in the layer to an output that does not keep its pixels: all of it.
void Renderer::present() {
  presentedAll_ = true;
  presented_.assign(1, SDL_Rect{0, 0, view_.width, view_.height});
  SDL_RenderCopy(r_, picture_.get(), nullptr, nullptr);
}

SDL_FRect Renderer::physical(float x, float y, float w, float h) const {
  const float s = view_.scale;
  return SDL_FRect{view_.x + x * s, view_.y + y * s, w * s, h * s};
}

RGBA Renderer::shade(RGBA c, const Ctx& ctx) const {
  c = ctx.dim < 1 ? scaled(c, ctx.dim) : c;
  return ctx.alpha < 1 ? withAlpha(c, ctx.alpha) : c;
}

// Before a frame: where the veil of an open card starts (in draw order), and which parts
// of the screen opaque, unmoving things cover (the rooms, the two bars, a card at rest),
// so what lies beneath them is copied only where it shows; which widgets are visible,
// and where the endless motions (hands, snow) are.
void Renderer::prepare(const Scene& scene) {
  (void)scene;
  belowSnow_.forgetAbove();
  veilAt_ = -1;
  hiderNodes_.clear();
  lastCovers_.swap(covers_);
  covers_.clear();
  hands_.clear();
  snowAt_ = -1;
  const size_t n = nodes_.size();
  wasVisible_.swap(visible_);
  visible_.assign(n, 0);
  struct Place {
    float x, y;
    bool moving;
  };
  static thread_local std::vector<Place> places;
  places.resize(n);
  places_.resize(n);
  for (uint32_t i = 0; i < n;) {
    const DrawNode& node = nodes_[i];
    const Widget* w = node.widget;
    if (!w->shown()) {
      i = node.end;
      continue;
    }
    visible_[i] = 1;
    const RenderRole role = node.role;
    const Place parent = node.parent < 0 ? Place{0, 0, false} : places[static_cast<uint32_t>(node.parent)];
    const float x = parent.x + w->rect.x, y = parent.y + w->rect.y;
    bool moving = parent.moving;
    const int index = static_cast<int>(i);
    if (w->kind() == WidgetKind::Panel) {
      if (role == RenderRole::Card || role == RenderRole::Window || role == RenderRole::Fullscreen) veilAt_ = index;
      const bool atRest = motion_->sinceShown(*w, now_) >= kPanelSlide;
      if (atRest && role == RenderRole::Fullscreen) covers_.push_back(Cover{index, x, y, x + w->rect.w, y + w->rect.h});
      else if (atRest && (role == RenderRole::Card || role == RenderRole::Sheet || role == RenderRole::Window))
        covers_.push_back(Cover{index, x, y + 24, x + w->rect.w, y + w->rect.h - 24});
      moving = moving || !atRest;
    }
    const bool fullWidth = x <= 0 && x + w->rect.w >= kDesignWidth;
    if (!moving && fullWidth) {
      // the bars' cards: whole but for their round corners (22 px), their middle down to
      // the edge, and the square their corners' arcs hold (6.4 px in from the edges, 8
      // with the arc's soft pixel and the rounding to whole pixels)
      if (role == RenderRole::StatusBar) {
        covers_.push_back(Cover{index, x, y - 24, x + w->rect.w, y + w->rect.h - 22});
        covers_.push_back(Cover{index, x + 23, y - 24, x + w->rect.w - 23, y + w->rect.h});
        covers_.push_back(Cover{index, x + 8, y - 24, x + w->rect.w - 8, y + w->rect.h - 8});
      } else if (role == RenderRole::Navbar) {
        covers_.push_back(Cover{index, x, y + 22, x + w->rect.w, y + w->rect.h + 24});
        covers_.push_back(Cover{index, x + 23, y, x + w->rect.w - 23, y + w->rect.h + 24});
        covers_.push_back(Cover{index, x + 8, y + 8, x + w->rect.w - 8, y + w->rect.h + 24});
      }
      else if (w->kind() == WidgetKind::Image && role == RenderRole::None && w->color() == Color{} &&
               sprites_.opaque(w->sprite(), static_cast<int>(std::lround(w->rect.w * view_.scale)),
                               static_cast<int>(std::lround(w->rect.h * view_.scale))))
        covers_.push_back(Cover{index, x, y, x + w->rect.w, y + w->rect.h});
    }
    if (role == RenderRole::Hand && w->kind() == WidgetKind::Image) hands_.push_back(index);
    if (role == RenderRole::Snow && w->kind() == WidgetKind::Object) {
      snowAt_ = index;
      snowArea_ = SDL_FRect{x, y, w->rect.w, w->rect.h};
    }
    if (snowAt_ >= 0 && !moving && w->kind() == WidgetKind::Image && role == RenderRole::None && w->color() == Color{} &&
        w->style.motion == StyleMotion::None && !w->style.crop)
      hiderNodes_.push_back(index);
    places[i] = Place{x, y, moving};
    places_[i] = DesignBox{x, y, x + w->rect.w, y + w->rect.h};
    ++i;
  }
  // the picture kept beneath the snow leaves out what the covers hid when it was taken
  if (covers_ != lastCovers_) belowSnow_.invalidate();
  findHiders(scene);
}

// Each picture above the snow as drawSprite places it: its sprite at the size and
// darkness it is drawn with, centred on its box.
void Renderer::findHiders(const Scene& scene) {
  hiders_.clear();
  for (int32_t i : hiderNodes_) {
    const DrawNode& node = nodes_[static_cast<size_t>(i)];
    const DesignBox& at = places_[static_cast<size_t>(i)];
    const SDL_FRect p = physical(at.x0, at.y0, node.widget->rect.w, node.widget->rect.h);
    const int w = static_cast<int>(std::lround(p.w)), h = static_cast<int>(std::lround(p.h));
    const std::string& name = pictureOf(scene, node);
    const float dim = i < veilAt_ ? kVeil : 1.0f;
    if (!sprites_.get(name, w, h, dim).texture) continue;  // (loaded as the frame would)
    const SpriteCache::SolidMap solid = sprites_.solidMap(name, w, h, dim);
    if (!solid.cells) continue;
    hiders_.push_back(Hider{solid, static_cast<int>(std::lround(p.x + static_cast<float>(p.w - static_cast<float>(solid.w)) / 2)),
                            static_cast<int>(std::lround(p.y + static_cast<float>(p.h - static_cast<float>(solid.h)) / 2))});
  }
}

// A box of the output that a picture above the snow wholly hides (one pixel more around
// it, whatever the rounding of its place).
bool Renderer::behindPicture(const SDL_Rect& box) const {
  for (const Hider& h : hiders_)
    if (h.solid.covers(SDL_Rect{box.x - h.x - 1, box.y - h.y - 1, box.w + 2, box.h + 2})) return true;
  return false;
}

// The parts of a design rectangle that nothing opaque drawn after `index` covers.
const std::vector<SDL_FRect>& Renderer::visibleParts(int index, SDL_FRect r) const {
  std::vector<SDL_FRect>& parts = parts_;
  std::vector<SDL_FRect>& next = partsNext_;
  parts.assign(1, r);
  for (const Cover& c : covers_) {
    if (c.index <= index) continue;
    next.clear();
    for (const SDL_FRect& a : parts) {
      const float ax1 = a.x + a.w, ay1 = a.y + a.h;
      if (c.x1 <= a.x || c.x0 >= ax1 || c.y1 <= a.y || c.y0 >= ay1) {
        next.push_back(a);
        continue;
      }
      const float my0 = std::max(a.y, c.y0), my1 = std::min(ay1, c.y1);
      if (c.y0 > a.y) next.push_back(SDL_FRect{a.x, a.y, a.w, c.y0 - a.y});
      if (c.y1 < ay1) next.push_back(SDL_FRect{a.x, c.y1, a.w, ay1 - c.y1});
      if (c.x0 > a.x) next.push_back(SDL_FRect{a.x, my0, c.x0 - a.x, my1 - my0});
      if (c.x1 < ax1) next.push_back(SDL_FRect{c.x1, my0, ax1 - c.x1, my1 - my0});
    }
    parts.swap(next);
    if (parts.empty()) break;
  }
  return parts;
}

bool Renderer::hidden(SDL_FRect r, float margin) const {
  return visibleParts(index_, SDL_FRect{r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin}).empty();
}

void Renderer::drawLetterbox() {
  const SDL_FRect d = physical(0, 0, kDesignWidth, kDesignHeight);
  const float W = static_cast<float>(view_.width), H = static_cast<float>(view_.height);
  paint_.fillRect(SDL_FRect{0, 0, W, d.y}, kLetterbox);
  paint_.fillRect(SDL_FRect{0, d.y + d.h, W, H - d.y - d.h}, kLetterbox);
  paint_.fillRect(SDL_FRect{0, d.y, d.x, d.h}, kLetterbox);
  paint_.fillRect(SDL_FRect{d.x + d.w, d.y, W - d.x - d.w, d.h}, kLetterbox);
}

bool Renderer::draw(const Scene& scene, const Motion& motion, double now) {
  motion_ = &motion;
  now_ = now;
  if (report_) startReport();
  endless_ = false;
  const bool rebuilt = nodes_.sync(scene, !retained_);
  // what is shown, covered and veiled changes only with the scene, a transition or the
  // viewport: a frame in which only the snow or a hand moves keeps the last frame's
  wasMoving_.swap(moving_);
  moving_.clear();
  motion.forEachMoving(now, [this](const Widget& w) { moving_.push_back(nodes_.indexOf(&w)); });
  const bool same = retained_ && !rebuilt && !composeAll_ && scene.serial() == lastSerial_ &&
                    scene.changes() == lastChanges_ && moving_.empty() && wasMoving_.empty();
  if (!same) prepare(scene);
  prepared_ = !same;
  // (a map made while something moved draws no root whole: made again once all is still)
  if (!prepared_ && aboveWhileMoving_) belowSnow_.forgetAbove();
  // (a pressed control shows it; the words above the snow are another language's)
  if (motion.pressed() != lastPressed_ || lang_ != lastLang_) belowSnow_.forgetAbove();
  // an output that keeps its pixels is the picture itself; any other gets it from a layer
  const bool layered = !outputKept_ && ensureLayer();
  // a report of the frame's layout notes every widget: such a frame is composed whole
  collectDamage(scene, rebuilt || report_ || !(layered || outputKept_));
  // where only flakes moved, they are drawn over the picture kept beneath them
  const bool snowOnly = !layered && snowOnlyFrame();
  if (snowOnly) belowSnow_.setTarget(directOutput());
  if (snowOnly && !belowSnow_.valid(snowAt_, view_.width, view_.height)) {
    keepBelowSnow(scene);
    damage_.addAll();
  }
  if (snowOnly && !belowSnow_.aboveKnown()) markAboveSnow(scene);
  const bool overKept = snowOnly && !damage_.all() && belowSnow_.valid(snowAt_, view_.width, view_.height);
  // a flake's place that nothing above the snow reaches is painted on its own from the
  // kept picture; the others are composed with the rest of the damage (each rectangle
  // is painted whole and right, so where they overlap it does not matter which is last)
  // (a flake's old and new places, and flakes side by side, are painted as one)
  overKept_.clear();
  keptDamage_.setBounds(view_.width, view_.height);
  keptDamage_.clear();
  for (const auto* places : {&oldFlakes_, &flakes_})
    for (const SDL_Rect& r : *places) {
      if (overKept) keptDamage_.add(r);
      else damage_.add(r);
    }
  // (an opaque picture or card above the snow hides it: its pixels stay as they are)
  for (const SDL_Rect& r : keptDamage_.rects())
    for (const SDL_Rect& part : belowSnow_.outsideHoles(r)) {
      if (coveredAt(snowAt_, designOf(part))) continue;
      if (belowSnow_.clearOfAbove(part)) overKept_.push_back(part);
      else damage_.add(part);
    }
  if (belowSnow_.direct() && !overKept_.empty()) prefetchFlakes();
  if (layered) SDL_SetRenderTarget(r_, picture_.get());
  // beneath the snow, the kept picture stands in for the widgets there
  startAt_ = overKept ? snowAt_ : 0;
  // (and the shapes above it, where its pixels are written directly)
  if (overKept && belowSnow_.direct()) paint_.writeInto(&belowSnow_);
  for (const SDL_Rect& rect : damage_.rects()) compose(scene, rect);
  paint_.writeInto(nullptr);
  startAt_ = 0;
  for (const SDL_Rect& rect : overKept_) snowOver(scene, rect);
  SDL_RenderSetClipRect(r_, nullptr);
  paint_.setClip(SDL_Rect{0, 0, view_.width, view_.height});
  if (layered) {
    SDL_SetRenderTarget(r_, nullptr);
    present();
  } else {
    presented_ = damage_.rects();
    presented_.insert(presented_.end(), overKept_.begin(), overKept_.end());
    presentedAll_ = damage_.all();
  }
  composeAll_ = false;
  lastSerial_ = scene.serial();
  lastChanges_ = scene.changes();
  lastLang_ = lang_;
  lastVeil_ = veilAt_;
  lastPressed_ = motion.pressed();
  if (layouts_.size() > 4000) layouts_.clear();
  return endless_ || !hands_.empty() || snowAt_ >= 0;
}

// One rectangle of the picture painted anew: the whole frame, clipped to it, drawing
// only the widgets that can reach into it.
void Renderer::compose(const Scene& scene, const SDL_Rect& rect) {
  clip_ = rect;
  SDL_RenderSetClipRect(r_, &clip_);
  paint_.setClip(clip_);
  if (startAt_ > 0) {
    belowSnow_.restore(r_, rect);
  } else {
    composeGround(scene);
  }
  uint32_t at = 0;  // the roots, in the order of the draw list
  for (const Widget* root : scene.roots()) {
    if (at >= nodes_.size() || static_cast<int64_t>(at) >= stopAt_) break;
    if (static_cast<int64_t>(at) >= startAt_) drawWidget(scene, *root, Ctx{}, at);
    at = nodes_.reach(at).end;
  }
}

// What lies beneath every widget: the letterbox and the design's ground.
void Renderer::composeGround(const Scene& scene) {
  drawLetterbox();
  // the design's ground, unless a full-screen picture covers it anyway
  const Widget* first = scene.roots().empty() ? nullptr : scene.roots().front();
  const bool covered = first && first->shown() && first->kind() == WidgetKind::Image && first->rect.w >= kDesignWidth &&
                       first->rect.h >= kDesignHeight && sprites_.exists(first->sprite());
  if (!covered)
    paint_.fillRect(physical(0, 0, kDesignWidth, kDesignHeight), veilAt_ >= 0 ? scaled(kGround, kVeil) : kGround);
  else if (!sprites_.opaque(first->sprite(), static_cast<int>(std::lround(first->rect.w * view_.scale)),
                            static_cast<int>(std::lround(first->rect.h * view_.scale)))) {
    // a picture with a few see-through pixels: over nothing, as on a new surface, so a
    // frame never shows through to the one before it
    const SDL_FRect d = physical(0, 0, kDesignWidth, kDesignHeight);
    const SDL_Rect area{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)),
                        static_cast<int>(std::lround(d.w)), static_cast<int>(std::lround(d.h))};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderFillRect(r_, &area);
  }
}

// What a widget paints itself (not its children), in the rectangle being painted; `ctx`
// becomes what it passes to its children, `r` its design rectangle. True when what is
// opaque above it hides it whole (so it painted nothing).
bool Renderer::drawSelf(const Scene& scene, const Widget& w, Ctx& ctx, uint32_t node, SDL_FRect& r) {
  const DrawReach& reach = nodes_.reach(node);
  const DrawNode& self = nodes_[node];
  ctx.dim = static_cast<int>(node) < veilAt_ ? kVeil : 1.0f;
  index_ = static_cast<int>(node);
  node_ = &self;
  current_ = &w;
  layer_ = ctx.layer;
  dimmed_ = ctx.dim < 1;
  // a widget that cannot reach into the rectangle still passes its state to its children
  dry_ = !touches(reach.reach);
  if (dry_) {
    SDL_RenderSetClipRect(r_, &kNowhere);
    paint_.setClip(kNowhere);
  }
  const RenderRole role = self.role;
  r = SDL_FRect{w.rect.x + ctx.dx, w.rect.y + ctx.dy, w.rect.w, w.rect.h};  // design space, absolute
  // texts, pictures and bars pass nothing to their children: out of reach, they are skipped
  const bool passive = w.kind() == WidgetKind::Label || w.kind() == WidgetKind::Image || w.kind() == WidgetKind::Slider;
  const bool skipped = dry_ && passive;
  // whatever an opaque card or bar hides entirely is not drawn (its children still may be)
  const bool coveredWhole =
      !skipped && role != RenderRole::Alert && role != RenderRole::Hand && role != RenderRole::Delta &&
      !covers_.empty() && hidden(r, 10);
  if (!skipped && !coveredWhole) switch (w.kind()) {
    case WidgetKind::Object: drawObject(w, role, r, ctx); break;
    case WidgetKind::Panel: drawPanel(w, role, r, ctx); break;
    case WidgetKind::Button: drawButton(w, role, r, ctx); break;
    case WidgetKind::Label: drawLabel(scene, w, role, r, ctx); break;
    case WidgetKind::Image: drawImage(scene, w, role, r, ctx); break;
    case WidgetKind::Slider: drawSlider(w, r, ctx); break;
    case WidgetKind::Animator: break;
  }
  if (dry_) {
    SDL_RenderSetClipRect(r_, &clip_);
    paint_.setClip(clip_);
  }
  dry_ = false;
  return coveredWhole;
}

void Renderer::drawWidget(const Scene& scene, const Widget& w, Ctx ctx, uint32_t node) {
  // (the draw list's reach first: it is at hand, the widget may not be in the cache)
  const DrawReach& reach = nodes_.reach(node);
  if (!touches(reach.subtreeReach)) return;  // nothing of it in the rectangle being painted
  if (!w.shown()) return;
  const RenderRole role = nodes_[node].role;
  const bool parentDisabled = ctx.disabled;
  SDL_FRect r;
  const bool coveredWhole = drawSelf(scene, w, ctx, node, r);
  if (w.kind() == WidgetKind::Object && role == RenderRole::Alert) {
    // the alert box slides down from above the screen on "isHidden" and back up
    const Widget* anim = nullptr;
    for (const Widget* c : w.children())
      if (c->kind() == WidgetKind::Animator) anim = c;
    if (anim) {
      const float down = motion_->alertDown(*anim, now_);
      if (down <= 0) return;  // its words are not drawn (their places are the draw list's)
    }
  }
  Ctx child = ctx;
  child.dx = r.x;
  child.dy = r.y;
  if (surfaceAt_ == index_) child.layer = index_;
  if (report_ && !coveredWhole && noteWidget(w, role, r, ctx.layer, ctx.dim < 1, ctx.disabled, ctx.control))
    child.control = w.id();
  if (w.kind() == WidgetKind::Object && role == RenderRole::Alert) {
    // the box was drawn at its slid position: its children follow (see drawObject)
    for (const Widget* c : w.children())
      if (c->kind() == WidgetKind::Animator) child.dy += (motion_->alertDown(*c, now_) - 1.0f) * (r.y + r.h + 8);
  }
  if (w.kind() == WidgetKind::Panel) {
    const float p = easeOut(motion_->sinceShown(w, now_), kPanelSlide);
    if (role != RenderRole::Fullscreen) child.dy += (1.0f - p) * 48.0f;
    child.alpha = 1;
    if (role == RenderRole::Fullscreen) child.lightText = true;
    if (role != RenderRole::Fullscreen) child.lightText = false;
  }
  if (w.kind() == WidgetKind::Image && role == RenderRole::Hand) return;
  uint32_t at = node + 1;
  for (const Widget* c : w.children()) {
    drawWidget(scene, *c, child, at);
    at = nodes_.reach(at).end;
  }
  if (w.kind() == WidgetKind::Button && !parentDisabled && child.disabled && touches(reach.reach)) {
    // a small lock on a control that cannot be used yet
    // (as veiled as the button: a bright lock above an open card's veil would stand out)
    const float s = std::min(18.0f, r.h * 0.5f);
    Ctx lock;
    lock.dim = ctx.dim;
    drawSprite("lockIcon", SDL_FRect{r.x + r.w - s * 0.8f, r.y - s * 0.25f, s, s}, lock);
  }
}

void Renderer::drawObject(const Widget& w, RenderRole role, SDL_FRect r, Ctx& ctx) {
  const float s = view_.scale;
  if (role == RenderRole::StatusBar) {
    const SDL_FRect p = physical(r.x, r.y - 24, r.w, r.h + 24);
    paint_.shadow(SDL_FRect{p.x, p.y + 3 * s, p.w, p.h}, 22 * s, 10 * s, shade(kShadow, ctx));
    paint_.roundRect(p, 22 * s, shade(kCard, ctx));
    noteSurface(role, p, 22 * s);
  } else if (role == RenderRole::Navbar) {
    const SDL_FRect p = physical(r.x, r.y, r.w, r.h + 24);
    paint_.shadow(SDL_FRect{p.x, p.y - 2 * s, p.w, p.h}, 22 * s, 10 * s, shade(kShadow, ctx));
    paint_.roundRect(p, 22 * s, shade(kCard, ctx));
    noteSurface(role, p, 22 * s);
  } else if (role == RenderRole::Section) {
    paint_.roundRect(physical(r.x, r.y, r.w, r.h), 14 * s, shade(kLavender, ctx));
    noteShape(physical(r.x, r.y, r.w, r.h), 14 * s);
  } else if (role == RenderRole::Cover) {
    // a locked action: a frosted cover with the lock and what opens it, fully readable
    ctx.alpha = 1;
    ctx.disabled = false;
    paint_.roundRect(physical(r.x, r.y, r.w, r.h), 14 * s, shade(kFrost, ctx));
    paint_.roundFrame(physical(r.x, r.y, r.w, r.h), 14 * s, 1.5f * s, shade(kLavenderEdge, ctx));
    noteShape(physical(r.x, r.y, r.w, r.h), 14 * s, "cover");
    ctx.lightText = false;
  } else if (role == RenderRole::Alert) {
    float down = 1;
    for (const Widget* c : w.children())
      if (c->kind() == WidgetKind::Animator) down = motion_->alertDown(*c, now_);
    if (down <= 0) return;
    const float y = r.y + (down - 1.0f) * (r.y + r.h + 8);
    const SDL_FRect p = physical(r.x, y, r.w, r.h);
    paint_.shadow(SDL_FRect{p.x, p.y + 3 * s, p.w, p.h}, 16 * s, 12 * s, shade(kAlertShadow, ctx));
    // a message that only says when to come back reads as a hint: a light card, a violet bar
    const bool hint = w.look() == Look::Hint;
    paint_.roundRect(p, 16 * s, shade(hint ? kCard : kNight, ctx));
    if (hint) paint_.roundFrame(p, 16 * s, 2 * s, shade(withAlpha(kViolet, 0.85f), ctx));
    noteSurface(role, p, 16 * s);
    paint_.roundRect(physical(r.x + 6, y + 8, 5, r.h - 16), 2.5f * s, shade(hint ? kViolet : kGold, ctx));
    noteShape(physical(r.x + 6, y + 8, 5, r.h - 16), 2.5f * s);
    ctx.lightText = !hint;
  } else if (role == RenderRole::Snow) {
    drawSnow(r, ctx);
  } else if (role == RenderRole::Sparkle) {
    const double t = motion_->sinceSparkle(w, now_);
    if (t < kSparkle) drawSparkle(r, t, ctx);
  }
}

void Renderer::drawPanel(const Widget& w, RenderRole role, SDL_FRect r, Ctx& ctx) {
  const float s = view_.scale;
  const float p = easeOut(motion_->sinceShown(w, now_), kPanelSlide);
  if (role == RenderRole::Fullscreen) {
    paint_.roundRect(physical(r.x, r.y, r.w, r.h), 0, kDeepViolet, kDeepPink);
    noteSurface(role, physical(r.x, r.y, r.w, r.h), 0);
    // soft decorative bubbles
    paint_.circle(physical(r.x + 40, 0, 0, 0).x, physical(0, r.y + 90, 0, 0).y, 70 * s, withAlpha(kWhite, 0.07f));
    paint_.circle(physical(r.x + r.w - 30, 0, 0, 0).x, physical(0, r.y + r.h - 150, 0, 0).y, 110 * s, withAlpha(kWhite, 0.06f));
    return;
  }
  const float slide = (1.0f - p) * 48.0f;  // cards slide up into place
  const SDL_FRect box = physical(r.x, r.y + slide, r.w, r.h);
  const float radius = (role == RenderRole::Window ? 24.0f : 20.0f) * s;
  paint_.shadow(SDL_FRect{box.x, box.y + 6 * s, box.w, box.h}, radius, 18 * s, shade(kCardShadow, ctx));
  noteSurface(role, box, radius);
  if (role == RenderRole::Window) {
    // a window (level-up, results, questions): a coloured crown over the white card
    paint_.roundRect(box, radius, shade(kCard, ctx));
    paint_.roundRect(SDL_FRect{box.x, box.y, box.w, 2 * radius}, radius, shade(kViolet, ctx), shade(kPink, ctx));
    noteShape(SDL_FRect{box.x, box.y, box.w, 2 * radius}, radius, "ground");
    paint_.roundRect(SDL_FRect{box.x, box.y + 8 * s, box.w, 2 * radius}, radius, shade(kCard, ctx));
    noteShape(SDL_FRect{box.x, box.y + 8 * s, box.w, 2 * radius}, radius, "ground");
    paint_.fillRect(SDL_FRect{box.x, box.y + 8 * s + radius, box.w, radius}, shade(kCard, ctx));
  } else if (role == RenderRole::Hint) {
    paint_.roundRect(box, radius, shade(kCard, ctx));
    paint_.roundFrame(box, radius, 2.5f * s, shade(withAlpha(kViolet, 0.85f), ctx));
  } else {
    paint_.roundRect(box, radius, shade(kCard, ctx));
    // the title area: a soft band under the title and a hairline
    paint_.roundRect(SDL_FRect{box.x, box.y, box.w, 46 * s}, radius, shade(kTitleBand, ctx));
    paint_.fillRect(SDL_FRect{box.x, box.y + radius, box.w, 46 * s - radius}, shade(kTitleBand, ctx));
    noteShape(SDL_FRect{box.x, box.y, box.w, 46 * s}, radius, "ground");
    paint_.fillRect(SDL_FRect{box.x, box.y + 46 * s, box.w, std::max(1.0f, s)}, shade(kHairline, ctx));
  }
  ctx.lightText = false;
}

void Renderer::drawButton(const Widget& w, RenderRole role, SDL_FRect r, Ctx& ctx) {
  const float s = view_.scale;
  const bool disabled = !w.interactable();
  const bool pressed = motion_->pressed() == &w;
  const float press = pressed ? 0.82f : 1.0f;
  const SDL_FRect p = physical(r.x, r.y, r.w, r.h);
  ctx.buttonRole = role;
  if (role == RenderRole::Primary) {
    const float radius = std::min(14.0f, r.h / 2) * s;
    noteShape(p, radius);
    if (disabled) {
      paint_.roundRect(p, radius, shade(withAlpha(kGrey, 0.5f), ctx));
      ctx.disabled = true;
      ctx.alpha *= 0.55f;
      ctx.lightText = false;
      return;
    }
    paint_.raisedBar(p, radius, shade(scaled(kViolet, press), ctx), shade(scaled(kPink, press), ctx),
                     shade(withAlpha(kPrimaryShadow, 0.35f), ctx), 3 * s, 6 * s, pressed ? 0.05f : 0.16f);
    ctx.lightText = true;
  } else if (role == RenderRole::Tile || role == RenderRole::Slot) {
    const float radius = 14 * s;
    noteShape(p, radius);
    RGBA fill = disabled ? kTileDisabled : kLavender;
    paint_.roundRect(p, radius, shade(scaled(fill, press), ctx));
    paint_.roundFrame(p, radius, (role == RenderRole::Slot ? 2.0f : 1.5f) * s,
                      shade(role == RenderRole::Slot ? withAlpha(kViolet, 0.6f) : kLavenderEdge, ctx));
    if (disabled) {
      ctx.disabled = true;
      ctx.alpha *= 0.5f;
    }
    ctx.lightText = false;
  } else if (role == RenderRole::Tab) {
    const float radius = 12 * s;
    noteShape(p, radius);
    if (disabled) {  // the section on show
      paint_.hBar(p, radius, shade(kViolet, ctx), shade(kPink, ctx));
    } else {
      paint_.roundRect(p, radius, shade(scaled(kLavender, press), ctx));
      paint_.roundFrame(p, radius, 1.5f * s, shade(kLavenderEdge, ctx));
    }
  } else if (role == RenderRole::Close) {
    // a finger-sized target around a smaller disc
    const float cx = p.x + p.w / 2, cy = p.y + p.h / 2, rad = std::min({p.w, p.h, 32 * s}) / 2;
    noteShape(SDL_FRect{cx - rad, cy - rad, 2 * rad, 2 * rad}, rad);
    paint_.circle(cx, cy, rad, shade(scaled(kCloseDisc, press), ctx));
    paint_.cross(cx, cy, rad * 0.72f, 2.4f * s, shade(kCloseCross, ctx));
  } else if (role == RenderRole::Nav) {
    if (pressed) {
      paint_.roundRect(SDL_FRect{p.x + 2 * s, p.y, p.w - 4 * s, p.h}, 14 * s, shade(kLavender, ctx));
    }
  } else if (role == RenderRole::Icon) {
    if (r.h >= 40) {
      const float cx = p.x + p.w / 2, cy = p.y + p.h / 2, rad = std::min(p.w, p.h) / 2;
      noteShape(p, rad);
      paint_.circle(cx, cy + 3 * s, rad + 1 * s, shade(kIconShadow, ctx));
      paint_.circle(cx, cy, rad, shade(scaled(kCard, press), ctx));
      paint_.ring(cx, cy, rad, 2 * s, shade(withAlpha(kViolet, 0.35f), ctx));
    }
  }
}

void Renderer::drawLabel(const Scene& scene, const Widget& w, RenderRole role, SDL_FRect r, const Ctx& ctx) {
  (void)scene;
  // {"texts": {"en": ..., "ru": ...}}: a decorative label's words, or the words of a
  // label the game leaves empty
  const std::string* shown = &w.text();
  const WidgetStyle& style = w.style;
  if (!style.texts.empty() && (shown->empty() || style.decorative)) {
    auto t = style.texts.find(lang_);
    if (t != style.texts.end()) shown = &t->second;
  }
  std::string text = *shown;  // (a gain gets its "+")
  if (text.empty()) return;
  TextRole tr = textRole(role);
  // a size, or sizes by language ({"en": 10, "ru": 9}) where the words differ in length
  if (const int px = style.sizeFor(lang_); px >= 0) tr.px = px;
  if (style.bold) tr.bold = *style.bold;
  switch (style.align) {
    case TextAlign::Center: tr.align = kAlignCenter; break;
    case TextAlign::Right: tr.align = kAlignRight; break;
    case TextAlign::Left: tr.align = kAlignLeft; break;
    case TextAlign::Default:
      if (ctx.buttonRole == RenderRole::Tile || ctx.buttonRole == RenderRole::Slot) tr.align = kAlignCenter;
      break;
  }

  RGBA color = fromColor(w.color());
  Ctx c = ctx;
  float slide = 0;
  if (role == RenderRole::Delta) {
    // gains green with their "+", losses red; beside the total, sliding in a little and
    // fading over their two seconds, never over the figure
    const bool gain = color.g > color.r;
    color = gain ? kGain : kLoss;
    if (gain && text != "0" && text.front() >= '0' && text.front() <= '9') text = "+" + text;
    const double t = motion_->sinceShown(w, now_);
    if (!motion_->settled() && t < kDeltaShown) {
      const float k = static_cast<float>(t / kDeltaShown);
      slide = 6.0f * (1.0f - easeOut(t, kDeltaShown / 4));
      c.alpha *= k < 0.6f ? 1.0f : std::max(0.0f, 1.0f - (k - 0.6f) / 0.4f);
    }
  } else if (ctx.lightText) {
    if (nearWhite(color) || nearInk(color)) color = kWhite;
  } else if (nearWhite(color)) {
    color = kInk;
  }
  if (role == RenderRole::Badge) color = kWhite;
  // the timer pulses when the countdown is tapped
  float grow = 0;
  if (role == RenderRole::Big && w.parent()) {
    for (const Widget* sib : w.parent()->children())
      if (sib->kind() == WidgetKind::Animator && sib->lastState() == "timer") {
        const double t = motion_->sinceTimer(*sib, now_);
        if (t < kTimerPulse) {
          grow = static_cast<float>(std::sin(t / kTimerPulse * 3.14159265358979)) * 4.0f;
          color = mix(color, kPink, grow / 4.0f);
        }
      }
  }
  SDL_FRect box{r.x + slide, r.y, r.w, r.h};
  if (role == RenderRole::Countdown) {
    // the seconds left on a white disc with an accent ring
    const SDL_FRect p = physical(r.x, r.y, r.w, r.h);
    const float s = view_.scale, cx = p.x + p.w / 2, cy = p.y + p.h / 2, rad = std::min(p.w, p.h) / 2;
    paint_.circle(cx, cy + 3 * s, rad, shade(withAlpha(kDusk, 0.25f), c));
    paint_.circle(cx, cy, rad, shade(kWhite, c));
    paint_.ring(cx, cy, rad - 2 * s, 4 * s, shade(kViolet, c));
    noteShape(SDL_FRect{cx - rad, cy - rad, 2 * rad, 2 * rad}, rad);
    color = kInk;
  }
  if (role == RenderRole::Delta) {
    // a chip in its own place beside the total; the words sit inside its rounded ends
    const float s = view_.scale;
    const int px = std::max(6, static_cast<int>(std::lround(static_cast<float>(tr.px) * s)));
    const float textW = static_cast<float>(fonts_.width(text, px, tr.bold)) / s;
    const float chipW = std::min(r.w, textW + 12), chipH = std::min(r.h, static_cast<float>(tr.px) + 6);
    const SDL_FRect chip = physical(box.x, box.y + (r.h - chipH) / 2, chipW, chipH);
    box = SDL_FRect{box.x + 6, box.y, r.w - 12, r.h};
    paint_.roundRect(chip, chip.h / 2, shade(withAlpha(kWhite, 0.96f), c));
    paint_.roundFrame(chip, chip.h / 2, std::max(1.0f, s), shade(withAlpha(kLavenderEdge, 1.0f), c));
  }
  drawText(text, box, tr.px + static_cast<int>(grow), tr.bold, tr.align, color, c, role == RenderRole::Badge || (role == RenderRole::Big && ctx.lightText));
}

void Renderer::drawText(const std::string& text, SDL_FRect r, int designPx, bool bold, int align, RGBA color,
                        const Ctx& ctx, bool shadow) {
  if (dry_) return;
  const float s = view_.scale;
  const SDL_FRect p = physical(r.x, r.y, r.w, r.h);
  if (!meetsClip(p, 8 * s)) return;  // lines overhang their box by a few pixels at most
  const int wPx = static_cast<int>(p.w), hPx = static_cast<int>(std::ceil(p.h));
  const int px = std::max(6, static_cast<int>(std::lround(static_cast<float>(designPx) * s)));
  const Layout& L = layout(text, wPx, hPx, px, bold, true);
  const RGBA shaded = shade(color, ctx);
  const SDL_Color col{shaded.r, shaded.g, shaded.b, shaded.a};
  const int total = L.lineHeight * static_cast<int>(L.lines.size());
  float y = std::round(p.y + (p.h - static_cast<float>(total)) / 2);
  const SDL_Rect clip{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(std::ceil(p.w)), static_cast<int>(std::ceil(p.h))};
  if (!L.fits) clipTo(&clip);  // never off the card
  SDL_FRect ink{0, 0, 0, 0};
  for (const std::string& line : L.lines) {
    const Sized t = text_.line(line, L.px, bold, SDL_Color{col.r, col.g, col.b, 255});
    if (t.texture) {
      float x = p.x;
      if (align == kAlignCenter) x = p.x + (p.w - static_cast<float>(t.w)) / 2;
      if (align == kAlignRight) x = p.x + p.w - static_cast<float>(t.w);
      x = std::round(x);
      SDL_FRect dst{x, y, static_cast<float>(t.w), static_cast<float>(t.h)};
      if (report_) ink = ink.w > 0 ? unite(ink, dst) : dst;
      if (paint_.recording()) {  // (its shadow lies a pixel or two lower)
        paint_.throughSdl(SDL_FRect{dst.x, dst.y, dst.w, dst.h + std::max(1.0f, s) + 1});
        y += static_cast<float>(L.lineHeight);
        continue;
      }
      if (shadow) {
        const Sized sh = text_.line(line, L.px, bold, SDL_Color{kTextShadow.r, kTextShadow.g, kTextShadow.b, 255});
        if (sh.texture) {
          SDL_FRect d2{dst.x, dst.y + std::max(1.0f, s), dst.w, dst.h};
          SDL_SetTextureAlphaMod(sh.texture, static_cast<uint8_t>(col.a * 0.45f));
          SDL_RenderCopyF(r_, sh.texture, nullptr, &d2);
          SDL_SetTextureAlphaMod(sh.texture, 255);
        }
      }
      SDL_SetTextureAlphaMod(t.texture, col.a);
      SDL_RenderCopyF(r_, t.texture, nullptr, &dst);
      SDL_SetTextureAlphaMod(t.texture, 255);
    }
    y += static_cast<float>(L.lineHeight);
  }
  if (!L.fits) clipTo(nullptr);
  if (report_) noteText(text, r, designPx, L, ink, ctx.layer, ctx.dim < 1, ctx.control);
}

const Renderer::Layout& Renderer::layout(const std::string& text, int widthPx, int heightPx, int px, bool bold,
                                         bool wrap) {
  std::string key = text;
  key += '\x1f';
  key += std::to_string(widthPx) + 'x' + std::to_string(heightPx) + '/' + std::to_string(px) + (bold ? "b" : "r");
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;

  // words split on spaces; explicit line breaks are kept
  auto lay = [&](int size, Layout& out) {
    out = Layout{};
    out.px = size;
    out.lineHeight = std::max(1, static_cast<int>(std::lround(fonts_.lineHeight(size, bold) * 0.96)));
    bool fits = true;
    size_t start = 0;
    while (start <= text.size()) {
      size_t nl = text.find('\n', start);
      const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        const std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && wrap && fonts_.width(candidate, size, bold) > widthPx) {
          out.lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (fonts_.width(line, size, bold) > widthPx) fits = false;
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      out.lines.push_back(line);
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    const int total = out.lineHeight * static_cast<int>(out.lines.size());
    return fits && total <= heightPx + out.lineHeight / 4;
  };
  Layout best;
  const int smallest = std::max(6, px * 55 / 100);
  bool done = false;
  for (int size = px; size >= smallest; --size) {
    if (lay(size, best)) {
      done = true;
      break;
    }
  }
  // a word too long even so: smaller still, and whatever is left over is clipped
  for (int size = smallest - 1; !done && size >= 6; --size) done = lay(size, best);
  if (!done) lay(6, best);
  best.fits = done;
  return layouts_.emplace(key, std::move(best)).first->second;
}

// The picture a widget shows. {"mirrors": ID}: a second control for the same setting
// shows that widget's picture (the music note and the flag under the profile's settings).
const std::string& Renderer::pictureOf(const Scene& scene, const DrawNode& node) const {
  const Widget& w = *node.widget;
  const Widget* original = node.mirrored >= 0 ? nodes_[static_cast<size_t>(node.mirrored)].widget : nullptr;
  const std::string* picture = original ? &original->sprite() : &w.sprite();
  // {"variantOf": ID, "variants": {PICTURE: SPRITE}}: another picture while that widget
  // shows PICTURE (the room's window looks out on the season the background shows)
  const WidgetStyle& style = w.style;
  if (const Widget* by = style.variantOf.empty() ? nullptr : scene.find(style.variantOf)) {
    auto v = style.variants.find(by->sprite());
    if (v != style.variants.end()) picture = &v->second;
  }
  return *picture;
}

void Renderer::drawImage(const Scene& scene, const Widget& w, RenderRole role, SDL_FRect r, const Ctx& ctx) {
  const float s = view_.scale;
  const WidgetStyle& style = w.style;
  const std::string& sprite = pictureOf(scene, *node_);
  if (role == RenderRole::Dot) {
    // a news marker: a pink dot with a white ring
    const SDL_FRect p = physical(r.x, r.y, r.w, r.h);
    const float cx = p.x + p.w / 2, cy = p.y + p.h / 2, rad = std::min(p.w, p.h) / 2;
    paint_.circle(cx, cy, rad + 2 * s, shade(kWhite, ctx));
    paint_.circle(cx, cy, rad, shade(kHype, ctx));
    return;
  }
  Ctx c = ctx;
  if (style.motion == StyleMotion::Float) {
    // a picture that drifts gently up and down (the advertisement's card)
    endless_ = true;
    r.y += static_cast<float>(std::sin(now_ * 2.1)) * 5.0f;
  }
  if (role == RenderRole::Hand) {
    // pointing hands bob gently over their controls
    endless_ = true;
    noteHand(r);
    const double phase = std::fmod(now_, 1.1) / 1.1;
    r.y += static_cast<float>(std::sin(phase * 2 * 3.14159265358979)) * 4.0f - 2.0f;
  }
  if (role == RenderRole::Icon && !w.onClick.empty()) {
    const SDL_FRect p = physical(r.x, r.y, r.w, r.h);
    const float cx = p.x + p.w / 2, cy = p.y + p.h / 2, rad = std::min(p.w, p.h) / 2;
    const bool pressed = motion_->pressed() == &w;
    paint_.circle(cx, cy, rad, shade(scaled(kLavender, pressed ? 0.85f : 1.0f), ctx));
    r = SDL_FRect{r.x + r.w * 0.16f, r.y + r.h * 0.16f, r.w * 0.68f, r.h * 0.68f};
  }
  RGBA tint = fromColor(w.color());
  if (role == RenderRole::None && ctx.alpha >= 1 && style.plain()) {
    // a plain picture: only the parts that nothing opaque covers
    const auto& parts = visibleParts(index_, r);
    if (parts.empty()) return;
    if (parts.size() != 1 || parts[0].y != r.y || parts[0].h != r.h || parts[0].x != r.x || parts[0].w != r.w) {
      drawSpriteParts(sprite, r, c, tint, parts);
      return;
    }
  }
  // {"crop": [x, y, w, h]} shows a part of the sprite (fractions of its box): the shirt
  // of a whole-figure clothing sprite on a shop tile
  if (style.crop) {
    const auto& crop = *style.crop;
    const SDL_FRect part{crop[0], crop[1], crop[2], crop[3]};
    drawSprite(sprite, r, c, tint, &part);
    return;
  }
  drawSprite(sprite, r, c, tint);
}

bool Renderer::preloadSprite(const std::string& name, float designWidth, float designHeight) {
  const SDL_FRect p = physical(0, 0, designWidth, designHeight);
  const int w = static_cast<int>(std::lround(p.w)), h = static_cast<int>(std::lround(p.h));
  if (w <= 0 || h <= 0) return sprites_.exists(name);  // nothing to draw: the file is enough
  return sprites_.get(name, w, h).texture != nullptr;
}

void Renderer::drawSprite(const std::string& name, SDL_FRect r, const Ctx& ctx, RGBA tint, const SDL_FRect* part) {
  if (name.empty() || dry_) return;
  const SDL_FRect p = physical(r.x, r.y, r.w, r.h);
  if (!meetsClip(p, 2)) return;
  SDL_Rect src{0, 0, 0, 0};
  Sized t;
  if (part && part->w > 0 && part->h > 0) {
    // the whole sprite rasterised so large that the part fills the box
    const int w = static_cast<int>(std::lround(p.w / part->w)), h = static_cast<int>(std::lround(p.h / part->h));
    t = sprites_.get(name, w, h, ctx.dim);
    src = SDL_Rect{static_cast<int>(std::lround(part->x * static_cast<float>(t.w))),
                   static_cast<int>(std::lround(part->y * static_cast<float>(t.h))),
                   static_cast<int>(std::lround(part->w * static_cast<float>(t.w))),
                   static_cast<int>(std::lround(part->h * static_cast<float>(t.h)))};
  } else {
    t = sprites_.get(name, static_cast<int>(std::lround(p.w)), static_cast<int>(std::lround(p.h)), ctx.dim);
    src = SDL_Rect{0, 0, t.w, t.h};
  }
  if (!t.texture) return;
  const SDL_FRect dst = centred(p, src.w, src.h);
  if (paint_.recording()) {
    paint_.throughSdl(dst);
    return;
  }
  const uint8_t alpha = static_cast<uint8_t>(std::lround(std::clamp(ctx.alpha * (tint.a / 255.0f), 0.0f, 1.0f) * 255.0f));
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(t.texture, &mode);
  if (alpha < 255) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t.texture, alpha);
  }
  if (tinted) SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
  SDL_RenderCopyF(r_, t.texture, &src, &dst);
  if (tinted) SDL_SetTextureColorMod(t.texture, 255, 255, 255);
  if (alpha < 255) {
    SDL_SetTextureAlphaMod(t.texture, 255);
    SDL_SetTextureBlendMode(t.texture, mode);
  }
}

void Renderer::drawSpriteParts(const std::string& name, SDL_FRect r, const Ctx& ctx, RGBA tint,
                               const std::vector<SDL_FRect>& parts) {
  if (dry_) return;
  const SDL_FRect p = physical(r.x, r.y, r.w, r.h);
  const Sized t = sprites_.get(name, static_cast<int>(std::lround(p.w)), static_cast<int>(std::lround(p.h)), ctx.dim);
  if (!t.texture) return;
  const int tx = static_cast<int>(std::lround(p.x + (p.w - static_cast<float>(t.w)) / 2));
  const int ty = static_cast<int>(std::lround(p.y + (p.h - static_cast<float>(t.h)) / 2));
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
  if (tinted) SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
  for (const SDL_FRect& part : parts) {
    const SDL_FRect q = physical(part.x, part.y, part.w, part.h);
    // the same rounding for every edge, so neighbouring parts meet without a seam
    const int x0 = std::max(static_cast<int>(std::lround(q.x)), tx), x1 = std::min(static_cast<int>(std::lround(q.x + q.w)), tx + t.w);
    const int y0 = std::max(static_cast<int>(std::lround(q.y)), ty), y1 = std::min(static_cast<int>(std::lround(q.y + q.h)), ty + t.h);
    if (x1 <= x0 || y1 <= y0) continue;
    const SDL_Rect src{x0 - tx, y0 - ty, x1 - x0, y1 - y0};
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (paint_.recording()) {
      paint_.throughSdl(SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(dst.w), static_cast<float>(dst.h)});
      continue;
    }
    SDL_RenderCopy(r_, t.texture, &src, &dst);
  }
  if (tinted) SDL_SetTextureColorMod(t.texture, 255, 255, 255);
}

void Renderer::drawSlider(const Widget& w, SDL_FRect r, const Ctx& ctx) {
  const float s = view_.scale;
  const SDL_FRect p = physical(r.x, r.y, r.w, r.h);
  const float radius = p.h / 2;
  paint_.roundRect(p, radius, shade(kTrack, ctx));
  const float span = w.max() - w.min();
  const float k = span > 0 ? std::clamp((w.value() - w.min()) / span, 0.0f, 1.0f) : 0.0f;
  if (k <= 0) return;
  const auto [from, to] = sliderColours(w.style.tone);
  const float fw = std::max(p.h, p.w * k);
  paint_.hBar(SDL_FRect{p.x, p.y, fw, p.h}, radius, shade(from, ctx), shade(to, ctx));
  if (p.h >= 6 * s)
    paint_.roundRect(SDL_FRect{p.x + radius * 0.7f, p.y + p.h * 0.18f, std::max(0.0f, fw - radius * 1.4f), p.h * 0.22f},
                     p.h * 0.11f, shade(withAlpha(kWhite, 0.35f), ctx));
}

float floatRemainder(float x, float y) {
  // below 2^28 times y: the quotient's floor is exact in doubles (a remainder that is not
  // 0 is at least 2^-25 of y, far above the division's rounding), q * y needs at most
  // 28 + 24 bits, so x - q * y is exact too; and a remainder of floats is a float
  const double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
  if (!(ax < ay * 268435456.0) || !std::isfinite(ay)) return std::fmod(x, y);  // (also infinities, NaN, y = 0)
  const double q = std::floor(ax / ay);
  return std::copysign(static_cast<float>(ax - q * ay), x);
}

Renderer::Flake Renderer::snowFlake(int i, SDL_FRect r, double now) {
  // each flake has its own column, speed and sway, all from its index
  const float seed = static_cast<float>((i * 7919) % 1000) / 1000.0f;
  const float seed2 = static_cast<float>((i * 104729) % 997) / 997.0f;
  const float speed = 18.0f + 30.0f * seed2;
  const float size = 1.5f + 2.5f * seed;
  const float fall = floatRemainder(static_cast<float>(now) * speed + seed2 * r.h, r.h + 20.0f) - 10.0f;
  const float sway = std::sin(static_cast<float>(now) * (0.6f + seed) + seed * 6.28f) * 10.0f;
  return Flake{r.x + seed * r.w + sway, r.y + fall, size, 0.55f + 0.35f * seed2};
}

// The pixels a flake's circle is copied to (see Painter::circle), and one more around.
SDL_Rect Renderer::flakeBox(const Flake& f) const {
  const SDL_FRect p = physical(f.x, f.y, 0, 0);
  const float radius = f.size * view_.scale;
  const int side = static_cast<int>(std::ceil(radius * 2)) + 2;
  const int x0 = static_cast<int>(std::lround(p.x - static_cast<float>(side) / 2));
  const int y0 = static_cast<int>(std::lround(p.y - static_cast<float>(side) / 2));
  return SDL_Rect{x0 - 1, y0 - 1, side + 2, side + 2};
}

void Renderer::drawSnow(SDL_FRect r, const Ctx& ctx) {
  endless_ = true;
  if (dry_) return;
  const float s = view_.scale;
  const bool known = r.x == snowArea_.x && r.y == snowArea_.y && r.w == snowArea_.w && r.h == snowArea_.h &&
                     snow_.size() == static_cast<size_t>(kSnowFlakes);
  // over the kept picture, in pixels written directly: the flakes too
  if (known && startAt_ > 0 && belowSnow_.direct()) {
    SDL_RenderFlush(r_);
    blendSnow(ctx);
    return;
  }
  for (int i = 0; i < kSnowFlakes; ++i) {
    const Flake f = known ? snow_[static_cast<size_t>(i)].first : snowFlake(i, r, now_);
    const SDL_Rect box = known ? snow_[static_cast<size_t>(i)].second : flakeBox(f);
    if (!rectsMeet(box, clip_)) continue;  // another rectangle paints it
    const SDL_FRect p = physical(f.x, f.y, 0, 0);
    paint_.circle(p.x, p.y, f.size * s, shade(withAlpha(kWhite, f.alpha), ctx));
  }
}

// One rectangle where only flakes moved and nothing above the snow paints but a bar alone:
// the kept picture beneath the snow, the flakes over it and that bar, as compose() would
// draw them there.
void Renderer::snowOver(const Scene& scene, const SDL_Rect& rect) {
  clip_ = rect;
  paint_.setClip(clip_);
  if (!belowSnow_.direct()) SDL_RenderSetClipRect(r_, &clip_);
  belowSnow_.restore(r_, rect);
  const DrawNode& snow = nodes_[static_cast<size_t>(snowAt_)];
  Ctx ctx;
  ctx.dim = snowAt_ < veilAt_ ? kVeil : 1.0f;
  index_ = snowAt_;
  node_ = &snow;
  current_ = snow.widget;
  dry_ = false;
  if (belowSnow_.direct()) {
    blendSnow(ctx);
    ++directSnowRects_;
  } else {
    drawSnow(snowArea_, ctx);
  }
  ++snowOnlyRects_;
  // and a bar whose card or shadow paints here alone, over them
  const auto& again = belowSnow_.repaintedIn(rect);
  if (again.empty()) return;
  if (belowSnow_.direct()) paint_.writeInto(&belowSnow_);
  bool clipped = !belowSnow_.direct();  // (SDL's clip is the rectangle already)
  for (const int32_t i : again) {
    // a root drawn whole, or a bar's own card and shadow
    const bool whole = std::binary_search(wholeRoots_.begin(), wholeRoots_.end(), i);
    // as it wrote itself by hand the first time it was needed, where it can (not while
    // something moves: the map is made again for every frame then)
    auto kept = std::find_if(barWrites_.begin(), barWrites_.end(), [i](const auto& b) { return b.first == i; });
    if (kept == barWrites_.end() && !prepared_) kept = keepWrites(scene, i, whole);
    if (kept != barWrites_.end() && paint_.replay(kept->second, clip_)) continue;
    if (!clipped) SDL_RenderSetClipRect(r_, &clip_);  // (whatever still goes through SDL)
    clipped = true;
    const Widget& w = *nodes_[static_cast<size_t>(i)].widget;
    if (whole) {
      drawWidget(scene, w, Ctx{}, static_cast<uint32_t>(i));
      continue;
    }
    Ctx root;
    SDL_FRect r;
    drawSelf(scene, w, root, static_cast<uint32_t>(i), r);
  }
  paint_.writeInto(nullptr);
}

// What a root above the snow (whole, or a bar's own card and shadow) writes by hand, kept:
// drawn again over the flakes, it is then written again within the rectangle instead of
// walking its drawing, where nothing it draws through SDL meets the rectangle. Kept until
// the map of what is above the snow is made again.
std::vector<std::pair<int32_t, Painter::Writes>>::iterator Renderer::keepWrites(const Scene& scene, int32_t node,
                                                                              bool whole) {
  if (!belowSnow_.direct()) return barWrites_.end();
  barWrites_.emplace_back(node, Painter::Writes{});
  const SDL_Rect clip = clip_;
  clip_ = SDL_Rect{0, 0, view_.width, view_.height};
  paint_.setClip(clip_);
  paint_.writeInto(&belowSnow_);
  paint_.recordInto(&barWrites_.back().second);
  const Widget& w = *nodes_[static_cast<size_t>(node)].widget;
  if (whole) {
    drawWidget(scene, w, Ctx{}, static_cast<uint32_t>(node));
  } else {
    Ctx root;
    SDL_FRect r;
    drawSelf(scene, w, root, static_cast<uint32_t>(node), r);
  }
  paint_.recordInto(nullptr);
  clip_ = clip;
  paint_.setClip(clip_);
  paint_.writeInto(&belowSnow_);  // (as snowOver had it)
  return barWrites_.end() - 1;
}

// What the rectangles over the kept picture will read and write, asked for at once: their
// rows and the pixels of the flakes shown (as snowOver blends them).
void Renderer::prefetchFlakes() {
  belowSnow_.prefetch(overKept_);
  paint_.setClip(SDL_Rect{0, 0, view_.width, view_.height});
  Ctx ctx;
  ctx.dim = snowAt_ < veilAt_ ? kVeil : 1.0f;
  const float s = view_.scale;
  for (const int i : shownFlakes_) {
    const Flake& f = snow_[static_cast<size_t>(i)].first;
    const SDL_FRect p = physical(f.x, f.y, 0, 0);
    const Painter::CircleImage image =
        flakeImage(static_cast<size_t>(i), p.x, p.y, f.size * s, shade(withAlpha(kWhite, f.alpha), ctx));
    for (int row = 0; image.pixels && row < image.side; ++row) {
      __builtin_prefetch(image.pixels + row * image.pitch);
      __builtin_prefetch(image.pixels + row * image.pitch + image.side - 1);
    }
  }
}

// A flake's circle as the painter keeps it (see Painter::circleImage), its pixels found
// without the painter's look-ups while they stay the same: a flake keeps its size and
// colour from picture to picture, and its pixels stay where they are until the painter
// drops its shapes. Where its circle misses the painter's clip the pixels are given all
// the same (blendOver writes nothing outside the rectangle either).
Painter::CircleImage Renderer::flakeImage(size_t i, float cx, float cy, float radius, RGBA c) {
  if (flakeImages_.size() != static_cast<size_t>(kSnowFlakes)) flakeImages_.assign(static_cast<size_t>(kSnowFlakes), {});
  FlakeImage* kept = i < flakeImages_.size() ? &flakeImages_[i] : nullptr;
  if (kept && kept->pixels && kept->generation == paint_.generation() && kept->radius == radius &&
      kept->colour == c) {
    Painter::CircleImage image;
    image.side = kept->side;
    image.x = static_cast<int>(std::lround(cx - static_cast<float>(image.side) / 2));
    image.y = static_cast<int>(std::lround(cy - static_cast<float>(image.side) / 2));
    image.pixels = kept->pixels;
    image.pitch = kept->pitch;
    return image;
  }
  const Painter::CircleImage image = paint_.circleImage(cx, cy, radius, c);
  if (kept && image.pixels) *kept = FlakeImage{paint_.generation(), radius, c, image.pixels, image.pitch, image.side};
  return image;
}

// drawSnow's flakes in the rectangle being painted, blended straight into the output's
// pixels (the same circles, in the same order)
void Renderer::blendSnow(const Ctx& ctx) {
  endless_ = true;
  const float s = view_.scale;
  for (size_t i = 0; i < snow_.size(); ++i) {
    const auto& [f, box] = snow_[i];
    if (!rectsMeet(box, clip_)) continue;
    const SDL_FRect p = physical(f.x, f.y, 0, 0);
    const RGBA c = shade(withAlpha(kWhite, f.alpha), ctx);
    const Painter::CircleImage image = flakeImage(i, p.x, p.y, f.size * s, c);
    if (image.pixels) {
      belowSnow_.blendOver(image.pixels, image.pitch, SDL_Rect{0, 0, image.side, image.side}, image.x, image.y, clip_);
    } else if (!image.paintsNothing) {  // a circle too large to keep its pixels (a huge window): through SDL
      SDL_RenderSetClipRect(r_, &clip_);
      paint_.circle(p.x, p.y, f.size * s, c);
      SDL_RenderFlush(r_);
    }
  }
}

// The pixels SDL's software renderer draws into, when they are the whole output.
SDL_Surface* Renderer::directOutput() const {
  SDL_Surface* out = output_;
  if (!out && software_)
    if (SDL_Window* window = SDL_RenderGetWindow(r_)) out = SDL_GetWindowSurface(window);
  return out && out->w == view_.width && out->h == view_.height ? out : nullptr;
}

void Renderer::drawSparkle(SDL_FRect r, double t, const Ctx& ctx) {
  const float s = view_.scale;
  const float k = static_cast<float>(t / kSparkle);
  const SDL_FRect p = physical(r.x + 10, r.y + r.h / 2, 0, 0);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785f + 0.3f;
    const float d = (6.0f + 22.0f * easeOut(t, kSparkle)) * s;
    const RGBA c = withAlpha(i % 2 ? kGold : kWhite, 1.0f - k);
    paint_.circle(p.x + std::cos(a) * d, p.y + std::sin(a) * d * 0.7f, (2.6f - 1.4f * k) * s, shade(c, ctx));
  }
}

}  // namespace zentaro::sdl
