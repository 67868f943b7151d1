// Saving, restoring, the catch-up of time away, game over and a new game.
#include <cmath>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/Saturating.h"

namespace zentaro {
namespace {

using Save = Vesk::Save;
using json = nlohmann::ordered_json;

const char* const kRecordKey = Vesk::kRecordKey;
const char* const kLastSessionKey = Vesk::kLastSessionKey;
const char* const kUnreadableKey = "SV.unreadable";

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

// Keeps an unreadable record under a key of its own (a new one unless the same text is
// already kept), so that starting a new game destroys nothing.
std::string keepUnreadable(KeyValueStore& store, const std::string& text) {
  std::string key = kUnreadableKey;
  for (int n = 1; store.hasKey(key); ++n) {
    if (store.getText(key) == text) return key;
    key = std::string(kUnreadableKey) + "." + std::to_string(n);
  }
  store.setText(key, text);
  return key;
}

// Whole seconds between two times, truncated toward zero and kept within 32 bits.
int32_t wholeSecondsAway(const DateTime& now, const DateTime& then) {
  return clampToInt(static_cast<int64_t>(std::trunc(secondsBetween(now, then))));
}

}  // namespace

// Called on every pause and every resume. The whole save is one store transaction: the
// store holds the previous save or this one, never a mix.
void Vesk::save() {
  KeyValueStore& store = services.store;
  store.transaction([&] {
    store.setText(kLastSessionKey, services.clock.now().text());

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
    writeRows(store, "pAchievments", pAchievments, tables::kAchClaimed);
    sv.videoTimer = videoTimer;
    sv.videoProcess = videoProcess;
    sv.selectedTheme = selectedTheme;
    sv.selectedType = selectedType;
    sv.selectedPartnership = selectedPartnership;
    writeLevelRows(store, "pThemesLvl", "pThemesExp", pThemes);
    writeLevelRows(store, "pTypesLvl", "pTypesExp", pTypes);
    sv.selectedBody = selectedBody;
    sv.selectedPants = selectedPants;
    sv.selectedBoots = selectedBoots;
    sv.selectedRoom = selectedRoom;
    writeRows(store, "bodies", bodies, tables::kOwned);
    writeRows(store, "pants", pants, tables::kOwned);
    writeRows(store, "boots", boots, tables::kOwned);
    writeRows(store, "rooms", rooms, tables::kOwned);
    sv.mute = mute;
    sv.counterPhoto = counterPhoto;
    sv.gift_ny20 = gift_ny20;
    // the carried fields (pYoutube, pInsta, tutorialRep, tutorialStart, tutorEvent,
    // pCompensation) stay in sv as they were read

    store.setText(kRecordKey, recordText(sv));
  });
}

// Right after creation: the saved game, if there is one, replaces the defaults.
void Vesk::onRestore() {
  KeyValueStore& store = services.store;
  if (!store.hasKey(kRecordKey)) return;
  const std::string text = store.getText(kRecordKey);
  std::optional<Save> record = parseRecord(text);
  if (!record) {
    const std::string kept = keepUnreadable(store, text);
    std::cerr << "zentaro: the saved game is not readable; it is kept in the store as \"" << kept
              << "\" and a new game starts\n";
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
  readRows(store, "pAchievments", pAchievments, tables::kAchClaimed);
  videoTimer = sv.videoTimer;
  videoProcess = sv.videoProcess;
  selectedTheme = checkedChoice("selectedTheme", sv.selectedTheme, pThemes.rows());
  selectedType = checkedChoice("selectedType", sv.selectedType, pTypes.rows());
  selectedPartnership = checkedChoice("selectedPartnership", sv.selectedPartnership, pPartnership.rows());
  readLevelRows(store, "pThemesLvl", "pThemesExp", pThemes);
  readLevelRows(store, "pTypesLvl", "pTypesExp", pTypes);
  selectedBody = checkedChoice("selectedBody", sv.selectedBody, bodies.rows());
  selectedPants = checkedChoice("selectedPants", sv.selectedPants, pants.rows());
  selectedBoots = checkedChoice("selectedBoots", sv.selectedBoots, boots.rows());
  selectedRoom = checkedChoice("selectedRoom", sv.selectedRoom, rooms.rows());
  readRows(store, "bodies", bodies, tables::kOwned);
  readRows(store, "pants", pants, tables::kOwned);
  readRows(store, "boots", boots, tables::kOwned);
  readRows(store, "rooms", rooms, tables::kOwned);
  mute = checkedChoice("mute", sv.mute, static_cast<int32_t>(ico_btnMusic.size()));
  counterPhoto = sv.counterPhoto;
  gift_ny20 = sv.gift_ny20;
}

// The first step of the start-up: the two long countdowns move on by the time away.
void Vesk::CheckOffline() {
  KeyValueStore& store = services.store;
  if (!store.hasKey(kLastSessionKey)) return;
  const std::string text = store.getText(kLastSessionKey);
  const std::optional<DateTime> last = DateTime::parse(text);
  if (!last) {
    note("the time of the last save \"" + text + "\" is not readable; no catch-up");
    return;
  }
  // A clock set back gives a negative time away, which raises the timers.
  const int32_t away = wholeSecondsAway(services.clock.now(), *last);
  if (videoProcess == 1) {
    processVideo->show();
    videoTimer = satSub(videoTimer, away);
    invokeRepeating("counterVideo", 1, 1);
  }
  if (pTaskDailyAvailable == 0) {
    timer_TaskDaily = satSub(timer_TaskDaily, away);
    invokeRepeating("timerDailyTask", 1, 1);
  }
}

// A game over erases the whole store and shows its window; the game goes on beneath it.
void Vesk::gameOver() {
  services.store.deleteAll();
  services.record.gameLost();  // the player's figures live outside the store
  services.record.save();
  window_gameOver->show();
}

// The start menu replaces the main screen, its controller and its pending callbacks.
void Vesk::NewGame() { services.scenes.loadScene("Scenes/StartMenu"); }

}  // namespace zentaro
