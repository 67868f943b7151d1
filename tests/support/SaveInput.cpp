#include "platform/AssetDir.h"
#include "support/SaveInput.h"

#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Vesk.h"
#include "platform/SqliteStore.h"
#include "support/FakePlatform.h"

namespace zentaro::testing {

namespace {

enum class SqlType { Integer, Text, Blob, Null, Real };

// One row of the save file as the input gives it: its bytes are those of the input, or
// of InputRows::texts.
struct InputRow {
  std::string_view key;
  bool keyAsBlob = false;
  int kind = 1;  // the store's kinds: 0 an integer entry, 1 a text entry
  SqlType type = SqlType::Text;
  std::string_view value;
};

// The rows of an input (read where they stand: a copy of each would be an allocation),
// and the texts that are not the input's own bytes (a dump's, once decoded).
struct InputRows {
  std::vector<InputRow> rows;
  std::vector<std::string> texts;
};

// The rows of a console `store` dump, read while it is parsed (a document of the whole
// dump would cost more allocations than the rest of the input): the members of the top
// object's last "store" member, each key's last value, integers and texts, in the order
// of those last values (the table they go into holds them in key order). Nothing when
// the text is no JSON object with an object under "store".
class StoreDumpReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  static std::optional<InputRows> rowsOf(std::string_view bytes) {
    StoreDumpReader reader;
    if (!nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &reader) || !reader.topIsObject_ ||
        !reader.storeIsObject_)
      return std::nullopt;
    std::vector<Member>& members = reader.members_;
    const std::vector<bool> last = lastOfEachKey(members);
    // (the texts are moved, not copied; the rows see them once they are all in place)
    InputRows rows;
    std::vector<bool> integer;
    rows.texts.reserve(members.size() * 2);
    for (size_t i = 0; i < members.size(); ++i) {
      Member& m = members[i];
      if (!last[i] || m.kind == Member::Other) continue;
      integer.push_back(m.kind == Member::Integer);
      rows.texts.push_back(std::move(m.key));
      rows.texts.push_back(std::move(m.value));
    }
    rows.rows.reserve(integer.size());
    for (size_t i = 0; i < integer.size(); ++i)
      rows.rows.push_back({rows.texts[2 * i], false, integer[i] ? 0 : 1, integer[i] ? SqlType::Integer : SqlType::Text,
                           rows.texts[2 * i + 1]});
    return rows;
  }

  bool null() override { return scalar(Member::Other, {}); }
  bool boolean(bool) override { return scalar(Member::Other, {}); }
  bool number_integer(number_integer_t value) override { return scalar(Member::Integer, std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override {
    return scalar(Member::Integer, std::to_string(static_cast<int64_t>(value)));
  }
  bool number_float(number_float_t, const string_t&) override { return scalar(Member::Other, {}); }
  bool string(string_t& value) override { return scalar(Member::Text, std::move(value)); }
  bool binary(binary_t&) override { return scalar(Member::Other, {}); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) topIsObject_ = true;
    valueStarts(true);
    ++depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    valueStarts(false);
    ++depth_;
    return true;
  }
  bool end_object() override { return end(); }
  bool end_array() override { return end(); }
  bool key(string_t& key) override {
    if (depth_ == 1) topKey_ = key;
    else if (depth_ == 2 && inStore_) memberKey_ = key;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Member {
    enum Kind { Integer, Text, Other } kind;
    std::string key;
    std::string value;
  };
  // Whether each member is the last one with its key. The keys are grouped by their
  // hashes: a sort of the keys themselves would compare each with several others (and
  // every comparison of the harness's own goes to the fuzzer's table of compared bytes).
  static std::vector<bool> lastOfEachKey(const std::vector<Member>& members) {
    std::vector<std::pair<size_t, size_t>> byHash;  // (the key's hash, the member's index)
    byHash.reserve(members.size());
    for (size_t i = 0; i < members.size(); ++i) byHash.emplace_back(std::hash<std::string>{}(members[i].key), i);
    std::sort(byHash.begin(), byHash.end());
    std::vector<bool> last(members.size(), true);
    for (size_t begin = 0, end = 0; begin < byHash.size(); begin = end) {
      while (end < byHash.size() && byHash[end].first == byHash[begin].first) ++end;
      for (size_t a = begin; a < end; ++a)
        for (size_t b = a + 1; b < end && last[byHash[a].second]; ++b)
          if (members[byHash[a].second].key == members[byHash[b].second].key) last[byHash[a].second] = false;
    }
    return last;
  }
  // A value begins at the current depth: the top object's "store" (a new one replaces
  // any before it), or a member of the store object being read.
  void valueStarts(bool isObject) {
    if (depth_ == 1 && topKey_ == "store") {
      members_.clear();
      storeIsObject_ = isObject;
      inStore_ = isObject;
    } else if (depth_ == 2 && inStore_) {
      members_.push_back({Member::Other, memberKey_, {}});
    }
  }
  bool scalar(Member::Kind kind, std::string value) {
    valueStarts(false);
    if (depth_ == 2 && inStore_) {
      members_.back().kind = kind;
      members_.back().value = std::move(value);
    }
    return true;
  }
  bool end() {
    --depth_;
    if (depth_ == 1) inStore_ = false;
    return true;
  }
  int depth_ = 0;
  bool topIsObject_ = false;
  bool storeIsObject_ = false;
  bool inStore_ = false;  // inside the top object's "store" object
  std::string topKey_;
  std::string memberKey_;
  std::vector<Member> members_;
};

// "<type><key>=<value>" lines; nothing when the bytes are not such lines.
std::optional<InputRows> rowsOfLines(std::string_view bytes) {
  struct Type {
    char code;
    int kind;
    SqlType type;
    bool keyAsBlob;
  };
  static const Type kTypes[] = {
      {'i', 0, SqlType::Integer, false}, {'t', 1, SqlType::Text, false}, {'b', 1, SqlType::Blob, false},
      {'n', 1, SqlType::Null, false},    {'r', 0, SqlType::Real, false}, {'I', 1, SqlType::Integer, false},
      {'T', 0, SqlType::Text, false},    {'k', 1, SqlType::Text, true},
  };
  InputRows rows;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    const Type* type = nullptr;
    for (const Type& t : kTypes)
      if (line[0] == t.code) type = &t;
    const size_t equals = line.find('=');
    if (type == nullptr || equals == std::string_view::npos) return std::nullopt;
    if (rows.rows.empty()) rows.rows.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    rows.rows.push_back({line.substr(1, equals - 1), type->keyAsBlob, type->kind, type->type, line.substr(equals + 1)});
  }
  if (rows.rows.empty()) return std::nullopt;
  return rows;
}

InputRows rowsOf(std::string_view bytes) {
  // Most inputs are a record or rows: only a text that names "store" is parsed as a dump
  // (a parse of every record here would cost as much as the game's own). (One search:
  // a string's find compares the name at every quote, and the fuzzer notes each compare.)
  constexpr std::string_view kStore = "\"store\"";
  if (memmem(bytes.data(), bytes.size(), kStore.data(), kStore.size()) != nullptr)
    if (auto rows = StoreDumpReader::rowsOf(bytes)) return std::move(*rows);
  if (auto rows = rowsOfLines(bytes)) return std::move(*rows);
  InputRows rows;
  rows.rows.reserve(2);
  rows.rows.push_back({"SV", false, 1, SqlType::Text, bytes});
  rows.rows.push_back({"LastSession", false, 1, SqlType::Text, "2026-06-15 11:00:00"});
  return rows;
}

[[noreturn]] void lost(const char* what) {
  std::fprintf(stderr, "zentaro save input: %s\n", what);
  std::abort();
}

// Writes the rows into the database of the store's shape the store then opens: the same
// database each time (a new one for each input would cost more than the store's own
// open), its rows replaced, by statements prepared once for it. It holds the (empty)
// table of copies kept aside, as a save does once it has set an entry aside: creating
// that table is the same for every input. False when SQLite refuses the rows.
bool writeRows(sqlite3* db, bool fresh, const SqliteStore::Prepared& prepared, const std::vector<InputRow>& rows) {
  if (fresh && sqlite3_exec(db,
                            "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                            "WITHOUT ROWID; "
                            "CREATE TABLE aside(id INTEGER PRIMARY KEY, key, kind INTEGER, value, "
                            "reason TEXT NOT NULL)",
                            nullptr, nullptr, nullptr) != SQLITE_OK)
    lost("cannot build save files");
  const auto run = [](sqlite3_stmt* st) {
    const bool done = st != nullptr && sqlite3_step(st) == SQLITE_DONE;
    if (st != nullptr) sqlite3_reset(st);
    return done;
  };
  sqlite3_stmt* insert = prepared("INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3)");
  bool ok = insert != nullptr && run(prepared("BEGIN")) && run(prepared("DELETE FROM kv")) &&
            run(prepared("DELETE FROM aside"));
  for (size_t i = 0; ok && i < rows.size(); ++i) {
    const InputRow& row = rows[i];
    const int keySize = static_cast<int>(row.key.size());
    if (row.keyAsBlob) sqlite3_bind_blob(insert, 1, row.key.data(), keySize, SQLITE_STATIC);
    else sqlite3_bind_text(insert, 1, row.key.data(), keySize, SQLITE_STATIC);
    sqlite3_bind_int(insert, 2, row.kind);
    const int valueSize = static_cast<int>(row.value.size());
    switch (row.type) {
      case SqlType::Integer: sqlite3_bind_int64(insert, 3, std::strtoll(std::string(row.value).c_str(), nullptr, 10)); break;
      case SqlType::Text: sqlite3_bind_text(insert, 3, row.value.data(), valueSize, SQLITE_STATIC); break;
      case SqlType::Blob: sqlite3_bind_blob(insert, 3, row.value.data(), valueSize, SQLITE_STATIC); break;
      case SqlType::Null: sqlite3_bind_null(insert, 3); break;
      case SqlType::Real: sqlite3_bind_double(insert, 3, std::strtod(std::string(row.value).c_str(), nullptr)); break;
    }
    ok = run(insert);
  }
  if (insert != nullptr) sqlite3_clear_bindings(insert);  // (the input's bytes go when the input does)
  if (ok && run(prepared("COMMIT"))) return true;
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// A scene loader that only notes the scene asked for: a new game ends the input.
class NotingLoader final : public SceneLoader {
 public:
  void loadScene(const std::string& name) override { asked = name; }
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int) override { return nullptr; }
  std::string asked;
};

// The main screen, built once from its scene data and put back to that data before
// each input: building it anew each time would cost most of the time of an input. The
// widgets are looked up once.
class ReusedMainScreen {
 public:
  static ReusedMainScreen& get() {
    static ReusedMainScreen screen;
    return screen;
  }
  Scene& scene() { return *scene_; }
  const Vesk& boundController() const { return *bound_; }
  // Puts back what the last input changed: every change marks its widget with the
  // scene's change count, so the widgets whose mark is past the last reset's are the
  // only ones to restore.
  void reset() {
    for (size_t i = 0; i < widgets_.size(); ++i)
      if (widgets_[i]->version() > resetAt_) restore(*widgets_[i], data_.widgets[i]);
    resetAt_ = scene_->changes();
  }
  // What the screen, once reset, differs in from one built afresh ("" when nothing): an
  // input's change left in place would make what the fuzzer finds depend on the inputs
  // played before it.
  std::string differencesFromFresh() {
    reset();
    std::string error;
    const auto fresh = buildScene(data_, error);
    if (!fresh) return error;
    std::string differences;
    for (size_t i = 0; i < widgets_.size(); ++i) {
      const Widget& a = *widgets_[i];
      const Widget& b = *fresh->find(data_.widgets[i].id);
      const auto trueBools = [](const Widget& w) {
        std::vector<std::string> names;
        for (const auto& [name, value] : w.bools())
          if (value) names.push_back(name);
        return names;
      };
      if (a.shown() != b.shown() || a.text() != b.text() || a.color() != b.color() || a.sprite() != b.sprite() ||
          a.min() != b.min() || a.max() != b.max() || a.value() != b.value() ||
          a.interactable() != b.interactable() || a.look() != b.look() || trueBools(a) != trueBools(b) ||
          a.name() != b.name() || a.rect.x != b.rect.x || a.rect.y != b.rect.y || a.rect.w != b.rect.w ||
          a.rect.h != b.rect.h)
        differences += (differences.empty() ? "" : ", ") + a.id();
    }
    return differences;
  }

 private:
  ReusedMainScreen() {
    std::string error;
    auto data = readSceneData(scenePath("main.json"), error);
    if (!data) lost(error.c_str());
    data_ = std::move(*data);
    scene_ = buildScene(data_, error);
    if (!scene_) lost(error.c_str());
    for (const WidgetSpec& spec : data_.widgets) widgets_.push_back(scene_->find(spec.id));
    bound_ = std::make_unique<Vesk>(*scene_, scheduler_, services_);
    if (const std::string missing = bound_->bindWidgets(); !missing.empty()) lost(missing.c_str());
  }
  static void restore(Widget& w, const WidgetSpec& spec) {
    w.setShown(spec.shown);
    w.setText(spec.text);
    w.setColor(spec.color ? *spec.color : Color{});
    w.setSprite(spec.sprite);
    w.setMin(spec.min);
    w.setMax(spec.max);
    w.setValue(spec.value);
    w.setInteractable(spec.interactable);
    w.setLook(Look::Normal);
    for (const auto& [name, value] : w.bools())
      if (value) w.setBool(name, false);
  }
  SceneData data_;
  std::unique_ptr<Scene> scene_;
  std::vector<Widget*> widgets_;  // by the scene data's order
  uint64_t resetAt_ = 0;          // the scene's change count after the last reset
  // the controller that only looks up the widgets, and the platform it is made with
  FakePlatform fake_;
  NotingLoader loader_;
  Scheduler scheduler_;
  Services services_{fake_.clock, fake_.store,    fake_.music,    fake_.effects, fake_.browser, loader_,
                     fake_.ads,   fake_.seeds, fake_.settings, fake_.record,  fake_.clipboard};
  std::unique_ptr<Vesk> bound_;
};

// The store the game sees: the real store first, then, for the round trip, a copy of its
// entries in memory (the real store's own writes were exercised by the first save).
class SwitchedStore final : public KeyValueStore {
 public:
  explicit SwitchedStore(KeyValueStore& first) : to_(&first) {}
  void switchTo(KeyValueStore& store) { to_ = &store; }
  void setInt(const std::string& key, int32_t value) override { to_->setInt(key, value); }
  void setText(const std::string& key, const std::string& value) override { to_->setText(key, value); }
  int32_t getInt(const std::string& key) const override { return to_->getInt(key); }
  std::string getText(const std::string& key) const override { return to_->getText(key); }
  bool hasKey(const std::string& key) const override { return to_->hasKey(key); }
  void deleteAll() override { to_->deleteAll(); }
  void transaction(const std::function<void()>& writes) override { to_->transaction(writes); }
  std::map<std::string, StoreValue> entries() const override { return to_->entries(); }
  std::vector<std::string> keys() const override { return to_->keys(); }
  WriteStatus lastWrite() const override { return to_->lastWrite(); }
  std::string keepAside(const std::string& key, const std::string& bytes, const std::string& reason) override {
    return to_->keepAside(key, bytes, reason);
  }
  std::string moveAside(const std::string& key, const std::string& reason) override {
    return to_->moveAside(key, reason);
  }
  std::vector<std::string> moveAllAside(const std::vector<std::string>& keys, const std::string& reason) override {
    return to_->moveAllAside(keys, reason);
  }
  std::string keepCopy(const std::string& reason) override { return to_->keepCopy(reason); }
  std::vector<KeptAside> keptAside() const override { return to_->keptAside(); }
  std::vector<SetAsideNote> takeNewlySetAside() override { return to_->takeNewlySetAside(); }

 private:
  KeyValueStore* to_;
};

// Whether the record's bytes are kept aside: in the aside table (a value of another SQL
// type has its own text there), or in a copy of the whole database.
bool recordKept(const SqliteStore& store, const std::vector<KeptAside>& keptAside, const InputRow& record) {
  for (const KeptAside& copy : keptAside) {
    if (copy.key != "SV") continue;
    if (copy.bytes == record.value || record.type == SqlType::Integer || record.type == SqlType::Real ||
        record.type == SqlType::Null)
      return true;
  }
  return !store.imagesKept().empty();
}

// Whether the game kept a record aside while restoring (one it could not read).
bool recordKeptAside(const std::vector<KeptAside>& keptAside) {
  for (const KeptAside& copy : keptAside)
    if (copy.key == "SV") return true;
  return false;
}

}  // namespace

std::string reusedScreenDifferences() { return ReusedMainScreen::get().differencesFromFresh(); }

void playStoredSave(const uint8_t* data, size_t size) {
  const InputRows input = rowsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<InputRow>& rows = input.rows;
  bool refused = false;
  std::string error;
  auto store = SqliteStore::openFilled(
      [&](sqlite3* db, bool fresh, const SqliteStore::Prepared& prepared) {
        refused = !writeRows(db, fresh, prepared, rows);
        return !refused;
      },
      error);
  if (refused) return;  // rows SQLite itself refuses never reach a player
  if (!store) lost("the store cannot open a save file of its own shape");
  const InputRow* record = nullptr;
  for (const InputRow& row : rows)
    if (row.key == "SV" && !row.keyAsBlob) record = &row;
  const bool storeHasRecord = record != nullptr && store->hasKey("SV") && store->getText("SV") == record->value;

  FakePlatform fake;
  NotingLoader loader;
  SwitchedStore switched(*store);
  ReusedMainScreen& screen = ReusedMainScreen::get();
  screen.reset();
  Scheduler scheduler;
  Services services{fake.clock, switched,   fake.music, fake.effects, fake.browser, loader,
                    fake.ads,   fake.seeds, fake.settings, fake.record, fake.clipboard};
  // A new run of the app on the main screen: restore, then the start-up sequence.
  Vesk::resetClassValues();
  Vesk vesk(screen.scene(), scheduler, services);
  if (const std::string missing = vesk.bindWidgetsLike(screen.boundController()); !missing.empty())
    lost(missing.c_str());
  vesk.onCreated();
  vesk.onRestore();
  vesk.onFirstFrame();
  fake.clock.advanceMicros(1200000);
  scheduler.advanceTo(1200000);  // past the one-second callbacks
  if (!loader.asked.empty()) return;  // a game over's new game left the main screen

  // The game saves into the real store. A record the game restored comes back the same:
  // a restore of that save and a save again (into a copy of what the store then holds)
  // write the same entries. A record it did not restore is kept aside.
  vesk.onPauseChanged(true);
  if (record == nullptr) return;
  const std::vector<KeptAside> keptAside = store->keptAside();
  const bool restored = storeHasRecord && !recordKeptAside(keptAside);
  if (!restored) {
    if (!recordKept(*store, keptAside, *record)) lost("the stored record was neither restored nor kept aside");
    return;
  }
  // (The real store is not written after the switch: it holds what the first save wrote.)
  MemoryStore copy(store->entries());
  switched.switchTo(copy);
  vesk.onRestore();
  vesk.onPauseChanged(false);
  if (!store->holdsExactly(copy.entriesHeld())) lost("a save restored and saved again differs");
}

}  // namespace zentaro::testing
