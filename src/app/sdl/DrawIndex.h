#pragma once
// The widget tree of a scene as the renderer walks it: a flat list in draw order, each
// widget with its render role at hand and the design rectangle it can ever paint (its reach: its box, its
// shadows and how far its motions carry it). Built when the scene or its tree changes.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Scene.h"

namespace zentaro::sdl {

struct DesignBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  void add(const DesignBox& o);
};

struct DrawNode {
  const Widget* widget = nullptr;
  int32_t parent = -1;  // index; -1 for a root
  uint32_t end = 0;     // one past the last node of its subtree
  RenderRole role = RenderRole::None;  // the widget's, beside the walk
  int32_t mirrored = -1;  // the node whose picture a mirroring image shows
  // what it can paint, in design space, for itself and with its whole subtree
  DesignBox reach, subtreeReach;
};

// What a frame walks for every widget it passes, kept apart from the rest so the walk
// touches little memory.
struct DrawReach {
  uint32_t end;  // one past the last node of its subtree
  DesignBox reach, subtreeReach;
};

class DrawIndex {
 public:
  // Rebuilds the list when the scene is another one or its tree has grown; `always`
  // rebuilds it anyway (a scene whose style data may change between frames).
  // True when it was rebuilt.
  bool sync(const Scene& scene, bool always);
  const std::vector<DrawNode>& nodes() const { return nodes_; }
  const DrawNode& operator[](size_t i) const { return nodes_[i]; }
  const DrawReach& reach(size_t i) const { return reaches_[i]; }
  size_t size() const { return nodes_.size(); }
  // The node of a widget, or -1.
  int32_t indexOf(const Widget* w) const;
  // The images that show or follow the picture of node i ({"mirrors": ...},
  // {"variantOf": ...}).
  const std::vector<int32_t>& mirrorsOf(size_t i) const;

 private:
  void build(const Scene& scene);
  std::vector<DrawNode> nodes_;
  std::vector<DrawReach> reaches_;
  std::unordered_map<const Widget*, int32_t> byWidget_;
  std::unordered_map<int32_t, std::vector<int32_t>> mirrorsOf_;
  uint64_t serial_ = 0;
  size_t count_ = 0;
};

}  // namespace zentaro::sdl
