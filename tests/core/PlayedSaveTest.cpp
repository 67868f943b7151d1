// A save written by an earlier build from a game played a while (a video in production,
// the daily task cooling down, equipment, clothes and a room bought, the carried fields of
// an older version): it comes back whole, and saving it again writes the same bytes.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameTables.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

using json = nlohmann::ordered_json;

std::map<std::string, StoreValue> playedSave() {
  const auto path = std::filesystem::path(ZENTARO_ASSET_DIR).parent_path() / "tests/core/data/played_save.json";
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  const json rows = json::parse(in, nullptr, false);
  std::map<std::string, StoreValue> entries;
  for (const auto& [key, value] : rows.items()) {
    if (value.is_string()) entries[key] = value.get<std::string>();
    else entries[key] = value.get<int32_t>();
  }
  return entries;
}

// A field's value as a number, whether the field is a plain integer or a named state.
template <typename T>
int64_t number(const T& value) {
  return static_cast<int64_t>(value);
}

struct Expected {
  const char* name;
  std::function<int64_t(const Vesk&)> actual;
  int64_t value;
};
#define EXPECTED(field, value) Expected{#field, [](const Vesk& v) { return number(v.field); }, value}

// Every number the played game holds, as the save stores it.
const std::vector<Expected>& playedState() {
  static const std::vector<Expected> state = {
      EXPECTED(pMoney, 1090502), EXPECTED(pSubs, 1352), EXPECTED(pFood, 100), EXPECTED(pHype, 88),
      EXPECTED(pLevel, 19), EXPECTED(pExp, 148),
      EXPECTED(sv.pYoutube, 3), EXPECTED(sv.pInsta, 4), EXPECTED(sv.tutorialRep, 5), EXPECTED(sv.tutorialStart, 6),
      EXPECTED(house1, 0), EXPECTED(house2, 1), EXPECTED(house3, 0),
      EXPECTED(tutorStart, 1), EXPECTED(tutorFood, 1), EXPECTED(tutorHype, 1), EXPECTED(tutorLvlUp, 1),
      EXPECTED(tutorQuests, 1), EXPECTED(tutorMoney, 0), EXPECTED(tutorSuit, 0), EXPECTED(tutorEquip, 0),
      EXPECTED(sv.tutorEvent, 7), EXPECTED(tutorMakeVideo, 3),
      EXPECTED(pTask, 0), EXPECTED(pTaskProgress, 1352), EXPECTED(pTaskTarget, 1000), EXPECTED(pTaskVK, 0),
      EXPECTED(pEquip1, 2), EXPECTED(pEquip2, 1), EXPECTED(pEquip3, 1), EXPECTED(pEquip4, 0), EXPECTED(pEquip5, 0),
      EXPECTED(pDiamond, 10), EXPECTED(sv.pCompensation, 8),
      EXPECTED(pTaskDaily, 0), EXPECTED(pTaskDailyAvailable, 0), EXPECTED(pTaskDailyProgress, 0),
      EXPECTED(timer_TaskDaily, 43193), EXPECTED(videoTimer, 1789), EXPECTED(videoProcess, 1),
      EXPECTED(selectedTheme, 5), EXPECTED(selectedType, 3), EXPECTED(selectedPartnership, 0),
      EXPECTED(selectedBody, 0), EXPECTED(selectedPants, 3), EXPECTED(selectedBoots, 0), EXPECTED(selectedRoom, 1),
      EXPECTED(mute, 1), EXPECTED(counterPhoto, 0), EXPECTED(gift_ny20, 1),
  };
  return state;
}
#undef EXPECTED

// The stored columns of the tables, row by row.
struct ExpectedColumn {
  const char* name;
  Table Vesk::*table;
  int column;
  std::vector<int32_t> rows;
};
const ExpectedColumn kPlayedColumns[] = {
    {"pAchievments", &Vesk::pAchievments, tables::kAchClaimed, {1, 0, 0, 0}},
    {"pThemesLvl", &Vesk::pThemes, tables::kLevel, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"pThemesExp", &Vesk::pThemes, tables::kExp, {0, 0, 1, 0, 0, 0, 0, 0}},
    {"pTypesLvl", &Vesk::pTypes, tables::kLevel, {1, 1, 1, 1}},
    {"pTypesExp", &Vesk::pTypes, tables::kExp, {0, 1, 0, 0}},
    {"bodies", &Vesk::bodies, tables::kOwned, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"pants", &Vesk::pants, tables::kOwned, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {"boots", &Vesk::boots, tables::kOwned, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"rooms", &Vesk::rooms, tables::kOwned, {1, 1, 0}},
};

class PlayedSaveTest : public testing::GameFixture {
 protected:
  // A new run of the app restores the store as it is.
  void restoreFrom(const std::map<std::string, StoreValue>& entries) {
    launchToMain();
    fake.store.deleteAll();
    for (const auto& [key, value] : entries) {
      if (const auto* n = std::get_if<int32_t>(&value)) fake.store.setInt(key, *n);
      else fake.store.setText(key, std::get<std::string>(value));
    }
    Vesk::resetClassValues();
    vesk().onCreated();
    vesk().onRestore();
  }
};

TEST_F(PlayedSaveTest, EverySavedFieldComesBack) {
  restoreFrom(playedSave());
  Vesk& v = vesk();
  for (const Expected& e : playedState()) EXPECT_EQ(e.actual(v), e.value) << e.name;
  EXPECT_EQ(Vesk::sel, "ru");
  EXPECT_EQ(v.sv.sel, "ru");
  for (const ExpectedColumn& c : kPlayedColumns) {
    const Table& table = v.*c.table;
    ASSERT_EQ(static_cast<size_t>(table.rows()), c.rows.size()) << c.name;
    for (int row = 0; row < table.rows(); ++row)
      EXPECT_EQ(table.get(row, c.column), c.rows[static_cast<size_t>(row)]) << c.name << row;
  }
  EXPECT_TRUE(fake.store.keptAside().empty()) << "nothing in it is set aside";
  EXPECT_TRUE(vesk().takeSaveNotices().empty());
}

TEST_F(PlayedSaveTest, SavingItAgainWritesTheSameBytes) {
  const auto stored = playedSave();
  restoreFrom(stored);
  // saved at the instant it was written, so "LastSession" is the same text too
  fake.clock.set(*DateTime::parse(std::get<std::string>(stored.at("LastSession"))));
  vesk().save();
  const auto saved = fake.store.entries();
  EXPECT_EQ(saved.size(), stored.size());
  for (const auto& [key, value] : stored) {
    const auto it = saved.find(key);
    ASSERT_NE(it, saved.end()) << key;
    EXPECT_EQ(valueBytes(it->second), valueBytes(value)) << key;
    EXPECT_EQ(it->second.index(), value.index()) << key;
  }
}

}  // namespace
}  // namespace zentaro
