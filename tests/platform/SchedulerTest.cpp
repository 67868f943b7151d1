/*
 * Drives a Scheduler with a clock the tests move themselves: advanceTo takes an absolute time in
 * microseconds, while once and repeat take seconds. Callbacks count or log into local variables,
 * and the expectations compare those after each advance. No real time passes, so the order and
 * number of calls are exact.
 */
#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentaro {
namespace {

constexpr int64_t kSecond = 1000000;

TEST(Scheduler, CallsDueAtTheSameInstantRunInTheOrderTheyWereScheduled) {
  Scheduler s;
  std::vector<std::string> log;
  s.once("b", 1.0, [&] { log.push_back("b"); });
  s.once("a", 1.0, [&] { log.push_back("a"); });
  s.once("early", 0.5, [&] { log.push_back("early"); });
  // One microsecond short of the shared due time, so neither "b" nor "a" may have run yet.
  s.advanceTo(kSecond - 1);
  EXPECT_EQ(log, (std::vector<std::string>{"early"}));
  s.advanceTo(kSecond);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "b", "a"}));
  EXPECT_EQ(s.pendingCount(), 0u);
}

TEST(Scheduler, RepeatingCallKeepsItsBeatAndCancelStopsEveryCallOfTheName) {
  Scheduler s;
  int ticks = 0, other = 0;
  s.repeat("tick", 1.0, 1.0, [&] { ++ticks; });
  s.once("tick", 2.5, [&] { ++ticks; });
  s.once("other", 2.5, [&] { ++other; });
  s.advanceTo(2 * kSecond + kSecond / 2);  // 1 s, 2 s, the once at 2.5 s
  EXPECT_EQ(ticks, 3);
  s.cancel("tick");
  s.advanceTo(10 * kSecond);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(other, 1);
}

TEST(Scheduler, ARepeatingCallCanCancelItselfAndAdvanceRunsEveryMissedBeat) {
  Scheduler s;
  int ticks = 0;
  s.repeat("count", 1.0, 1.0, [&] {
    if (++ticks == 5) s.cancel("count");
  });
  s.advanceTo(100 * kSecond);
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(s.isScheduled("count"));
}

TEST(Scheduler, NothingRunsWhilePaused) {
  Scheduler s;
  int calls = 0;
  s.repeat("tick", 0.1, 0.1, [&] { ++calls; });
  s.setPaused(true);
  s.advanceTo(kSecond);
  EXPECT_EQ(calls, 0);
  s.setPaused(false);
  // The same instant as during the pause: the beats due from 0.1 s to 1.0 s run now, ten in
  // number.
  s.advanceTo(kSecond);
  EXPECT_EQ(calls, 10);  // the beat is kept: the due calls run once resumed
}

TEST(Scheduler, CallsScheduledFromACallbackCountFromItsDueTime) {
  Scheduler s;
  std::vector<int64_t> at;
  s.once("first", 1.0, [&] {
    at.push_back(s.now());
    s.once("second", 2.0, [&] { at.push_back(s.now()); });
  });
  // A single jump to 10 s, yet "second" sees its own due time, 1 s + 2 s = 3 s.
  s.advanceTo(10 * kSecond);
  EXPECT_EQ(at, (std::vector<int64_t>{kSecond, 3 * kSecond}));
}

}  // namespace
}  // namespace zentaro
