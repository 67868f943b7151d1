// Fast-forwarding game time over a running live stream in the headless console: the
// stream ticks once a second and pays a donation every tenth tick.
#include <benchmark/benchmark.h>

#include "app/Console.h"
#include "core/Vesk.h"
#include "ConsoleOnMain.h"

namespace zentaro {
namespace {


// A console on the main screen with a stream running at equipment level 40.
struct StreamingConsole : bench::ConsoleOnMain {
  StreamingConsole() {
    Vesk& v = vesk();
    v.pEquip5 = 8;
    v.updateEquip();
    console.wait(1.0 / 60);  // one real frame: the game's clock stands at the console's
    moneyBefore = v.pMoney;
    v.startStream();
  }
  int32_t moneyBefore = 0;
};

// `wait SECONDS` with a stream running: state.range(0) seconds of game time.
void BM_WaitOverStream(benchmark::State& state) {
  const double seconds = static_cast<double>(state.range(0));
  const auto ticks = static_cast<int32_t>(state.range(0));
  bool asExpected = true;
  for (auto _ : state) {
    state.PauseTiming();
    StreamingConsole s;
    state.ResumeTiming();
    s.console.wait(seconds);
    state.PauseTiming();
    // one tick a second, a donation of 50 to 11999 every tenth, paid twice over
    const Vesk& v = *s.host.current()->vesk;
    const int32_t donations = ticks / 10;
    asExpected = asExpected && v.varTimeStream == ticks && v.countStreamMoney >= donations * 50 &&
                 v.countStreamMoney < donations * 12000 && v.pMoney == s.moneyBefore + 2 * v.countStreamMoney;
    state.ResumeTiming();
  }
  state.counters["game_s"] = seconds;
  if (!asExpected) state.SkipWithError("the stream did not tick and pay as it should");
}
BENCHMARK(BM_WaitOverStream)->Arg(3600)->Arg(86400)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace zentaro
