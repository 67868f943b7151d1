// The soak run: 30 days of game time with a running stream, videos and the daily task,
// fast-forwarded through the headless console. Memory stays flat and the scheduler
// holds a bounded number of pending calls. ZENTARO_SOAK_DAYS sets the length
// (ZENTARO_LONG_TESTS=1: 120 days).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTARO_HAS_ASAN 1
#endif
#endif
#ifndef ZENTARO_HAS_ASAN
#define ZENTARO_HAS_ASAN 0
#endif
#if defined(__SANITIZE_ADDRESS__) || ZENTARO_HAS_ASAN
// the sanitizer runtime's count of live heap bytes (its public interface)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "app/Console.h"
#include "core/Vesk.h"
#include "support/FakePlatform.h"
#include "support/GateRun.h"

namespace zentaro {
namespace {

using testing::envNumber;
using testing::FakePlatform;

// Bytes the program holds on the heap: under AddressSanitizer its own count (freed
// blocks wait in its quarantine and would look like growth), else malloc's.
long heapInUseKb() {
#if defined(__SANITIZE_ADDRESS__) || ZENTARO_HAS_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

// Resident memory of this process in kilobytes.
long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

class Soak : public ::testing::Test {
 protected:
  Soak()
      : fake(DateTime::fromFields(2026, 5, 1, 8, 0, 0), 11),
        host(fake.platform),
        console(host, ConsolePlatform{fake.clock, fake.store, fake.music, fake.effects, fake.browser}) {}

  // Runs console lines; every one must succeed.
  void run(std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
      std::ostringstream out;
      ASSERT_TRUE(console.execute(line, out)) << line << " -> " << out.str();
    }
  }
  Vesk& vesk() { return *host.current()->vesk; }

  void makeAndPublishVideo() {
    run({"set pFood 100", "click open_ShopHype", "click btn_makeVideo", "click open_selectTheme", "click theme2",
         "click open_selectType", "click type1", "click open_selectPartnership", "click btnPartnership0",
         "click btnCreateVideo", "wait 1801", "click processVideo", "click close_panel_resultVideo"});
  }

  FakePlatform fake;
  GameHost host;
  Console console;
};

TEST_F(Soak, ThirtyDaysWithAStreamVideosAndTheDailyTaskStayFlat) {
  const int64_t days = envNumber("ZENTARO_SOAK_DAYS", testing::longTests() ? 120 : 30);
  host.launch();
  run({"wait 2", "click btnLangEn", "wait 1", "set pSubs 5000", "set tutorMakeVideo 4", "set pEquip5 8",
       "set pMoney 100000", "call updateEquip", "click open_ShopHype", "click btnStream", "wait 2"});
  ASSERT_TRUE(vesk().streamStarted) << "the stream did not start";

  size_t mostPending = 0;
  long memoryAfterWarmUp = 0;
  int claims = 0;
  for (int64_t day = 0; day < days; ++day) {
    for (int video = 0; video < 12; ++video) {
      makeAndPublishVideo();
      mostPending = std::max(mostPending, host.current()->scheduler.pendingCount());
    }
    if (vesk().pTaskDailyAvailable == 1 && vesk().pTaskDailyProgress >= 10) {
      run({"click open_Quests", "click dailyGetReward", "click close_panelQuest"});
      ++claims;
    }
    run({"set pFood 100", "set pHype 100"});
    // the rest of the day with the stream running
    const double rest = 86400.0 - 12 * 1801.0;
    std::ostringstream wait;
    wait << "wait " << rest;
    run({wait.str().c_str()});
    mostPending = std::max(mostPending, host.current()->scheduler.pendingCount());
    if (day == std::min<int64_t>(2, days - 1)) memoryAfterWarmUp = heapInUseKb();
  }
  ASSERT_EQ(host.current()->sceneFile, "main") << "the game ended during the soak";
  EXPECT_TRUE(vesk().streamStarted);
  EXPECT_GE(vesk().varTimeStream, static_cast<int32_t>((days - 1) * 86400)) << "the stream ticked every second";
  EXPECT_GE(claims, static_cast<int>(days / 2)) << "the daily task came back after each cooldown";
  EXPECT_LE(mostPending, 12u) << "pending calls stay bounded";
  const long growth = heapInUseKb() - memoryAfterWarmUp;
  std::printf("soak: %lld days, %d daily claims, at most %zu pending calls, heap %ld kB with growth after day 3 "
              "of %ld kB, resident %ld kB, peak resident %ld kB\n",
              static_cast<long long>(days), claims, mostPending, heapInUseKb(), growth, residentKb(),
              testing::peakResidentKb());
  EXPECT_LT(growth, 1024) << "memory stays flat";
}

}  // namespace
}  // namespace zentaro
