#include "app/sdl/WindowInput.h"

#include <functional>

namespace zentaro::sdl {

bool tappable(const Widget* w) {
  if (!w || w->onClick.empty()) return false;
  return w->kind() != WidgetKind::Button || w->interactable();
}

void TapTracker::down(const Scene& scene, float x, float y) {
  Widget* hit = scene.hitTest(x, y);
  pressed_ = tappable(hit) ? hit : nullptr;
}

Widget* TapTracker::up(const Scene& scene, float x, float y) {
  Widget* pressed = pressed_;
  pressed_ = nullptr;
  if (!pressed) return nullptr;
  Widget* hit = scene.hitTest(x, y);
  return hit == pressed && tappable(hit) && hit->isVisible() ? hit : nullptr;
}

namespace {

bool closeStyled(const Widget& w) {
  return w.style.is_object() && w.style.value("role", std::string()) == "close";
}

Widget* closeInside(const Widget& panel) {
  Widget* found = nullptr;
  std::function<void(const Widget&)> visit = [&](const Widget& w) {
    for (Widget* c : w.children()) {
      if (!c->shown()) continue;
      if (!found && closeStyled(*c) && tappable(c)) found = c;
      visit(*c);
    }
  };
  visit(panel);
  return found;
}

}  // namespace

Widget* topmostClose(const Scene& scene) {
  const Widget* top = nullptr;
  scene.forEachInDrawOrder([&](Widget& w) {
    if (w.kind() == WidgetKind::Panel && w.isVisible()) top = &w;
  });
  if (!top) return nullptr;
  // a panel without a close control (the language choice) must be answered, not escaped
  Widget* own = scene.find("close_" + top->id());
  if (own && own->isVisible() && tappable(own)) return own;
  return closeInside(*top);
}

}  // namespace zentaro::sdl
