#pragma once
// What the player is told about their save (a save kept aside as unreadable, a save that
// could not be written and why, and saving working again); the words are messages.
#include <string>

#include "platform/KeyValueStore.h"

namespace zentaro {

enum class SaveText {
  KeptNewGame,  // the saved game could not be read: kept, and a new game started
  KeptEntry,    // a damaged part of the save was kept; the rest was read
  KeptRestored,  // a damaged save was kept, and the newest good save restored
  NotSaved,     // a save failed; {reason} says why
  SavesAgain,   // the first save that worked after a failed one
  NotOpened,    // the save could not be opened at the start; {reason} says why
  KeptUnopened,  // the save that could not be opened at the start was kept when this game took its place
};

// The text in the language of the code `sel`, with where the copy is kept or the fault
// (in the same language) filled in.
std::string saveText(SaveText text, const std::string& sel, const std::string& where = "",
                     StoreFault reason = StoreFault::None);

}  // namespace zentaro
