// Saving, restoring, the catch-up of time away, game over and a new game.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/Saturating.h"
#include "shell/SaveTexts.h"

namespace zentaro {
namespace {

using Save = Vesk::Save;
using json = nlohmann::ordered_json;

// ---------------- the record as JSON ----------------

// One member of the record: its JSON key and the field (a number or the language text).
struct Member {
  const char* name;
  int32_t Save::*number;
  std::string Save::*text;
};

// The members in declaration order: the order of the JSON text.
const Member kMembers[] = {
    {"pMoney", &Save::pMoney, nullptr},
    {"pSubs", &Save::pSubs, nullptr},
    {"pFood", &Save::pFood, nullptr},
    {"pHype", &Save::pHype, nullptr},
    {"pLevel", &Save::pLevel, nullptr},
    {"pExp", &Save::pExp, nullptr},
    {"pYoutube", &Save::pYoutube, nullptr},
    {"pInsta", &Save::pInsta, nullptr},
    {"tutorialRep", &Save::tutorialRep, nullptr},
    {"tutorialStart", &Save::tutorialStart, nullptr},
    {"house1", &Save::house1, nullptr},
    {"house2", &Save::house2, nullptr},
    {"house3", &Save::house3, nullptr},
    {"tutorStart", &Save::tutorStart, nullptr},
    {"tutorFood", &Save::tutorFood, nullptr},
    {"tutorHype", &Save::tutorHype, nullptr},
    {"tutorLvlUp", &Save::tutorLvlUp, nullptr},
    {"tutorQuests", &Save::tutorQuests, nullptr},
    {"tutorMoney", &Save::tutorMoney, nullptr},
    {"tutorSuit", &Save::tutorSuit, nullptr},
    {"tutorEquip", &Save::tutorEquip, nullptr},
    {"tutorEvent", &Save::tutorEvent, nullptr},
    {"tutorMakeVideo", &Save::tutorMakeVideo, nullptr},
    {"pTask", &Save::pTask, nullptr},
    {"pTaskProgress", &Save::pTaskProgress, nullptr},
    {"pTaskTarget", &Save::pTaskTarget, nullptr},
    {"pTaskVK", &Save::pTaskVK, nullptr},
    {"pEquip1", &Save::pEquip1, nullptr},
    {"pEquip2", &Save::pEquip2, nullptr},
    {"pEquip3", &Save::pEquip3, nullptr},
    {"pEquip4", &Save::pEquip4, nullptr},
    {"pEquip5", &Save::pEquip5, nullptr},
    {"sel", nullptr, &Save::sel},
    {"pDiamond", &Save::pDiamond, nullptr},
    {"pCompensation", &Save::pCompensation, nullptr},
    {"pTaskDaily", &Save::pTaskDaily, nullptr},
    {"pTaskDailyAvailable", &Save::pTaskDailyAvailable, nullptr},
    {"pTaskDailyProgress", &Save::pTaskDailyProgress, nullptr},
    {"timer_TaskDaily", &Save::timer_TaskDaily, nullptr},
    {"videoTimer", &Save::videoTimer, nullptr},
    {"videoProcess", &Save::videoProcess, nullptr},
    {"selectedTheme", &Save::selectedTheme, nullptr},
    {"selectedType", &Save::selectedType, nullptr},
    {"selectedPartnership", &Save::selectedPartnership, nullptr},
    {"selectedBody", &Save::selectedBody, nullptr},
    {"selectedPants", &Save::selectedPants, nullptr},
    {"selectedBoots", &Save::selectedBoots, nullptr},
    {"selectedRoom", &Save::selectedRoom, nullptr},
    {"mute", &Save::mute, nullptr},
    {"counterPhoto", &Save::counterPhoto, nullptr},
    {"gift_ny20", &Save::gift_ny20, nullptr},
};
static_assert(std::size(kMembers) == 51, "the record has 51 members");

// Compact JSON, members in declaration order. A language text that is not valid UTF-8
// (only the console can set one) is written with replacement characters, never thrown.
std::string recordText(const Save& record) {
  json j = json::object();
  for (const Member& m : kMembers) {
    if (m.number) j[m.name] = record.*m.number;
    else j[m.name] = record.*m.text;
  }
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool isInt32(const json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(kIntMax);
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    return v >= kIntMin && v <= kIntMax;
  }
  return false;
}

void note(const std::string& what) { std::cerr << "zentaro: saved game: " << what << "\n"; }

// Reads a stored record. Saved data is untrusted: a missing member keeps the record's
// default, an unknown one is ignored, and a member of the wrong type (or a number
// beyond 32 bits) keeps its default. Nothing when the text is not a JSON object.
std::optional<Save> parseRecord(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  Save record;
  for (const Member& m : kMembers) {
    const auto it = j.find(m.name);
    if (it == j.end()) continue;
    if (m.number && isInt32(*it)) record.*m.number = it->get<int32_t>();
    else if (m.text && it->is_string()) record.*m.text = it->get<std::string>();
    else note(std::string(m.name) + " has the wrong type; using its default");
  }
  return record;
}

// A stored value used as a row index or a choice must lie in its table; one outside it
// would read beyond the table, so it falls back to the default 0.
int32_t checkedChoice(const char* name, int32_t value, int32_t count) {
  if (value >= 0 && value < count) return value;
  note(std::string(name) + " " + std::to_string(value) + " is outside 0.." + std::to_string(count - 1) +
       "; using 0");
  return 0;
}

// An equipment level is a count of upgrades: a negative one (a damaged save) would make
// the next upgrade free or even pay for it, since its price is (level + 1) x base.
int32_t checkedLevel(const char* name, int32_t value) {
  if (value >= 0) return value;
  note(std::string(name) + " " + std::to_string(value) + " is negative; using 0");
  return 0;
}

// The language code is a choice too: only "en" and "ru" exist.
std::string checkedLanguage(const std::string& code) {
  if (code == "en" || code == "ru") return code;
  note("language \"" + code + "\" is unknown; using \"en\"");
  return "en";
}

// ---------------- per-row entries ----------------

// The key prefixes of the per-row entries, each followed by the row index.
const char* const kAchievmentsRows = "pAchievments";
const char* const kThemesLvlRows = "pThemesLvl";
const char* const kThemesExpRows = "pThemesExp";
const char* const kTypesLvlRows = "pTypesLvl";
const char* const kTypesExpRows = "pTypesExp";
const char* const kBodiesRows = "bodies";
const char* const kPantsRows = "pants";
const char* const kBootsRows = "boots";
const char* const kRoomsRows = "rooms";

std::set<std::string> gameKeysOf(const Vesk& v) {
  const std::pair<const char*, const Table*> rows[] = {
      {kAchievmentsRows, &v.pAchievments}, {kThemesLvlRows, &v.pThemes}, {kThemesExpRows, &v.pThemes},
      {kTypesLvlRows, &v.pTypes},          {kTypesExpRows, &v.pTypes},   {kBodiesRows, &v.bodies},
      {kPantsRows, &v.pants},              {kBootsRows, &v.boots},       {kRoomsRows, &v.rooms}};
  std::set<std::string> keys{Vesk::kRecordKey, Vesk::kLastSessionKey};
  for (const auto& [prefix, table] : rows)
    for (int row = 0; row < table->rows(); ++row) keys.insert(prefix + std::to_string(row));
  return keys;
}

// Every key the game writes: the record, the time of the last save and each row entry.
// (The tables' row counts are constants of the game: the set is built once.)
const std::set<std::string>& gameKeys(const Vesk& v) {
  static const std::set<std::string> keys = gameKeysOf(v);
  return keys;
}

// Each row of the column, stored under prefix + row index.
void writeRows(KeyValueStore& store, const char* prefix, const Table& table, int column) {
  for (int row = 0; row < table.rows(); ++row) store.setInt(prefix + std::to_string(row), table.get(row, column));
}
void readRows(const KeyValueStore& store, const char* prefix, Table& table, int column) {
  for (int row = 0; row < table.rows(); ++row) table.set(row, column, store.getInt(prefix + std::to_string(row)));
}
// Level then experience, row by row.
void writeLevelRows(KeyValueStore& store, const char* lvl, const char* exp, const Table& table) {
  for (int row = 0; row < table.rows(); ++row) {
    store.setInt(lvl + std::to_string(row), table.get(row, tables::kLevel));
    store.setInt(exp + std::to_string(row), table.get(row, tables::kExp));
  }
}
void readLevelRows(const KeyValueStore& store, const char* lvl, const char* exp, Table& table) {
  for (int row = 0; row < table.rows(); ++row) {
    table.set(row, tables::kLevel, store.getInt(lvl + std::to_string(row)));
    table.set(row, tables::kExp, store.getInt(exp + std::to_string(row)));
  }
}

// Whole seconds between two times, truncated toward zero and kept within 32 bits.
int32_t wholeSecondsAway(const DateTime& now, const DateTime& then) {
  const double seconds = std::trunc(secondsBetween(now, then));
  if (seconds >= static_cast<double>(kIntMax)) return kIntMax;
  if (seconds <= static_cast<double>(kIntMin)) return kIntMin;
  return static_cast<int32_t>(seconds);
}

// A countdown moved on by the time away. A clock set back gives a negative time away,
// which raises the timer, as the game intends; but never past the countdown's full
// length, so a wrong clock cannot lock the video or the daily task for years.
int32_t movedOn(int32_t timer, int32_t away, int32_t fullLength) {
  const int32_t moved = satSub(timer, away);
  if (away >= 0) return moved;
  return std::max(timer, std::min(moved, fullLength));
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

    sv.pMoney = pMoney;
    sv.pSubs = pSubs;
    sv.pFood = pFood;
    sv.pHype = pHype;
    sv.pLevel = pLevel;
    sv.pExp = pExp;
    sv.house1 = house1;
    sv.house2 = house2;
    sv.house3 = house3;
    sv.tutorStart = tutorStart;
    sv.tutorFood = tutorFood;
    sv.tutorHype = tutorHype;
    sv.tutorLvlUp = tutorLvlUp;
    sv.tutorQuests = tutorQuests;
    sv.tutorMoney = tutorMoney;
    sv.tutorSuit = tutorSuit;
    sv.tutorEquip = tutorEquip;
    sv.tutorMakeVideo = tutorMakeVideo;
    sv.sel = sel;
    sv.pTask = pTask;
    sv.pTaskProgress = pTaskProgress;
    sv.pTaskTarget = pTaskTarget;
    sv.pTaskVK = pTaskVK;
    sv.pEquip1 = pEquip1;
    sv.pEquip2 = pEquip2;
    sv.pEquip3 = pEquip3;
    sv.pEquip4 = pEquip4;
    sv.pEquip5 = pEquip5;
    sv.pDiamond = pDiamond;
    sv.pTaskDaily = pTaskDaily;
    sv.pTaskDailyAvailable = pTaskDailyAvailable;
    sv.pTaskDailyProgress = pTaskDailyProgress;
    sv.timer_TaskDaily = timer_TaskDaily;
    writeRows(store, kAchievmentsRows, pAchievments, tables::kAchClaimed);
    sv.videoTimer = videoTimer;
    sv.videoProcess = videoProcess;
    sv.selectedTheme = selectedTheme;
    sv.selectedType = selectedType;
    sv.selectedPartnership = selectedPartnership;
    writeLevelRows(store, kThemesLvlRows, kThemesExpRows, pThemes);
    writeLevelRows(store, kTypesLvlRows, kTypesExpRows, pTypes);
    sv.selectedBody = selectedBody;
    sv.selectedPants = selectedPants;
    sv.selectedBoots = selectedBoots;
    sv.selectedRoom = selectedRoom;
    writeRows(store, kBodiesRows, bodies, tables::kOwned);
    writeRows(store, kPantsRows, pants, tables::kOwned);
    writeRows(store, kBootsRows, boots, tables::kOwned);
    writeRows(store, kRoomsRows, rooms, tables::kOwned);
    sv.mute = mute;
    sv.counterPhoto = counterPhoto;
    sv.gift_ny20 = gift_ny20;
    // the carried fields (pYoutube, pInsta, tutorialRep, tutorialStart, tutorEvent,
    // pCompensation) stay in sv as they were read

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

void Vesk::tell(const SaveNotice& notice) {
  alert(notice.text);
  saveNotices_.push_back(notice);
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
  const std::set<std::string>& keys = gameKeys(*this);
  for (const auto& [key, value] : store.entries()) {
    if (keys.count(key) != 0) continue;
    const std::string where = store.moveAside(key, "not a key of the game");
    if (!where.empty()) noticesAtStart_.push_back(keptNotice(key, where, SaveText::KeptEntry));
  }
  if (!store.hasKey(kRecordKey)) {
    // Every save writes the record with the rest: rows without it are a damaged save.
    if (!recordKept && !store.entries().empty()) {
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

  pMoney = sv.pMoney;
  pSubs = sv.pSubs;
  pFood = sv.pFood;
  pHype = sv.pHype;
  pLevel = sv.pLevel;
  pExp = sv.pExp;
  house1 = sv.house1;
  house2 = sv.house2;
  house3 = sv.house3;
  tutorStart = sv.tutorStart;
  tutorFood = sv.tutorFood;
  tutorHype = sv.tutorHype;
  tutorLvlUp = sv.tutorLvlUp;
  tutorQuests = sv.tutorQuests;
  tutorMoney = sv.tutorMoney;
  tutorSuit = sv.tutorSuit;
  tutorEquip = sv.tutorEquip;
  tutorMakeVideo = sv.tutorMakeVideo;
  sel = checkedLanguage(sv.sel);
  pTask = sv.pTask;
  pTaskProgress = sv.pTaskProgress;
  pTaskTarget = sv.pTaskTarget;
  pTaskVK = sv.pTaskVK;
  pEquip1 = checkedLevel("pEquip1", sv.pEquip1);
  pEquip2 = checkedLevel("pEquip2", sv.pEquip2);
  pEquip3 = checkedLevel("pEquip3", sv.pEquip3);
  pEquip4 = checkedLevel("pEquip4", sv.pEquip4);
  pEquip5 = checkedLevel("pEquip5", sv.pEquip5);
  pDiamond = sv.pDiamond;
  pTaskDaily = sv.pTaskDaily;
  pTaskDailyAvailable = sv.pTaskDailyAvailable;
  pTaskDailyProgress = sv.pTaskDailyProgress;
  timer_TaskDaily = sv.timer_TaskDaily;
  readRows(store, kAchievmentsRows, pAchievments, tables::kAchClaimed);
  videoTimer = sv.videoTimer;
  videoProcess = sv.videoProcess;
  selectedTheme = checkedChoice("selectedTheme", sv.selectedTheme, pThemes.rows());
  selectedType = checkedChoice("selectedType", sv.selectedType, pTypes.rows());
  selectedPartnership = checkedChoice("selectedPartnership", sv.selectedPartnership, pPartnership.rows());
  readLevelRows(store, kThemesLvlRows, kThemesExpRows, pThemes);
  readLevelRows(store, kTypesLvlRows, kTypesExpRows, pTypes);
  selectedBody = checkedChoice("selectedBody", sv.selectedBody, bodies.rows());
  selectedPants = checkedChoice("selectedPants", sv.selectedPants, pants.rows());
  selectedBoots = checkedChoice("selectedBoots", sv.selectedBoots, boots.rows());
  selectedRoom = checkedChoice("selectedRoom", sv.selectedRoom, rooms.rows());
  readRows(store, kBodiesRows, bodies, tables::kOwned);
  readRows(store, kPantsRows, pants, tables::kOwned);
  readRows(store, kBootsRows, boots, tables::kOwned);
  readRows(store, kRoomsRows, rooms, tables::kOwned);
  mute = checkedChoice("mute", sv.mute, static_cast<int32_t>(ico_btnMusic.size()));
  counterPhoto = sv.counterPhoto;
  gift_ny20 = sv.gift_ny20;
}

// The first step of the start-up: a ready video is shown again and the two long countdowns
// move on by the time away. Then what was found wrong with the save while restoring it is told.
void Vesk::CheckOffline() {
  // A video finished before the save still waits for its tap: the player's work is kept.
  if (videoProcess == 2) {
    processVideo->show();
    markVideoReady();
  }
  catchUp();
  for (const SaveNotice& notice : noticesAtStart_) tell(notice);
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
  if (videoProcess == 1) {
    processVideo->show();
    videoTimer = movedOn(videoTimer, away, productionSeconds());
    invokeRepeating("counterVideo", 1, 1);
  }
  if (pTaskDailyAvailable == 0) {
    timer_TaskDaily = movedOn(timer_TaskDaily, away, kDailyCooldownSeconds);
    invokeRepeating("timerDailyTask", 1, 1);
  }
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
