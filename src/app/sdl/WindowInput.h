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
