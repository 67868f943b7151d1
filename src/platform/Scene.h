#pragma once
// A scene: the widget tree built from a scene data file in assets/scenes/.
//
// Scene data is JSON: {"scene": NAME, "include": [FILES...], "widgets": [WIDGET...]}.
// Included files (paths relative to the including file) add their widgets in order.
// A widget: {"id", "kind" (object|panel|label|image|slider|button|animator), "name"
// (defaults to the id), "parent" (an id; or nest it in a "children" array), "shown",
// "rect": [x, y, w, h] relative to the parent in the 360 x 640 design space, "text",
// "color": [r, g, b, a], "sprite", "min", "max", "value", "interactable",
// "onClick": {"op": NAME, "args": [...]} ("self" passes the tapped widget), "style": {...}
// for the renderer (see WidgetStyle.h; an entry or role it does not know stops the
// load)}. "components": [TYPE...] names the scripts on the scene (Vesk, lng, ...).
// Draw order is tree order: a parent before its children, earlier siblings first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/TapTargets.h"
#include "platform/Widget.h"

namespace zentaro {

class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Different for every scene made in this run: tells a renderer a new scene from an old
  // one at the same address.
  uint64_t serial() const { return serial_; }

  Widget* find(const std::string& id) const;
  Widget& create(const std::string& id, WidgetKind kind, Widget* parent);
  // An element that no widget stands for (the console's `call makeMoney 1`).
  Widget& looseElement(const std::string& name);

  const std::vector<Widget*>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<Widget>>& all() const { return widgets_; }
  void forEachInDrawOrder(const std::function<void(Widget&)>& fn) const;

  // Absolute rectangle in design space.
  Rect absoluteRect(const Widget& w) const;
  // The topmost visible widget that takes taps at (x, y): one with an action, a panel,
  // or one whose style blocks taps. nullptr when nothing is there.
  Widget* hitTest(float x, float y) const;

  uint64_t changes() const { return changes_; }
  uint64_t* changeCounter() { return &changes_; }

 private:
  std::string name_;
  std::vector<std::unique_ptr<Widget>> widgets_;
  std::vector<std::unique_ptr<Widget>> loose_;
  std::unordered_map<std::string, Widget*> byId_;
  std::vector<Widget*> roots_;
  uint64_t changes_ = 0;
  uint64_t serial_;
  mutable TapTargets taps_;
};

// Reading scene data. Errors (missing file, bad JSON, duplicate id, unknown parent or
// kind) are reported as text naming the file and the widget.
// One widget as the scene data describes it, read once and built as often as needed.
struct WidgetSpec {
  std::string id, name, parent;
  WidgetKind kind = WidgetKind::Object;
  bool shown = true;
  Rect rect;
  std::string text;
  std::optional<Color> color;
  std::string sprite;
  float min = 0, max = 1, value = 0;
  bool interactable = true;
  Action onClick;
  WidgetStyle style;
};

struct SceneData {
  std::string name;
  std::vector<std::string> components;  // the components that sit on the scene, in start order
  std::vector<WidgetSpec> widgets;      // flattened, parents before children
};
std::optional<SceneData> readSceneData(const std::string& path, std::string& error);
std::unique_ptr<Scene> buildScene(const SceneData& data, std::string& error);
std::unique_ptr<Scene> loadScene(const std::string& path, std::string& error);

}  // namespace zentaro
