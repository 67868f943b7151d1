// The taps of the first loop on a loaded main screen: one job (makeMoney with its two
// stat operations and their refreshes) and one panel opened by showShop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Vesk.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

using testing::MainScreen;

// The recording effects source keeps every clip; emptied now and then so a long run
// does not measure a growing vector.
constexpr int kClearEvery = 4096;

// Job "1": the coin effect, a draw, setMoney (delta label, point, refresh), setStats
// (point, refresh). The needs, money and experience are put back before each tap so
// every tap is the same plain one: no level-up, no warning, no game over.
void BM_JobTap(benchmark::State& state) {
  MainScreen s;
  if (!s.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  Vesk& v = s.vesk();
  Widget* job = s.find("Money1");
  bool asExpected = true;
  int n = 0;
  for (auto _ : state) {
    v.pFood = 100;
    v.pHype = 100;
    v.pMoney = 300;
    v.pExp = 0;
    v.makeMoney(job);
    asExpected = asExpected && v.pFood == 97 && v.pHype == 98 && v.pExp == 2 && v.pMoney >= 400 && v.pMoney < 500;
    if (++n % kClearEvery == 0) s.fake.effects.takePlayed();
  }
  if (!asExpected) state.SkipWithError("a tap did not pay and cost as a job does");
}
BENCHMARK(BM_JobTap);

// One showShop per row of the navigation table, with the element a control passes.
struct Row {
  const char* label;
  const char* element;  // the widget handed to showShop
  const char* panel;    // what it opens
};
const std::vector<Row> kRows = {
    {"ShopMoney", "open_ShopMoney", "ShopMoney"},
    {"ShopFood", "open_ShopFood", "ShopFood"},
    {"ShopHype", "open_ShopHype", "ShopHype"},
    {"profile", "open_profile", "panelProfile"},
    {"Quests", "open_Quests", "panelQuest"},
    {"Equipment", "open_Equipment", "panelEquipment"},
    {"Shop", "open_Shop", "shop"},
    {"CreateVideo", "panel_createVideo", "panel_createVideo"},
    {"panelStream", "panelStream", "panelStream"},
    {"selectTheme", "open_selectTheme", "panel_selectTheme"},
    {"selectType", "open_selectType", "panel_selectType"},
    {"selectPartnership", "open_selectPartnership", "panel_selectPartnership"},
};

void BM_ShowShop(benchmark::State& state) {
  const Row& row = kRows[static_cast<size_t>(state.range(0))];
  state.SetLabel(row.label);
  MainScreen s;
  if (!s.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  Vesk& v = s.vesk();
  Widget* element = s.find(row.element);
  Widget* panel = s.find(row.panel);
  if (!element || !panel) {
    state.SkipWithError("the scene lacks the row's widgets");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    v.showShop(element);
    if (++n % kClearEvery == 0) s.fake.effects.takePlayed();
  }
  if (!panel->shown()) state.SkipWithError("the panel did not open");
}
BENCHMARK(BM_ShowShop)->DenseRange(0, static_cast<int>(kRows.size()) - 1);

}  // namespace
}  // namespace zentaro
