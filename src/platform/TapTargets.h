#pragma once
// What a tap can land on, as a flat list in draw order: built once when the widget tree
// gains widgets, then a hit test is one pass over the shown part of the list (a hidden
// widget's subtree is skipped in one step), without recursion.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentaro {

class Widget;

class TapTargets {
 public:
  // The topmost shown widget at (x, y) that takes taps: one with an action, a panel, or
  // one whose style blocks taps. `roots` and `count` (every widget of the tree) are
  // the scene's; the list is rebuilt when the count has changed.
  Widget* hit(const std::vector<Widget*>& roots, size_t count, float x, float y);

 private:
  struct Node {
    Widget* widget;
    uint32_t end;      // one past the last node of its subtree
    int32_t parent;    // index, -1 for a root
    bool blocksTaps;   // a panel, or styled to block taps
  };
  void build(const std::vector<Widget*>& roots);
  std::vector<Node> nodes_;
  std::vector<float> originX_, originY_;  // absolute position of each node, per hit test
  size_t builtFor_ = SIZE_MAX;
};

}  // namespace zentaro
