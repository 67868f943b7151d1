#pragma once
// What lies beneath the falling snow, kept between frames: when only the flakes move, a
// frame copies each flake's old place back from this picture and draws the flakes at
// their new places, instead of walking the scene for every little rectangle. Where a bar
// alone paints above the snow (its card, its soft shadow), that bar is drawn again over
// them; where anything else drawn above the snow may paint (a card, a button, a text),
// the rectangle is composed whole as before, so the picture stays exactly the same. Where
// an opaque picture above the snow hides it (the room), nothing is painted at all.
//
// On SDL's software renderer, whose pixels we can reach (`setTarget`), the picture is kept
// as plain pixels and copied back row by row, and the flakes (and the shapes and opaque
// fills over them) are written by hand with the very arithmetic SDL's blitters use here
// (checked once against them): a rectangle of a few flakes then costs no trip through
// SDL's render queue.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "app/sdl/Assets.h"

namespace zentaro::sdl {

class SnowLayer {
 public:
  // The kept picture no longer shows what lies beneath the snow.
  void invalidate() { valid_ = false; }
  // The pixels the renderer draws into, written directly from now on (nullptr: through
  // SDL). Refused (false) for pixels SDL would not blend as blendOver does.
  bool setTarget(SDL_Surface* target);
  bool direct() const { return target_ != nullptr; }
  // Blends the part `src` of a straight-alpha ARGB8888 picture (`pitch` pixels a row)
  // into the target, its top left at x, y, within `clip`, as SDL copies a texture with
  // blending.
  void blendOver(const uint32_t* pixels, int pitch, SDL_Rect src, int x, int y, const SDL_Rect& clip) const;
  // Fills a rectangle with an opaque ARGB8888 colour, within `clip`, as SDL fills it
  // without blending.
  void fill(const SDL_Rect& rect, uint32_t argb, const SDL_Rect& clip) const;
  // Kept, for the snow drawn at this place in the draw order, at this output size.
  bool valid(int32_t snowAt, int width, int height) const {
    return valid_ && snowAt == snowAt_ && width == width_ && height == height_;
  }
  // Keeps the output's whole picture, composed with nothing from the snow up.
  bool capture(SDL_Renderer* renderer, int width, int height, int32_t snowAt);
  // Copies the kept picture into a rectangle of the output.
  void restore(SDL_Renderer* renderer, const SDL_Rect& rect) const;
  // Asks for the rows of these rectangles, of the kept picture and of the output, to be
  // brought into the cache at once, while the frame does other work: after a sleep
  // between two pictures none of them is there, and row by row each would be waited for.
  void prefetch(const std::vector<SDL_Rect>& rects) const;

  // Where what is drawn above the snow may paint, in physical pixels (coarse cells).
  void clearAbove(int width, int height);
  void markAbove(float x0, float y0, float x1, float y1);
  // Where an opaque picture, card or bar above the snow hides it wholly: the snow never
  // shows there.
  void addHole(const SDL_Rect& rect);
  // The parts of a rectangle that no such picture hides, in a buffer kept between calls.
  const std::vector<SDL_Rect>& outsideHoles(const SDL_Rect& rect) const;
  // Where one widget above the snow paints alone (a bar's card and soft shadow): a
  // rectangle there is painted as the kept picture, the flakes, and that widget again.
  // Where two would, something above may paint (markAbove).
  void markRepainted(float x0, float y0, float x1, float y1, int32_t node);
  // The widgets that paint alone in a rectangle clear of the rest, in draw order, in a
  // buffer kept between calls.
  const std::vector<int32_t>& repaintedIn(const SDL_Rect& rect) const;
  // True when nothing above the snow may paint in the rectangle.
  bool clearOfAbove(const SDL_Rect& rect) const;
  bool aboveKnown() const { return aboveKnown_; }
  void forgetAbove() { aboveKnown_ = false; }

 private:
  static constexpr int kCell = 4;  // pixels
  bool cellsOf(float x0, float y0, float x1, float y1, int& cx0, int& cy0, int& cx1, int& cy1) const;
  TexturePtr picture_;              // through SDL
  std::vector<uint32_t> pixels_;    // direct: width_ x height_, ARGB8888
  SDL_Surface* target_ = nullptr;
  uint32_t keepMask_ = 0xFFFFFFFFu;  // what a copy keeps of the picture's pixels
  int width_ = 0, height_ = 0;
  int32_t snowAt_ = -1;
  bool valid_ = false;
  // per cell: nothing above paints there (kClear), something may (kAbove), or one widget
  // alone: `alone_[cell - 1]`
  static constexpr uint8_t kClear = 0, kAbove = 255;
  std::vector<uint8_t> cells_;
  std::vector<int32_t> alone_;
  mutable std::vector<int32_t> repaintedIn_;
  std::vector<SDL_Rect> holes_;
  mutable std::vector<SDL_Rect> parts_, partsNext_;
  int cellsX_ = 0, cellsY_ = 0;
  bool aboveKnown_ = false;
};

}  // namespace zentaro::sdl
