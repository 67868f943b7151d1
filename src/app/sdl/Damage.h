#pragma once
// The parts of the output a frame must paint again: a few disjoint rectangles in
// physical pixels. Rectangles that touch or lie close together are merged, so each pixel
// is painted once a frame and a frame walks the scene only a few times.
#include <vector>

#include <SDL.h>

namespace zentaro::sdl {

class Damage {
 public:
  // `mergeGap`: rectangles closer than this become one
  explicit Damage(int mergeGap = 8) : gap_(mergeGap) {}
  // Everything from now on, within the output's bounds.
  void setBounds(int width, int height);
  void clear() {
    rects_.clear();
    all_ = false;
  }
  void addAll() { all_ = true; }
  void add(SDL_Rect r);
  bool all() const { return all_; }
  bool empty() const { return !all_ && rects_.empty(); }
  // The rectangles to paint: the whole output when all of it is damaged.
  const std::vector<SDL_Rect>& rects();

 private:
  std::vector<SDL_Rect> rects_;
  std::vector<SDL_Rect> whole_;
  int gap_;
  int width_ = 0, height_ = 0;
  bool all_ = false;
};

}  // namespace zentaro::sdl
