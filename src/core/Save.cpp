// Saving, restoring, the catch-up of time away, game over and a new game.
#include <array>
#include <cmath>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameTables.h"
#include "core/SaveTable.h"
#include "core/SavedFields.h"
#include "core/Vesk.h"
#include "platform/Saturating.h"
#include "shell/SaveTexts.h"

namespace zentaro {
namespace {

using Save = Vesk::Save;
using json = nlohmann::ordered_json;

// ---------------- the table of saved fields ----------------

void note(const std::string& what) { std::cerr << "zentaro: saved game: " << what << "\n"; }

// The checks of core/SavedFields.h, by the names it gives them: each returns the value
// the controller takes.
namespace restoredValue {

int32_t anyValue(const Vesk&, const char*, int32_t value) { return value; }

// An equipment level is a count of upgrades: a negative one (a damaged save) would make
// the next upgrade free or even pay for it, since its price is (level + 1) x base.
int32_t upgradeCount(const Vesk&, const char* name, int32_t value) {
  if (value >= 0) return value;
  note(std::string(name) + " " + std::to_string(value) + " is negative; using 0");
  return 0;
}

// A stored value used as a row index or a choice must lie in its table; one outside it
// would read beyond the table, so it falls back to the default 0.
int32_t oneOf(const char* name, int32_t value, int32_t count) {
  if (value >= 0 && value < count) return value;
  note(std::string(name) + " " + std::to_string(value) + " is outside 0.." + std::to_string(count - 1) +
       "; using 0");
  return 0;
}
int32_t themeRow(const Vesk& v, const char* name, int32_t value) { return oneOf(name, value, v.pThemes.rows()); }
int32_t typeRow(const Vesk& v, const char* name, int32_t value) { return oneOf(name, value, v.pTypes.rows()); }
int32_t partnershipRow(const Vesk& v, const char* name, int32_t value) {
  return oneOf(name, value, v.pPartnership.rows());
}
int32_t bodyRow(const Vesk& v, const char* name, int32_t value) { return oneOf(name, value, v.bodies.rows()); }
int32_t pantsRow(const Vesk& v, const char* name, int32_t value) { return oneOf(name, value, v.pants.rows()); }
int32_t bootsRow(const Vesk& v, const char* name, int32_t value) { return oneOf(name, value, v.boots.rows()); }
int32_t roomRow(const Vesk& v, const char* name, int32_t value) { return oneOf(name, value, v.rooms.rows()); }
int32_t musicChoice(const Vesk& v, const char* name, int32_t value) {
  return oneOf(name, value, static_cast<int32_t>(v.ico_btnMusic.size()));
}

// The language code is a choice too: only "en" and "ru" exist.
std::string knownLanguage(const std::string& code) {
  if (language::known(code)) return code;
  note("language \"" + code + "\" is unknown; using \"en\"");
  return "en";
}

}  // namespace restoredValue

// A named state is read and written as the integer it is stored as.
#define ZENTARO_SAVED_NUMBER(field, recordDefault, check)                                       \
  SavedField{#field,                                                                            \
             &Save::field,                                                                      \
             nullptr,                                                                           \
             [](const Vesk& v) { return static_cast<int32_t>(v.field); },                       \
             [](Vesk& v, int32_t value) { v.field = static_cast<decltype(v.field)>(value); },    \
             nullptr,                                                                           \
             &restoredValue::check,                                                             \
             nullptr},
#define ZENTARO_SAVED_CARRIED(field) \
  SavedField{#field, &Save::field, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
#define ZENTARO_SAVED_TEXT(field, check)                        \
  SavedField{#field,                                            \
             nullptr,                                           \
             &Save::field,                                      \
             nullptr,                                           \
             nullptr,                                           \
             []() -> std::string& { return Vesk::field; },      \
             nullptr,                                           \
             &restoredValue::check},

const SavedField kSavedFields[] = {
    ZENTARO_SAVED_FIELDS(ZENTARO_SAVED_NUMBER, ZENTARO_SAVED_CARRIED, ZENTARO_SAVED_TEXT)};

#undef ZENTARO_SAVED_NUMBER
#undef ZENTARO_SAVED_CARRIED
#undef ZENTARO_SAVED_TEXT

static_assert(std::size(kSavedFields) == 51, "the record has 51 members");

// ---------------- the record as JSON ----------------

// Compact JSON, members in declaration order, written as it goes: a document built
// first would look up each member among those before it. The member names are plain
// identifiers; a language text that is not valid UTF-8 (only the console can set one)
// is written with replacement characters, never thrown.
std::string recordText(const Save& record) {
  std::string text;
  text.reserve(2048);  // a record is about 1.4 KB
  text += '{';
  for (const SavedField& f : savedFields()) {
    if (text.size() > 1) text += ',';
    text += '"';
    text += f.name;
    text += "\":";
    if (f.number) text += std::to_string(record.*f.number);
    else text += json(record.*f.text).dump(-1, ' ', false, json::error_handler_t::replace);
  }
  text += '}';
  return text;
}

// The index of the saved field named `name` in the record's order; -1 when none.
int savedFieldIndex(const std::string& name) {
  static const std::map<std::string, int, std::less<>> byName = [] {
    std::map<std::string, int, std::less<>> names;
    for (size_t i = 0; i < std::size(kSavedFields); ++i) names.emplace(kSavedFields[i].name, static_cast<int>(i));
    return names;
  }();
  const auto it = byName.find(name);
  return it == byName.end() ? -1 : it->second;
}

// The members of a stored record that are saved fields, read as the text is parsed (a
// document of the whole record would cost an allocation for every member): for each
// field, the last value the top object gives it.
class RecordReader final : public nlohmann::json_sax<json> {
 public:
  struct Member {
    enum Kind { Missing, Number, Text, Other } kind = Missing;  // Number: one that fits 32 bits
    int32_t number = 0;
    std::string text;
  };
  std::array<Member, std::size(kSavedFields)> members;
  bool topIsObject = false;

  bool null() override { return other(); }
  bool boolean(bool) override { return other(); }
  bool number_integer(number_integer_t value) override {
    return value >= kIntMin && value <= kIntMax ? number(static_cast<int32_t>(value)) : other();
  }
  bool number_unsigned(number_unsigned_t value) override {
    return value <= static_cast<uint64_t>(kIntMax) ? number(static_cast<int32_t>(value)) : other();
  }
  bool number_float(number_float_t, const string_t&) override { return other(); }
  bool string(string_t& value) override {
    if (Member* m = member()) {
      m->kind = Member::Text;
      m->text = std::move(value);
    }
    return true;
  }
  bool binary(binary_t&) override { return other(); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) topIsObject = true;
    return opens();
  }
  bool start_array(std::size_t) override { return opens(); }
  bool end_object() override { return closes(); }
  bool end_array() override { return closes(); }
  bool key(string_t& name) override {
    if (depth_ == 1) field_ = savedFieldIndex(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // the field a value at the current depth is given, if any
  Member* member() { return depth_ == 1 && field_ >= 0 ? &members[static_cast<size_t>(field_)] : nullptr; }
  bool number(int32_t value) {
    if (Member* m = member()) *m = Member{Member::Number, value, {}};
    return true;
  }
  bool other() {
    if (Member* m = member()) *m = Member{Member::Other, 0, {}};
    return true;
  }
  bool opens() {
    other();  // (an object or an array is no field's type)
    ++depth_;
    return true;
  }
  bool closes() {
    --depth_;
    return true;
  }
  int depth_ = 0;
  int field_ = -1;
};

// Reads a stored record. Saved data is untrusted: a missing member keeps the record's
// default, an unknown one is ignored, and a member of the wrong type (or a number
// beyond 32 bits) keeps its default. Nothing when the text is not a JSON object.
std::optional<Save> parseRecord(const std::string& text) {
  RecordReader reader;
  if (!json::sax_parse(text, &reader) || !reader.topIsObject) return std::nullopt;
  Save record;
  for (size_t i = 0; i < std::size(kSavedFields); ++i) {
    const SavedField& f = kSavedFields[i];
    RecordReader::Member& member = reader.members[i];
    if (member.kind == RecordReader::Member::Missing) continue;
    if (f.number && member.kind == RecordReader::Member::Number) record.*f.number = member.number;
    else if (f.text && member.kind == RecordReader::Member::Text) record.*f.text = std::move(member.text);
    else note(std::string(f.name) + " has the wrong type; using its default");
  }
  return record;
}

// ---------------- per-row entries ----------------

// The table columns that change in play, one integer entry a row under the column's
// key prefix followed by the row index: row by row, each row's columns in turn.
struct SavedColumn {
  const char* prefix;
  int column;
};
struct SavedRows {
  Table Vesk::*table;
  SavedColumn first;
  SavedColumn second;  // no prefix: a table with one stored column
};
const SavedRows kSavedRows[] = {
    {&Vesk::pAchievments, {"pAchievments", tables::kAchClaimed}, {nullptr, 0}},
    {&Vesk::pThemes, {"pThemesLvl", tables::kLevel}, {"pThemesExp", tables::kExp}},
    {&Vesk::pTypes, {"pTypesLvl", tables::kLevel}, {"pTypesExp", tables::kExp}},
    {&Vesk::bodies, {"bodies", tables::kOwned}, {nullptr, 0}},
    {&Vesk::pants, {"pants", tables::kOwned}, {nullptr, 0}},
    {&Vesk::boots, {"boots", tables::kOwned}, {nullptr, 0}},
    {&Vesk::rooms, {"rooms", tables::kOwned}, {nullptr, 0}},
};

// The keys of the per-row entries, made once (every save and every restore visits all
// of them): by kSavedRows' order, then the column, then the row. (The tables' row
// counts are constants of the game: those of the first controller are taken.)
using RowKeys = std::array<std::array<std::vector<std::string>, 2>, std::size(kSavedRows)>;
const RowKeys& rowKeys(const Vesk& v) {
  static const RowKeys keys = [&v] {
    RowKeys made;
    for (size_t i = 0; i < std::size(kSavedRows); ++i)
      for (size_t c = 0; c < 2; ++c)
        if (const char* prefix = c == 0 ? kSavedRows[i].first.prefix : kSavedRows[i].second.prefix)
          for (int row = 0; row < (v.*kSavedRows[i].table).rows(); ++row)
            made[i][c].push_back(prefix + std::to_string(row));
    return made;
  }();
  return keys;
}

// Calls visit(key, table, row, column) for every per-row entry, in the order they are written.
template <typename TableRef, typename Visit>
void eachRowEntry(TableRef& v, Visit visit) {
  const RowKeys& keys = rowKeys(v);
  for (size_t i = 0; i < std::size(kSavedRows); ++i) {
    const SavedRows& rows = kSavedRows[i];
    auto& table = v.*rows.table;
    for (int row = 0; row < table.rows(); ++row)
      for (size_t c = 0; c < 2; ++c) {
        const SavedColumn& column = c == 0 ? rows.first : rows.second;
        if (!column.prefix) continue;
        const std::vector<std::string>& made = keys[i][c];
        const auto at = static_cast<size_t>(row);
        if (at < made.size()) visit(made[at], table, row, column.column);
        else visit(column.prefix + std::to_string(row), table, row, column.column);
      }
  }
}

std::unordered_set<std::string> gameKeysOf(const Vesk& v) {
  std::unordered_set<std::string> keys{Vesk::kRecordKey, Vesk::kLastSessionKey};
  eachRowEntry(v, [&](const std::string& key, const Table&, int, int) { keys.insert(key); });
  return keys;
}

// Every key the game writes: the record, the time of the last save and each row entry.
// (The tables' row counts are constants of the game: the set is built once. It is only
// asked whether it holds a key: a hash finds one without comparing it with others.)
const std::unordered_set<std::string>& gameKeys(const Vesk& v) {
  static const std::unordered_set<std::string> keys = gameKeysOf(v);
  return keys;
}

// Whole seconds between two times, truncated toward zero and kept within 32 bits.
int32_t wholeSecondsAway(const DateTime& now, const DateTime& then) {
  const double seconds = std::trunc(secondsBetween(now, then));
  if (seconds >= static_cast<double>(kIntMax)) return kIntMax;
  if (seconds <= static_cast<double>(kIntMin)) return kIntMin;
  return static_cast<int32_t>(seconds);
}

// The console's word for a fault.
const char* reasonWord(StoreFault fault) {
  switch (fault) {
    case StoreFault::None: return "";
    case StoreFault::DiskFull: return "disk full";
    case StoreFault::ReadOnly: return "read-only";
    case StoreFault::Locked: return "locked";
    case StoreFault::Failed: return "failed";
  }
  return "failed";
}

}  // namespace

std::span<const SavedField> savedFields() { return kSavedFields; }

// Called on every pause and every resume. The whole save is one store transaction: the
// store holds the previous save or this one, never a mix.
void Vesk::save() {
  KeyValueStore& store = services.store;
  // An unreadable record that could not be kept aside yet is never overwritten.
  if (!unkeptRecord_.empty()) {
    const std::string where = store.keepAside(kRecordKey, unkeptRecord_, "not a readable record");
    if (where.empty()) return tellSaveOutcome();
    unkeptRecord_.clear();
    tell(keptNotice(kRecordKey, where, SaveText::KeptNewGame));
  }
  store.transaction([&] {
    // the year stays within the four digits its text form can be read back with
    store.setText(kLastSessionKey, services.clock.now().withinTextRange().text());

    for (const SavedField& f : savedFields()) {
      // a carried field stays in sv as it was read
      if (f.get) sv.*f.number = f.get(*this);
      else if (f.language) sv.*f.text = f.language();
    }
    eachRowEntry(*this, [&](const std::string& key, const Table& table, int row, int column) {
      store.setInt(key, table.get(row, column));
    });
    store.setText(kRecordKey, recordText(sv));
  });
  tellSaveOutcome();
}

Vesk::SaveNotice Vesk::failedSaveNotice(const WriteStatus& status) {
  const SaveText text = status.notOpened ? SaveText::NotOpened : SaveText::NotSaved;
  return SaveNotice{"not saved", "", "", reasonWord(status.fault), saveText(text, sel, "", status.fault)};
}

Vesk::SaveNotice Vesk::keptNotice(const std::string& key, const std::string& where, SaveText text) {
  return SaveNotice{"kept", key, where, "", saveText(text, sel, where)};
}

// After a save: a failure is told once (each save point tries again), and so is the
// first save that works after it; so is anything the store set aside on the way.
void Vesk::tellSaveOutcome() {
  KeyValueStore& store = services.store;
  for (const SetAsideNote& kept : store.takeNewlySetAside())
    tell(keptNotice(kept.key, kept.where, kept.unopenedAtStart ? SaveText::KeptUnopened : SaveText::KeptEntry));
  const WriteStatus status = store.lastWrite();
  if (!status.ok()) {
    std::cerr << "zentaro: the game was not saved: " << status.detail << "\n";
    if (!saveFailing_) tell(failedSaveNotice(status));
    saveFailing_ = true;
  } else if (saveFailing_) {
    saveFailing_ = false;
    tell(SaveNotice{"saved again", "", "", "", saveText(SaveText::SavesAgain, sel)});
  }
}

void Vesk::tell(SaveNotice notice) {
  alert(notice.text);
  saveNotices_.push_back(std::move(notice));
}

std::vector<Vesk::SaveNotice> Vesk::takeSaveNotices() {
  std::vector<SaveNotice> taken;
  taken.swap(saveNotices_);
  return taken;
}

// Right after creation: the saved game, if there is one, replaces the defaults.
// What the store set aside while opening is told at the first frame, with the rest.
void Vesk::onRestore() {
  KeyValueStore& store = services.store;
  // A save that could not be opened at all: the game plays on, and says so at once.
  if (const WriteStatus opened = store.lastWrite(); opened.notOpened) {
    noticesAtStart_.push_back(failedSaveNotice(opened));
    saveFailing_ = true;
  }
  bool recordKept = false;
  for (const SetAsideNote& kept : store.takeNewlySetAside()) {
    const bool wholeSave = kept.key.empty() || kept.key == kRecordKey;
    recordKept = recordKept || wholeSave;
    const SaveText text =
        kept.restoredGoodSave ? SaveText::KeptRestored : wholeSave ? SaveText::KeptNewGame : SaveText::KeptEntry;
    noticesAtStart_.push_back(keptNotice(kept.key, kept.where, text));
  }
  // An entry under a key the game never writes (a key damaged on the disk) is moved
  // aside: a game over would delete it with the game's keys.
  const std::unordered_set<std::string>& keys = gameKeys(*this);
  std::vector<std::string> strangers;
  for (const std::string& key : store.keys())
    if (keys.count(key) == 0) strangers.push_back(key);
  const std::vector<std::string> movedTo = store.moveAllAside(strangers, "not a key of the game");
  for (size_t i = 0; i < strangers.size(); ++i)
    if (!movedTo[i].empty()) noticesAtStart_.push_back(keptNotice(strangers[i], movedTo[i], SaveText::KeptEntry));
  if (!store.hasKey(kRecordKey)) {
    // Every save writes the record with the rest: rows without it are a damaged save.
    if (!recordKept && !store.keys().empty()) {
      const std::string where = store.keepCopy("the saved game has no record");
      if (!where.empty()) noticesAtStart_.push_back(keptNotice("", where, SaveText::KeptNewGame));
    }
    return;
  }
  const std::string text = store.getText(kRecordKey);
  std::optional<Save> record = parseRecord(text);
  if (!record) {
    // Its bytes are kept aside before anything can overwrite them, and the player told.
    const std::string where = store.keepAside(kRecordKey, text, "not a readable record");
    std::cerr << "zentaro: the saved game is not readable; "
              << (where.empty() ? "it could not be kept aside yet, and is not overwritten"
                                : "it is kept as " + where)
              << "; a new game starts\n";
    if (where.empty()) unkeptRecord_ = text;
    else noticesAtStart_.push_back(keptNotice(kRecordKey, where, SaveText::KeptNewGame));
    return;
  }
  sv = *record;

  for (const SavedField& f : savedFields()) {
    if (f.get) f.set(*this, f.checkNumber(*this, f.name, sv.*f.number));
    else if (f.language) f.language() = f.checkText(sv.*f.text);
  }
  // a missing row entry reads 0
  eachRowEntry(*this, [&](const std::string& key, Table& table, int row, int column) {
    table.set(row, column, store.getInt(key));
  });
}

// The first step of the start-up: a ready video is shown again and the two long countdowns
// move on by the time away. Then what was found wrong with the save while restoring it is told.
void Vesk::CheckOffline() {
  showReadyVideoAgain();
  catchUp();
  saveNotices_.reserve(saveNotices_.size() + noticesAtStart_.size());
  for (SaveNotice& notice : noticesAtStart_) tell(std::move(notice));
  noticesAtStart_.clear();
}

void Vesk::catchUp() {
  KeyValueStore& store = services.store;
  if (!store.hasKey(kLastSessionKey)) return;
  const std::string text = store.getText(kLastSessionKey);
  const std::optional<DateTime> last = DateTime::parse(text);
  // An unreadable time counts as no time away: the countdowns still run.
  int32_t away = 0;
  if (last) away = wholeSecondsAway(services.clock.now(), *last);
  else note("the time of the last save \"" + text + "\" is not readable; counted as no time away");
  // each countdown moves itself on, the video's first
  catchUpVideo(away);
  catchUpDailyTask(away);
}

// A game over erases the whole store and shows its window; the game goes on beneath it.
// (Copies kept aside are not the game's keys: they stay.)
void Vesk::gameOver() {
  services.store.deleteAll();
  services.record.gameLost();  // the player's figures live outside the store
  services.record.save();
  window_gameOver->show();
}

// The start menu replaces the main screen, its controller and its pending callbacks.
void Vesk::NewGame() { services.scenes.loadScene("Scenes/StartMenu"); }

}  // namespace zentaro
