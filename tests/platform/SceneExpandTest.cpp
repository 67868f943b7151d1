// Compact scene data: a repeat makes rows from one template, roles give their look to
// the widgets that do not give their own; faults are refused naming the repeat.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Scene.h"
#include "platform/SceneExpand.h"

namespace zentaro {
namespace {

using nlohmann::json;

// Expands the text in place and returns the whole document, so tests can also check what was
// removed from its top level. The path only names the document in messages; the scene itself comes
// from the text.
json expandedScene(const std::string& text) {
  json doc = json::parse(text);
  std::string error;
  EXPECT_TRUE(expandSceneDocument(doc, "scenes/t.json", error)) << error;
  return doc;
}

// The counterpart for bad documents: expansion must fail, and the message is returned for the
// caller to check.
std::string expansionRefusal(const std::string& text) {
  json doc = json::parse(text);
  std::string error;
  EXPECT_FALSE(expandSceneDocument(doc, "scenes/t.json", error)) << text;
  return error;
}

TEST(SceneExpand, ARepeatMakesCountRowsMovedByTheStepWithTheirOwnIdsAndValues) {
  // The step is multiplied by the row's position from 0, while {i} starts at "from". The third row
  // is i = 3 but moves by two steps: 56 + 2 * 43 = 142, and its own offset [2,-1] then makes the
  // label's corner 48,141.
  const json doc = expandedScene(R"({"widgets":[
    {"id":"before","kind":"label"},
    {"repeat":"jobs","count":3,"from":1,"step":[0,43],
     "each":{"open":false},
     "rows":[{"title":"ASK PARENTS","open":true},{"title":"FLYERS"},{"title":"COURIER","offset":[2,-1]}],
     "widgets":[
       {"id":"name_money{i}","kind":"label","rect":[46,56,184,18],"text":"{title}"},
       {"id":"Money{i}","kind":"button","rect":[234,55.5,92,40],"name":"{i}","interactable":"{open}",
        "onClick":{"op":"makeMoney","args":["self"]},
        "children":[{"id":"jobPay{i}","kind":"label","rect":[22,10,68,20]}]}]},
    {"id":"after","kind":"label"}]})");
  // The copies stand where the repeat stood, between before and after. A string that is only
  // "{open}" becomes a real boolean, while "{i}" in a name stays text. The first row's own open
  // wins over the value in "each", which the other two rows fall back on. Child rectangles keep
  // their numbers.
  const json want = json::parse(R"([
    {"id":"before","kind":"label"},
    {"id":"name_money1","kind":"label","rect":[46,56,184,18],"text":"ASK PARENTS"},
    {"id":"Money1","kind":"button","rect":[234,55.5,92,40],"name":"1","interactable":true,
     "onClick":{"op":"makeMoney","args":["self"]},"children":[{"id":"jobPay1","kind":"label","rect":[22,10,68,20]}]},
    {"id":"name_money2","kind":"label","rect":[46,99,184,18],"text":"FLYERS"},
    {"id":"Money2","kind":"button","rect":[234,98.5,92,40],"name":"2","interactable":false,
     "onClick":{"op":"makeMoney","args":["self"]},"children":[{"id":"jobPay2","kind":"label","rect":[22,10,68,20]}]},
    {"id":"name_money3","kind":"label","rect":[48,141,184,18],"text":"COURIER"},
    {"id":"Money3","kind":"button","rect":[236,140.5,92,40],"name":"3","interactable":false,
     "onClick":{"op":"makeMoney","args":["self"]},"children":[{"id":"jobPay3","kind":"label","rect":[22,10,68,20]}]},
    {"id":"after","kind":"label"}])");
  EXPECT_EQ(doc["widgets"], want) << doc["widgets"].dump(1);
  // JSON comparison treats 56 and 56.0 as equal, so the check above would not notice a whole
  // number turned into a fraction.
  EXPECT_TRUE(doc["widgets"][1]["rect"][1].is_number_integer()) << "whole steps keep whole numbers";
}

TEST(SceneExpand, ColumnsLayARepeatOutInAGridAndRepeatsNest) {
  const json grid = expandedScene(R"({"widgets":[{"repeat":"slots","count":5,"columns":2,"step":[76,94],
      "widgets":[{"id":"slot{i}","rect":[20,124,60,60]}]}]})");
  std::vector<std::pair<int, int>> places;
  for (const auto& w : grid["widgets"]) places.emplace_back(w["rect"][0], w["rect"][1]);
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{20, 124}, {96, 124}, {20, 218}, {96, 218}, {20, 312}}));

  // The outer repeat calls its index s, so the inner one can use the default i without hiding it.
  // The inner repeat has no rows of its own and takes {set} from the outer row.
  const json nested = expandedScene(R"({"widgets":[{"repeat":"sections","count":2,"index":"s","step":[0,100],
      "rows":[{"set":"Body"},{"set":"Pants"}],
      "widgets":[{"id":"scroll{set}","rect":[8,82,320,144],"children":[
        {"repeat":"items","count":2,"step":[64,0],
         "widgets":[{"id":"shop{set}{i}","rect":[4,4,60,66],"sprite":"skins{set}{i}","text":"{s}.{i}"}]}]}]}]})");
  const json& body = nested["widgets"][0];
  const json& pants = nested["widgets"][1];
  EXPECT_EQ(body["id"], "scrollBody");
  EXPECT_EQ(pants["rect"], json::parse("[8,182,320,144]"));
  ASSERT_EQ(pants["children"].size(), 2u);
  EXPECT_EQ(pants["children"][1]["id"], "shopPants1");
  EXPECT_EQ(pants["children"][1]["sprite"], "skinsPants1");
  EXPECT_EQ(pants["children"][1]["text"], "1.1") << "the inner repeat sees the outer index";
  // The second item moves by its own step, 4 + 64 = 68, but not by the outer step of 100. That
  // step is already in the parent's rectangle, and adding it here would move the item twice.
  EXPECT_EQ(pants["children"][1]["rect"], json::parse("[68,4,60,66]")) << "children move with their parent only";
}

TEST(SceneExpand, AnIfKeepsAWidgetInTheRowsWhereItsValueHoldsAndTemplatesAndTablesAreWrittenOnce) {
  // One template serves both repeats, and {set} from "each" tells their ids and operations apart.
  // In the first repeat, row 0 sets open and keeps the star, while the empty row 1 falls back on
  // false and keeps the lock. The second repeat has no rows at all, so "each" alone supplies its
  // values.
  const json doc = expandedScene(R"({
    "templates":{"tile":[{"id":"{set}{i}","kind":"button","onClick":{"op":"select{set}","args":["self"]},
                          "children":[{"id":"{set}Lock{i}","if":"!open"},{"id":"{set}Star{i}","if":"open"}]}]},
    "widgets":[
      {"repeat":"themes","count":2,"each":{"set":"theme","open":false},"rows":[{"open":true},{}],"widgets":"tile"},
      {"repeat":"types","count":1,"each":{"set":"type","open":true},"widgets":"tile"}]})");
  ASSERT_EQ(doc["widgets"].size(), 3u);
  // The "if" entry itself is gone from the kept child, so what reads the scene afterwards never
  // meets it.
  EXPECT_EQ(doc["widgets"][0]["children"], json::parse(R"([{"id":"themeStar0"}])"));
  EXPECT_EQ(doc["widgets"][1]["children"], json::parse(R"([{"id":"themeLock1"}])"));
  EXPECT_EQ(doc["widgets"][2]["onClick"]["op"], "selecttype");
  // Templates serve the expansion alone and are taken out of the result.
  EXPECT_FALSE(doc.contains("templates"));

  // Rows given as a name are looked up in "tables", so the two lists use the same rows in the same
  // order.
  const json shared = expandedScene(R"({"tables":{"sets":[{"set":"Body"},{"set":"Pants"}]},"widgets":[
      {"repeat":"tabs","count":2,"rows":"sets","widgets":[{"id":"btn{set}"}]},
      {"repeat":"lists","count":2,"rows":"sets","widgets":[{"id":"scroll{set}"}]}]})");
  EXPECT_EQ(shared["widgets"], json::parse(R"([{"id":"btnBody"},{"id":"btnPants"},{"id":"scrollBody"},{"id":"scrollPants"}])"));
}

// Uses real files, because defaults can name another file that is read from the scene's own
// folder. The process id in the folder's name keeps test processes running at the same time apart.
class SceneDefaults : public ::testing::Test {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zentaro-scene-expand-" + std::to_string(getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // test reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(SceneDefaults, ARoleGivesWhatAWidgetLeavesOutAndColoursGoByName) {
  write("look.json", R"({"colors":{"ink":[0.17,0.17,0.23,1],"muted":[0.42,0.4,0.5,1]},
                         "roles":{"title":{"color":"ink"},"caption":{"color":"ink","style":{"size":11}}}})");
  // Defaults may be a list that mixes file names with objects written in place. Widget e asks for
  // a role that neither source defines, which is allowed, and the label from the repeat shows that
  // roles also reach generated widgets.
  write("t.json", R"({"defaults":["look.json",{"roles":{"nav":{"color":"muted"}}}],"widgets":[
      {"id":"a","kind":"label","style":{"role":"title"}},
      {"id":"b","kind":"label","color":"muted","style":{"role":"caption"}},
      {"id":"c","kind":"label","color":[1,0,0,1],"style":{"role":"caption","size":12,"bold":true}},
      {"id":"d","kind":"label","style":{"role":"nav"}},
      {"id":"e","kind":"image","style":{"role":"hand"}},
      {"repeat":"rows","count":1,"widgets":[{"id":"f{i}","kind":"label","style":{"role":"title"}}]}]})");
  std::string error;
  // The first half goes through the real loading path, from file to data to widgets, so it checks
  // the colours a scene ends up with.
  auto data = readSceneData((dir / "t.json").string(), error);
  ASSERT_TRUE(data) << error;
  auto scene = buildScene(*data, error);
  ASSERT_TRUE(scene) << error;
  const Color ink{0.17f, 0.17f, 0.23f, 1}, muted{0.42f, 0.4f, 0.5f, 1};
  EXPECT_EQ(scene->find("a")->color(), ink);
  EXPECT_EQ(scene->find("b")->color(), muted) << "a colour of its own wins over the role's";
  EXPECT_EQ(scene->find("c")->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(scene->find("d")->color(), muted) << "the document adds roles to the shared file";
  EXPECT_EQ(scene->find("f0")->color(), ink) << "rows get their role's look too";

  // Expands the same file directly, to see in the JSON what the widgets do not show: a role's
  // style is merged entry by entry. Widget b gains size 11 from its role, while c keeps its own 12
  // and its bold. The role's name stays in the style.
  json doc = json::parse(std::ifstream(dir / "t.json"));
  ASSERT_TRUE(expandSceneDocument(doc, (dir / "t.json").string(), error)) << error;
  EXPECT_EQ(doc["widgets"][1]["style"], json::parse(R"({"role":"caption","size":11})"));
  EXPECT_EQ(doc["widgets"][2]["style"], json::parse(R"({"role":"caption","size":12,"bold":true})"));
  // An unknown role adds nothing and is not an error.
  EXPECT_EQ(doc["widgets"][4], json::parse(R"({"id":"e","kind":"image","style":{"role":"hand"}})"));
  EXPECT_FALSE(doc.contains("defaults"));

  // A defaults file that cannot be found fails the whole scene, and the message must name that
  // file rather than only the scene.
  write("bad.json", R"({"defaults":"missing.json","widgets":[]})");
  EXPECT_FALSE(loadScene((dir / "bad.json").string(), error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST(SceneExpand, FaultsAreRefusedNamingTheFileAndTheNode) {
  // Shared tail of most cases: the template makes ids w0, w1 and so on, which the clash cases
  // below rely on when they place a plain w1 before the repeat or w0 after it.
  const std::string row = R"("widgets":[{"id":"w{i}","rect":[0,0,1,1]}])";
  const struct {
    // says is only a part of the message; the file name in front of it is checked separately for
    // each case. The cases on count refuse 0, text, 1001 and a missing entry alike, and a misspelt
    // entry such as "cout" is an error rather than ignored.
    std::string doc, says;
  } cases[] = {
      {R"({"widgets":[{"repeat":"jobs","count":0,)" + row + "}]}", R"(repeat "jobs": "count" must be)"},
      {R"({"widgets":[{"repeat":"jobs","count":"9",)" + row + "}]}", R"(repeat "jobs": "count" must be)"},
      {R"({"widgets":[{"repeat":"jobs","count":1001,)" + row + "}]}", R"(repeat "jobs": "count" must be)"},
      {R"({"widgets":[{"repeat":"jobs",)" + row + "}]}", R"(repeat "jobs": "count" must be)"},
      {R"({"widgets":[{"repeat":"jobs","count":2,"rows":[{}],)" + row + "}]}", R"(repeat "jobs": "rows" must hold)"},
      {R"({"widgets":[{"repeat":"jobs","count":2,"cout":2,)" + row + "}]}", R"(repeat "jobs" has an unknown entry "cout")"},
      {R"({"widgets":[{"repeat":"jobs","count":2,"step":[1],)" + row + "}]}", R"(repeat "jobs": "step" is not)"},
      {R"({"widgets":[{"repeat":"jobs","count":2,"widgets":[{"id":"w{title}"}]}]})",
       R"(repeat "jobs" (row 0): no value for {title})"},
      {R"({"widgets":[{"repeat":"jobs","count":2,"widgets":[{"id":"same"}]}]})",
       R"(repeat "jobs" (row 1): makes the id "same" twice)"},
      {R"({"widgets":[{"id":"w1"},{"repeat":"jobs","count":2,)" + row + "}]}",
       R"(repeat "jobs" (row 1): makes the id "w1", which a widget of the file already has)"},
      {R"({"widgets":[{"repeat":"jobs","count":2,)" + row + R"(},{"id":"w0"}]})",
       R"(widget "w0" has an id that repeat "jobs" makes)"},
      {R"({"widgets":[{"repeat":"jobs","count":2,"step":[0,5],"widgets":[{"id":"w{i}"}]}]})",
       R"(repeat "jobs" (row 1): widget "w1" has no rectangle)"},
      {R"({"widgets":[{"repeat":"jobs","count":1,"widgets":"tile"}]})", R"(repeat "jobs" names no template "tile")"},
      {R"({"tables":{"sets":[{}]},"widgets":[{"repeat":"jobs","count":2,"rows":"sets",)" + row + "}]}",
       R"(repeat "jobs": "rows" must hold one entry per copy (2))"},
      {R"({"widgets":[{"repeat":"jobs","count":1,"rows":"sets",)" + row + "}]}", R"(repeat "jobs" names no table "sets")"},
      {R"({"widgets":[{"repeat":"jobs","count":1,"widgets":[{"id":"w","if":"open"}]}]})",
       R"(repeat "jobs" (row 0): "if" names {open}, which the row does not give)"},
      {R"({"widgets":[{"id":"w","if":"open"}]})", R"(widget "w" has an "if" outside a repeat)"},
      {R"({"widgets":[{"id":"w","kind":"label","color":"inky"}]})", R"(widget "w" names an unknown colour "inky")"},
      {R"({"defaults":{"roles":{"title":"ink"}},"widgets":[]})", R"(the defaults of role "title" are not an object)"},
      {R"({"defaults":{"colours":{}},"widgets":[]})", R"(has an unknown entry "colours")"},
  };
  for (const auto& c : cases) {
    const std::string error = expansionRefusal(c.doc);
    // rfind with position 0 can match only at the start, so this requires the message to begin
    // with the file name.
    EXPECT_EQ(error.rfind("scenes/t.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.doc << "\n -> " << error;
  }
}

TEST(SceneExpand, ADocumentWithoutRowsOrDefaultsIsLeftAsItIs) {
  // Braces are filled in only inside a repeat, so ordinary text may contain them. The "include"
  // list also passes through untouched.
  const std::string plain = R"({"scene":"m","include":["a.json"],"widgets":[
      {"id":"p","kind":"panel","rect":[1,2,3,4],"children":[{"id":"t","text":"{not a placeholder}"}]}]})";
  EXPECT_EQ(expandedScene(plain), json::parse(plain));
}

}  // namespace
}  // namespace zentaro
