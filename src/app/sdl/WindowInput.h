#pragma once
// Taps in the window, in design coordinates: a press on a control and a release on the
// same control run it (as on a phone: sliding off cancels). Esc closes the topmost panel.
#include "platform/Scene.h"

namespace zentaro::sdl {

// A widget a tap can run: it has an action, and a button must be interactable.
bool tappable(const Widget* w);

class TapTracker {
 public:
  void down(const Scene& scene, float x, float y);
  // The control to run, or nullptr.
  Widget* up(const Scene& scene, float x, float y);
  const Widget* pressed() const { return pressed_; }
  void reset() { pressed_ = nullptr; }

 private:
  Widget* pressed_ = nullptr;
};

// The close control of the topmost visible panel: `close_<panel id>` when it is shown,
// else a visible close-styled control inside the panel; nullptr when no panel is open
// or the topmost one has no close control.
Widget* topmostClose(const Scene& scene);

}  // namespace zentaro::sdl

namespace zentaro::sdl {

// What a key does in the window (the README lists them).
enum class KeyCommand { None, CloseTop, OpenBarCard, Music, FullScreen, KeyList, Settings, Statistics };
struct KeyAction {
  KeyCommand command = KeyCommand::None;
  int barCard = -1;  // 0 .. 6 for OpenBarCard: the bottom bar's buttons, left to right
};
// `sym` is an SDL key code, `shift` whether a shift key is held.
KeyAction keyAction(int sym, bool shift);

// The bottom bar's button `index` (0 = leftmost) when a tap could run it, else nullptr.
Widget* barButton(const Scene& scene, int index);

}  // namespace zentaro::sdl
