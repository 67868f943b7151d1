#pragma once
// The widget tree of a scene. A widget is visible when it and every parent are shown.
// Every change bumps the scene's change counter, so a renderer draws only when
// something changed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/WidgetStyle.h"

namespace zentaro {

enum class WidgetKind { Object, Panel, Label, Image, Slider, Button, Animator };
const char* kindName(WidgetKind kind);
bool parseKind(const std::string& text, WidgetKind& out);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // design space, relative to the parent
};

// The operation a tap runs: an operation name ("makeMoney", "lng.select_language")
// and its arguments; "self" (the default for operations that take an element) passes
// the tapped widget.
struct Action {
  std::string op;
  std::vector<std::string> args;
  bool empty() const { return op.empty(); }
};

class Widget {
 public:
  Widget(std::string id, WidgetKind kind, uint64_t* changeCounter);

  const std::string& id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  WidgetKind kind() const { return kind_; }

  Widget* parent() const { return parent_; }
  const std::vector<Widget*>& children() const { return children_; }
  void addChild(Widget* child);

  // object
  bool shown() const { return shown_; }
  void setShown(bool shown);
  void show() { setShown(true); }
  void hide() { setShown(false); }
  bool isVisible() const;

  // label
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const Color& color() const { return color_; }
  void setColor(const Color& color);

  // image
  const std::string& sprite() const { return sprite_; }
  void setSprite(const std::string& sprite);

  // slider: setting the value or a bound clamps the value into [min, max]
  float min() const { return min_; }
  float max() const { return max_; }
  float value() const { return value_; }
  void setMin(float v);
  void setMax(float v);
  void setValue(float v);

  // the look the game picks while it runs (the renderer reads it; the rules never do)
  Look look() const { return look_; }
  void setLook(Look look);

  // button
  bool interactable() const { return interactable_; }
  void setInteractable(bool v);

  // animator
  void setBool(const std::string& name, bool v);
  bool getBool(const std::string& name) const;
  const std::map<std::string, bool>& bools() const { return bools_; }
  void play(const std::string& state);
  const std::string& lastState() const { return lastState_; }
  uint64_t playCount() const { return playCount_; }

  // layout and wiring, from the scene data
  Rect rect;
  Action onClick;
  WidgetStyle style;  // how the renderer draws it, read once from the scene data
  // The scene's change count at this widget's last change (0: never changed since it
  // was made), so a renderer finds what changed since its last frame.
  uint64_t version() const { return version_; }

 private:
  void touch() { version_ = ++*changeCounter_; }
  std::string id_;
  std::string name_;
  WidgetKind kind_;
  uint64_t* changeCounter_;
  Widget* parent_ = nullptr;
  std::vector<Widget*> children_;
  bool shown_ = true;
  std::string text_;
  Color color_;
  std::string sprite_;
  float min_ = 0, max_ = 1, value_ = 0;
  bool interactable_ = true;
  Look look_ = Look::Normal;
  std::map<std::string, bool> bools_;
  std::string lastState_;
  uint64_t playCount_ = 0;
  uint64_t version_ = 0;
};

}  // namespace zentaro
