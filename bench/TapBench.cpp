// A tap on a job as the window runs it: the hit test on press and on release, then the
// control's action through the host, against the job's own logic (BM_JobTap) in the
// same run. The jobs card is open; the needs and money are put back before each tap so
// every tap is the same plain one. `moved`: 0 releases where it pressed (a mouse's
// click: the release asks the hit test the press's question again, nothing changed in
// between), 1 releases a pixel away (a finger's tap: the release's hit test walks too).
#ifdef ZENTARO_HAVE_SDL

#include <benchmark/benchmark.h>

#include "app/sdl/WindowInput.h"
#include "core/Vesk.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

using testing::MainScreen;

void BM_WindowTap(benchmark::State& state) {
  const float moved = static_cast<float>(state.range(0));
  MainScreen s;
  if (!s.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  Scene& scene = *s.host.current()->scene;
  if (Widget* w = scene.find("selectLanguage")) w->hide();
  if (Widget* w = scene.find("Orsin")) w->hide();
  Vesk& v = s.vesk();
  v.showShop(scene.find("open_ShopMoney"));
  s.driver.runSeconds(1);
  Widget* job = scene.find("Money1");
  const Rect r = scene.absoluteRect(*job);
  const float x = r.x + r.w / 2, y = r.y + r.h / 2;
  sdl::TapTracker taps;
  bool asExpected = scene.hitTest(x, y) == job;
  int n = 0;
  for (auto _ : state) {
    v.pFood = 100;
    v.pHype = 100;
    v.pMoney = 300;
    v.pExp = 0;
    taps.down(scene, x, y);
    Widget* target = taps.up(scene, x + moved, y + moved);
    asExpected = asExpected && target == job && s.host.runAction(*target).empty() && v.pExp == 2;
    if (++n % 4096 == 0) s.fake.effects.takePlayed();
  }
  if (!asExpected) state.SkipWithError("the tap did not run the job");
}
BENCHMARK(BM_WindowTap)->ArgName("moved")->Arg(0)->Arg(1);

// The pointer moving over the open jobs card: one hit test, as the cursor's shape asks.
void BM_PointerMove(benchmark::State& state) {
  MainScreen s;
  if (!s.ok) {
    state.SkipWithError("the main screen did not start");
    return;
  }
  Scene& scene = *s.host.current()->scene;
  if (Widget* w = scene.find("selectLanguage")) w->hide();
  if (Widget* w = scene.find("Orsin")) w->hide();
  s.vesk().showShop(scene.find("open_ShopMoney"));
  s.driver.runSeconds(1);
  float x = 20;
  for (auto _ : state) {
    x = x > 340 ? 20 : x + 7;
    benchmark::DoNotOptimize(sdl::tappable(scene.hitTest(x, 300)));
  }
}
BENCHMARK(BM_PointerMove);

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
