#pragma once
// A save as a text the player can carry: a file (`zentaro --export/--import`) or a code
// on the clipboard. A version line, the payload's length and checksum, then the game's
// store entries as one JSON object. Reading one checks it as a restore would: the
// entries are restored on a scratch controller, which must read the record, and must
// write back exactly the same keys with the same kinds of values.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/KeyValueStore.h"

namespace zentaro {

struct SaveProblem {
  enum class Kind {
    NotASave,          // no header of ours
    WrongVersion,      // detail: the version found
    Truncated,         // detail: bytes found of bytes expected
    BadChecksum,
    NotEntries,        // the payload is not an object of integers and texts
    UnknownKey,        // detail: the key
    MissingKey,        // detail: the key
    WrongType,         // detail: the key
    UnreadableRecord,  // the record under its key is not one a restore can read
    UnreadableTime,    // the time of the last save is not a date and time
    NoSave,            // there is nothing to export
  };
  Kind kind;
  std::string detail;

  // What is wrong, in English, for the command line.
  std::string english() const;
};

// A save that passed every check, with what the player is shown before loading it.
struct CheckedSave {
  std::map<std::string, StoreValue> entries;
  int32_t level = 0;
  int32_t money = 0;
};

class SaveCode {
 public:
  static constexpr int kVersion = 1;

  // The game's entries of the store as a save text; NoSave when the store holds none.
  static std::variant<std::string, SaveProblem> write(const KeyValueStore& store);
  static std::variant<CheckedSave, SaveProblem> read(const std::string& text);
  // Replaces the game's entries with the checked save, as one store transaction. A write
  // that fails leaves the store's previous save whole and says why.
  static WriteStatus apply(KeyValueStore& store, const CheckedSave& save);
};

}  // namespace zentaro
