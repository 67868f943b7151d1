/*
 * Turns the game's store entries into a checksummed text and back. One set of keys, taken once
 * from a fresh controller's save, decides both what is written out and what is accepted. Reading
 * runs from the cheap checks to the costly one: header, length, checksum, JSON, keys and kinds,
 * time, and last a trial restore over an in-memory store. Entries that pass are returned for
 * applying, which sets them in the given store within one transaction.
 */
#include "shell/SaveCode.h"

#include <cstdio>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Vesk.h"
#include "platform/Checksum.h"
#include "platform/NoFillAdService.h"

namespace zentaro {

namespace {

using json = nlohmann::ordered_json;
using Entries = std::map<std::string, StoreValue>;

constexpr const char* kHeader = "zentaro-save";

// Sixteen lower-case digits with leading zeros, so 255 gives 00000000000000ff; the buffer's 17th
// byte is the terminator. Reading compares checksums as text, so the fixed width matters.
std::string hex64(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

class NoScenes final : public SceneLoader {
 public:
  void loadScene(const std::string&) override {}
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int) override { return nullptr; }
};

// The platform of a controller with no screen, saving into `store`.
struct ScratchPlatform {
  explicit ScratchPlatform(KeyValueStore& store) : services{clock, store, music, effects, browser, scenes, ads, seeds,
                                                            settings, record, clipboard} {}
  ManualClock clock{DateTime{}};
  RecordingAudioSource music, effects;
  RecordingBrowser browser;
  NoScenes scenes;
  NoFillAdService ads;
  SeedSource seeds{0};
  Settings settings;
  PlayerRecord record;
  Clipboard clipboard;
  Scene scene{"scratch"};
  Scheduler scheduler;
  // Declared last because members are built in declaration order: everything its initialiser names
  // must exist by then.
  Services services;
};

// Restores and saves off to the side; the class-wide values a controller touches are
// put back afterwards, so a running game keeps its own.
class ClassValuesKept {
 public:
  ClassValuesKept() : gems_(Vesk::pDiamond), language_(Vesk::sel), timer_(Vesk::videoTimer) {}
  ~ClassValuesKept() {
    Vesk::pDiamond = gems_;
    Vesk::sel = language_;
    Vesk::videoTimer = timer_;
  }
  ClassValuesKept(const ClassValuesKept&) = delete;
  ClassValuesKept& operator=(const ClassValuesKept&) = delete;

 private:
  int32_t gems_;
  std::string language_;
  int32_t timer_;
};

// Every save writes the same keys with the same kinds of value, whatever the state:
// those of a fresh controller's save.
const Entries& entriesOfASave() {
  static const Entries entries = [] {
    // Declared before the controller, so it is destroyed after it and has the last word on the
    // class-wide values.
    ClassValuesKept kept;
    MemoryStore store;
    ScratchPlatform p(store);
    Vesk vesk(p.scene, p.scheduler, p.services);
    vesk.onCreated();
    vesk.save();
    return store.entries();
  }();
  return entries;
}

bool sameKind(const StoreValue& a, const StoreValue& b) { return a.index() == b.index(); }

std::optional<SaveProblem> checkKeys(const Entries& entries) {
  const Entries& expected = entriesOfASave();
  // This pass alone would accept an empty object, which has no wrong key; the second pass, over
  // the expected keys, finds what is absent.
  for (const auto& [key, value] : entries) {
    const auto it = expected.find(key);
    if (it == expected.end()) return SaveProblem{SaveProblem::Kind::UnknownKey, key};
    if (!sameKind(it->second, value)) return SaveProblem{SaveProblem::Kind::WrongType, key};
  }
  for (const auto& [key, value] : expected)
    if (!entries.count(key)) return SaveProblem{SaveProblem::Kind::MissingKey, key};
  return std::nullopt;
}

std::optional<Entries> parseEntries(const std::string& payload) {
  const json j = json::parse(payload, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  Entries entries;
  for (const auto& [key, value] : j.items()) {
    // The parser stores 5 as unsigned and -5 as signed, hence two integer branches. 2147483648
    // fails both and is refused rather than wrapped, and so are 1.5, true, null and nested values.
    if (value.is_string()) entries[key] = value.get<std::string>();
    else if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= INT32_MIN &&
             value.get<int64_t>() <= INT32_MAX)
      entries[key] = static_cast<int32_t>(value.get<int64_t>());
    else if (value.is_number_unsigned() && value.get<uint64_t>() <= INT32_MAX)
      entries[key] = static_cast<int32_t>(value.get<uint64_t>());
    else return std::nullopt;
  }
  return entries;
}

std::string entriesText(const Entries& entries) {
  json j = json::object();
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<int32_t>(&value)) j[key] = *i;
    else j[key] = std::get<std::string>(value);
  }
  // Minus one puts the object on one line, and invalid UTF-8 is replaced instead of making dump
  // throw.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The next line of `text` from `pos`, without its line end.
bool nextLine(const std::string& text, size_t& pos, std::string& line) {
  if (pos >= text.size()) return false;
  size_t end = text.find('\n', pos);
  if (end == std::string::npos) end = text.size();
  line = text.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // After a last line with no line end this is one past the text's size, where substr would throw;
  // callers must test pos before cutting.
  pos = end + 1;
  return true;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::string SaveProblem::english() const {
  switch (kind) {
    case Kind::NotASave: return "this is not a Zentaro save";
    case Kind::WrongVersion: return "the save is of version " + detail + "; this game reads version " +
                                    std::to_string(SaveCode::kVersion);
    case Kind::Truncated: return "the save is cut short (" + detail + " bytes)";
    case Kind::BadChecksum: return "the save's checksum does not match: it was changed or damaged";
    case Kind::NotEntries: return "the save's entries are not readable";
    case Kind::UnknownKey: return "the save holds an entry the game does not write: " + detail;
    case Kind::MissingKey: return "the save lacks the entry " + detail;
    case Kind::WrongType: return "the save's entry " + detail + " has the wrong type";
    case Kind::UnreadableRecord: return "the saved game's record is not readable";
    case Kind::UnreadableTime: return "the time of the last save is not readable";
    case Kind::NoSave: return "there is no saved game to export";
  }
  return "the save is not readable";
}

std::variant<std::string, SaveProblem> SaveCode::write(const KeyValueStore& store) {
  if (!store.hasKey(Vesk::kRecordKey)) return SaveProblem{SaveProblem::Kind::NoSave, {}};
  Entries entries;
  const Entries all = store.entries();
  for (const auto& [key, value] : entriesOfASave()) {
    (void)value;
    // Keys that a fresh save does not have stay out of the text, since reading would refuse them
    // as unknown.
    if (const auto it = all.find(key); it != all.end()) entries.emplace(key, it->second);
  }
  const std::string payload = entriesText(entries);
  // The length counts the payload alone, without the line end after it: {"a":1} gives length 7.
  return std::string(kHeader) + " " + std::to_string(kVersion) + "\nlength " + std::to_string(payload.size()) +
         "\nchecksum " + hex64(fnv1a64(payload)) + "\n" + payload + "\n";
}

std::variant<CheckedSave, SaveProblem> SaveCode::read(const std::string& text) {
  using Kind = SaveProblem::Kind;
  size_t pos = 0;
  std::string header, length, checksum;
  if (!nextLine(text, pos, header) || !startsWith(header, std::string(kHeader) + " "))
    return SaveProblem{Kind::NotASave, {}};
  // The rest of the line is compared as text, so 01 is a wrong version too and goes into the
  // detail as found.
  const std::string version = header.substr(std::string(kHeader).size() + 1);
  if (version != std::to_string(kVersion)) return SaveProblem{Kind::WrongVersion, version};
  if (!nextLine(text, pos, length) || !startsWith(length, "length ")) return SaveProblem{Kind::Truncated, "0"};
  char* end = nullptr;
  const unsigned long long expected = std::strtoull(length.c_str() + 7, &end, 10);
  // 12x leaves end on the x; a line with nothing after the prefix leaves it on the terminator, so
  // the size check catches that.
  if (*end || length.size() == 7) return SaveProblem{Kind::NotASave, {}};
  if (!nextLine(text, pos, checksum) || !startsWith(checksum, "checksum "))
    return SaveProblem{Kind::Truncated, "0"};
  std::string payload = pos < text.size() ? text.substr(pos) : std::string();
  // The line end that write adds is not in the length, and copying may add more. A JSON object
  // ends in a brace, so this cannot eat into the payload.
  while (!payload.empty() && (payload.back() == '\n' || payload.back() == '\r' || payload.back() == ' '))
    payload.pop_back();
  // Tested before the checksum, so a cut text is reported as cut, not as changed.
  if (payload.size() < expected)
    return SaveProblem{Kind::Truncated, std::to_string(payload.size()) + " of " + std::to_string(expected)};
  if (payload.size() != expected || checksum.substr(9) != hex64(fnv1a64(payload)))
    return SaveProblem{Kind::BadChecksum, {}};

  const std::optional<Entries> entries = parseEntries(payload);
  if (!entries) return SaveProblem{Kind::NotEntries, {}};
  if (auto problem = checkKeys(*entries)) return *problem;
  // at and get lean on checkKeys having matched the keys and kinds, so this must stay below it.
  if (!DateTime::parse(std::get<std::string>(entries->at(Vesk::kLastSessionKey))))
    return SaveProblem{Kind::UnreadableTime, {}};

  ClassValuesKept kept;
  MemoryStore store;
  for (const auto& [key, value] : *entries) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    else store.setText(key, std::get<std::string>(value));
  }
  ScratchPlatform p(store);
  Vesk vesk(p.scene, p.scheduler, p.services);
  vesk.onCreated();
  vesk.onRestore();
  // a record a restore cannot read is kept aside, outside the entries
  if (!store.keptAside().empty()) return SaveProblem{Kind::UnreadableRecord, {}};
  // Level and money come from the restored controller, while the entries are those parsed from the
  // text, not a new save.
  return CheckedSave{*entries, vesk.pLevel, vesk.pMoney};
}

WriteStatus SaveCode::apply(KeyValueStore& store, const CheckedSave& save) {
  store.transaction([&] {
    // Keys are set, not erased; as read demands every key of a fresh save, no value of the old
    // game remains under them.
    for (const auto& [key, value] : save.entries) {
      if (const auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
      else store.setText(key, std::get<std::string>(value));
    }
  });
  return store.lastWrite();
}

}  // namespace zentaro
