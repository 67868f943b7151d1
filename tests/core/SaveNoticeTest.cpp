// What the player is told about the save: a failed save (and why) once, saving working
// again, in their language, in the alert box and as notices for the console.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Fixture for the save messages. Faults are injected into the fake store, and the outcome is read
// from the notices, the alert box and the stored entries.
class SaveNoticeTest : public testing::GameFixture {
 protected:
  std::vector<Vesk::SaveNotice> saveNow() {
    // Pausing and resuming are both save points, so one call saves twice. takeSaveNotices empties
    // its list, so each call returns just what was reported since the last one.
    host.setPaused(true);
    host.setPaused(false);
    return vesk().takeSaveNotices();
  }
};

TEST_F(SaveNoticeTest, AFailedSaveIsToldOnceWithItsReasonAndTheOldSaveStays) {
  struct Case {
    const char* sel;
    StoreFault fault;
    const char* reason;
    const char* notSaved;
    const char* savesAgain;
  };
  const Case cases[] = {
      {"en", StoreFault::DiskFull, "disk full",
       "The game could not be saved: the disk is full. It tries again at the next save.", "Saving works again."},
      {"ru", StoreFault::ReadOnly, "read-only",
       "Игру не удалось сохранить: папка сохранений только для чтения. Новая попытка при следующем сохранении.",
       "Сохранение снова работает."},
      {"en", StoreFault::Locked, "locked",
       "The game could not be saved: another program holds the save. It tries again at the next save.",
       "Saving works again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    fake.store.failWrites(StoreFault::None);
    // Every case starts a new game on an empty store, after the quit at the end of the case
    // before.
    fake.store.deleteAll();
    launchToMain();
    Vesk::sel = c.sel;
    vesk().pMoney = 4321;
    EXPECT_TRUE(saveNow().empty()) << "a save that works says nothing";
    // Taken while 4321 is stored. The failing saves try to write 99, so any partial write would
    // make the later comparison differ.
    const auto before = fake.store.entries();

    fake.store.failWrites(c.fault);
    vesk().pMoney = 99;
    ::testing::internal::CaptureStderr();
    const auto failed = saveNow();  // a pause and a resume: two failed saves, told once
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].notice, "not saved");
    EXPECT_EQ(failed[0].reason, c.reason);
    EXPECT_EQ(failed[0].text, c.notSaved);
    EXPECT_TRUE(vesk().alertBox->shown());
    EXPECT_EQ(vesk().textAlert->text(), c.notSaved);
    EXPECT_NE(said.find("not saved"), std::string::npos) << said;
    EXPECT_EQ(fake.store.entries(), before) << "the previous save is intact";

    fake.store.failWrites(StoreFault::None);  // each save point tries again
    const auto again = saveNow();
    // Both saves succeed here, but only the first follows a failure, so the recovery is announced
    // once.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].notice, "saved again");
    EXPECT_EQ(again[0].text, c.savesAgain);
    EXPECT_EQ(vesk().textAlert->text(), c.savesAgain);
    // The value set during the fault was kept in memory and reaches the store with the first save
    // that works.
    EXPECT_NE(fake.store.getText("SV").find("\"pMoney\":99,"), std::string::npos);
    EXPECT_TRUE(saveNow().empty());
    host.quit();
  }
}

TEST_F(SaveNoticeTest, ARecordThatCannotBeKeptAsideIsNeverOverwritten) {
  // The record is cut off after its first field, so it cannot be parsed. The fault is set before
  // the launch so that the attempt to keep it aside fails as well.
  fake.store.setText("SV", "{\"pMoney\":5,");
  fake.store.failWrites(StoreFault::DiskFull);
  ::testing::internal::CaptureStderr();
  launchToMain();
  vesk().setMoney(10);
  auto notices = saveNow();
  ::testing::internal::GetCapturedStderr();
  // With no copy kept, the damaged record is the only one there is. Saving must fail rather than
  // replace it, even though the game plays on with new values.
  EXPECT_EQ(fake.store.getText("SV"), "{\"pMoney\":5,");
  EXPECT_TRUE(fake.store.keptAside().empty());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].notice, "not saved");

  // Once the disk has room, the record is kept aside first, then the new game saved.
  fake.store.failWrites(StoreFault::None);
  notices = saveNow();
  ASSERT_EQ(fake.store.keptAside().size(), 1u);
  EXPECT_EQ(fake.store.keptAside()[0].bytes, "{\"pMoney\":5,");
  EXPECT_NE(fake.store.getText("SV").find("\"pMoney\":"), std::string::npos);
  // The order matters: the old record is put away first, and only then does the new game take its
  // key.
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].notice, "kept");
  EXPECT_EQ(notices[1].notice, "saved again");
}

TEST_F(SaveNoticeTest, AKeyTheGameNeverWritesIsMovedAsideAndAGameOverKeepsIt) {
  fake.store.setText("SW", "a record under a damaged key");
  // The name looks like a real key, but the themes have no row 99, so it is treated like the
  // unknown "SW".
  fake.store.setInt("pThemesLvl99", 4);
  launchToMain();
  EXPECT_FALSE(fake.store.hasKey("SW"));
  EXPECT_FALSE(fake.store.hasKey("pThemesLvl99"));
  const auto notices = vesk().takeSaveNotices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].key, "SW");
  EXPECT_EQ(notices[0].text, "A damaged part of the save was kept as " + notices[0].where + ".");
  vesk().setStats(-200, 0);  // starved: game over
  EXPECT_TRUE(vesk().window_gameOver->shown());
  // Losing the game does not clear what was kept aside: both records are still there, and the
  // integer is held as its text, "4".
  const auto kept = fake.store.keptAside();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].bytes, "a record under a damaged key");
  EXPECT_EQ(kept[1].bytes, "4");
}

}  // namespace
}  // namespace zentaro
