/*
 * Picks the message for a piece of save news and fills in one value: the fault's words for the two
 * failures, the place of the copy for the rest. Both lookups end in a return after the switch,
 * which also serves a value outside the enumerators.
 */
#include "shell/SaveTexts.h"

#include "shell/Messages.h"

namespace zentaro {
namespace {

Message messageOf(SaveText text) {
  switch (text) {
    case SaveText::KeptNewGame: return Message::SaveKeptNewGame;
    case SaveText::KeptEntry: return Message::SaveKeptEntry;
    case SaveText::KeptRestored: return Message::SaveKeptRestored;
    case SaveText::NotSaved: return Message::SaveNotSaved;
    case SaveText::NotOpened: return Message::SaveNotOpened;
    case SaveText::KeptUnopened: return Message::SaveKeptUnopened;
    case SaveText::SavesAgain: break;
  }
  return Message::SaveWorksAgain;
}

// The fault in words; nothing for a write that worked.
std::string faultWords(StoreFault fault, Language language) {
  switch (fault) {
    case StoreFault::None: return "";
    case StoreFault::DiskFull: return messageText(Message::FaultDiskFull, language);
    case StoreFault::ReadOnly: return messageText(Message::FaultReadOnly, language);
    case StoreFault::Locked: return messageText(Message::FaultLocked, language);
    case StoreFault::Failed: break;
  }
  return messageText(Message::FaultFailed, language);
}

}  // namespace

std::string saveText(SaveText text, const std::string& sel, const std::string& where, StoreFault reason) {
  const Language language = language::of(sel);
  // Here where is ignored, and in the other case reason is: NotSaved with DiskFull gives the
  // SaveNotSaved message with the FaultDiskFull words in it.
  if (text == SaveText::NotSaved || text == SaveText::NotOpened) return messageText(messageOf(text), language, {faultWords(reason, language)});
  return messageText(messageOf(text), language, {where});
}

}  // namespace zentaro
