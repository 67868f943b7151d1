// Saves carried out and in: the code's refusals, and `--export` on one data folder with
// `--import` into an empty one giving the same game, field by field.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/PlayerFiles.h"
#include "core/GameTables.h"
#include "platform/SqliteStore.h"
#include "shell/SaveCode.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using Kind = SaveProblem::Kind;

// Every Game starts its fake clock at this fixed moment, so values that depend on the time come
// out alike in two games that are compared.
const DateTime kStart = DateTime::fromFields(2026, 6, 15, 12, 0, 0);

// The main screen on the given store, with fake platform pieces otherwise.
struct Game {
  // Launches to the main screen while being built and leaves the outcome in ok, so a caller checks
  // ok before reading the game. Members are built in the order they are declared: host needs
  // platform and driver needs host, so keep that order.
  explicit Game(KeyValueStore& store)
      : platform{fake.clock, store, fake.music, fake.effects, fake.browser, fake.ads, fake.seeds, fake.settings},
        host(platform),
        driver(host, fake.clock) {
    ok = driver.launchToMain();
  }
  // Looked up through the host's current scene on each call, not kept, because the object belongs
  // to the scene shown at that moment.
  Vesk& vesk() { return *host.current()->vesk; }
  // Every field the console can read, by name: the whole state of the game.
  std::map<std::string, std::string> fields() {
    std::map<std::string, std::string> out;
    const Registry& r = host.current()->registry;
    for (const std::string& name : r.fieldNames()) {
      nlohmann::json value;
      // An empty string from get means the value was read. A name that gives an error is left out
      // of the map. Values are kept as dumped JSON text, so fields of different types compare as
      // plain strings.
      if (r.get(name, value).empty()) out[name] = value.dump();
    }
    return out;
  }
  testing::FakePlatform fake{kStart, 7};
  Platform platform;
  GameHost host;
  testing::FrameDriver driver;
  bool ok = false;
};

// A game with something in every kind of stored value, saved into `store`.
void playAGame(KeyValueStore& store) {
  Game g(store);
  // A failed ASSERT leaves only this helper, not the test that called it; the caller then goes on
  // with whatever the store holds.
  ASSERT_TRUE(g.ok);
  Vesk& v = g.vesk();
  v.pMoney = 1234567;
  v.pSubs = 4321;
  v.pLevel = 17;
  v.pExp = 11;
  // A negative number, so the sign has to survive the trip as well.
  v.pFood = -4;
  v.pEquip3 = 6;
  v.videoProcess = VideoProcess::Producing;
  // videoTimer, pDiamond and sel belong to the class, not to this game: they keep these values
  // after the Game is gone and are seen by the next one in the same process.
  Vesk::videoTimer = 420;
  v.pTaskDailyAvailable = 0;
  v.timer_TaskDaily = 5000;
  v.pThemes.set(2, tables::kLevel, 5);
  v.bodies.set(7, tables::kOwned, 1);
  v.selectedBody = 7;
  Vesk::pDiamond = 31;
  Vesk::sel = "ru";
  // The values have to be set before this point, since the pause is what writes them to the store.
  g.host.setPaused(true);  // saved, as a pause saves
  g.host.quit();
}

class SaveTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zentaro-transfer-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, so root_ can take the name only
    // after the call has succeeded.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Opens the folder anew to see what was really stored, and closes the store on return so that
  // the next command can open it. A folder that does not open is recorded as a failure and gives
  // an empty map.
  std::map<std::string, StoreValue> entriesIn(const fs::path& folder) {
    std::string error;
    auto store = openDurableStore(folder.string(), error);
    EXPECT_TRUE(store) << error;
    return store ? store->entries() : std::map<std::string, StoreValue>{};
  }
  // Calls the command's function inside the test process and returns its exit code: 0 for success,
  // 1 for the refusals tested here. Both output streams are joined in message, replacing its
  // earlier text, so the checks do not depend on which stream carried the words.
  int run(bool exporting, const fs::path& folder, const fs::path& file, std::string& message) {
    CommandLine options;
    options.dataDir = folder.string();
    (exporting ? options.exportFile : options.importFile) = file.string();
    std::ostringstream out, err;
    const int code = exporting ? exportSave(options, out, err) : importSave(options, out, err);
    message = out.str() + err.str();
    return code;
  }
  static std::string read(const fs::path& p) {
    // Binary mode keeps each byte and line end as written.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path root_;
};

TEST_F(SaveTransferTest, AnExportImportedIntoAnEmptyFolderGivesTheSameGameFieldByField) {
  const fs::path a = root_ / "a", b = root_ / "b", file = root_ / "carried.zsave";
  {
    std::string error;
    // The store lives only in this block, so it is closed before the export opens the same folder.
    auto store = openDurableStore(a.string(), error);
    ASSERT_TRUE(store) << error;
    playAGame(*store);
  }
  std::string message;
  ASSERT_EQ(run(true, a, file, message), 0) << message;
  ASSERT_EQ(run(false, b, file, message), 0) << message;
  // message now holds the import's output, and the money 1234567 is shown there in groups of three
  // digits.
  EXPECT_NE(message.find("level 17, money 1 234 567"), std::string::npos) << message;

  const auto entriesA = entriesIn(a), entriesB = entriesIn(b);
  EXPECT_EQ(entriesA, entriesB);
  // Two empty maps would also be equal; this lower bound shows that the comparison above covered a
  // real save.
  EXPECT_GT(entriesB.size(), 60u);

  // both games, started from their folders at the same moment, are the same game
  std::string error;
  auto storeA = openDurableStore(a.string(), error);
  Game gameA(*storeA);
  // Read before the second game starts, because the class-wide values are shared and launching
  // gameB may replace them.
  const auto fieldsA = gameA.fields();
  gameA.host.quit();
  storeA.reset();
  auto storeB = openDurableStore(b.string(), error);
  Game gameB(*storeB);
  ASSERT_TRUE(gameA.ok && gameB.ok);
  const auto fieldsB = gameB.fields();
  ASSERT_GT(fieldsA.size(), 50u);
  // at() throws when the second game lacks a field, so a missing name fails the test as a
  // differing value does.
  for (const auto& [name, value] : fieldsA) EXPECT_EQ(fieldsB.at(name), value) << name;
  EXPECT_EQ(gameB.vesk().pMoney, 1234567);
  EXPECT_EQ(Vesk::sel, "ru");
}

TEST_F(SaveTransferTest, ABadImportChangesNothingAndSaysWhatIsWrong) {
  const fs::path folder = root_ / "game", good = root_ / "good.zsave";
  {
    std::string error;
    auto store = openDurableStore(folder.string(), error);
    ASSERT_TRUE(store) << error;
    playAGame(*store);
  }
  std::string message;
  ASSERT_EQ(run(true, folder, good, message), 0) << message;
  const std::string code = read(good);
  const auto before = entriesIn(folder);

  const fs::path bad = root_ / "bad.zsave";
  // The temporary stream closes at the end of this statement, so the shortened file is complete on
  // disk before the import reads it.
  std::ofstream(bad, std::ios::binary) << code.substr(0, code.size() * 2 / 3);
  EXPECT_EQ(run(false, folder, bad, message), 1);
  EXPECT_NE(message.find("cut short"), std::string::npos) << message;
  EXPECT_NE(message.find("left as it was"), std::string::npos) << message;
  EXPECT_EQ(run(false, folder, root_ / "absent.zsave", message), 1);
  EXPECT_NE(message.find("cannot read"), std::string::npos) << message;
  // Compared after both refusals, the shortened file and the absent one, so neither may have
  // touched an entry.
  EXPECT_EQ(entriesIn(folder), before);

  // nothing to export from an empty folder
  EXPECT_EQ(run(true, root_ / "empty", root_ / "nothing.zsave", message), 1);
  EXPECT_NE(message.find("no saved game"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(root_ / "nothing.zsave"));
}

// ---------------- the code itself ----------------

std::string codeOfAGame() {
  // Needs no folder: the code is made from a store in memory. On failure the result is an empty
  // string, which the caller has to check.
  MemoryStore store;
  playAGame(store);
  const auto code = SaveCode::write(store);
  EXPECT_TRUE(std::holds_alternative<std::string>(code));
  return std::holds_alternative<std::string>(code) ? std::get<std::string>(code) : std::string();
}

// The payload of a code, and a code made around a payload with a matching checksum.
json payloadOf(const std::string& code) { return json::parse(code.substr(code.find('{'))); }
// Damage made inside the payload would otherwise stop at the checksum. Signing the edited payload
// again lets it reach the later checks on keys, types and values.
std::string signedCode(const json& payload) {
  const std::string text = payload.dump();
  // The 64-bit FNV-1a hash: xor in a byte, then multiply, with overflow wrapping as unsigned
  // arithmetic does. The cast to unsigned char keeps bytes above 127 from being sign-extended.
  uint64_t h = 14695981039346656037ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  // Sixteen hex digits, padded with zeros, and the closing null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  // The length counts the payload's bytes alone, without the line end that follows it.
  return "zentaro-save 1\nlength " + std::to_string(text.size()) + "\nchecksum " + hex + "\n" + text + "\n";
}

TEST(SaveCode, ACodeReadsBackToTheSameEntriesAndShowsLevelAndMoney) {
  MemoryStore source;
  playAGame(source);
  // playAGame left this at "ru". With a different value here, a read that overwrote it would show
  // in the last check.
  Vesk::sel = "en";  // the running game's language, not the one in the code
  const auto code = SaveCode::write(source);
  ASSERT_TRUE(std::holds_alternative<std::string>(code));
  const std::string text = std::get<std::string>(code);
  EXPECT_EQ(text.rfind("zentaro-save 1\n", 0), 0u);
  // the clipboard may change line ends or drop the last one
  for (std::string variant : {text, text.substr(0, text.size() - 1) + "\r\n", text.substr(0, text.size() - 1)}) {
    const auto read = SaveCode::read(variant);
    ASSERT_TRUE(std::holds_alternative<CheckedSave>(read)) << std::get<SaveProblem>(read).english();
    const CheckedSave& save = std::get<CheckedSave>(read);
    EXPECT_EQ(save.level, 17);
    EXPECT_EQ(save.money, 1234567);
    MemoryStore target;
    // The target starts empty, so equal entries mean that the code carried all of them.
    SaveCode::apply(target, save);
    EXPECT_EQ(target.entries(), source.entries());
  }
  EXPECT_EQ(Vesk::sel, "en") << "checking a code leaves the running game's class-wide values alone";
}

TEST(SaveCode, EachKindOfDamageIsRefusedWithItsReason) {
  const std::string code = codeOfAGame();
  ASSERT_FALSE(code.empty());
  const json payload = payloadOf(code);
  // Works on a copy of the payload, so each case holds just its own damage.
  auto edited = [&](const std::function<void(json&)>& change) {
    json p = payload;
    change(p);
    return signedCode(p);
  };
  std::string flipped = code;
  // The record is JSON text inside a JSON string, so its quotes carry backslashes. The searched
  // text is 10 characters long, so adding 11 lands on the second digit: 1234567 becomes 1134567.
  // The length stays the same, which leaves the checksum to catch it.
  const size_t digit = flipped.find("\"pMoney\\\":") + 11;
  flipped[digit] = flipped[digit] == '1' ? '2' : '1';

  const struct {
    const char* what;
    std::string text;
    Kind expected;
  } cases[] = {
      {"not a save", "hello", Kind::NotASave},
      {"empty", "", Kind::NotASave},
      {"another version", "zentaro-save 2" + code.substr(code.find('\n')), Kind::WrongVersion},
      {"cut in the payload", code.substr(0, code.size() / 2), Kind::Truncated},
      {"cut after the header", code.substr(0, code.find('\n') + 1), Kind::Truncated},
      {"a changed digit", flipped, Kind::BadChecksum},
      {"more than it says", code.substr(0, code.size() - 1) + "0\n", Kind::BadChecksum},
      {"an entry the game does not write", edited([](json& p) { p["cheat"] = 1; }), Kind::UnknownKey},
      {"an entry missing", edited([](json& p) { p.erase("pants3"); }), Kind::MissingKey},
      {"a number where a text goes", edited([](json& p) { p["SV"] = 5; }), Kind::WrongType},
      {"a text where a number goes", edited([](json& p) { p["rooms1"] = "1"; }), Kind::WrongType},
      {"a record that does not read", edited([](json& p) { p["SV"] = "{not json"; }), Kind::UnreadableRecord},
      {"a time that does not read", edited([](json& p) { p["LastSession"] = "yesterday"; }), Kind::UnreadableTime},
      {"a number beyond 32 bits", edited([](json& p) { p["pants3"] = 4294967296; }), Kind::NotEntries},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = SaveCode::read(c.text);
    // A code that is wrongly accepted ends the test here, since there would be no problem to read;
    // the trace names the case.
    ASSERT_TRUE(std::holds_alternative<SaveProblem>(read));
    EXPECT_EQ(std::get<SaveProblem>(read).kind, c.expected) << std::get<SaveProblem>(read).english();
  }
}

}  // namespace
}  // namespace zentaro
