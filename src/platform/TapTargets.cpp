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
    const bool blocks = p.widget->kind() == WidgetKind::Panel || p.widget->style.blocksTaps;
    open.push_back(static_cast<uint32_t>(nodes_.size()));
    nodes_.push_back(Node{p.widget, 0, p.parent, blocks});
    const auto& children = p.widget->children();
    const auto self = static_cast<int32_t>(nodes_.size() - 1);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, self});
  }
  for (uint32_t i : open) nodes_[i].end = static_cast<uint32_t>(nodes_.size());
  originX_.assign(nodes_.size(), 0);
  originY_.assign(nodes_.size(), 0);
}

Widget* TapTargets::hit(const std::vector<Widget*>& roots, size_t count, float x, float y) {
  if (builtFor_ != count) {
    build(roots);
    builtFor_ = count;
  }
  Widget* hit = nullptr;
  const uint32_t n = static_cast<uint32_t>(nodes_.size());
  for (uint32_t i = 0; i < n;) {
    const Node& node = nodes_[i];
    const Widget& w = *node.widget;
    if (!w.shown()) {  // a hidden widget hides its whole subtree
      i = node.end;
      continue;
    }
    const float ax = (node.parent < 0 ? 0 : originX_[static_cast<uint32_t>(node.parent)]) + w.rect.x;
    const float ay = (node.parent < 0 ? 0 : originY_[static_cast<uint32_t>(node.parent)]) + w.rect.y;
    originX_[i] = ax;
    originY_[i] = ay;
    if ((node.blocksTaps || !w.onClick.empty()) && x >= ax && y >= ay && x < ax + w.rect.w && y < ay + w.rect.h)
      hit = node.widget;
    ++i;
  }
  return hit;
}

}  // namespace zentaro
