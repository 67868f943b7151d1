#pragma once
// What a tap can land on, as a flat list in draw order: built once when the widget tree
// gains widgets, of only the widgets that take taps and those that hold them; a hit test
// is one pass over the shown part of the list (a hidden widget's subtree is skipped in
// one step), without recursion. What takes taps is scene data, read when the list is built: a
// widget's action and its style (a renderer reads them once per scene too); its place
// (rect) and whether it is shown are read at each hit test.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentaro {

class Widget;

class TapTargets {
 public:
  // The topmost shown widget at (x, y) that takes taps: one with an action, a panel, or
  // one whose style blocks taps. `roots` and `count` (every widget of the tree) are
  // the scene's; the list is rebuilt when the count has changed. `changes` is the
  // scene's change count: the same point asked again with no widget changed in between
  // (a press where the pointer last moved, its release) gets the last answer.
  Widget* hit(const std::vector<Widget*>& roots, size_t count, uint64_t changes, float x, float y);

 private:
  struct Node {
    Widget* widget;
    uint32_t end;            // one past the last node of its subtree
    int32_t parent;          // index while the list is built, -1 for a root
    float x0, y0, x1, y1;    // its box in design space
    bool takesTaps;          // has an action, is a panel, or is styled to block taps
    bool innerTakes;         // some widget below it takes taps
  };
  void build(const std::vector<Widget*>& roots);
  Widget* walk(float x, float y) const;
  std::vector<Node> nodes_;
  size_t builtFor_ = SIZE_MAX;
  // the last question and its answer
  bool answered_ = false;
  uint64_t answeredAt_ = 0;
  float lastX_ = 0, lastY_ = 0;
  Widget* lastHit_ = nullptr;
};

}  // namespace zentaro
