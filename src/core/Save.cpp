// Saving, restoring, the catch-up of time away, game over and a new game.
#include "core/Vesk.h"

namespace zentaro {

// NOT BUILT YET: the save helper replaces these.
void Vesk::save() {}
void Vesk::onRestore() {}
void Vesk::CheckOffline() {}
void Vesk::NewGame() {}

// A game over erases the whole store and shows its window; the game goes on beneath it.
void Vesk::gameOver() {
  services.store.deleteAll();
  window_gameOver->show();
}

}  // namespace zentaro
