#pragma once
// Flat shapes in physical pixels: rounded rectangles with smooth edges, vertical and
// horizontal gradients, soft shadows, circles, rings and round-capped lines.
//
// Every shape is rasterised once by our own code (coverage from a signed distance, so
// edges are anti-aliased) into a texture kept by size and colour; a frame then costs
// plain copies. Large solid areas are straight fills, and a shadow is copied only where
// it shows around its shape. SDL's software renderer is fastest at exactly these.
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "app/sdl/Assets.h"
#include "app/sdl/Palette.h"

namespace zentaro::sdl {

class SnowLayer;

// Whether two rectangles share a pixel, as SDL_HasIntersection answers (an empty one
// meets nothing), without a call into SDL: it runs for every flake and draw call.
inline bool rectsMeet(const SDL_Rect& a, const SDL_Rect& b) {
  return std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) && std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}

RGBA mix(RGBA a, RGBA b, float t);
RGBA withAlpha(RGBA c, float alpha);  // multiplies the alpha
RGBA scaled(RGBA c, float factor);    // darkens (factor < 1) the colour, keeps the alpha

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : r_(renderer) {}

  void fillRect(SDL_FRect rect, RGBA color);
  // A rounded rectangle; `bottom` != `top` gives a vertical gradient.
  void roundRect(SDL_FRect rect, float radius, RGBA top, RGBA bottom);
  void roundRect(SDL_FRect rect, float radius, RGBA color) { roundRect(rect, radius, color, color); }
  // A rounded outline of the given width.
  void roundFrame(SDL_FRect rect, float radius, float width, RGBA color);
  // A soft shadow around a rounded rectangle (only its rim: the shape covers the rest).
  void shadow(SDL_FRect rect, float radius, float blur, RGBA color);
  void circle(float cx, float cy, float radius, RGBA color);
  // The pixels circle() copies (straight ARGB8888, side x side, `pitch` pixels a row, its
  // top-left corner on the output), for blending it by hand; none where the textures'
  // pixels cannot be read (readableTextures). Valid until the next shape is baked.
  struct CircleImage {
    const uint32_t* pixels = nullptr;
    int x = 0, y = 0, side = 0, pitch = 0;
    bool paintsNothing = false;  // circle() would draw nothing there
  };
  CircleImage circleImage(float cx, float cy, float radius, RGBA color);
  void ring(float cx, float cy, float radius, float width, RGBA color);
  // The close control's cross: two round-capped strokes in a square of side `size`.
  void cross(float cx, float cy, float size, float width, RGBA color);
  // A horizontal gradient rounded bar (buttons, sliders): left colour to right colour.
  void hBar(SDL_FRect rect, float radius, RGBA left, RGBA right);

  // A primary button in one copy: its soft shadow below, the left-to-right gradient
  // and the highlight along its top, baked together.
  void raisedBar(SDL_FRect rect, float radius, RGBA left, RGBA right, RGBA shadowColor, float shadowDrop,
                 float blur, float highlight);

  void clear() {
    cache_.clear();
    recentCircles_ = {};
    ++generation_;
  }
  // Bumps whenever baked shapes are dropped (what a Writes list points at goes with them).
  uint64_t generation() const { return generation_; }
  // Only what meets this rectangle is drawn (the renderer's clip): a shape wholly
  // outside it costs no call into SDL.
  void setClip(const SDL_Rect& clip) { clip_ = clip; }
  // Shapes are baked into textures whose pixels can be read (SDL's software renderer
  // keeps a texture's pixels in memory; checked once): a shape then needs no copy of its
  // own to be written by hand. Before the first shape is baked.
  void readableTextures(bool on);
  // From now on the baked shapes and opaque fills are written by hand into these pixels
  // (nullptr: through SDL), where the textures' pixels can be read.
  void writeInto(const SnowLayer* pixels) { direct_ = readable_ ? pixels : nullptr; }
  // What a drawing writes by hand, kept to be written again within other clips: the parts
  // of baked shapes blended and the opaque fills stored, in order.
  struct Write {
    const uint32_t* pixels = nullptr;  // nullptr: a fill of `colour`, or drawn through SDL
    int pitch = 0;
    SDL_Rect src{0, 0, 0, 0};
    SDL_Rect dst{0, 0, 0, 0};
    uint32_t colour = 0;
    bool throughSdl = false;  // (what SDL draws there cannot be written again by hand)
  };
  struct Writes {
    std::vector<Write> list;
    uint64_t generation = 0;
    bool complete = true;  // false: something went through SDL, which a list cannot replay
  };
  // From now on (until nullptr) what would be written by hand is kept in `writes` instead,
  // and nothing is drawn; anything that would go through SDL marks it incomplete.
  void recordInto(Writes* writes);
  // Writes a complete list again within `clip`, as drawing it there would. False (nothing
  // written) when it cannot: incomplete, or its shapes dropped since.
  bool replay(const Writes& writes, const SDL_Rect& clip);
  bool recording() const { return recording_ != nullptr; }
  // While recording: something drawn through SDL within this physical box (a sprite, a
  // text), not drawn now. A replay within a clip that meets it is refused.
  void throughSdl(const SDL_FRect& box);
  // How many shapes (or parts of them) and fills were written by hand so far.
  long shapesWritten() const { return shapesWritten_; }
  long fillsWritten() const { return fillsWritten_; }

  // What a baked shape is known by: its kind, its sizes in hundredths of a pixel and its
  // colours. Plain numbers, so finding a shape formats and allocates nothing.
  struct ShapeKey {
    uint32_t kind = 0;
    int32_t n[6] = {0, 0, 0, 0, 0, 0};
    uint32_t c[3] = {0, 0, 0};
    bool operator==(const ShapeKey&) const = default;
  };
  struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const;
  };

 private:
  // A baked shape: its texture and, where they can be read, the texture's own pixels.
  struct Baked {
    TexturePtr texture;
    const uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels a row
    int w = 0, h = 0;
  };
  // `shader` gives the coverage-and-colour of a pixel centre (x, y) of a w x h picture
  template <class Shader>
  const Baked* bake(const ShapeKey& key, int w, int h, const Shader& shader);
  const Baked* bakeCircle(float cx, float cy, float radius, RGBA c, int& x0, int& y0, int& side);
  void blit(const Baked* b, int x, int y, int w, int h);
  void blitPart(const Baked* b, SDL_Rect src, int x, int y);
  bool outside(const SDL_Rect& dst) const { return !rectsMeet(dst, clip_); }
  // While recording: SDL would draw within `dst` (a list that meets it cannot be replayed).
  void keepThroughSdl(const SDL_Rect& dst);
  SDL_Renderer* r_;
  const SnowLayer* direct_ = nullptr;
  Writes* recording_ = nullptr;
  uint64_t generation_ = 0;
  bool readable_ = false;
  long shapesWritten_ = 0, fillsWritten_ = 0;
  SDL_Rect clip_{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
  std::unordered_map<ShapeKey, Baked, ShapeKeyHash> cache_;
  // the circles drawn last by their exact radius and colour (the snow's flakes, every
  // frame), found without building a key or walking the cache's buckets
  struct RecentCircle {
    float radius = 0;
    uint32_t colour = 0;
    const Baked* baked = nullptr;
  };
  std::array<RecentCircle, 128> recentCircles_{};
};

}  // namespace zentaro::sdl
