// The console tells a failed save as a notice line, and a quit whose save failed is an
// error, so the run's exit status says so.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Console.h"
#include "support/FakePlatform.h"

namespace zentaro {
namespace {

TEST(ConsoleSaveFailure, AFailedSaveIsANoticeAndAQuitAfterItIsAnError) {
  testing::FakePlatform fake;
  GameHost host(fake.platform);
  Console console(host, ConsolePlatform{fake.clock, fake.store, fake.music, fake.effects, fake.browser});
  host.launch();
  std::ostringstream out;
  ASSERT_TRUE(console.execute("wait 2", out));
  ASSERT_TRUE(console.execute("pause", out)) << out.str();
  EXPECT_EQ(out.str(), "") << "a save that works prints nothing";

  fake.store.failWrites(StoreFault::DiskFull);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(console.execute("resume", out));
  EXPECT_EQ(out.str(),
            "{\"notice\":\"not saved\",\"reason\":\"disk full\",\"text\":\"The game could not be saved: the disk is "
            "full. It tries again at the next save.\"}\n");
  out.str("");
  EXPECT_FALSE(console.execute("quit", out));
  ::testing::internal::GetCapturedStderr();
  EXPECT_NE(out.str().find("{\"notice\":\"not saved\",\"reason\":\"disk full\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("{\"error\":\"the last save failed: "), std::string::npos) << out.str();

  // Once saving works again, a quit is no error.
  fake.store.failWrites(StoreFault::None);
  ASSERT_TRUE(console.execute("launch", out));
  out.str("");
  EXPECT_TRUE(console.execute("wait 2", out));
  EXPECT_TRUE(console.execute("quit", out)) << out.str();
}

}  // namespace
}  // namespace zentaro
