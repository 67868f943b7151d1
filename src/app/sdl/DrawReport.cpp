/*
 * Turns a frame's report into JSON and back. Both directions go through the same table of kind
 * names, and the reader gives defaults to fields that are absent. The role is not written as such:
 * fromJson() recovers it from the text of cards, widgets and targets.
 */
#include "app/sdl/DrawReport.h"

#include <array>

namespace zentaro::sdl {

namespace {

// Indexed by DrawnKind's numeric value, so the order must match the enum, and a new kind needs its
// name here too.
constexpr std::array<const char*, 6> kDrawnKinds{"text", "card", "shape", "widget", "target", "hand"};

nlohmann::json boxJson(const Box& b) { return nlohmann::json::array({b.x, b.y, b.w, b.h}); }

Box boxFrom(const nlohmann::json& j) {
  // Anything but an array of four yields a zero box, which is also how an absent box reads.
  if (!j.is_array() || j.size() != 4) return {};
  return Box{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

}  // namespace

nlohmann::json DrawReport::toJson() const {
  nlohmann::json items = nlohmann::json::array();
  for (const Drawn& d : items_) {
    nlohmann::json j{{"kind", kDrawnKinds[static_cast<size_t>(d.kind)]},
                     {"id", d.id},
                     {"order", d.order},
                     {"layer", d.layer},
                     {"box", boxJson(d.box)}};
    // Left out at zero, which the reader's default restores.
    if (d.radius > 0) j["radius"] = d.radius;
    if (d.dimmed) j["dimmed"] = true;
    if (!d.control.empty()) j["control"] = d.control;
    if (!d.text.empty()) j["text"] = d.text;
    // Other kinds read back with a zero ink box, zero sizes and fits true.
    if (d.kind == DrawnKind::Text) {
      j["ink"] = boxJson(d.ink);
      j["sizePx"] = d.sizePx;
      j["fittedPx"] = d.fittedPx;
      j["physicalPx"] = d.physicalPx;
      j["fits"] = d.fits;
    }
    items.push_back(std::move(j));
  }
  return nlohmann::json{{"width", width}, {"height", height}, {"scale", scale}, {"items", std::move(items)}};
}

DrawReport DrawReport::fromJson(const nlohmann::json& j) {
  DrawReport r;
  if (!j.is_object()) return r;
  r.width = j.value("width", 0);
  r.height = j.value("height", 0);
  r.scale = j.value("scale", 1.0f);
  auto items = j.find("items");
  // Without an item array the report still carries its size and scale.
  if (items == j.end() || !items->is_array()) return r;
  for (const nlohmann::json& i : *items) {
    if (!i.is_object()) continue;
    Drawn d;
    const std::string kind = i.value("kind", "");
    // An unknown name matches nothing and leaves the kind at Widget, Drawn's default.
    for (size_t k = 0; k < kDrawnKinds.size(); ++k)
      if (kind == kDrawnKinds[k]) d.kind = static_cast<DrawnKind>(k);
    d.id = i.value("id", "");
    d.order = i.value("order", 0);
    d.layer = i.value("layer", -1);
    d.box = boxFrom(i.value("box", nlohmann::json()));
    d.radius = i.value("radius", 0.0f);
    d.dimmed = i.value("dimmed", false);
    d.control = i.value("control", "");
    d.text = i.value("text", "");
    // a card, widget or target names its role (a text holds words, a shape its kind)
    if (d.kind == DrawnKind::Card || d.kind == DrawnKind::Widget || d.kind == DrawnKind::Target)
      parseRole(d.text, d.role);
    d.ink = boxFrom(i.value("ink", nlohmann::json()));
    d.sizePx = i.value("sizePx", 0.0f);
    d.fittedPx = i.value("fittedPx", 0.0f);
    d.physicalPx = i.value("physicalPx", 0.0f);
    d.fits = i.value("fits", true);
    r.add(std::move(d));
  }
  return r;
}

}  // namespace zentaro::sdl
