/*
 * Turns presses, releases and key codes into a widget to run or a command to carry out. A press
 * stores its widget in the tracker, and the release hit-tests again and compares the two. Each
 * widget handed out has passed tappable(); running its action is left to the caller.
 */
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
  // Cleared before any check, so a second release without a new press gives nullptr.
  pressed_ = nullptr;
  if (!pressed) return nullptr;
  Widget* hit = scene.hitTest(x, y);
  // The stored pointer is only compared; the checks read the fresh hit, which may have been
  // disabled since the press.
  return hit == pressed && tappable(hit) && hit->isVisible() ? hit : nullptr;
}

namespace {

bool closeStyled(const Widget& w) {
  return w.style.role == RenderRole::Close;
}

Widget* closeInside(const Widget& panel) {
  Widget* found = nullptr;
  std::function<void(const Widget&)> visit = [&](const Widget& w) {
    for (Widget* c : w.children()) {
      // Skips the hidden child's whole subtree too.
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
    // Later widgets are drawn over earlier ones, so the last match is the topmost.
    if (w.kind() == WidgetKind::Panel && w.isVisible()) top = &w;
  });
  if (!top) return nullptr;
  // a panel without a close control (the language choice) must be answered, not escaped
  Widget* own = scene.find("close_" + top->id());
  if (own && own->isVisible() && tappable(own)) return own;
  return closeInside(*top);
}

}  // namespace zentaro::sdl

#include <SDL_keycode.h>

namespace zentaro::sdl {

KeyAction keyAction(int sym, bool shift) {
  if (sym == SDLK_ESCAPE) return {KeyCommand::CloseTop};
  // Digit key codes are consecutive: SDLK_3 gives index 2.
  if (sym >= SDLK_1 && sym <= SDLK_7 && !shift) return {KeyCommand::OpenBarCard, sym - SDLK_1};
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_7) return {KeyCommand::OpenBarCard, sym - SDLK_KP_1};
  if (sym == SDLK_F1 || sym == SDLK_QUESTION || (sym == SDLK_SLASH && shift)) return {KeyCommand::KeyList};
  if (sym == SDLK_F11) return {KeyCommand::FullScreen};
  if (sym == SDLK_m) return {KeyCommand::Music};
  if (sym == SDLK_s) return {KeyCommand::Settings};
  if (sym == SDLK_i) return {KeyCommand::Statistics};
  return {};
}

Widget* barButton(const Scene& scene, int index) {
  const Widget* bar = scene.find("navBar");
  if (!bar || index < 0) return nullptr;
  int n = 0;
  for (Widget* c : bar->children()) {
    if (c->kind() != WidgetKind::Button) continue;
    // Hidden or disabled buttons still count, so the others keep their index.
    if (n++ == index) return c->isVisible() && tappable(c) ? c : nullptr;
  }
  return nullptr;
}

}  // namespace zentaro::sdl
