// The layout check over what the renderer reports: small scenes drawn by the real
// renderer, each with one planted fault, must be caught and named; a clean card passes.
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sdl/DrawReport.h"
#include "app/sdl/LayoutCheck.h"
#include "app/sdl/Renderer.h"
#include "platform/AssetDir.h"

namespace zentaro {
namespace {

// Each test builds a scene with the helpers, and faults() draws it and returns one line of text
// per fault. Drawing goes to a surface in memory, so no window is needed.
class LayoutCheckTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The surface keeps this size throughout; the output size under test comes from the viewport
    // set in faults().
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_);
    painter_ = std::make_unique<sdl::Renderer>(renderer_, assetDir());
    ASSERT_EQ(painter_->error(), "");
  }
  // Released in reverse order, since the painter uses the renderer and the renderer draws on the
  // surface. The null checks matter because TearDown also runs when an assertion has stopped SetUp
  // halfway.
  void TearDown() override {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  // A fresh scene with one card on it, as the game's panels are.
  Widget& card() {
    // Replacing the scene destroys the one before it, so widget references from an earlier card()
    // call must not be used any more.
    scene_ = std::make_unique<Scene>("test");
    Widget& c = scene_->create("card", WidgetKind::Panel, nullptr);
    // The card covers 12 to 348 across and 100 to 400 down. Rectangles of its children count from
    // its own corner, so a child fits only within 336 by 300.
    c.rect = Rect{12, 100, 336, 300};
    c.style.role = RenderRole::Card;
    return c;
  }
  // Needs card() to have been called, because there is no scene before that. A null parent puts
  // the widget beside the card and not on it.
  Widget& add(const std::string& id, WidgetKind kind, Widget* parent, Rect r, RenderRole role = RenderRole::None) {
    Widget& w = scene_->create(id, kind, parent);
    w.rect = r;
    w.style.role = role;
    return w;
  }
  Widget& label(const std::string& id, Widget* parent, Rect r, const std::string& text, RenderRole role = RenderRole::Body) {
    Widget& w = add(id, WidgetKind::Label, parent, r, role);
    w.setText(text);
    w.setColor(Color{0.17f, 0.17f, 0.23f, 1});
    return w;
  }
  Widget& button(const std::string& id, Widget* parent, Rect r, RenderRole role = RenderRole::Primary) {
    Widget& w = add(id, WidgetKind::Button, parent, r, role);
    w.onClick.op = "makeMoney";
    return w;
  }
  Widget& image(const std::string& id, Widget* parent, Rect r, RenderRole role = RenderRole::None) {
    Widget& w = add(id, WidgetKind::Image, parent, r, role);
    w.setSprite("cat");
    return w;
  }

  // What the check finds in the scene drawn for an output of that size.
  std::vector<std::string> faults(int width = 360, int height = 640) {
    // The viewport is set before drawing, because the report describes what was drawn at this
    // output size: a text that passes at 360 by 640 may be too small in a smaller window.
    painter_->setViewport(sdl::fitViewport(width, height));
    sdl::DrawReport report;
    painter_->setReport(&report);
    sdl::Motion settled(true);
    painter_->draw(*scene_, settled, 0);
    // The report is a local variable, so the painter must let go of it before this function
    // returns, or the next draw would write through a dangling pointer.
    painter_->setReport(nullptr);
    // the report survives its trip through the console's JSON
    return sdl::checkLayout(sdl::DrawReport::fromJson(report.toJson()));
  }

  // the planted cases build their widgets from outside
  std::unique_ptr<Scene> scene_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::Renderer> painter_;
};

// One fault per line, for failure messages and for searching all of them at once. No faults give
// an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST_F(LayoutCheckTest, ACleanCardPasses) {
  Widget& c = card();
  // The title ends at 16 + 270 = 286 and the close button starts at 292, so the two stay apart.
  // Anyone moving a widget here must keep such gaps, or the clean card reports a fault.
  label("title", &c, Rect{16, 10, 270, 28}, "JOBS", RenderRole::Title);
  button("close", &c, Rect{292, 4, 40, 40}, RenderRole::Close);
  label("row", &c, Rect{16, 60, 180, 20}, "Ask parents");
  Widget& go = button("go", &c, Rect{200, 52, 120, 44});
  label("goText", &go, Rect{0, 12, 120, 20}, "+100", RenderRole::Button);
  image("pet", &c, Rect{16, 120, 80, 80});
  // The layout's own size, the smallest window allowed, and a window wider than it is high.
  for (const auto& [w, h] : {std::pair{360, 640}, {sdl::kMinimumWindowWidth, sdl::kMinimumWindowHeight}, {1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // The second call to faults() runs only when the expectation fails, to put the lines in the
    // message.
    EXPECT_TRUE(faults(w, h).empty()) << joined(faults(w, h));
  }
}

TEST_F(LayoutCheckTest, EachPlantedFaultIsCaughtAndNamed) {
  struct Case {
    const char* name;
    // Receives the fixture and a card that already has a title. Cases about things outside the
    // card ignore the second argument and plant at the top level.
    std::function<void(LayoutCheckTest&, Widget& card)> plant;
    const char* found;  // a part of the fault's line
    // Used by each case that names no size of its own; only the small text asks for the smallest
    // window.
    int width = 360, height = 640;
  };
  const Case cases[] = {
      {"two texts overlap",
       [](LayoutCheckTest& t, Widget& c) {
         // The price box runs from 16 to 216 across and the gain box from 100 to 300, four units
         // lower, so the two share the stretch from 100 to 216.
         t.label("price", &c, Rect{16, 60, 200, 20}, "Distribute flyers");
         t.label("gain", &c, Rect{100, 64, 200, 20}, "+100 money");
       },
       "price \"Distribute flyers\" and gain \"+100 money\" overlap"},
      {"a word too long for its box",
       [](LayoutCheckTest& t, Widget& c) { t.label("word", &c, Rect{16, 60, 40, 20}, "НЕПРЕРЫВНОСТЬ", RenderRole::Title); },
       "word \"НЕПРЕРЫВНОСТЬ\" does not fit its box"},
      {"a text shrunk below its size",
       [](LayoutCheckTest& t, Widget& c) { t.label("long", &c, Rect{16, 60, 120, 20}, "ДОСТАВЩИК ПИЦЦЫ НОЧЬЮ", RenderRole::Title); },
       "long \"ДОСТАВЩИК ПИЦЦЫ НОЧЬЮ\" shrinks from 20"},
      {"a small text in the smallest window",
       [](LayoutCheckTest& t, Widget& c) {
         // The size is set after label(), which only gives the role. In the smallest window 8
         // units come out as 7 pixels.
         Widget& l = t.label("tiny", &c, Rect{16, 60, 200, 20}, "Level 5", RenderRole::Caption);
         l.style.size = 8;
       },
       "tiny \"Level 5\" is drawn 7 pixels high", sdl::kMinimumWindowWidth, sdl::kMinimumWindowHeight},
      {"a picture off its card",
       [](LayoutCheckTest& t, Widget& c) { t.image("poking", &c, Rect{300, 100, 80, 80}); },
       "poking is drawn outside its card card"},
      {"a square corner over the card's rounded one",
       [](LayoutCheckTest& t, Widget& c) { t.image("corner", &c, Rect{0, 0, 40, 40}); },
       "corner is drawn outside its card card"},
      {"a button over a text",
       [](LayoutCheckTest& t, Widget& c) {
         // The button is made after the text and so is painted later. Its box, 176 to 312 by 60 to
         // 100, holds the whole text box of 190 to 250 by 70 to 90.
         t.label("reward", &c, Rect{190, 70, 60, 20}, "x 20", RenderRole::Stat);
         t.button("claim", &c, Rect{176, 60, 136, 40});
       },
       "claim is painted over reward \"x 20\""},
      {"a hand over a text",
       [](LayoutCheckTest& t, Widget& c) {
         // Text and hand both sit on the button. The hand starts at 70, 30, inside the text box
         // that runs from 60 to 140 and from 20 to 44.
         Widget& b = t.button("boost", &c, Rect{176, 90, 144, 64});
         t.label("boostText", &b, Rect{60, 20, 80, 24}, "-30m", RenderRole::Button);
         Widget& h = t.image("hand", &b, Rect{70, 30, 40, 44}, RenderRole::Hand);
         h.setSprite("hand");
       },
       "hand hand covers boostText \"-30m\""},
      {"a hand half under a card",
       [](LayoutCheckTest& t, Widget& c) {
         // The hand reaches from 380 to 424 and the later panel ends at 400, so the upper 20 of
         // its 44 units are hidden.
         Widget& h = t.add("handOnBar", WidgetKind::Image, nullptr, Rect{100, 380, 40, 44}, RenderRole::Hand);
         h.setSprite("hand");
         // the card is drawn after the hand
         t.add("later", WidgetKind::Panel, nullptr, Rect{12, 300, 336, 100}, RenderRole::Hint);
         (void)c;
       },
       "hand handOnBar hides under later"},
      {"something bright above the veil",
       [](LayoutCheckTest& t, Widget&) { t.image("indicator", nullptr, Rect{268, 20, 80, 60}); },
       "indicator stays bright above the veil of card"},
      {"a target too small for a finger",
       [](LayoutCheckTest& t, Widget& c) { t.button("smallClose", &c, Rect{296, 8, 32, 32}, RenderRole::Close); },
       "control smallClose is 32 x 32, smaller than a finger"},
      {"a text under the alert's accent bar",
       [](LayoutCheckTest& t, Widget&) {
         // The text starts 2 units from the box's left edge, which puts it on the accent bar.
         Widget& box = t.add("alertBox", WidgetKind::Object, nullptr, Rect{24, 460, 312, 52}, RenderRole::Alert);
         t.label("textAlert", &box, Rect{2, 8, 296, 36}, "Need level 5!");
       },
       "textAlert \"Need level 5!\" runs over the edge of a shape painted by alertBox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so a fault planted earlier cannot satisfy this one.
    Widget& k = card();
    label("title", &k, Rect{16, 10, 270, 28}, "TITLE", RenderRole::Title);
    c.plant(*this, k);
    const std::vector<std::string> found = faults(c.width, c.height);
    const std::string all = joined(found);
    // Only the expected line has to be present. One planted widget may break several rules, and
    // the other lines do not fail the case.
    EXPECT_NE(all.find(c.found), std::string::npos) << "expected \"" << c.found << "\" in:\n" << all;
  }
}

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL
