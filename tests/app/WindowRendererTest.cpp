// The renderer on its own, drawing small scenes into a software surface: long words
// shrink or wrap inside their label, a delta shows its sign in its own box, a locked
// button is grey with a lock, a hidden
// widget leaves no trace, a sprite can be rasterised ahead of its first draw, a mirror
// shows another widget's picture.
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "app/sdl/Renderer.h"
#include "platform/AssetDir.h"

namespace zentaro {
namespace {

struct Rgb {
  int r, g, b;
};

class WindowRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_);
    painter_ = std::make_unique<sdl::Renderer>(renderer_, assetDir());
    ASSERT_EQ(painter_->error(), "");
    painter_->setViewport(sdl::fitViewport(360, 640));
    // a card over the whole design, its title band out of the way
    card_ = &scene_.create("card", WidgetKind::Panel, nullptr);
    card_->rect = Rect{0, 0, 360, 640};
    card_->style.role = RenderRole::Card;
  }
  void TearDown() override {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  void draw() {
    sdl::Motion settled(true);
    painter_->draw(scene_, settled, 0);
  }
  Rgb at(int x, int y) const {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
    const uint32_t p = row[x];
    return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
  // pixels in [x0, x1) x [y0, y1) that are not the card's white
  int marked(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = at(x, y);
        if (c.r < 235 || c.g < 235 || c.b < 235) ++n;
      }
    return n;
  }
  Widget& label(const std::string& id, Rect r, const std::string& text, RenderRole role) {
    Widget& w = scene_.create(id, WidgetKind::Label, card_);
    w.rect = r;
    w.setText(text);
    w.setColor(Color{0.17f, 0.17f, 0.23f, 1});
    w.style.role = role;
    return w;
  }

  Scene scene_{"test"};
  Widget* card_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::Renderer> painter_;
};

TEST_F(WindowRendererTest, LongTextStaysInsideItsLabel) {
  struct Case {
    const char* text;
    RenderRole role;
    Rect rect;
  } cases[] = {
      {"ПРОКАЧАЙТЕ УРОВЕНЬ ОБОРУДОВАНИЯ ДО 40, ЧТОБЫ РАЗБЛОКИРОВАТЬ СТРИМЫ", RenderRole::Caption, {60, 100, 200, 40}},
      {"ДОСТАВЩИК ПИЦЦЫ", RenderRole::Body, {60, 200, 90, 20}},
      {"СТАТИСТИКА ВИДЕО:", RenderRole::Title, {60, 300, 150, 28}},
      {"НЕПРЕРЫВНОСТЬ", RenderRole::Button, {60, 400, 70, 20}},  // one long word: it shrinks
  };
  for (const Case& c : cases) label(std::string("l") + roleName(c.role), c.rect, c.text, c.role);
  draw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int x0 = static_cast<int>(c.rect.x), y0 = static_cast<int>(c.rect.y);
    const int x1 = x0 + static_cast<int>(c.rect.w), y1 = y0 + static_cast<int>(c.rect.h);
    EXPECT_GT(marked(x0, y0, x1, y1), 20) << "the words are drawn";
    // nothing beyond the label's box (a pixel of anti-aliasing aside)
    EXPECT_EQ(marked(x1 + 1, y0 - 4, x1 + 40, y1 + 4), 0) << "right";
    EXPECT_EQ(marked(x0 - 40, y0 - 4, x0 - 1, y1 + 4), 0) << "left";
    EXPECT_EQ(marked(x0, y1 + 2, x1, y1 + 20), 0) << "below";
    EXPECT_EQ(marked(x0, y0 - 20, x1, y0 - 2), 0) << "above";
  }
}

// The game writes a gain as a bare number ("198"): the chip says "+198", inside its box.
TEST_F(WindowRendererTest, ADeltaShowsItsSignInItsOwnBox) {
  const Color gainColour{0.1559632f, 1, 0, 1}, lossColour{1, 0.04039566f, 0, 1};
  label("bare", Rect{60, 100, 80, 18}, "198", RenderRole::Delta).setColor(gainColour);
  label("signed", Rect{60, 200, 80, 18}, "+198", RenderRole::Delta).setColor(gainColour);
  label("loss", Rect{60, 300, 80, 18}, "-10", RenderRole::Delta).setColor(lossColour);
  label("zero", Rect{60, 400, 80, 18}, "0", RenderRole::Delta).setColor(gainColour);
  label("lossSigned", Rect{200, 300, 80, 18}, "+-10", RenderRole::Delta).setColor(lossColour);
  draw();
  int differ = 0, lossDiffer = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 80; ++x) {
      const Rgb a = at(60 + x, 100 + y), b = at(60 + x, 200 + y);
      if (a.r != b.r || a.g != b.g || a.b != b.b) ++differ;
      const Rgb l = at(60 + x, 300 + y), m = at(200 + x, 300 + y);
      if (l.r != m.r || l.g != m.g || l.b != m.b) ++lossDiffer;
    }
  EXPECT_EQ(differ, 0) << "a gain carries its +";
  EXPECT_GT(lossDiffer, 10) << "a loss gets no +";
  EXPECT_GT(marked(60, 100, 140, 118), 20);
  EXPECT_GT(marked(60, 400, 140, 418), 10) << "0 is drawn, without a sign";
  for (int y0 : {100, 200, 300}) {
    EXPECT_EQ(marked(20, y0 - 2, 59, y0 + 20), 0) << "left of the box, where the figure is";
    EXPECT_EQ(marked(60, y0 - 24, 140, y0 - 1), 0) << "above the box";
  }
}

TEST_F(WindowRendererTest, ALockedButtonIsGreyWithALock) {
  for (bool open : {true, false}) {
    Widget& b = scene_.create(open ? "open" : "locked", WidgetKind::Button, card_);
    b.rect = Rect{40, open ? 100.0f : 200.0f, 120, 44};
    b.style.role = RenderRole::Primary;
    b.onClick.op = "makeMoney";
    b.setInteractable(open);
  }
  draw();
  const Rgb open = at(60, 122), locked = at(60, 222);
  EXPECT_GT(open.b, 200);  // violet
  EXPECT_LT(open.g, 140);
  EXPECT_LT(std::abs(locked.r - locked.b), 20) << "grey, no accent";
  // the lock sits on the top right corner of the locked button only
  EXPECT_GT(marked(150, 188, 172, 206), 30);
  EXPECT_EQ(marked(162, 88, 172, 98), 0);
}

TEST_F(WindowRendererTest, AHiddenWidgetLeavesNoTrace) {
  Widget& l = label("gone", Rect{60, 300, 200, 30}, "HIDDEN", RenderRole::Title);
  l.hide();
  draw();
  EXPECT_EQ(marked(60, 300, 260, 330), 0);
  l.show();
  draw();
  EXPECT_GT(marked(60, 300, 260, 330), 20);
}

TEST_F(WindowRendererTest, APreloadedSpriteIsReadyAndAMissingOneIsReported) {
  EXPECT_TRUE(painter_->preloadSprite("cat", 80, 80));
  EXPECT_FALSE(painter_->preloadSprite("noSuchSprite", 80, 80));
  // the preloaded picture is the one drawn
  Widget& cat = scene_.create("pet", WidgetKind::Image, card_);
  cat.rect = Rect{100, 300, 80, 80};
  cat.setSprite("cat");
  draw();
  EXPECT_GT(marked(100, 300, 180, 380), 200);
}

// The settings on the profile card repeat the status bar's music note and flag.
TEST_F(WindowRendererTest, AMirrorShowsThePictureOfTheWidgetItNames) {
  Widget& original = scene_.create("note", WidgetKind::Image, card_);
  original.rect = Rect{10, 10, 40, 40};
  original.setSprite("cat");
  original.hide();
  Widget& mirror = scene_.create("again", WidgetKind::Image, card_);
  mirror.rect = Rect{100, 300, 80, 80};
  mirror.style.mirrors = "note";
  draw();
  EXPECT_GT(marked(100, 300, 180, 380), 200);
  mirror.style.mirrors = "noSuchWidget";
  draw();
  EXPECT_EQ(marked(100, 300, 180, 380), 0);
}

// An alert that has gone up leaves its words undrawn; a card opened after it (the
// advertisement, the game over) still draws its pictures.
TEST_F(WindowRendererTest, ACardAfterAnAlertThatWentUpDrawsItsPictures) {
  Widget& box = scene_.create("alertBox", WidgetKind::Object, nullptr);
  box.rect = Rect{24, 92, 312, 52};
  box.style.role = RenderRole::Alert;
  Widget& words = scene_.create("textAlert", WidgetKind::Label, &box);
  words.rect = Rect{20, 6, 284, 40};
  words.setText("Need level 5!");
  scene_.create("anim", WidgetKind::Animator, &box).setBool("isHidden", false);
  Widget& overlay = scene_.create("overlay", WidgetKind::Panel, nullptr);
  overlay.rect = Rect{0, 0, 360, 640};
  overlay.style.role = RenderRole::Fullscreen;
  Widget& pic = scene_.create("pic", WidgetKind::Image, &overlay);
  pic.rect = Rect{100, 300, 160, 160};
  pic.setSprite("cat");
  draw();
  // the cat's light fur on the overlay's dark violet
  int fur = 0;
  for (int y = 300; y < 460; ++y)
    for (int x = 100; x < 260; ++x) {
      const Rgb c = at(x, y);
      if (c.r > 220 && c.g > 150 && c.b < 150) ++fur;
    }
  EXPECT_GT(fur, 200);
}

// A picture may follow another widget's: the room's window shows the season outside.
TEST_F(WindowRendererTest, AVariantFollowsThePictureOfTheWidgetItNames) {
  Widget& season = scene_.create("season", WidgetKind::Image, card_);
  season.rect = Rect{0, 0, 1, 1};
  season.setSprite("WinterTheme");
  season.hide();
  Widget& room = scene_.create("room", WidgetKind::Image, card_);
  room.rect = Rect{100, 300, 80, 80};
  room.setSprite("noSuchSprite");
  room.style.variantOf = "season";
  room.style.variants = {{"WinterTheme", "cat"}};
  draw();
  EXPECT_GT(marked(100, 300, 180, 380), 200) << "the winter picture";
  season.setSprite("SummerTheme");
  draw();
  EXPECT_EQ(marked(100, 300, 180, 380), 0) << "its own picture (missing here)";
}

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
