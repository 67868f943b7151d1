// The cost of a stat operation with its refresh, and of fast-forwarding idle game time.
#include <benchmark/benchmark.h>

#include "ConsoleOnMain.h"
#include "app/Console.h"
#include "core/Vesk.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

using testing::MainScreen;

void BM_SetMoneyWithRefresh(benchmark::State& state) {
  MainScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  Vesk& v = screen.vesk();
  for (auto _ : state) {
    v.setMoney(1);
    benchmark::DoNotOptimize(v.pMoney);
  }
}
BENCHMARK(BM_SetMoneyWithRefresh);

// A day of game time on the main screen with nothing scheduled but frames.
void BM_IdleDayFastForward(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::ConsoleOnMain screen;
    state.ResumeTiming();
    screen.console.wait(86400);
    benchmark::DoNotOptimize(screen.host.gameTime());
  }
}
BENCHMARK(BM_IdleDayFastForward)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace zentaro
