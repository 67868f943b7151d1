/*
 * Leaves the menu for the loading scene, by direct call or the console's `play`.
 */
#include "core/StartMenu.h"

#include "core/Reflection.h"

namespace zentaro {

void StartMenu::play() { services_.scenes.loadScene("loading"); }

void StartMenu::describe(Registry& r) {
  r.op("play", [this](OpCall& c) {
    if (c.want(0)) play();
  });
}

}  // namespace zentaro
