/*
 * Draws antialiased shapes by computing their pixels once and copying them afterwards. A drawing
 * method snaps its box to whole pixels, drops what falls outside the clip, asks bake() for the
 * cached image under a key of sizes and colours, and hands it to blit() or blitPart(). From there
 * the copy goes through SDL or, when direct_ is set and the pixels are readable, straight to the
 * target. While recordInto() has a list in place, writes are noted there instead, for replay() to
 * carry out later under another clip.
 */
#include "app/sdl/Painter.h"

#include "app/sdl/SnowLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zentaro::sdl {

namespace {

// Rounds first, then clamps, so 254.6 becomes 255 and -3 becomes 0; a bare cast would not keep
// such values in range.
uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

constexpr size_t kMaxShapes = 1500;

// Signed distance from (px, py) to a rounded rectangle centred at the origin.
float roundedRectDistance(float px, float py, float halfW, float halfH, float r) {
  // Negative inside, zero on the edge, positive outside. For half sizes 10 and 5 with radius 2,
  // the point (12, 0) gives qx = 4 and qy = -3, hence 4 - 2 = 2 outside; the centre gives -3 - 2 =
  // -5.
  const float qx = std::fabs(px) - (halfW - r), qy = std::fabs(py) - (halfH - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  // Clamping t to the ends of the segment gives the stroke round caps. The two ends must differ,
  // or this divides by zero.
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  const float ex = px - (ax + dx * t), ey = py - (ay + dy * t);
  return std::sqrt(ex * ex + ey * ey);
}

// Makes the edge a ramp one pixel wide: a pixel centre lying on the edge gets half, one half a
// pixel inside gets all and one half a pixel outside gets nothing.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// `top` over `bottom`, straight (not premultiplied) alpha
RGBA over(RGBA top, RGBA bottom) {
  const float ta = static_cast<float>(top.a) / 255.0f, ba = static_cast<float>(bottom.a) / 255.0f;
  const float a = ta + ba * (1 - ta);
  // Two fully transparent colours leave no alpha to divide by. Otherwise the weighted colours are
  // divided by the resulting alpha to get back to straight alpha: white at 128 over opaque black
  // gives an opaque 128 grey.
  if (a <= 0) return RGBA{0, 0, 0, 0};
  auto c = [&](uint8_t t, uint8_t b) {
    return channel((static_cast<float>(t) * ta + static_cast<float>(b) * ba * (1 - ta)) / a);
  };
  return RGBA{c(top.r, bottom.r), c(top.g, bottom.g), c(top.b, bottom.b), channel(a * 255.0f)};
}

// The kind keeps shapes with equal numbers apart in the cache: a vertical gradient and a
// horizontal bar are both keyed by width, height, radius and two colours.
enum ShapeKind : uint32_t { kShapeDisc = 1, kShapeRoundRect, kShapeFrame, kShapeShadow, kShapeCircle, kShapeRing, kShapeCross, kShapeRaised, kShapeHBar };

uint32_t packedColour(RGBA c) {
  return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// sizes in hundredths, ties to even as a printed "%.2f" rounds them
int32_t hundredths(float n) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(n) * 100.0)); }

// Sizes equal to the hundredth share a key: 4.499 and 4.501 both become 450. Nothing checks the
// lists against the key's arrays, so a new shape with more numbers or colours needs room there.
Painter::ShapeKey keyOf(ShapeKind kind, std::initializer_list<float> numbers, std::initializer_list<RGBA> colours) {
  Painter::ShapeKey key;
  key.kind = kind;
  size_t i = 0;
  for (float n : numbers) key.n[i++] = hundredths(n);
  i = 0;
  for (RGBA c : colours) key.c[i++] = packedColour(c);
  return key;
}

struct IRect {
  int x, y, w, h;
};
// The far edge is rounded rather than the width, so neighbours meet without a gap: x = 0.4 with
// width 10.2 covers 0 to 11, and a box starting at 10.6 begins at 11. A thin box may come out with
// no width, which the callers test for.
IRect snap(SDL_FRect r) {
  const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
  return IRect{x, y, static_cast<int>(std::lround(r.x + r.w)) - x, static_cast<int>(std::lround(r.y + r.h)) - y};
}

}  // namespace

RGBA mix(RGBA a, RGBA b, float t) {
  auto m = [t](uint8_t x, uint8_t y) {
    return channel(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
  };
  return RGBA{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

RGBA withAlpha(RGBA c, float alpha) {
  // Scales the alpha the colour already has: 200 at 0.5 becomes 100.
  c.a = channel(static_cast<float>(c.a) * std::clamp(alpha, 0.0f, 1.0f));
  return c;
}

RGBA scaled(RGBA c, float f) {
  return RGBA{channel(static_cast<float>(c.r) * f), channel(static_cast<float>(c.g) * f),
              channel(static_cast<float>(c.b) * f), c.a};
}

// Each step depends on the value before it, so the same numbers in another order hash differently
// as a rule. The hash only picks the bucket; key equality decides.
size_t Painter::ShapeKeyHash::operator()(const ShapeKey& k) const {
  uint64_t h = 1469598103934665603ull ^ k.kind;
  auto mixIn = [&h](uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 1099511628211ull;
  };
  for (int32_t n : k.n) mixIn(static_cast<uint32_t>(n));
  for (uint32_t c : k.c) mixIn(c);
  return static_cast<size_t>(h);
}

// Whether a streaming texture's locked pixels are the very pixels SDL copies it from:
// the same memory at every lock, and what an update writes.
bool locksItsOwnPixels(SDL_Renderer* renderer) {
  // Probes with a single pixel. The second value differs from the first, so a lock that still
  // shows the old write cannot pass for one that shows the update.
  TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 1, 1));
  void* first = nullptr;
  void* again = nullptr;
  int pitch = 0;
  if (!t || SDL_LockTexture(t.get(), nullptr, &first, &pitch) != 0) return false;
  *static_cast<uint32_t*>(first) = 0x12345678u;
  SDL_UnlockTexture(t.get());
  const uint32_t updated = 0x9ABCDEF0u;
  if (SDL_UpdateTexture(t.get(), nullptr, &updated, 4) != 0 || SDL_LockTexture(t.get(), nullptr, &again, &pitch) != 0)
    return false;
  SDL_UnlockTexture(t.get());
  return first == again && *static_cast<const uint32_t*>(again) == updated;
}

void Painter::readableTextures(bool on) {
  // The cache goes first because images baked in one mode do not suit the other: those made
  // through a surface carry no readable pixels.
  clear();
  readable_ = on && locksItsOwnPixels(r_);
  // Direct writing reads the baked pixels, so it is given up where they cannot be read.
  if (!readable_) direct_ = nullptr;
}

template <class Shader>
const Painter::Baked* Painter::bake(const ShapeKey& key, int w, int h, const Shader& shader) {
  if (w <= 0 || h <= 0) return nullptr;
  // A hit returns before the shader runs, so whatever the shader depends on has to be in the key.
  // The result points into the cache and is good only as long as its entry.
  auto found = cache_.find(key);
  if (found != cache_.end()) return &found->second;
  // The limit is met by dropping everything, not the oldest entry, so this has to happen before
  // the new image is made.
  if (cache_.size() >= kMaxShapes) clear();
  auto paint = [&](void* pixels, int pitch) {
    for (int y = 0; y < h; ++y) {
      // The pitch is in bytes and may be more than four times the width, so rows are stepped in
      // bytes and only then read as words.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < w; ++x) {
        // Shaders are given pixel centres, hence the half: the first pixel is asked about at (0.5,
        // 0.5).
        const RGBA c = shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        row[x] = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
      }
    }
  };
  Baked baked;
  baked.w = w;
  baked.h = h;
  if (readable_) {
    // painted straight into the texture's own pixels, which stay readable
    baked.texture.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!baked.texture || SDL_LockTexture(baked.texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    paint(pixels, pitch);
    SDL_UnlockTexture(baked.texture.get());
    // Keeping this pointer after the unlock relies on what locksItsOwnPixels() established for the
    // renderer.
    baked.pixels = static_cast<const uint32_t*>(pixels);
    baked.pitch = pitch / 4;
  } else {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    paint(s->pixels, s->pitch);
    baked.texture.reset(SDL_CreateTextureFromSurface(r_, s));
    SDL_FreeSurface(s);
  }
  if (baked.texture) SDL_SetTextureBlendMode(baked.texture.get(), SDL_BLENDMODE_BLEND);
  return &cache_.emplace(key, std::move(baked)).first->second;
}

void Painter::blit(const Baked* b, int x, int y, int w, int h) {
  if (!b) return;
  // (a shape is always copied at its own size)
  if (b->w == w && b->h == h) {
    blitPart(b, SDL_Rect{0, 0, w, h}, x, y);
    return;
  }
  // Reached when two sizes share a key: circles of radius 3.999 and 4.001 both key as 400, yet
  // their sides are 10 and 11. The image is then stretched by that pixel.
  const SDL_Rect dst{x, y, w, h};
  if (!b->texture || outside(dst)) return;
  if (recording_) {
    keepThroughSdl(dst);
    return;
  }
  SDL_RenderCopy(r_, b->texture.get(), nullptr, &dst);
}

void Painter::blitPart(const Baked* b, SDL_Rect src, int x, int y) {
  const SDL_Rect dst{x, y, src.w, src.h};
  if (!b || !b->texture || src.w <= 0 || src.h <= 0 || outside(dst)) return;
  // The direct path reads raw memory, so the part asked for must lie wholly within the image;
  // anything else is left to SDL.
  if (direct_ && b->pixels && src.x >= 0 && src.y >= 0 && src.x + src.w <= b->w && src.y + src.h <= b->h) {
    if (recording_) {
      recording_->list.push_back(Write{b->pixels, b->pitch, src, dst, 0});
      return;
    }
    SDL_RenderFlush(r_);  // what SDL was asked to draw before lands first
    direct_->blendOver(b->pixels, b->pitch, src, x, y, clip_);
    ++shapesWritten_;
    return;
  }
  if (recording_) {
    keepThroughSdl(dst);
    return;
  }
  SDL_RenderCopy(r_, b->texture.get(), &src, &dst);
}

void Painter::recordInto(Writes* writes) {
  recording_ = writes;
  if (!writes) return;
  writes->list.clear();
  // The list will hold pointers to baked pixels, so it is tied to the present generation and
  // replay() turns it down after a change.
  writes->generation = generation_;
  // Without direct_ the list is marked as unfit for replay from the start.
  writes->complete = direct_ != nullptr;
}

void Painter::throughSdl(const SDL_FRect& box) {
  if (!recording_) return;
  // every pixel SDL may touch for it, whatever its rounding
  const int x0 = static_cast<int>(std::floor(box.x)) - 1, y0 = static_cast<int>(std::floor(box.y)) - 1;
  const int x1 = static_cast<int>(std::ceil(box.x + box.w)) + 1, y1 = static_cast<int>(std::ceil(box.y + box.h)) + 1;
  keepThroughSdl(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
}

void Painter::keepThroughSdl(const SDL_Rect& dst) {
  // Holds a place but no content: replay() cannot repeat such a write, it can only see whether the
  // clip touches it.
  recording_->list.push_back(Write{nullptr, 0, SDL_Rect{0, 0, 0, 0}, dst, 0, true});
}

bool Painter::replay(const Writes& writes, const SDL_Rect& clip) {
  if (!direct_ || !writes.complete || writes.generation != generation_) return false;
  // Checked for the whole list before anything is written, so a refusal leaves the target as it
  // was and the caller can draw normally.
  for (const Write& w : writes.list)
    if (w.throughSdl && rectsMeet(w.dst, clip)) return false;
  for (const Write& w : writes.list) {
    if (w.throughSdl || !rectsMeet(w.dst, clip)) continue;
    // A write without pixels is a plain fill, whose colour is in the entry.
    if (w.pixels) {
      direct_->blendOver(w.pixels, w.pitch, w.src, w.dst.x, w.dst.y, clip);
      ++shapesWritten_;
    } else {
      direct_->fill(w.dst, w.colour, clip);
      ++fillsWritten_;
    }
  }
  return true;
}

void Painter::fillRect(SDL_FRect rect, RGBA c) {
  const IRect r = snap(rect);
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  if (c.a == 0 || r.w <= 0 || r.h <= 0 || outside(dst)) return;
  if (direct_ && c.a == 255) {  // an opaque fill is a plain store
    if (recording_) {
      recording_->list.push_back(Write{nullptr, 0, SDL_Rect{0, 0, 0, 0}, dst, packedColour(c)});
      return;
    }
    SDL_RenderFlush(r_);
    direct_->fill(dst, packedColour(c), clip_);
    ++fillsWritten_;
    return;
  }
  if (recording_) {
    keepThroughSdl(dst);
    return;
  }
  // An opaque colour replaces what is below, so blending is switched off for it.
  SDL_SetRenderDrawBlendMode(r_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r_, &dst);
}

void Painter::roundRect(SDL_FRect rect, float radius, RGBA top, RGBA bottom) {
  const IRect r = snap(rect);
  if (r.w <= 0 || r.h <= 0 || (top.a == 0 && bottom.a == 0) || outside(SDL_Rect{r.x, r.y, r.w, r.h})) return;
  // The radius is made whole so that the corner pieces fall on whole pixels, and is held to half
  // the shorter side so that corners do not overlap.
  const float rad = std::clamp(std::round(radius), 0.0f, static_cast<float>(std::min(r.w, r.h)) / 2);
  const bool solid = top == bottom;
  // 100 x 60 is still baked in one piece, while 101 x 60 is split. The split keeps big images out
  // of the cache: the disc's key has only radius and colour, so boxes of different sizes share it.
  if (solid && r.w * r.h > 6000) {
    // a large solid shape: straight fills and four small corner pieces
    const int k = static_cast<int>(rad);
    // (few rows each: a row is what a fill pays for)
    fillRect(SDL_FRect{float(r.x), float(r.y + k), float(r.w), float(r.h - 2 * k)}, top);
    // The three fills do not overlap, so a translucent colour is not laid down twice. For 200 x 40
    // with radius 8 they are 200 x 24 in the middle and two strips of 184 x 8, leaving four 8 x 8
    // corners.
    fillRect(SDL_FRect{float(r.x + k), float(r.y), float(r.w - 2 * k), float(k)}, top);
    fillRect(SDL_FRect{float(r.x + k), float(r.y + r.h - k), float(r.w - 2 * k), float(k)}, top);
    if (k <= 0) return;
    const int side = 2 * k;
    const Baked* disc = bake(keyOf(kShapeDisc, {rad}, {top}), side, side, [=](float x, float y) {
      return withAlpha(top, coverage(std::sqrt((x - rad) * (x - rad) + (y - rad) * (y - rad)) - rad));
    });
    blitPart(disc, SDL_Rect{0, 0, k, k}, r.x, r.y);
    blitPart(disc, SDL_Rect{k, 0, k, k}, r.x + r.w - k, r.y);
    blitPart(disc, SDL_Rect{0, k, k, k}, r.x, r.y + r.h - k);
    blitPart(disc, SDL_Rect{k, k, k, k}, r.x + r.w - k, r.y + r.h - k);
    return;
  }
  const float hw = static_cast<float>(r.w) / 2, hh = static_cast<float>(r.h) / 2, fh = static_cast<float>(r.h);
  const Baked* t = bake(keyOf(kShapeRoundRect, {float(r.w), float(r.h), rad}, {top, bottom}), r.w, r.h, [=](float x, float y) {
    const RGBA c = mix(top, bottom, y / fh);
    return withAlpha(c, coverage(roundedRectDistance(x - hw, y - hh, hw, hh, rad)));
  });
  blit(t, r.x, r.y, r.w, r.h);
}

void Painter::roundFrame(SDL_FRect rect, float radius, float width, RGBA c) {
  const IRect r = snap(rect);
  if (c.a == 0 || r.w <= 0 || r.h <= 0 || outside(SDL_Rect{r.x, r.y, r.w, r.h})) return;
  const float rad = std::clamp(radius, 0.0f, static_cast<float>(std::min(r.w, r.h)) / 2);
  const float hw = static_cast<float>(r.w) / 2, hh = static_cast<float>(r.h) / 2;
  const Baked* t = bake(keyOf(kShapeFrame, {float(r.w), float(r.h), rad, width}, {c}), r.w, r.h, [=](float x, float y) {
    const float d = roundedRectDistance(x - hw, y - hh, hw, hh, rad);
    // The line lies inside the box, from the edge to `width` within. With width 2, a distance of
    // -1 is fully covered, while 0 and -2 are half covered.
    return withAlpha(c, coverage(std::fabs(d + width / 2) - width / 2));
  });
  blit(t, r.x, r.y, r.w, r.h);
}

void Painter::shadow(SDL_FRect rect, float radius, float blur, RGBA c) {
  const IRect r = snap(rect);
  if (c.a == 0 || blur <= 0 || r.w <= 0 || r.h <= 0) return;
  const int b = static_cast<int>(std::ceil(blur));
  const int w = r.w + 2 * b, h = r.h + 2 * b;
  if (outside(SDL_Rect{r.x - b, r.y - b, w, h})) return;
  const float rad = std::clamp(radius, 0.0f, static_cast<float>(std::min(r.w, r.h)) / 2);
  const float hw = static_cast<float>(r.w) / 2, hh = static_cast<float>(r.h) / 2, fb = static_cast<float>(b);
  const Baked* t = bake(keyOf(kShapeShadow, {float(r.w), float(r.h), rad, blur}, {c}), w, h, [=](float x, float y) {
    const float d = roundedRectDistance(x - fb - hw, y - fb - hh, hw, hh, rad);
    // Fades from half a blur inside the edge to a full blur outside. With blur 8 that is -4 to 8;
    // at distance 2, k and s are 0.5 and a quarter of the alpha is left.
    const float k = std::clamp((d + blur * 0.5f) / (blur * 1.5f), 0.0f, 1.0f);
    const float s = k * k * (3 - 2 * k);
    return withAlpha(c, (1 - s) * (1 - s));
  });
  // only the rim: the shape drawn next covers the middle
  const int inset = std::min({std::max(static_cast<int>(std::ceil(rad)), b / 2) + b, w / 2, h / 2});
  // The side strips run between the top and bottom ones, so no pixel is blended twice. A 100 x 40
  // box with radius 6 and blur 8 makes an image of 116 x 56 with strips 14 thick, the side ones 28
  // high.
  blitPart(t, SDL_Rect{0, 0, w, inset}, r.x - b, r.y - b);
  blitPart(t, SDL_Rect{0, h - inset, w, inset}, r.x - b, r.y - b + h - inset);
  blitPart(t, SDL_Rect{0, inset, inset, h - 2 * inset}, r.x - b, r.y - b + inset);
  blitPart(t, SDL_Rect{w - inset, inset, inset, h - 2 * inset}, r.x - b + w - inset, r.y - b + inset);
}

// A circle is copied whole to the pixels around its centre.
const Painter::Baked* Painter::bakeCircle(float cx, float cy, float radius, RGBA c, int& x0, int& y0, int& side) {
  // The two extra pixels leave room for the soft edge. The position is rounded to whole pixels, so
  // a circle that drifts by fractions reuses one image.
  side = static_cast<int>(std::ceil(radius * 2)) + 2;
  x0 = static_cast<int>(std::lround(cx - static_cast<float>(side) / 2));
  y0 = static_cast<int>(std::lround(cy - static_cast<float>(side) / 2));
  if (outside(SDL_Rect{x0, y0, side, side})) return nullptr;
  const uint32_t colour = packedColour(c);
  uint32_t bits = 0;
  std::memcpy(&bits, &radius, sizeof bits);
  // A small table in front of the cache saves building and hashing a key. The shift leaves seven
  // bits, so the slot is 0 to 127; circles that collide replace each other, and the comparison
  // below tells them apart.
  RecentCircle& recent = recentCircles_[((bits * 2654435761u) ^ (colour * 40503u)) >> 25];
  if (recent.baked && recent.radius == radius && recent.colour == colour) return recent.baked;
  const float centre = static_cast<float>(side) / 2;
  const Baked* baked = bake(keyOf(kShapeCircle, {radius}, {c}), side, side, [=](float x, float y) {
    return withAlpha(c, coverage(std::sqrt((x - centre) * (x - centre) + (y - centre) * (y - centre)) - radius));
  });
  recent = RecentCircle{radius, colour, baked};
  return baked;
}

void Painter::circle(float cx, float cy, float radius, RGBA c) {
  if (c.a == 0 || radius <= 0) return;
  int x0 = 0, y0 = 0, side = 0;
  const Baked* b = bakeCircle(cx, cy, radius, c, x0, y0, side);
  blit(b, x0, y0, side, side);
}

Painter::CircleImage Painter::circleImage(float cx, float cy, float radius, RGBA c) {
  CircleImage image;
  image.paintsNothing = true;  // (as circle() would: nothing to draw, or outside the clip)
  if (c.a == 0 || radius <= 0) return image;
  const Baked* b = bakeCircle(cx, cy, radius, c, image.x, image.y, image.side);
  // Two kinds of empty answer are told apart: paintsNothing set means there is nothing to draw,
  // while null pixels with it cleared mean the circle exists but cannot be read here.
  if (!b || !b->texture) return image;
  image.paintsNothing = false;
  if (!b->pixels || b->w != image.side || b->h != image.side) return image;
  image.pixels = b->pixels;
  image.pitch = b->pitch;
  return image;
}

void Painter::ring(float cx, float cy, float radius, float width, RGBA c) {
  if (c.a == 0 || radius <= 0) return;
  const int side = static_cast<int>(std::ceil(radius * 2)) + 2;
  const int x0 = static_cast<int>(std::lround(cx - static_cast<float>(side) / 2));
  const int y0 = static_cast<int>(std::lround(cy - static_cast<float>(side) / 2));
  if (outside(SDL_Rect{x0, y0, side, side})) return;
  const float centre = static_cast<float>(side) / 2;
  const Baked* t = bake(keyOf(kShapeRing, {radius, width}, {c}), side, side, [=](float x, float y) {
    const float d = std::sqrt((x - centre) * (x - centre) + (y - centre) * (y - centre));
    // The band ends at the outer radius: with radius 10 and width 2 it is centred on 9, where
    // coverage is full, and falls to half at 8 and 10.
    return withAlpha(c, coverage(std::fabs(d - (radius - width / 2)) - width / 2));
  });
  blit(t, x0, y0, side, side);
}

void Painter::cross(float cx, float cy, float size, float width, RGBA c) {
  if (c.a == 0 || size <= 0) return;
  // The round caps reach half a width past each end, so the width is added to the size. Size 10
  // with width 2 gives a side of 14.
  const int side = static_cast<int>(std::ceil(size + width)) + 2;
  const int x0 = static_cast<int>(std::lround(cx - static_cast<float>(side) / 2));
  const int y0 = static_cast<int>(std::lround(cy - static_cast<float>(side) / 2));
  if (outside(SDL_Rect{x0, y0, side, side})) return;
  const float m = static_cast<float>(side) / 2, a = size / 2;
  const Baked* t = bake(keyOf(kShapeCross, {size, width}, {c}), side, side, [=](float x, float y) {
    // Taking the nearer stroke merges both into one shape, so a translucent cross is not darker
    // where they meet.
    const float d = std::min(segmentDistance(x, y, m - a, m - a, m + a, m + a), segmentDistance(x, y, m - a, m + a, m + a, m - a));
    return withAlpha(c, coverage(d - width / 2));
  });
  blit(t, x0, y0, side, side);
}

void Painter::raisedBar(SDL_FRect rect, float radius, RGBA left, RGBA right, RGBA shade, float drop, float blur,
                        float highlight) {
  const IRect r = snap(rect);
  if (r.w <= 0 || r.h <= 0) return;
  const int b = static_cast<int>(std::ceil(blur));
  const int d = static_cast<int>(std::ceil(drop));
  // The image has the blur on all sides but the drop only below, so the bar itself starts at (b,
  // b).
  const int w = r.w + 2 * b, h = r.h + 2 * b + d;
  if (outside(SDL_Rect{r.x - b, r.y - b, w, h})) return;
  const float rad = std::clamp(radius, 0.0f, static_cast<float>(std::min(r.w, r.h)) / 2);
  const float hw = static_cast<float>(r.w) / 2, hh = static_cast<float>(r.h) / 2, fw = static_cast<float>(r.w);
  const float fb = static_cast<float>(b), fd = static_cast<float>(d), fh = static_cast<float>(r.h);
  const ShapeKey key = keyOf(kShapeRaised, {float(r.w), float(r.h), rad, drop, blur, highlight}, {left, right, shade});
  const Baked* t = bake(key, w, h, [=](float x, float y) {
    // the shadow, dropped below the bar
    const float ds = roundedRectDistance(x - fb - hw, y - fb - fd - hh, hw, hh, rad);
    const float k = std::clamp((ds + blur * 0.5f) / (blur * 1.5f), 0.0f, 1.0f);
    const float sk = k * k * (3 - 2 * k);
    RGBA out = withAlpha(shade, (1 - sk) * (1 - sk));
    // the bar
    const float bx = x - fb, by = y - fb;
    // The bar is laid over its shadow within the image, so the pair costs one copy at draw time.
    const float cov = coverage(roundedRectDistance(bx - hw, by - hh, hw, hh, rad));
    if (cov > 0) {
      RGBA bar = mix(left, right, std::clamp(bx / fw, 0.0f, 1.0f));
      // one soft highlight band along the top
      const float top = fh * 0.06f, bottom = fh * 0.34f;
      // On a bar 50 high the band runs from 3 to 17, and it stops short of the rounded ends.
      if (by > top && by < bottom && bx > rad * 0.6f && bx < fw - rad * 0.6f)
        bar = mix(bar, translucent(kWhite, bar.a), highlight);
      out = over(withAlpha(bar, cov), out);
    }
    return out;
  });
  blit(t, r.x - b, r.y - b, w, h);
}

void Painter::hBar(SDL_FRect rect, float radius, RGBA left, RGBA right) {
  const IRect r = snap(rect);
  if (r.w <= 0 || r.h <= 0 || outside(SDL_Rect{r.x, r.y, r.w, r.h})) return;
  const float rad = std::clamp(radius, 0.0f, static_cast<float>(std::min(r.w, r.h)) / 2);
  const float hw = static_cast<float>(r.w) / 2, hh = static_cast<float>(r.h) / 2, fw = static_cast<float>(r.w);
  const Baked* t = bake(keyOf(kShapeHBar, {float(r.w), float(r.h), rad}, {left, right}), r.w, r.h, [=](float x, float y) {
    // x is a pixel centre, so across 100 pixels the mix runs from 0.005 to 0.995.
    return withAlpha(mix(left, right, x / fw), coverage(roundedRectDistance(x - hw, y - hh, hw, hh, rad)));
  });
  blit(t, r.x, r.y, r.w, r.h);
}

}  // namespace zentaro::sdl
