#include "app/sdl/DrawIndex.h"

#include <algorithm>

namespace zentaro::sdl {

namespace {

// How far beyond its box a widget may paint, by kind: texts, pictures and bars stay in
// their box but for a few pixels (a hand's bob, a text's shadow, a line's overhang);
// a button's soft shadow and its lock reach 9 px further; objects and panels carry the
// big shadows (a card's 18 px blur and 6 px drop, the bars' rims 24 px beyond their box
// plus a 10 px blur) and a sparkle's burst.
float reachMargin(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Label:
    case WidgetKind::Image:
    case WidgetKind::Slider: return 8;
    case WidgetKind::Button: return 16;
    default: return 40;
  }
}
constexpr float kPanelSlideReach = 48;  // cards slide up into place from this far below
constexpr float kDeltaRiseReach = 24;   // delta labels rise this far

// A sparkle paints nothing but its burst (Renderer::drawSparkle): dots of up to 2.6 px
// flying 28 px out from a point 10 px into its box, half-way down, 0.7 as far vertically;
// 2 px more for the dots' rounding to whole pixels.
DesignBox sparkleReach(float x, float y, float h) {
  constexpr float kOut = 28 + 2.6f + 2, kUp = 28 * 0.7f + 2.6f + 2;
  const float cx = x + 10, cy = y + h / 2;
  return DesignBox{cx - kOut, cy - kUp, cx + kOut, cy + kUp};
}

}  // namespace

void DesignBox::add(const DesignBox& o) {
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

bool DrawIndex::sync(const Scene& scene, bool always) {
  if (!always && scene.serial() == serial_ && scene.all().size() == count_) return false;
  build(scene);
  serial_ = scene.serial();
  count_ = scene.all().size();
  return true;
}

int32_t DrawIndex::indexOf(const Widget* w) const {
  auto it = byWidget_.find(w);
  return it == byWidget_.end() ? -1 : it->second;
}

const std::vector<int32_t>& DrawIndex::mirrorsOf(size_t i) const {
  static const std::vector<int32_t> none;
  auto it = mirrorsOf_.find(static_cast<int32_t>(i));
  return it == mirrorsOf_.end() ? none : it->second;
}

void DrawIndex::build(const Scene& scene) {
  nodes_.clear();
  byWidget_.clear();
  mirrorsOf_.clear();
  // what each node adds to its subtree's position: the absolute origin and how far the
  // motions of itself and its ancestors can move it
  struct Place {
    float x, y;         // absolute origin of the node's box
    float up, down;     // how far up or down motions can carry it
  };
  std::vector<Place> places;
  struct Pending {
    const Widget* widget;
    int32_t parent;
  };
  std::vector<Pending> stack;
  std::vector<uint32_t> open;
  const auto& roots = scene.roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, -1});
  while (!stack.empty()) {
    const Pending p = stack.back();
    stack.pop_back();
    while (!open.empty() && static_cast<int32_t>(open.back()) != p.parent) {
      nodes_[open.back()].end = static_cast<uint32_t>(nodes_.size());
      open.pop_back();
    }
    const auto self = static_cast<int32_t>(nodes_.size());
    open.push_back(static_cast<uint32_t>(self));
    DrawNode n;
    const Widget& w = *p.widget;
    n.widget = &w;
    n.parent = p.parent;
    n.role = w.style.role;
    Place place{w.rect.x, w.rect.y, 0, 0};
    if (p.parent >= 0) {
      const Place& pp = places[static_cast<size_t>(p.parent)];
      place = Place{pp.x + w.rect.x, pp.y + w.rect.y, pp.up, pp.down};
    }
    if (w.kind() == WidgetKind::Panel && n.role != RenderRole::Fullscreen) place.down += kPanelSlideReach;
    if (w.kind() == WidgetKind::Object && n.role == RenderRole::Alert) place.up += place.y + w.rect.h + 8;  // slides in from above
    const float rise = n.role == RenderRole::Delta ? kDeltaRiseReach : 0.0f;
    const float m = reachMargin(w.kind());
    n.reach = DesignBox{place.x - m, place.y - m - place.up - rise, place.x + w.rect.w + m, place.y + w.rect.h + m + place.down};
    if (w.kind() == WidgetKind::Object && n.role == RenderRole::Sparkle && place.up == 0 && place.down == 0)
      n.reach = sparkleReach(place.x, place.y, w.rect.h);
    n.subtreeReach = n.reach;
    places.push_back(place);
    byWidget_[&w] = self;
    nodes_.push_back(std::move(n));
    const auto& children = w.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, self});
  }
  for (uint32_t i : open) nodes_[i].end = static_cast<uint32_t>(nodes_.size());
  for (size_t i = nodes_.size(); i-- > 0;) {
    DrawNode& n = nodes_[i];
    if (n.parent >= 0) nodes_[static_cast<size_t>(n.parent)].subtreeReach.add(n.subtreeReach);
    const WidgetStyle& style = n.widget->style;
    if (!style.mirrors.empty())
      if (const Widget* original = scene.find(style.mirrors)) {
        n.mirrored = indexOf(original);
        if (n.mirrored >= 0) mirrorsOf_[n.mirrored].push_back(static_cast<int32_t>(i));
      }
    // {"variantOf": ID}: a picture that follows another widget's picture changes with it
    if (!style.variantOf.empty())
      if (const Widget* by = scene.find(style.variantOf))
        if (const int32_t b = indexOf(by); b >= 0) mirrorsOf_[b].push_back(static_cast<int32_t>(i));
  }
  reaches_.clear();
  reaches_.reserve(nodes_.size());
  for (const DrawNode& n : nodes_) reaches_.push_back(DrawReach{n.end, n.reach, n.subtreeReach});
}

}  // namespace zentaro::sdl
