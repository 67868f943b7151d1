#include "support/SaveInput.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Vesk.h"
#include "platform/SqliteStore.h"
#include "support/FakePlatform.h"

namespace zentaro::testing {

namespace {

namespace fs = std::filesystem;

enum class SqlType { Integer, Text, Blob, Null, Real };

// One row of the save file as the input gives it.
struct InputRow {
  std::string key;
  bool keyAsBlob = false;
  int kind = 1;  // the store's kinds: 0 an integer entry, 1 a text entry
  SqlType type = SqlType::Text;
  std::string value;
};

std::vector<InputRow> rowsOfStoreDump(const nlohmann::json& store) {
  std::vector<InputRow> rows;
  for (const auto& [key, value] : store.items()) {
    if (value.is_number_integer()) rows.push_back({key, false, 0, SqlType::Integer, std::to_string(value.get<int64_t>())});
    else if (value.is_string()) rows.push_back({key, false, 1, SqlType::Text, value.get<std::string>()});
  }
  return rows;
}

// "<type><key>=<value>" lines; nothing when the bytes are not such lines.
std::optional<std::vector<InputRow>> rowsOfLines(const std::string& bytes) {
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
  std::vector<InputRow> rows;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    const Type* type = nullptr;
    for (const Type& t : kTypes)
      if (line[0] == t.code) type = &t;
    const size_t equals = line.find('=');
    if (type == nullptr || equals == std::string::npos) return std::nullopt;
    rows.push_back({line.substr(1, equals - 1), type->keyAsBlob, type->kind, type->type, line.substr(equals + 1)});
  }
  if (rows.empty()) return std::nullopt;
  return rows;
}

std::vector<InputRow> rowsOf(const std::string& bytes) {
  const auto doc = nlohmann::json::parse(bytes, nullptr, false);
  if (doc.is_object() && doc.contains("store") && doc["store"].is_object()) return rowsOfStoreDump(doc["store"]);
  if (auto rows = rowsOfLines(bytes)) return *rows;
  return {{"SV", false, 1, SqlType::Text, bytes}, {"LastSession", false, 1, SqlType::Text, "2026-06-15 11:00:00"}};
}

// A folder of this process for the save file: in memory where the system has one.
const fs::path& workFolder() {
  static const fs::path folder = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "zentaro-save-input-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] { fs::remove_all(workFolder()); });
    return fs::path(pattern);
  }();
  return folder;
}

// Writes the rows as a save file of the store's shape, in WAL mode as the store keeps
// it; false when SQLite refuses them. The file is built in memory and written at once.
bool writeSaveFile(const fs::path& file, const std::vector<InputRow>& rows) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(":memory:", &db) == SQLITE_OK &&
            sqlite3_exec(db,
                         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID; "
                         "BEGIN",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* insert = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3)", -1, &insert, nullptr) == SQLITE_OK;
  for (size_t i = 0; ok && i < rows.size(); ++i) {
    const InputRow& row = rows[i];
    const int keySize = static_cast<int>(row.key.size());
    if (row.keyAsBlob) sqlite3_bind_blob(insert, 1, row.key.data(), keySize, SQLITE_STATIC);
    else sqlite3_bind_text(insert, 1, row.key.data(), keySize, SQLITE_STATIC);
    sqlite3_bind_int(insert, 2, row.kind);
    const int valueSize = static_cast<int>(row.value.size());
    switch (row.type) {
      case SqlType::Integer: sqlite3_bind_int64(insert, 3, std::strtoll(row.value.c_str(), nullptr, 10)); break;
      case SqlType::Text: sqlite3_bind_text(insert, 3, row.value.data(), valueSize, SQLITE_STATIC); break;
      case SqlType::Blob: sqlite3_bind_blob(insert, 3, row.value.data(), valueSize, SQLITE_STATIC); break;
      case SqlType::Null: sqlite3_bind_null(insert, 3); break;
      case SqlType::Real: sqlite3_bind_double(insert, 3, std::strtod(row.value.c_str(), nullptr)); break;
    }
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_int64 size = 0;
  unsigned char* image = ok ? sqlite3_serialize(db, "main", &size, 0) : nullptr;
  sqlite3_close(db);
  if (image == nullptr) return false;
  image[18] = image[19] = 2;  // the file format versions of a file in WAL mode
  FILE* out = std::fopen(file.c_str(), "wb");
  ok = out != nullptr && std::fwrite(image, 1, static_cast<size_t>(size), out) == static_cast<size_t>(size);
  if (out != nullptr) ok = std::fclose(out) == 0 && ok;
  sqlite3_free(image);
  return ok;
}

[[noreturn]] void lost(const char* what) {
  std::fprintf(stderr, "zentaro save input: %s\n", what);
  std::abort();
}

// The main screen, built once from its scene data and put back to that data before
// each input: building it anew each time would cost most of the time of an input.
class ReusedMainScreen {
 public:
  static ReusedMainScreen& get() {
    static ReusedMainScreen screen;
    return screen;
  }
  Scene& scene() { return *scene_; }
  void reset() {
    for (const WidgetSpec& spec : data_.widgets) {
      Widget& w = *scene_->find(spec.id);
      w.setShown(spec.shown);
      w.setText(spec.text);
      w.setColor(spec.color ? *spec.color : Color{});
      w.setSprite(spec.sprite);
      w.setMin(spec.min);
      w.setMax(spec.max);
      w.setValue(spec.value);
      w.setInteractable(spec.interactable);
      const auto bools = w.bools();
      for (const auto& [name, value] : bools) w.setBool(name, false);
    }
  }

 private:
  ReusedMainScreen() {
    std::string error;
    auto data = readSceneData(scenePath("main.json"), error);
    if (!data) lost(error.c_str());
    data_ = std::move(*data);
    scene_ = buildScene(data_, error);
    if (!scene_) lost(error.c_str());
  }
  SceneData data_;
  std::unique_ptr<Scene> scene_;
};

// A scene loader that only notes the scene asked for: a new game ends the input.
class NotingLoader final : public SceneLoader {
 public:
  void loadScene(const std::string& name) override { asked = name; }
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int) override { return nullptr; }
  std::string asked;
};

// Whether the record's bytes are kept aside: in the aside table (a value of another SQL
// type has its own text there), or in a copy of the whole file beside it.
bool recordKept(const SqliteStore& store, const InputRow& record) {
  for (const KeptAside& copy : store.keptAside()) {
    if (copy.key != "SV") continue;
    if (copy.bytes == record.value || record.type == SqlType::Integer || record.type == SqlType::Real ||
        record.type == SqlType::Null)
      return true;
  }
  for (const auto& entry : fs::directory_iterator(workFolder()))
    if (entry.path().filename().string().find(".unreadable") != std::string::npos) return true;
  return false;
}

}  // namespace

void playStoredSave(const uint8_t* data, size_t size) {
  const std::vector<InputRow> rows = rowsOf(std::string(reinterpret_cast<const char*>(data), size));
  const fs::path& folder = workFolder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const fs::path file = folder / SqliteStore::kFileName;
  if (!writeSaveFile(file, rows)) return;  // rows SQLite itself refuses never reach a player

  std::string error;
  auto store = SqliteStore::open(file, error);
  if (!store) lost("the store cannot open a save file of its own shape");
  const InputRow* record = nullptr;
  for (const InputRow& row : rows)
    if (row.key == "SV" && !row.keyAsBlob) record = &row;
  const bool storeHasRecord = record != nullptr && store->hasKey("SV") && store->getText("SV") == record->value;

  FakePlatform fake;
  NotingLoader loader;
  ReusedMainScreen& screen = ReusedMainScreen::get();
  screen.reset();
  Scheduler scheduler;
  Services services{fake.clock, *store,       fake.music, fake.effects, fake.browser, loader,
                    fake.ads,   fake.seeds,   fake.settings, fake.record, fake.clipboard};
  // A new run of the app on the main screen: restore, then the start-up sequence.
  Vesk::resetClassValues();
  Vesk vesk(screen.scene(), scheduler, services);
  if (const std::string missing = vesk.bindWidgets(); !missing.empty()) lost(missing.c_str());
  vesk.onCreated();
  vesk.onRestore();
  vesk.onFirstFrame();
  fake.clock.advanceMicros(1200000);
  scheduler.advanceTo(1200000);  // past the one-second callbacks
  if (!loader.asked.empty()) return;  // a game over's new game left the main screen

  // A save, a restore and a save again write the same entries.
  vesk.onPauseChanged(true);
  const auto saved = store->entries();
  vesk.onRestore();
  vesk.onPauseChanged(false);
  if (store->entries() != saved) lost("a save restored and saved again differs");

  if (record != nullptr && !storeHasRecord && !recordKept(*store, *record))
    lost("the stored record was neither restored nor kept aside");
}

}  // namespace zentaro::testing
