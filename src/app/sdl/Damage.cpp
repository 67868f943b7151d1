/*
 * Clips each damaged rectangle to the output and merges it on arrival; after addAll(), rects()
 * returns setBounds()'s full rectangle instead. setBounds() must come first, since at zero size
 * every rectangle is clipped away.
 */
#include "app/sdl/Damage.h"

#include <algorithm>

namespace zentaro::sdl {

namespace {

bool nearEachOther(const SDL_Rect& a, const SDL_Rect& b, int gap) {
  // Inclusive: with gap 8, spans 0-10 and 18-28 count as near, but a start at 19 does not.
  return a.x <= b.x + b.w + gap && b.x <= a.x + a.w + gap && a.y <= b.y + b.h + gap && b.y <= a.y + a.h + gap;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Damage::setBounds(int width, int height) {
  width_ = width;
  height_ = height;
  whole_.assign(1, SDL_Rect{0, 0, width, height});
}

void Damage::add(SDL_Rect r) {
  if (all_) return;
  // within the output
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
  if (x1 <= x0 || y1 <= y0) return;
  r = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  // swallow every rectangle it meets, until it meets none: the set stays disjoint
  for (size_t i = 0; i < rects_.size();) {
    if (nearEachOther(rects_[i], r, gap_)) {
      r = unite(rects_[i], r);
      rects_[i] = rects_.back();
      rects_.pop_back();
      // The grown rectangle may now reach ones already passed, so the scan restarts.
      i = 0;
    } else {
      ++i;
    }
  }
  rects_.push_back(r);
}

const std::vector<SDL_Rect>& Damage::rects() { return all_ ? whole_ : rects_; }

}  // namespace zentaro::sdl
