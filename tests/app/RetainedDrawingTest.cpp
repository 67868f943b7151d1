// Retained drawing: a renderer that keeps its picture and paints again only what changed
// must show, frame after frame, exactly the picture of a renderer that composes every
// frame anew. Both draw the real main screen while the game changes it: cards open and
// slide in, a job pays (the figures change, the delta label rises), snow falls, a hand
// bobs, a control is pressed, the alert slides down, the language changes, a card closes.
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/sdl/Renderer.h"
#include "app/sdl/SnowLayer.h"
#include "core/Vesk.h"
#include "platform/AssetDir.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

struct Target {
  Target(int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~Target() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<sdl::Renderer> painter;
};

// The first differing pixel (its colour; all 32 bits with `whole`), or -1.
long firstDifference(const SDL_Surface& a, const SDL_Surface& b, bool whole = false) {
  const uint32_t ignored = whole ? 0 : 0xFF000000u;
  for (int y = 0; y < a.h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a.pixels) + y * a.pitch);
    const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x)
      if ((ra[x] | ignored) != (rb[x] | ignored)) return static_cast<long>(y) * a.w + x;
  }
  return -1;
}

// The tutorial's pointing hands away: nothing but the snow moves.
// The language chosen, the mentor's hints read and every tutorial done: nothing but the
// game's own motions left on the main screen.
void pastTheTutorial(Scene& scene, Vesk& v) {
  if (Widget* w = scene.find("selectLanguage")) w->hide();
  if (Widget* w = scene.find("Orsin")) w->hide();
  v.tutorStart = v.tutorFood = v.tutorHype = v.tutorLvlUp = v.tutorQuests = v.tutorMoney = 5;
}

void hideHands(Scene& scene) {
  std::function<void(Widget&)> hide = [&](Widget& w) {
    if (w.id().rfind("hand_", 0) == 0) w.hide();
    for (Widget* c : w.children()) hide(*c);
  };
  for (Widget* root : scene.roots()) hide(*root);
}

// The real main screen on a winter's day (the snow falls), drawn to two outputs of one
// size by the game's renderer: one keeps its picture, the other composes every frame anew.
struct WinterMainOnTwoOutputs {
  WinterMainOnTwoOutputs(int width, int height, uint32_t keptFormat = SDL_PIXELFORMAT_ARGB8888,
                         uint32_t wholeFormat = SDL_PIXELFORMAT_ARGB8888)
      : kept(width, height, keptFormat), whole(width, height, wholeFormat) {}
  void start() {
    ASSERT_TRUE(driver.launchToMain());
    ASSERT_TRUE(kept.renderer && whole.renderer);
    kept.painter = std::make_unique<sdl::Renderer>(kept.renderer, assetDir());
    whole.painter = std::make_unique<sdl::Renderer>(whole.renderer, assetDir());
    ASSERT_EQ(kept.painter->error(), "");
  }
  testing::FakePlatform fake{DateTime::fromFields(2026, 12, 20, 12, 0, 0)};
  GameHost host{fake.platform};
  testing::FrameDriver driver{host, fake.clock};
  Target kept, whole;
};

// Pictures of the snow 1/16 s apart (closer than the window's 12 a second), each drawn to
// both outputs of a game, which must be equal in every pixel (`allBits`: the byte an XRGB
// pixel does not show too).
class AlikePictures {
 public:
  explicit AlikePictures(WinterMainOnTwoOutputs& game) : game_(game) {}
  void play(const char* step, int frames, bool allBits = false) {
    SCOPED_TRACE(step);
    Scene& scene = *game_.host.current()->scene;
    const SDL_Surface& kept = *game_.kept.surface;
    const SDL_Surface& whole = *game_.whole.surface;
    for (int i = 0; i < frames; ++i) {
      game_.driver.runSeconds(1.0 / 16);
      now_ += 1.0 / 16;
      motion_.observe(scene, now_);
      for (Target* t : {&game_.kept, &game_.whole}) t->painter->draw(scene, motion_, now_);
      ++frame_;
      const long at = firstDifference(kept, whole, allBits);
      ASSERT_EQ(at, -1) << "frame " << frame_ << " differs at x " << at % kept.w << ", y " << at / kept.w << std::hex
                        << ": " << static_cast<const uint32_t*>(kept.pixels)[at] << " kept, "
                        << static_cast<const uint32_t*>(whole.pixels)[at] << " whole";
    }
  }

 private:
  WinterMainOnTwoOutputs& game_;
  sdl::Motion motion_;
  double now_ = 10;
  int frame_ = 0;
};

// the output's width; whether it keeps its pixels between frames (else the picture lives
// in a layer of its own)
class RetainedDrawing : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(RetainedDrawing, PaintsExactlyWhatAWholeFramePaints) {
  const auto [width, outputKept] = GetParam();
  const int height = width * 16 / 9;
  WinterMainOnTwoOutputs game(width, height);
  game.start();
  if (HasFatalFailure()) return;
  auto& [fake, host, driver, kept, whole] = game;
  Scene& scene = *host.current()->scene;
  Vesk& v = *host.current()->vesk;
  for (Target* t : {&kept, &whole}) t->painter->setViewport(sdl::fitViewport(width, height));
  kept.painter->setRetained(true, outputKept);

  sdl::Motion motion;
  double now = 10;
  int frames = 0, partial = 0;
  auto run = [&](const char* step, double seconds) {
    SCOPED_TRACE(step);
    // frames a 20th of a second apart, as slow as the window draws the snow
    for (double t = 0; t < seconds; t += 1.0 / 20) {
      driver.runSeconds(1.0 / 20);
      now += 1.0 / 20;
      motion.observe(scene, now);
      for (Target* target : {&kept, &whole}) {
        target->painter->setLanguage(Vesk::sel);
        target->painter->draw(scene, motion, now);
        SDL_RenderPresent(target->renderer);
      }
      ++frames;
      if (!kept.painter->changedAll()) ++partial;
      const long at = firstDifference(*kept.surface, *whole.surface);
      ASSERT_EQ(at, -1) << "frame " << frames << " differs at x " << at % width << ", y " << at / width;
    }
  };
  auto press = [&](const char* id) { motion.setPressed(scene.find(id)); };

  run("the first frames", 0.5);
  if (Widget* w = scene.find("selectLanguage")) w->hide();
  if (Widget* w = scene.find("Orsin")) w->hide();
  run("the main screen", 0.5);
  ASSERT_TRUE(scene.find("snow")->isVisible());
  scene.find("hand_shop_money")->show();
  run("snow and a hand", 1.0);
  press("open_ShopMoney");
  run("a control pressed", 0.1);
  press("");
  run("released", 0.1);
  v.showShop(scene.find("open_ShopMoney"));
  run("the jobs card slides in", 0.5);
  v.makeMoney(scene.find("Money1"));
  run("a job pays: the figures change, the delta rises", 2.5);
  v.close(scene.find("ShopMoney"));
  run("the card closes", 0.3);
  v.alert("Need level 5!");
  run("the alert slides down", 1.0);
  v.setMoney(-50);
  run("a loss", 0.6);
  Vesk::sel = "ru";
  v.showShop(scene.find("open_ShopFood"));
  run("another language, the food card", 0.6);
  Vesk::sel = "en";
  if (outputKept) {
    EXPECT_GT(partial, frames / 2) << "most frames paint only what changed";
  }
}

// A window where only the snow falls paints the flakes over a kept picture of what lies
// beneath them: it must still show exactly the whole frame while that picture changes
// (the season's background), while widgets above the snow come and go near the flakes
// (a hand, a card and its veil), and when the window's size changes. Through SDL's calls,
// or with the flakes written into the output's pixels (in the window's pixel format,
// XRGB, and in ARGB).
class SnowOverKeptPicture : public ::testing::TestWithParam<std::tuple<int, bool, uint32_t>> {};

TEST_P(SnowOverKeptPicture, PaintsExactlyWhatAWholeFramePaints) {
  const auto [width, direct, format] = GetParam();
  const int height = width * 16 / 9;
  WinterMainOnTwoOutputs game(width, height, format);
  game.start();
  if (HasFatalFailure()) return;
  auto& [fake, host, driver, kept, whole] = game;
  Scene& scene = *host.current()->scene;
  Vesk& v = *host.current()->vesk;
  auto resize = [&](int w, int h) {
    for (Target* t : {&kept, &whole}) t->painter->setViewport(sdl::fitViewport(w, h));
  };
  resize(width, height);
  kept.painter->setRetained(true, true);
  if (direct) kept.painter->setOutputSurface(kept.surface);

  sdl::Motion motion;
  double now = 10;
  int frames = 0;
  // the rectangles painted over the kept picture during the step
  auto run = [&](const char* step, double seconds) {
    SCOPED_TRACE(step);
    const long before = kept.painter->snowOnlyRects();
    for (double t = 0; t < seconds; t += 1.0 / 16) {
      driver.runSeconds(1.0 / 16);
      now += 1.0 / 16;
      motion.observe(scene, now);
      for (Target* target : {&kept, &whole}) {
        target->painter->draw(scene, motion, now);
        SDL_RenderPresent(target->renderer);
      }
      ++frames;
      const long at = firstDifference(*kept.surface, *whole.surface);
      EXPECT_EQ(at, -1) << "frame " << frames << " differs at x " << at % width << ", y " << at / width;
      if (at != -1) break;
    }
    return kept.painter->snowOnlyRects() - before;
  };

  pastTheTutorial(scene, v);
  run("the main screen", 0.5);
  hideHands(scene);
  run("the hands gone", 0.5);
  ASSERT_TRUE(scene.find("snow")->isVisible());
  EXPECT_GT(run("only the snow falls", 1.5), 0);
  Widget& bg = *scene.find("bg");
  const std::string season = bg.sprite();
  bg.setSprite("SummerTheme");
  EXPECT_GT(run("another picture beneath the snow", 1.0), 0);
  bg.setSprite(season);
  run("and back", 0.5);
  scene.find("hand_shop_money")->show();
  run("a hand bobs above the snow", 0.5);
  scene.find("hand_shop_money")->hide();
  EXPECT_GT(run("the hand gone", 1.0), 0);
  // a navigation button shows itself only while pressed, where flakes pass over the bar's
  // edge
  for (const char* id : {"open_ShopMoney", "open_ShopFood", "open_ShopHype", "open_Equipment", "open_Quests", "open_Shop",
                         "open_profile"}) {
    motion.setPressed(scene.find(id));
    run("a navigation button pressed", 1.0);
    motion.setPressed(nullptr);
    run("and released", 0.2);
  }
  v.showShop(scene.find("open_ShopMoney"));
  run("a card open: the snow behind its veil", 1.5);
  v.close(scene.find("ShopMoney"));
  run("the card closes", 0.5);
  // (the output surface keeps its size: a smaller picture is not the whole output, so
  // it is not written directly)
  resize(width * 3 / 4, height * 3 / 4);
  EXPECT_GT(run("a smaller window", 1.0), 0);
  resize(width, height);
  EXPECT_GT(run("the whole window again", 1.0), 0);

  // what moves above the snow leaves the picture beneath it kept: the flakes away from it
  // are still painted over that picture
  scene.find("hand_shop_money")->show();
  v.pMoney = 300;
  v.setMoney(100);
  EXPECT_GT(run("a hand bobs and the money's delta rises above the snow", 1.5), 0);
  scene.find("hand_shop_money")->hide();
  // a sheet at rest hides what lies beneath it (a cover); once it goes, the picture
  // beneath the snow must show there again, also when it was kept while the sheet rested
  Widget& sheet = *scene.find("shop");
  sheet.show();
  run("the wardrobe slides in over the snow and rests", 1.0);
  bg.setSprite("SummerTheme");
  run("another picture beneath the snow and the wardrobe", 0.5);
  sheet.hide();
  EXPECT_GT(run("the wardrobe gone", 1.0), 0);
  bg.setSprite(season);
  EXPECT_GT(run("and the season back", 1.0), 0);
  if (direct) {
    EXPECT_GT(kept.painter->directSnowRects(), 0) << "the flakes were written into the pixels";
  } else {
    EXPECT_EQ(kept.painter->directSnowRects(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, SnowOverKeptPicture,
                         ::testing::Values(std::make_tuple(360, false, SDL_PIXELFORMAT_ARGB8888),
                                           std::make_tuple(495, false, SDL_PIXELFORMAT_ARGB8888),
                                           std::make_tuple(360, true, SDL_PIXELFORMAT_RGB888),
                                           std::make_tuple(495, true, SDL_PIXELFORMAT_RGB888),
                                           std::make_tuple(495, true, SDL_PIXELFORMAT_ARGB8888)));

// The flakes written into the pixels by hand, and what is drawn over them there (the
// bars' soft shadows, round corners and fills), leave every bit of every pixel as SDL's
// own copies, blends and fills leave them, the byte an XRGB pixel does not show included:
// two kept pictures of the idle winter window, one drawn each way, frame after frame.
TEST(DirectSnow, WritesEveryBitAsSdlDoes) {
  constexpr int kWidth = 495, kHeight = 880;
  WinterMainOnTwoOutputs game(kWidth, kHeight, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888);
  game.start();
  if (HasFatalFailure()) return;
  auto& [fake, host, driver, direct, sdlDrawn] = game;
  Scene& scene = *host.current()->scene;
  for (Target* t : {&direct, &sdlDrawn}) {
    t->painter->setViewport(sdl::fitViewport(kWidth, kHeight));
    t->painter->setRetained(true, true);
  }
  direct.painter->setOutputSurface(direct.surface);
  Vesk& v = *host.current()->vesk;
  pastTheTutorial(scene, v);
  hideHands(scene);
  AlikePictures pictures(game);
  pictures.play("only the snow falls", 96, true);
  v.showShop(scene.find("open_ShopMoney"));
  pictures.play("the snow behind a card's veil", 48, true);
  v.close(scene.find("ShopMoney"));
  pictures.play("the card closed", 32, true);
  EXPECT_GT(direct.painter->directSnowRects(), 100);
  EXPECT_EQ(sdlDrawn.painter->directSnowRects(), 0);
  // above the flakes near the bars: their soft shadows, corners and fills
  EXPECT_GT(direct.painter->shapesWrittenDirectly(), 100);
  EXPECT_GT(direct.painter->fillsWrittenDirectly(), 10);
  EXPECT_EQ(sdlDrawn.painter->shapesWrittenDirectly() + sdlDrawn.painter->fillsWrittenDirectly(), 0);
  EXPECT_EQ(direct.painter->snowOnlyRects(), sdlDrawn.painter->snowOnlyRects());
}

// A root above the snow that draws the same in every picture is drawn again over the
// flakes from what it wrote before; one that follows the clock is not: a pointing hand
// bobbing where the flakes fall clear of everything else, all the rest of the screen
// still, shows exactly the whole frame in every picture.
TEST(DirectSnow, RedrawsARootThatFollowsTheClock) {
  constexpr int kWidth = 495, kHeight = 880;
  WinterMainOnTwoOutputs game(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
  game.start();
  if (HasFatalFailure()) return;
  auto& [fake, host, driver, kept, whole] = game;
  Scene& scene = *host.current()->scene;
  // (placed before the first picture: widgets keep their places once drawn)
  Widget& hand = *scene.find("hand_overVideo");
  hand.rect.x = 150;
  hand.rect.y = 500;
  for (Target* t : {&kept, &whole}) t->painter->setViewport(sdl::fitViewport(kWidth, kHeight));
  kept.painter->setRetained(true, true);
  kept.painter->setOutputSurface(kept.surface);
  pastTheTutorial(scene, *host.current()->vesk);
  hideHands(scene);
  AlikePictures pictures(game);
  pictures.play("only the snow falls", 16);
  hand.show();
  const long before = kept.painter->directSnowRects();
  pictures.play("a hand bobs among the flakes", 64);
  EXPECT_GT(kept.painter->directSnowRects() - before, 100) << "the flakes around it were written over the kept picture";
}

// Pixels are written by hand only where SDL would blend them exactly so: 32-bit pixels in
// ARGB's colour order; any other layout is drawn through SDL.
TEST(DirectSnow, TakesOnlyPixelsItBlendsAsSdl) {
  const std::vector<std::pair<uint32_t, bool>> cases = {
      {SDL_PIXELFORMAT_RGB888, true},    {SDL_PIXELFORMAT_ARGB8888, true}, {SDL_PIXELFORMAT_ABGR8888, false},
      {SDL_PIXELFORMAT_RGBA8888, false}, {SDL_PIXELFORMAT_RGB565, false},  {SDL_PIXELFORMAT_RGB24, false}};
  for (const auto& [format, taken] : cases) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, SDL_BITSPERPIXEL(format), format);
    ASSERT_NE(surface, nullptr);
    sdl::SnowLayer layer;
    EXPECT_EQ(layer.setTarget(surface), taken);
    EXPECT_EQ(layer.direct(), taken);
    layer.setTarget(nullptr);
    EXPECT_FALSE(layer.direct());
    SDL_FreeSurface(surface);
  }
}

// What a bar writes by hand, kept and written again within a rectangle, is what drawing it
// there writes, also where something else it draws goes through SDL elsewhere; a list whose
// shapes were dropped since, or that draws through SDL within the rectangle, is refused and
// writes nothing.
TEST(DirectSnow, KeptWritesAreWhatDrawingWrites) {
  constexpr int kW = 120, kH = 90;
  auto draw = [](sdl::Painter& p) {
    p.shadow(SDL_FRect{10, 15, 100, 70}, 12, 8, sdl::RGBA{40, 20, 90, 70});
    p.roundRect(SDL_FRect{10, 15, 100, 70}, 12, sdl::RGBA{250, 248, 255, 255});  // (large: fills and corners)
  };
  const SDL_Rect clip{4, 8, 30, 24};  // across the shadow's rim and the card's corner
  struct Case {
    const char* what;
    bool dropped;
    SDL_FRect sdl;  // drawn through SDL there (a translucent fill)
  };
  const SDL_FRect nowhere{0, 0, 0, 0}, elsewhere{80, 0, 30, 10}, here{0, 0, 8, 12};
  struct Refused {
    Case c;
    bool refused;
  };
  for (const auto& [c, refused] : {Refused{{"kept", false, nowhere}, false}, Refused{{"through SDL elsewhere", false, elsewhere}, false},
                                   Refused{{"shapes dropped", true, nowhere}, true}, Refused{{"through SDL here", false, here}, true}}) {
    SCOPED_TRACE(c.what);
    Target kept(kW, kH, SDL_PIXELFORMAT_RGB888), drawn(kW, kH, SDL_PIXELFORMAT_RGB888);
    for (Target* t : {&kept, &drawn}) SDL_FillRect(t->surface, nullptr, 0x00336699u);
    sdl::SnowLayer keptLayer, drawnLayer;
    ASSERT_TRUE(keptLayer.setTarget(kept.surface));
    ASSERT_TRUE(drawnLayer.setTarget(drawn.surface));
    sdl::Painter keptPainter(kept.renderer), drawnPainter(drawn.renderer);
    keptPainter.readableTextures(true);
    drawnPainter.readableTextures(true);
    sdl::Painter::Writes writes;
    keptPainter.writeInto(&keptLayer);
    keptPainter.recordInto(&writes);
    draw(keptPainter);
    keptPainter.fillRect(c.sdl, sdl::RGBA{0, 0, 0, 128});
    keptPainter.recordInto(nullptr);
    ASSERT_EQ(firstDifference(*kept.surface, *drawn.surface, true), -1) << "a recording draws nothing";
    if (c.dropped) keptPainter.clear();
    EXPECT_EQ(keptPainter.replay(writes, clip), !refused);
    if (refused) {
      EXPECT_EQ(firstDifference(*kept.surface, *drawn.surface, true), -1) << "a refused list writes nothing";
      continue;
    }
    drawnPainter.writeInto(&drawnLayer);
    drawnPainter.setClip(clip);
    draw(drawnPainter);
    EXPECT_GT(drawnPainter.shapesWritten(), 2);
    EXPECT_GT(drawnPainter.fillsWritten(), 0);
    EXPECT_EQ(keptPainter.shapesWritten(), drawnPainter.shapesWritten());
    EXPECT_EQ(keptPainter.fillsWritten(), drawnPainter.fillsWritten());
    const long at = firstDifference(*kept.surface, *drawn.surface, true);
    EXPECT_EQ(at, -1) << "at x " << at % kW << ", y " << at / kW;
  }
}

// The flakes' fall is a remainder taken every picture: the quick one must answer as the
// library does, to the bit, or the snow would fall elsewhere than before (a tour picture
// in winter would differ): the snow's own figures over days of seconds, values near
// whole multiples, signs and zeros, and what it leaves to the library.
TEST(SnowFall, RemainderIsTheLibrarysToTheBit) {
  auto same = [](float x, float y) {
    const float want = std::fmod(x, y), got = sdl::floatRemainder(x, y);
    return std::memcmp(&want, &got, sizeof want) == 0 || (std::isnan(want) && std::isnan(got));
  };
  uint32_t k = 12345;
  auto next = [&k] { return (k = k * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < 200000; ++i) {
    const float now = static_cast<float>(next() % 4000000) / 10.0f, speed = 18.0f + 30.0f * static_cast<float>(next() % 997) / 997.0f;
    const float height = 640.0f + static_cast<float>(next() % 2000) / 8.0f;
    const float x = now * speed + static_cast<float>(next() % 1000) / 1000.0f * height, y = height + 20.0f;
    ASSERT_TRUE(same(x, y)) << x << " % " << y;
    // one float either side of a whole multiple of y, where a rounded quotient is one off
    const float m = y * static_cast<float>(next() % 50000 + 1);
    for (float near : {std::nextafter(m, 0.0f), m, std::nextafter(m, 1e30f)}) ASSERT_TRUE(same(near, y)) << near << " % " << y;
  }
  for (const auto& [x, y] : std::vector<std::pair<float, float>>{{-7.5f, 2.0f}, {7.5f, -2.0f}, {-0.0f, 3.0f}, {0.0f, 3.0f},
                                                                 {1e30f, 3.0f}, {5.0f, 0.0f}, {INFINITY, 2.0f},
                                                                 {2.0f, INFINITY}, {NAN, 1.0f}, {1e-30f, 7.0f}})
    EXPECT_TRUE(same(x, y)) << x << " % " << y;
}

// the design's own size and a window's, whose scale is not a whole number
INSTANTIATE_TEST_SUITE_P(Outputs, RetainedDrawing,
                         ::testing::Values(std::make_tuple(360, true), std::make_tuple(495, true),
                                           std::make_tuple(495, false)));

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
