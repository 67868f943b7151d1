#pragma once
// What the renderer drew in one frame, as facts in the 360 x 640 design space: every
// text with its box, where its lines landed and the size it was fitted at; every card
// with its rounded outline; every shape and widget painted on a card; every tap target;
// every pointing hand. A layout check (LayoutCheck.h) reads these instead of pixels.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/WidgetStyle.h"

namespace zentaro::sdl {

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
};

enum class DrawnKind { Text, Card, Shape, Widget, Target, Hand };

struct Drawn {
  DrawnKind kind = DrawnKind::Widget;
  std::string id;      // the widget's id (a shape: the id of the widget that painted it)
  int order = 0;       // draw order: later is on top
  int layer = -1;      // the draw order of the surface it sits on (a card, a bar); -1: the room
  Box box;             // a text's label box, a card's outline, a shape's extent
  float radius = 0;    // the corner radius of a card or shape
  bool dimmed = false; // under the veil of an open card
  std::string control; // a text or widget: the control it sits on
  RenderRole role = RenderRole::None;  // a card's or widget's style role
  // texts
  std::string text;     // a text's words; a card's or widget's role by name; a shape's kind
  Box ink;              // where the lines were drawn
  float sizePx = 0;     // the size the text asks for, design px
  float fittedPx = 0;   // the size it was drawn at, design px
  float physicalPx = 0; // the size it was drawn at, output pixels
  bool fits = true;     // false: even the smallest size ran over, so it was clipped
};

class DrawReport {
 public:
  void clear() { items_.clear(); }
  void add(Drawn d) { items_.push_back(std::move(d)); }
  const std::vector<Drawn>& items() const { return items_; }
  // The output the frame was drawn for (physical pixels) and its scale.
  int width = 0, height = 0;
  float scale = 1;

  nlohmann::json toJson() const;
  static DrawReport fromJson(const nlohmann::json& j);

 private:
  std::vector<Drawn> items_;
};

}  // namespace zentaro::sdl
