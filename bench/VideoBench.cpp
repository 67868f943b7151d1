// Publishing a video on a loaded main screen, and fast-forwarding game time over a
// running production in the headless console.
#include <benchmark/benchmark.h>

#include "ConsoleOnMain.h"
#include "app/Console.h"
#include "core/Vesk.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

using testing::MainScreen;

// Each iteration publishes one video. The state it grows (experience, subscribers, the
// pending quality sound) is put back in the timed loop: a few stores and one cancel,
// small next to the result itself.
void BM_ShowVideo(benchmark::State& state) {
  MainScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  Vesk& v = screen.vesk();
  v.pLevel = 1000;
  v.selectedTheme = 3;
  v.selectedType = 1;
  v.selectedPartnership = 0;
  for (auto _ : state) {
    v.pExp = 0;
    v.pSubs = 1000000;
    v.pThemes.set(3, 0, 2);
    v.pThemes.set(3, 1, 0);
    v.pTypes.set(1, 0, 1);
    v.pTypes.set(1, 1, 0);
    v.showVideo();
    v.cancelInvoke("soundQuality");
    benchmark::DoNotOptimize(v.pMoney);
  }
}
BENCHMARK(BM_ShowVideo);

// A console on the main screen with a video started by `subs` subscribers' rule.
struct ProducingConsole : bench::ConsoleOnMain {
  explicit ProducingConsole(int32_t subs) {
    vesk().pSubs = subs;
    vesk().startVideo();
  }
};

// `wait SECONDS` over a production that ticks once a second: state.range(0) seconds of
// game time, with a production of the rule of state.range(1) subscribers.
void BM_WaitOverProduction(benchmark::State& state) {
  const double seconds = static_cast<double>(state.range(0));
  const auto subs = static_cast<int32_t>(state.range(1));
  bool asExpected = true;
  for (auto _ : state) {
    state.PauseTiming();
    ProducingConsole p(subs);
    const double length = Vesk::videoTimer;
    state.ResumeTiming();
    p.console.wait(seconds);
    state.PauseTiming();
    // one call a second: the countdown reaches 0 after `length` calls, ready on the next
    const VideoProcess expectedProcess = seconds > length ? VideoProcess::Ready : VideoProcess::Producing;
    asExpected = asExpected && p.host.current()->vesk->videoProcess == expectedProcess &&
                 Vesk::videoTimer == static_cast<int32_t>(seconds >= length ? 0 : length - seconds);
    state.ResumeTiming();
  }
  state.counters["game_s"] = seconds;
  if (!asExpected) state.SkipWithError("the production did not end where it should");
}
BENCHMARK(BM_WaitOverProduction)
    ->Args({1800, 1000})      // a whole half-hour video, ready at the end of the wait
    ->Args({86400, 1000000})  // a day: a 9000 s video, then idle
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace zentaro
