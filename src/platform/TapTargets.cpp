#include "platform/TapTargets.h"

#include "platform/Widget.h"

namespace zentaro {

void TapTargets::build(const std::vector<Widget*>& roots) {
  nodes_.clear();
  // depth first, parents before their children, earlier siblings first
  struct Pending {
    Widget* widget;
    int32_t parent;
  };
  std::vector<Pending> stack;
  std::vector<uint32_t> open;  // nodes whose subtree is not closed yet
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, -1});
  while (!stack.empty()) {
    const Pending p = stack.back();
    stack.pop_back();
    // close the subtrees that end before this node
    while (!open.empty() && static_cast<int32_t>(open.back()) != p.parent) {
      nodes_[open.back()].end = static_cast<uint32_t>(nodes_.size());
      open.pop_back();
    }
    const Widget& w = *p.widget;
    const bool takes = w.kind() == WidgetKind::Panel || w.style.blocksTaps || !w.onClick.empty();
    const float x0 = (p.parent < 0 ? 0 : nodes_[static_cast<uint32_t>(p.parent)].x0) + w.rect.x;
    const float y0 = (p.parent < 0 ? 0 : nodes_[static_cast<uint32_t>(p.parent)].y0) + w.rect.y;
    open.push_back(static_cast<uint32_t>(nodes_.size()));
    nodes_.push_back(Node{p.widget, 0, p.parent, x0, y0, x0 + w.rect.w, y0 + w.rect.h, takes, false});
    const auto& children = w.children();
    const auto self = static_cast<int32_t>(nodes_.size() - 1);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, self});
  }
  for (uint32_t i : open) nodes_[i].end = static_cast<uint32_t>(nodes_.size());
  // children follow their parents: from the last node back, each one tells its parent
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    if (n.parent >= 0 && (n.takesTaps || n.innerTakes)) nodes_[static_cast<uint32_t>(n.parent)].innerTakes = true;
  }
  // keep only what takes taps and what holds it: the rest needs no visit (before[k]: kept
  // nodes before node k, i.e. node k's place in the kept list)
  std::vector<uint32_t> before(nodes_.size() + 1, 0);
  for (size_t i = 0; i < nodes_.size(); ++i)
    before[i + 1] = before[i] + (nodes_[i].takesTaps || nodes_[i].innerTakes ? 1 : 0);
  size_t kept = 0;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    Node n = nodes_[i];
    if (!n.takesTaps && !n.innerTakes) continue;
    n.end = before[n.end];
    nodes_[kept++] = n;
  }
  nodes_.resize(kept);
}

Widget* TapTargets::hit(const std::vector<Widget*>& roots, size_t count, uint64_t changes, float x, float y) {
  if (builtFor_ != count) {
    build(roots);
    builtFor_ = count;
    answered_ = false;
  }
  if (answered_ && answeredAt_ == changes && x == lastX_ && y == lastY_) return lastHit_;
  lastHit_ = walk(x, y);
  answered_ = true;
  answeredAt_ = changes;
  lastX_ = x;
  lastY_ = y;
  return lastHit_;
}

Widget* TapTargets::walk(float x, float y) const {
  Widget* hit = nullptr;
  const uint32_t n = static_cast<uint32_t>(nodes_.size());
  for (uint32_t i = 0; i < n;) {
    const Node& node = nodes_[i];
    if (!node.widget->shown()) {  // a hidden widget hides its whole subtree
      i = node.end;
      continue;
    }
    if (node.takesTaps && x >= node.x0 && y >= node.y0 && x < node.x1 && y < node.y1) hit = node.widget;
    ++i;
  }
  return hit;
}

}  // namespace zentaro
