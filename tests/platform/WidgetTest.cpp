/*
 * Checks the widget tree of a scene in three steps: the state of single widgets, the reading of
 * scenes from JSON, and the search for the widget under a tap. The JSON tests write small files
 * into a temporary folder, load them, and compare either the widgets built or the error text. The
 * hit tests build their scenes by hand, where the order of creation decides what lies on top and a
 * child's rectangle counts from its parent's corner. Several tests change a scene between two
 * questions, so an answer kept from before the change would fail them.
 */
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace zentaro {
namespace {

TEST(Widget, SliderClampsItsValueIntoTheRangeWhenValueOrMaximumIsSet) {
  Scene scene("t");
  Widget& s = scene.create("s", WidgetKind::Slider, nullptr);
  s.setMax(3);
  s.setValue(5);
  EXPECT_EQ(s.value(), 3);  // the value is clamped by the maximum already on the bar
  s.setMax(27);
  // Raising the maximum does not bring back the 5 asked for earlier: only the clamped 3 was kept.
  EXPECT_EQ(s.value(), 3);
  s.setValue(27);
  s.setMax(9);
  // Lowering the maximum pulls the stored value down with it, from 27 to 9.
  EXPECT_EQ(s.value(), 9);
  s.setValue(-4);
  // The lower end of the range is 0, with no call needed to set it.
  EXPECT_EQ(s.value(), 0);
}

TEST(Widget, VisibleOnlyWhenItAndEveryParentAreShown) {
  Scene scene("t");
  Widget& panel = scene.create("panel", WidgetKind::Panel, nullptr);
  Widget& hand = scene.create("hand", WidgetKind::Image, &panel);
  EXPECT_TRUE(hand.isVisible());
  panel.hide();
  // shown() is the widget's own flag and stays true under a hidden parent, while isVisible() also
  // asks the parents. Showing the panel again therefore needs no change to the hand.
  EXPECT_TRUE(hand.shown());
  EXPECT_FALSE(hand.isVisible());
  panel.show();
  hand.hide();
  EXPECT_FALSE(hand.isVisible());
}

TEST(Widget, EveryChangeMovesTheSceneCounterAndARepeatedValueDoesNot) {
  Scene scene("t");
  Widget& l = scene.create("l", WidgetKind::Label, nullptr);
  // Taken after the widget is made, so that only the two setText calls are measured.
  const uint64_t before = scene.changes();
  l.setText("a");
  l.setText("a");
  EXPECT_EQ(scene.changes(), before + 1);
}

class SceneFile : public ::testing::Test {
 protected:
  // a folder of its own per process: ctest runs each test as a process, several at once
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zentaro-scene-test-" + std::to_string(getpid()));
  // An output stream does not create folders, so "part" must exist before a test writes
  // part/a.json.
  void SetUp() override { std::filesystem::create_directories(dir / "part"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The stream is a temporary and closes at the end of this statement, so the text is in the file
  // before a test loads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(SceneFile, IncludesNestingAndWiringAreRead) {
  write("part/a.json", R"({"widgets":[{"id":"panel","kind":"panel","shown":false,"rect":[1,2,3,4],
      "children":[{"id":"go","kind":"button","name":"1","onClick":{"op":"makeMoney","args":["self"]}}]}]})");
  // "title" gets its parent by id, and that parent comes from the included file, whereas "go" gets
  // the same parent by being nested in its "children".
  write("main.json", R"({"scene":"m","components":["Vesk"],"include":["part/a.json"],
      "widgets":[{"id":"title","kind":"label","parent":"panel","text":"Hi","color":[1,0,0,1]}]})");
  std::string error;
  auto data = readSceneData((dir / "main.json").string(), error);
  // An assertion rather than an expectation, because the next line dereferences the result.
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->components, std::vector<std::string>{"Vesk"});
  auto scene = buildScene(*data, error);
  ASSERT_TRUE(scene) << error;
  Widget* go = scene->find("go");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "1");
  EXPECT_EQ(go->parent(), scene->find("panel"));
  EXPECT_EQ(go->onClick.op, "makeMoney");
  EXPECT_EQ(scene->find("title")->text(), "Hi");
  // "go" does not say that it is hidden. The "shown":false of its panel makes it invisible.
  EXPECT_FALSE(go->isVisible());
}

TEST_F(SceneFile, ErrorsNameTheFileOrTheWidget) {
  std::string error;
  // One error string serves all four loads. Each search is for text that the earlier files do not
  // hold, so a message left from a previous load cannot satisfy it.
  write("dup.json", R"({"widgets":[{"id":"x"},{"id":"x"}]})");
  EXPECT_FALSE(loadScene((dir / "dup.json").string(), error));
  EXPECT_NE(error.find("\"x\""), std::string::npos) << error;
  write("orphan.json", R"({"widgets":[{"id":"y","parent":"nowhere"}]})");
  EXPECT_FALSE(loadScene((dir / "orphan.json").string(), error));
  EXPECT_NE(error.find("\"y\""), std::string::npos) << error;
  write("bad.json", "{ not json");
  EXPECT_FALSE(loadScene((dir / "bad.json").string(), error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_FALSE(loadScene((dir / "missing.json").string(), error));
}

TEST_F(SceneFile, EveryStyleEntryIsReadIntoItsTypedMember) {
  // "size" comes in two forms here: an object with one number per language for "name", and a
  // single number for "veil".
  write("styled.json", R"({"widgets":[
      {"id":"bar","kind":"slider","style":{"tone":"exp"}},
      {"id":"name","kind":"label","style":{"role":"navcaption","align":"right","bold":false,
        "size":{"en":10,"ru":9},"texts":{"en":"Jobs","ru":"Работа"},"follows":"bar"}},
      {"id":"shirt","kind":"image","style":{"crop":[0.25,0.5,0.5,0.25],"motion":"float","mirrors":"bar",
        "variantOf":"bg","variants":{"WinterTheme":"roomWinter"}}},
      {"id":"veil","kind":"object","style":{"blocksTaps":true,"size":12,"role":"statusbar"}},
      {"id":"plainPicture","kind":"image"}]})");
  std::string error;
  auto scene = loadScene((dir / "styled.json").string(), error);
  ASSERT_TRUE(scene) << error;
  EXPECT_EQ(scene->find("bar")->style.tone, Tone::Exp);
  const WidgetStyle& name = scene->find("name")->style;
  EXPECT_EQ(name.role, RenderRole::NavCaption);
  EXPECT_EQ(name.align, TextAlign::Right);
  EXPECT_EQ(name.bold, std::optional<bool>(false));
  EXPECT_EQ(name.sizeFor("ru"), 9);
  EXPECT_EQ(name.sizeFor("en"), 10);
  // A language missing from the per-language sizes gives -1, not the size of another language.
  EXPECT_EQ(name.sizeFor("de"), -1);
  EXPECT_EQ(name.texts.at("ru"), "Работа");
  EXPECT_EQ(name.follows, "bar");
  const WidgetStyle& shirt = scene->find("shirt")->style;
  ASSERT_TRUE(shirt.crop);
  // Exact comparison holds because 0.25 and 0.5 have exact binary forms. A crop such as 0.1 would
  // depend on rounding.
  EXPECT_EQ(*shirt.crop, (std::array<float, 4>{0.25f, 0.5f, 0.5f, 0.25f}));
  EXPECT_EQ(shirt.motion, StyleMotion::Float);
  EXPECT_EQ(shirt.mirrors, "bar");
  EXPECT_EQ(shirt.variantOf, "bg");
  EXPECT_EQ(shirt.variants.at("WinterTheme"), "roomWinter");
  EXPECT_EQ(shirt.role, RenderRole::None);
  const WidgetStyle& veil = scene->find("veil")->style;
  EXPECT_TRUE(veil.blocksTaps);
  // A single number answers for a language that was never named.
  EXPECT_EQ(veil.sizeFor("en"), 12);
  EXPECT_EQ(veil.role, RenderRole::StatusBar);
  EXPECT_FALSE(shirt.plain());
  EXPECT_TRUE(scene->find("plainPicture")->style.plain());
  EXPECT_EQ(std::string(roleName(RenderRole::StatusBar)), "statusbar");
  // Each role is turned into its name and back, so a name missing from either direction fails
  // here. The loop walks the numeric values, so a role placed before Alert or after Window would
  // not be visited.
  for (int r = static_cast<int>(RenderRole::Alert); r <= static_cast<int>(RenderRole::Window); ++r) {
    RenderRole back = RenderRole::None;
    EXPECT_TRUE(parseRole(roleName(static_cast<RenderRole>(r)), back)) << r;
    EXPECT_EQ(back, static_cast<RenderRole>(r));
  }
}

// A misspelt entry, role or value stops the load and names the widget, instead of
// drawing a plain widget without a word.
TEST_F(SceneFile, AStyleItCannotUseStopsTheLoadNamingTheWidget) {
  // "style" is pasted into the file as raw JSON, which lets the last row give a string where an
  // object belongs. "says" is the part of the message that tells what was wrong.
  const struct {
    const char* style;
    const char* says;
  } cases[] = {
      {R"({"role":"cardd"})", "\"role\""},
      {R"({"role":""})", "\"role\""},
      {R"({"colour":"violet"})", "unknown style entry \"colour\""},
      {R"({"tone":"purple"})", "\"tone\""},
      {R"({"align":"middle"})", "\"align\""},
      {R"({"motion":"spin"})", "\"motion\""},
      {R"({"size":"big"})", "\"size\""},
      {R"({"size":{"en":"10"}})", "\"size\""},
      {R"({"bold":1})", "\"bold\""},
      {R"({"blocksTaps":"yes"})", "\"blocksTaps\""},
      {R"({"texts":{"en":5}})", "\"texts\""},
      {R"({"crop":[0,0,1]})", "\"crop\""},
      {R"({"crop":[0,0,1,"a"]})", "\"crop\""},
      {R"({"follows":3})", "\"follows\""},
      {R"({"variants":["a"]})", "\"variants\""},
      {R"("card")", "not an object"},
  };
  for (const auto& c : cases) {
    // The first widget has a usable style, so the message has to pick out the second one by its
    // id.
    write("typo.json", std::string(R"({"widgets":[{"id":"ok","style":{"role":"card"}},{"id":"typo","style":)") +
                           c.style + "}]}");
    std::string error;
    EXPECT_FALSE(loadScene((dir / "typo.json").string(), error)) << c.style;
    EXPECT_NE(error.find("widget \"typo\""), std::string::npos) << c.style << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.style << ": " << error;
  }
}

TEST(SceneHitTest, TheTopmostVisibleTapTargetWinsAndAPanelCoversWhatLiesBeneath) {
  Scene scene("t");
  Widget& below = scene.create("below", WidgetKind::Button, nullptr);
  below.rect = {0, 0, 100, 100};
  below.onClick.op = "x";
  Widget& panel = scene.create("panel", WidgetKind::Panel, nullptr);
  panel.rect = {50, 50, 100, 100};
  Widget& inner = scene.create("inner", WidgetKind::Button, &panel);
  // Relative to the panel at 50, 50, so on the scene it covers 60 to 80 both ways.
  inner.rect = {10, 10, 20, 20};
  inner.onClick.op = "y";
  Widget& shield = scene.create("shield", WidgetKind::Image, nullptr);
  // Covers 0 to 20 across and 80 to 100 down, the lower left corner of "below", and lies over it
  // because it was made later.
  shield.rect = {0, 80, 20, 20};
  shield.style.blocksTaps = true;
  Widget& picture = scene.create("picture", WidgetKind::Image, nullptr);
  picture.rect = {30, 80, 20, 20};
  EXPECT_EQ(scene.hitTest(10, 10), &below);
  EXPECT_EQ(scene.hitTest(70, 70), &inner);  // 50 + 10 .. 50 + 30
  // 90, 90 is past the inner button's edge at 80 but still on the panel, which keeps the tap from
  // "below" although it has no onClick.
  EXPECT_EQ(scene.hitTest(90, 90), &panel);
  panel.hide();
  // Once hidden, the panel stops covering and the same point reaches the button.
  EXPECT_EQ(scene.hitTest(90, 90), &below);
  EXPECT_EQ(scene.hitTest(300, 300), nullptr);
  // a picture whose style blocks taps keeps them from the button beneath; a plain one does not
  EXPECT_EQ(scene.hitTest(10, 90), &shield);
  EXPECT_EQ(scene.hitTest(40, 90), &below);
}

TEST(SceneHitTest, FindsControlsDeepInsideWidgetsThatTakeNoTaps) {
  Scene scene("t");
  // decoration before, between and after: nothing in it takes taps
  Widget& art = scene.create("art", WidgetKind::Object, nullptr);
  art.rect = {0, 0, 360, 640};
  for (int i = 0; i < 3; ++i) scene.create("leaf" + std::to_string(i), WidgetKind::Image, &art).rect = {0, 0, 360, 640};
  Widget& outer = scene.create("outer", WidgetKind::Object, nullptr);
  outer.rect = {100, 200, 200, 200};
  scene.create("pic", WidgetKind::Image, &outer).rect = {0, 0, 200, 200};
  Widget& middle = scene.create("middle", WidgetKind::Object, &outer);
  middle.rect = {10, 20, 100, 100};
  Widget& deep = scene.create("deep", WidgetKind::Button, &middle);
  deep.rect = {5, 5, 10, 10};  // at 115..125, 225..235
  deep.onClick.op = "x";
  // The label fills the whole button and lies on top of it, yet a tap there must still give the
  // button.
  scene.create("label", WidgetKind::Label, &deep).rect = {0, 0, 10, 10};
  Widget& after = scene.create("after", WidgetKind::Object, nullptr);
  // Made last and as large as "art", so it lies over the button at every point asked. A search
  // that stopped at the topmost rectangle would miss "deep".
  after.rect = {0, 0, 360, 640};
  // The offsets add up to 100 + 10 + 5 = 115 across and 200 + 20 + 5 = 225 down. The misses lie
  // one unit outside the left, right and upper edges, and 10, 10 lies on decoration only.
  struct Case {
    float x, y;
    Widget* hit;
  } cases[] = {{120, 230, &deep}, {114, 230, nullptr}, {126, 230, nullptr}, {120, 224, nullptr}, {10, 10, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(scene.hitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
  middle.hide();
  // Hiding a widget in the middle takes away the button inside it, though neither the button nor
  // the outermost widget changed.
  EXPECT_EQ(scene.hitTest(120, 230), nullptr);
  middle.show();
  EXPECT_EQ(scene.hitTest(120, 230), &deep);
}

TEST(SceneHitTest, TheSamePointAskedAgainSeesWhatChangedInBetween) {
  Scene scene("t");
  Widget& below = scene.create("below", WidgetKind::Button, nullptr);
  below.rect = {0, 0, 100, 100};
  below.onClick.op = "x";
  Widget& above = scene.create("above", WidgetKind::Button, nullptr);
  above.rect = {0, 0, 50, 50};
  above.onClick.op = "y";
  EXPECT_EQ(scene.hitTest(10, 10), &above);
  // Nothing changed since the last question, so the answer must be the same.
  EXPECT_EQ(scene.hitTest(10, 10), &above);
  above.hide();
  EXPECT_EQ(scene.hitTest(10, 10), &below);
  above.show();
  EXPECT_EQ(scene.hitTest(10, 10), &above);
  // Outside "above", which ends at 50, but inside "below", which ends at 100.
  EXPECT_EQ(scene.hitTest(60, 60), &below);
  // a control made later, over the others
  Widget& top = scene.create("top", WidgetKind::Button, nullptr);
  top.rect = {0, 0, 20, 20};
  top.onClick.op = "z";
  EXPECT_EQ(scene.hitTest(10, 10), &top);
  // one made inside a widget that took no taps when the list was built
  Widget& plain = scene.create("plain", WidgetKind::Object, nullptr);
  plain.rect = {200, 200, 50, 50};
  // This question has to come before "inside" is made: it has the scene answer once while "plain"
  // holds no control, and the next answer must not rest on that.
  EXPECT_EQ(scene.hitTest(210, 210), nullptr);
  Widget& inside = scene.create("inside", WidgetKind::Button, &plain);
  inside.rect = {5, 5, 10, 10};
  inside.onClick.op = "w";
  // "inside" covers 200 + 5 to 215 both ways, so 210, 210 now finds it.
  EXPECT_EQ(scene.hitTest(210, 210), &inside);
}

}  // namespace
}  // namespace zentaro
