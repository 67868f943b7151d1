#pragma once
// A layout check over what the renderer reports it drew (DrawReport): every visible text
// fits its box at a readable size, no two texts on one card or bar overlap, no control or
// pointing hand covers a text, nothing pokes out of its card's rounded outline, a hand
// never hides under a card, nothing stays bright above an open card's veil, and every
// tap target is large enough for a finger.
#include <string>
#include <vector>

#include "app/sdl/DrawReport.h"

namespace zentaro::sdl {

struct LayoutRules {
  float minTextPx = 9;          // no text drawn smaller, design px
  float minShrink = 0.7f;       // nor below this share of the size it asks for
  float minPhysicalPx = 8;      // nor below this many output pixels (a small window)
  float minTarget = 40;         // the short side of a tap target, design px
  float tolerance = 1.5f;       // design px an edge may stray (rounding to pixels)
};

// One line per fault, naming the widgets; empty when the layout is clean.
std::vector<std::string> checkLayout(const DrawReport& report, const LayoutRules& rules = {});

}  // namespace zentaro::sdl
