/*
 * Checks a time held as a count of microseconds: built from calendar fields, written as text, read
 * back by a strict parser and moved by seconds. Tests compare the count where exactness matters
 * and the text where the calendar does. They share no state.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace zentaro {
namespace {

// A leap day with one-digit fields also shows that the text pads month, minute and second to two
// digits.
TEST(Clock, TextFormRoundTripsToTheSecond) {
  const DateTime t = DateTime::fromFields(2024, 2, 29, 23, 5, 9);
  EXPECT_EQ(t.text(), "2024-02-29 23:05:09");
  auto back = DateTime::parse(t.text());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->micros, t.micros);
  EXPECT_EQ(back->year(), 2024);
  EXPECT_EQ(back->month(), 2);
  EXPECT_EQ(back->day(), 29);
}

TEST(Clock, ParserRefusesAnythingButTheTextForm) {
  // Near misses matter most here: 2023 has no 29 February, hour 24 is not midnight, a trailing x
  // is not ignored, and a month needs both digits.
  for (const char* bad : {"", "2024-02-30 00:00:00", "2023-02-29 00:00:00", "2024-13-01 00:00:00",
                          "2024-01-01 24:00:00", "2024-01-01T00:00:00", "2024-01-01 00:00:00x", "garbage",
                          "2024-1-01 00:00:00"})
    EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

TEST(Clock, DifferencesAreRealSecondsAcrossMonthsAndYears) {
  const DateTime a = DateTime::fromFields(2020, 12, 31, 23, 59, 59);
  EXPECT_DOUBLE_EQ(secondsBetween(a.plusSeconds(1.5), a), 1.5);
  EXPECT_EQ(a.plusSeconds(1).text(), "2021-01-01 00:00:00");
  EXPECT_DOUBLE_EQ(secondsBetween(DateTime::fromFields(2021, 3, 1, 0, 0, 0), DateTime::fromFields(2021, 2, 28, 0, 0, 0)),
                   86400.0);
}

TEST(Clock, SplitDropsWholeDaysAndKeepsTheSignOfEachPart) {
  struct Case {
    // Parts truncate toward zero: 90000 less a day of 86400 leaves 3600, one hour; -75 gives -1
    // minute and -15 seconds.
    int32_t seconds, h, m, s;
  } cases[] = {{0, 0, 0, 0}, {65, 0, 1, 5}, {5399, 1, 29, 59}, {43199, 11, 59, 59},
               {90000, 1, 0, 0}, {-15, 0, 0, -15}, {-75, 0, -1, -15}};
  for (const auto& c : cases) {
    const DurationParts p = splitSeconds(c.seconds);
    EXPECT_EQ(p.hours, c.h) << c.seconds;
    EXPECT_EQ(p.minutes, c.m) << c.seconds;
    EXPECT_EQ(p.seconds, c.s) << c.seconds;
  }
}

// Time arithmetic never overflows: offsets beyond the count saturate at its ends, and
// the text form of any time reads back once moved into the four-digit years.
TEST(Clock, OffsetsSaturateAndEveryTimeHasATextThatReadsBack) {
  const DateTime now = DateTime::fromFields(2038, 1, 19, 3, 14, 7);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    double seconds;
    // 9.2e12 seconds is 9.2e18 microseconds, which still fits int64; adding now's count passes the
    // end, so the sum must saturate too. NaN moves nothing.
    int64_t micros;
  } cases[] = {{1.5, now.micros + 1500000},
               {-68.0 * 365 * 86400, now.micros - int64_t{68} * 365 * 86400 * 1000000},
               {9.2e12, kMax},
               {1e300, kMax},
               {-1e300, kMin},
               {std::numeric_limits<double>::quiet_NaN(), now.micros}};
  for (const auto& c : cases) EXPECT_EQ(now.plusSeconds(c.seconds).micros, c.micros) << c.seconds;
  EXPECT_EQ(DateTime{kMax}.plusSeconds(1).micros, kMax);
  EXPECT_EQ(DateTime{kMin}.plusSeconds(-1).micros, kMin);

  // The whole span is 2^64 - 1 microseconds, more than int64 holds, so a plain signed subtraction
  // would overflow.
  EXPECT_EQ(secondsBetween(DateTime{kMax}, DateTime{kMin}), 18446744073709.551615);
  for (const DateTime t : {DateTime{kMax}, DateTime{kMin}, DateTime::fromFields(10000, 1, 1, 0, 0, 3), now}) {
    const auto back = DateTime::parse(t.withinTextRange().text());
    ASSERT_TRUE(back) << t.withinTextRange().text();
  }
  EXPECT_EQ(DateTime{kMax}.withinTextRange().text(), "9999-12-31 23:59:59");
  EXPECT_EQ(DateTime{kMin}.withinTextRange().text(), "0001-01-01 00:00:00");
  EXPECT_EQ(now.withinTextRange().micros, now.micros);
}

}  // namespace
}  // namespace zentaro
