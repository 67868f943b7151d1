/*
 * Checks how numbers become text for display: one decimal, short forms with k and m, digits
 * grouped by three, and whole numbers either rounded or exact. Most tests run a table of values
 * and print the failing one.
 */
#include "platform/NumberFormat.h"

#include <limits>

#include <gtest/gtest.h>

namespace zentaro {
namespace {

struct OneDecimalCase {
  float value;
  const char* text;
};

TEST(NumberFormat, OneDecimalRoundsToSevenDigitsThenToOneDecimal) {
  // Halves go away from zero (1.25 to 1.3), a zero decimal is dropped (999.999 to 1000), and a
  // value that rounds to zero loses its minus sign.
  const OneDecimalCase cases[] = {
      {1.0499999f, "1.1"},  // 1.0499999 -> 1.050000 -> 1.1
      {1.04f, "1"},         {12.345f, "12.3"}, {1.0f, "1"},     {15.0f, "15"},  {0.0f, "0"},
      {999.999f, "1000"},   {1.25f, "1.3"},    {0.05f, "0.1"},  {2.5f, "2.5"},  {-1.25f, "-1.3"},
      {-0.04f, "0"},        {1234567.5f, "1234568"},  {16777216.0f, "16777220"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatOneDecimal(c.value), c.text) << "value " << c.value;
}

TEST(NumberFormat, CompactFormsUseTheirThresholds) {
  // The unit is chosen before rounding: 999999 is below a million, so it is 999.999k and rounds to
  // 1000k, not 1m.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},         {999, "999"},   {1000, "1k"},  {1200, "1.2k"},  {15000, "15k"},
      {999999, "1000k"}, {1000000, "1m"}, {5000000, "5m"}, {1250000, "1.3m"}, {-5, "-5"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(formatCompact(v), text) << v;
  EXPECT_EQ(formatK(12000), "12k");
  // formatM has no threshold of its own: 0.999999 million rounds to 1.
  EXPECT_EQ(formatM(999999), "1m");
}

TEST(NumberFormat, FullNumbersAreGroupedByThree) {
  // INT64_MIN has no positive counterpart in int64, so its digits cannot come from simply negating
  // it.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},           {999, "999"},           {1000, "1 000"},     {123456, "123 456"},
      {1234567, "1 234 567"}, {-1234, "-1 234"}, {INT64_MIN, "-9 223 372 036 854 775 808"},
  };
  for (const auto& [v, text] : cases) {
    EXPECT_EQ(formatGrouped(v), text) << v;
    EXPECT_EQ(formatAmount(v, NumberDisplay::Full), text) << v;
  }
  EXPECT_EQ(formatAmount(1234567, NumberDisplay::Compact), "1.2m");
}

TEST(NumberFormat, WholeNumbersRoundHalvesAwayFromZero) {
  EXPECT_EQ(formatWhole(12.5f), "13");
  EXPECT_EQ(formatWhole(12.4f), "12");
  EXPECT_EQ(formatWhole(0.0f), "0");
  EXPECT_EQ(formatWhole(100.0f), "100");
  EXPECT_EQ(formatWhole(-2.5f), "-3");
}

TEST(NumberFormat, ExactWholeNumbersKeepEveryDigitOfTheSinglePrecisionValue) {
  struct Case {
    float value;
    const char* text;
  };
  // Between 2^26 and 2^27 a float moves in steps of 8, so 129140163 is held as 129140160. Infinity
  // has no digits and gives 0.
  const Case cases[] = {
      {9.0f, "9"},
      {14348907.0f, "14348907"},         // formatWhole rounds this one to 14348910
      {129140163.0f, "129140160"},       // 3^17 as single precision holds it
      {0.33f, "0"},                      // a negative level's 3^level
      {-0.4f, "0"},
      {std::numeric_limits<float>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatExactWhole(c.value), c.text) << c.value;
  // The largest float is about 3.4e38, which takes 39 digits.
  EXPECT_EQ(formatExactWhole(std::numeric_limits<float>::max()).size(), 39u);
}

}  // namespace
}  // namespace zentaro
