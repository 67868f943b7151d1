// The game on the real save file: a record the store cannot use (a wrong SQL type, a
// bit flipped on the disk) is never lost in silence: either it is restored, or its
// bytes are kept aside (in the file's aside table or as the whole file) and the
// player is told; a game over keeps what was set aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/SqliteStore.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

// One run of the game on the save file in `folder`.
class GameOnFile {
 public:
  explicit GameOnFile(const fs::path& folder) {
    std::string error;
    store_ = SqliteStore::open(folder / SqliteStore::kFileName, error);
    if (!store_) throw std::runtime_error(error);
    platform_ = std::make_unique<Platform>(Platform{fake_.clock, *store_, fake_.music, fake_.effects, fake_.browser,
                                                    fake_.ads, fake_.seeds, fake_.settings});
    host_ = std::make_unique<GameHost>(*platform_);
    driver_ = std::make_unique<testing::FrameDriver>(*host_, fake_.clock);
    started_ = driver_->launchToMain();
  }
  ~GameOnFile() {
    if (host_->running()) host_->quit();
  }
  GameOnFile(const GameOnFile&) = delete;
  GameOnFile& operator=(const GameOnFile&) = delete;

  bool started() const { return started_; }
  Vesk& vesk() { return *host_->current()->vesk; }
  SqliteStore& store() { return *store_; }
  GameHost& host() { return *host_; }

 private:
  testing::FakePlatform fake_;
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<testing::FrameDriver> driver_;
  bool started_ = false;
};

class SaveOnSqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zentaro-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Vesk::resetClassValues();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path file() const { return dir_ / SqliteStore::kFileName; }

  // A game with 123456 money, saved and closed: the file holds all of it.
  std::string saveRichGame() {
    GameOnFile game(dir_);
    EXPECT_TRUE(game.started());
    game.vesk().pMoney = 123456;
    game.host().quit();
    return game.store().getText("SV");
  }
  static std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  fs::path dir_;
};

TEST_F(SaveOnSqliteTest, ARecordOfTheWrongTypeIsKeptAsideAndToldAndAGameOverKeepsIt) {
  struct Case {
    bool goodSaves;  // the good saves beside the file are there
    int32_t money;   // what the game starts with
    const char* text;
  };
  const Case cases[] = {
      {true, 123456, "An unreadable save was kept as {where}; the last good save was restored."},
      {false, 300, "An unreadable save was kept as {where}; a new game was started."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goodSaves ? "with good saves" : "without good saves");
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    const std::string record = saveRichGame();
    if (!c.goodSaves)
      for (int slot = 1; slot <= SqliteStore::kGoodSaves; ++slot)
        fs::remove(file().string() + ".good." + std::to_string(slot));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = CAST(value AS BLOB) WHERE key = 'SV'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ::testing::internal::CaptureStderr();
    GameOnFile game(dir_);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.vesk().pMoney, c.money);
    const auto notices = game.vesk().takeSaveNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].key, "SV");
    std::string text = c.text;
    text.replace(text.find("{where}"), 7, notices[0].where);
    EXPECT_EQ(notices[0].text, text);
    EXPECT_EQ(game.vesk().textAlert->text(), notices[0].text);
    EXPECT_NE(said.find("wrong type"), std::string::npos) << said;

    // The game's save and its game over leave the old record where it was kept.
    game.host().setPaused(true);
    game.host().setPaused(false);
    game.vesk().setStats(-200, 0);
    ASSERT_TRUE(game.vesk().window_gameOver->shown());
    const auto kept = game.store().keptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].bytes, record);
    for (const auto& [key, value] : game.store().entries()) ADD_FAILURE() << "left after the game over: " << key;
    EXPECT_FALSE(fs::exists(file().string() + ".good.1")) << "a game over removes the good saves";
  }
}

// Every single bit of the 48 bytes before the record's text, flipped in turn: the game
// either restores the record or keeps its bytes aside, and tells the player.
TEST_F(SaveOnSqliteTest, AFlippedBitBeforeTheRecordNeverLosesItInSilence) {
  saveRichGame();
  const std::string original = bytesOf(file());
  ASSERT_FALSE(fs::exists(file().string() + "-wal")) << "the close wrote the log into the file";
  const auto at = original.find("{\"pMoney\":123456,");
  ASSERT_NE(at, std::string::npos);
  ASSERT_GE(at, 48u);
  int restored = 0, kept = 0;
  for (size_t byte = at - 48; byte < at; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE("byte " + std::to_string(byte) + " bit " + std::to_string(bit));
      for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
      std::string flipped = original;
      flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
      writeBytes(file(), flipped);
      ::testing::internal::CaptureStderr();
      {
        GameOnFile game(dir_);
        ASSERT_TRUE(game.started());
        const bool told = !game.vesk().takeSaveNotices().empty();
        // kept: in the aside table, or in a copy of the file beside it
        bool keptRecord = false;
        for (const KeptAside& copy : game.store().keptAside())
          keptRecord = keptRecord || copy.bytes.find("\"pMoney\":123456,") != std::string::npos;
        for (const auto& entry : fs::directory_iterator(dir_)) {
          if (entry.path().string().find(".unreadable") != std::string::npos)
            keptRecord = keptRecord || bytesOf(entry.path()).find("\"pMoney\":123456,") != std::string::npos;
        }
        if (game.vesk().pMoney == 123456) {
          ++restored;
        } else {
          EXPECT_TRUE(keptRecord) << "the record is gone";
          EXPECT_TRUE(told) << "the player was not told";
          ++kept;
        }
      }
      ::testing::internal::GetCapturedStderr();
    }
  }
  EXPECT_EQ(restored + kept, 384);
  EXPECT_GT(kept, 0) << "no flip damaged the record: the bytes flipped are not its header";
}

}  // namespace
}  // namespace zentaro
