// The window's input on the real main screen: where a click lands in the letterboxed
// design, what a press-and-release runs, and which control Esc uses.
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include "app/sdl/Renderer.h"
#include "app/sdl/WindowInput.h"
#include <SDL_keycode.h>
#include "support/GameFixture.h"

namespace zentaro {
namespace {

using sdl::TapTracker;

class WindowInputTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    launchToMain();
    if (w("selectLanguage").isVisible()) click("btnLangEn");
    runSeconds(1.5);  // the mentor's pause: nothing closes in the second after a hint
    if (w("Orsin").isVisible()) click("close_Orsin");
    runSeconds(1.5);
  }
  Scene& scene() { return *host.current()->scene; }
  Rect centreOf(const std::string& id) {
    const Rect r = scene().absoluteRect(w(id));
    return Rect{r.x + r.w / 2, r.y + r.h / 2, 0, 0};
  }
};

TEST(WindowViewport, KeepsThePortraitDesignLetterboxedAndScaled) {
  struct Case {
    int w, h;
    float scale, x, y;
  } cases[] = {
      {360, 640, 1.0f, 0, 0},    // the design size
      {720, 1280, 2.0f, 0, 0},   // a dense screen
      {1000, 640, 1.0f, 320, 0}, // a wide window: bars left and right
      {360, 1000, 1.0f, 0, 180}, // a tall one: bars above and below
  };
  for (const auto& c : cases) {
    const sdl::Viewport v = sdl::fitViewport(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.x, c.x);
    EXPECT_FLOAT_EQ(v.y, c.y);
    // the corners of the output map back to the design's corners (or beyond, in a bar)
    const SDL_FPoint centre = sdl::toDesign(v, static_cast<float>(c.w) / 2, static_cast<float>(c.h) / 2);
    EXPECT_NEAR(centre.x, 180, 0.5);
    EXPECT_NEAR(centre.y, 320, 0.5);
  }
}

TEST_F(WindowInputTest, APressAndReleaseOnAControlRunsIt) {
  TapTracker taps;
  const Rect c = centreOf("open_ShopFood");
  taps.down(scene(), c.x, c.y);
  EXPECT_EQ(taps.pressed(), &w("open_ShopFood"));  // drawn darker while held
  Widget* run = taps.up(scene(), c.x + 3, c.y - 2);
  ASSERT_EQ(run, &w("open_ShopFood"));
  EXPECT_TRUE(host.runAction(*run).empty());
  EXPECT_TRUE(w("ShopFood").isVisible());
}

TEST_F(WindowInputTest, SlidingOffTheControlCancelsTheTap) {
  TapTracker taps;
  const Rect food = centreOf("open_ShopFood");
  const Rect jobs = centreOf("open_ShopMoney");
  taps.down(scene(), food.x, food.y);
  EXPECT_EQ(taps.up(scene(), jobs.x, jobs.y), nullptr);
  EXPECT_EQ(taps.pressed(), nullptr);
}

TEST_F(WindowInputTest, AnOpenCardCoversTheControlsBeneathIt) {
  click("open_ShopFood");
  ASSERT_TRUE(w("ShopFood").isVisible());
  TapTracker taps;
  const Rect gift = centreOf("gift");
  taps.down(scene(), gift.x, gift.y);
  EXPECT_EQ(taps.pressed(), nullptr);  // the card took the press: the gift is not pressed
  EXPECT_EQ(taps.up(scene(), gift.x, gift.y), nullptr);
}

TEST_F(WindowInputTest, ALockedControlDoesNotRun) {
  click("open_Equipment");
  ASSERT_FALSE(w("equip2").interactable());  // the filter opens with the first microphone
  TapTracker taps;
  const Rect filter = centreOf("equip2");
  taps.down(scene(), filter.x, filter.y);
  EXPECT_EQ(taps.up(scene(), filter.x, filter.y), nullptr);
  // a locked job never runs either: its place answers with the job's refusal instead
  click("open_ShopMoney");
  runSeconds(0.1);  // a frame: the catchers follow the locks
  ASSERT_FALSE(w("Money2").interactable());  // the second job opens at a later level
  const Rect job = centreOf("Money2");
  taps.down(scene(), job.x, job.y);
  EXPECT_EQ(taps.up(scene(), job.x, job.y), &w("jobLocked2"));
}

TEST_F(WindowInputTest, EscapeUsesTheTopmostPanelsOwnClose) {
  EXPECT_EQ(sdl::topmostClose(scene()), nullptr);  // nothing open: Esc does nothing
  click("open_ShopFood");
  EXPECT_EQ(sdl::topmostClose(scene()), &w("close_ShopFood"));
  // the language window over the card has no close of its own: it must be answered
  w("selectLanguage").show();
  EXPECT_EQ(sdl::topmostClose(scene()), nullptr);
  w("selectLanguage").hide();
  // the wardrobe closes with its home control
  click("open_Shop");
  EXPECT_EQ(sdl::topmostClose(scene()), &w("btnHomeShop"));
}

TEST(WindowKeys, EachKeyHasItsCommand) {
  using sdl::KeyCommand;
  const struct {
    int sym;
    bool shift;
    KeyCommand command;
    int card;
  } cases[] = {
      {SDLK_ESCAPE, false, KeyCommand::CloseTop, -1}, {SDLK_1, false, KeyCommand::OpenBarCard, 0},
      {SDLK_7, false, KeyCommand::OpenBarCard, 6},   {SDLK_KP_3, false, KeyCommand::OpenBarCard, 2},
      {SDLK_8, false, KeyCommand::None, -1},         {SDLK_0, false, KeyCommand::None, -1},
      {SDLK_1, true, KeyCommand::None, -1},          {SDLK_m, false, KeyCommand::Music, -1},
      {SDLK_F11, false, KeyCommand::FullScreen, -1}, {SDLK_F1, false, KeyCommand::KeyList, -1},
      {SDLK_SLASH, true, KeyCommand::KeyList, -1},   {SDLK_SLASH, false, KeyCommand::None, -1},
      {SDLK_QUESTION, false, KeyCommand::KeyList, -1}, {SDLK_s, false, KeyCommand::Settings, -1},
      {SDLK_i, false, KeyCommand::Statistics, -1},   {SDLK_q, false, KeyCommand::None, -1},
  };
  for (const auto& c : cases) {
    const sdl::KeyAction a = sdl::keyAction(c.sym, c.shift);
    EXPECT_EQ(a.command, c.command) << c.sym << (c.shift ? " with shift" : "");
    if (c.command == KeyCommand::OpenBarCard) {
      EXPECT_EQ(a.barCard, c.card) << c.sym;
    }
  }
}

TEST_F(WindowInputTest, NumberKeysOpenTheBottomBarsCardsLeftToRight) {
  const char* const order[] = {"open_ShopMoney", "open_ShopFood", "open_ShopHype", "open_Equipment",
                               "open_Quests",    "open_Shop",     "open_profile"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(sdl::barButton(scene(), i), &w(order[i])) << i;
  EXPECT_EQ(sdl::barButton(scene(), 7), nullptr);
  EXPECT_EQ(sdl::barButton(scene(), -1), nullptr);
  w("navBar").hide();  // a bar the player cannot see does not answer keys either
  EXPECT_EQ(sdl::barButton(scene(), 0), nullptr);
}

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
