#pragma once
// What lies beneath the falling snow, kept between frames: when only the flakes move, a
// frame copies each flake's old place back from this picture and draws the flakes at
// their new places, instead of walking the scene for every little rectangle. Where
// anything drawn above the snow may paint (a card, a bar, its shadow, a button), the
// rectangle is composed whole as before, so the picture stays exactly the same.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "app/sdl/Assets.h"

namespace zentaro::sdl {

class SnowLayer {
 public:
  // The kept picture no longer shows what lies beneath the snow.
  void invalidate() { valid_ = false; }
  // Kept, for the snow drawn at this place in the draw order, at this output size.
  bool valid(int32_t snowAt, int width, int height) const {
    return valid_ && snowAt == snowAt_ && width == width_ && height == height_;
  }
  // Keeps the output's whole picture, composed with nothing from the snow up.
  bool capture(SDL_Renderer* renderer, int width, int height, int32_t snowAt);
  // Copies the kept picture into a rectangle of the output.
  void restore(SDL_Renderer* renderer, const SDL_Rect& rect) const;

  // Where what is drawn above the snow may paint, in physical pixels (coarse cells).
  void clearAbove(int width, int height);
  void markAbove(float x0, float y0, float x1, float y1);
  // True when nothing above the snow may paint in the rectangle.
  bool clearOfAbove(const SDL_Rect& rect) const;
  bool aboveKnown() const { return aboveKnown_; }
  void forgetAbove() { aboveKnown_ = false; }

 private:
  static constexpr int kCell = 16;  // pixels
  TexturePtr picture_;
  int width_ = 0, height_ = 0;
  int32_t snowAt_ = -1;
  bool valid_ = false;
  std::vector<uint8_t> above_;  // per cell: something above may paint here
  int cellsX_ = 0, cellsY_ = 0;
  bool aboveKnown_ = false;
};

}  // namespace zentaro::sdl
