#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace zentaro {
namespace {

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

}  // namespace
}  // namespace zentaro
