/*
 * Converts between calendar fields, text and one signed count of microseconds, and reads the
 * system's local time into that count. Fields go through daysFromCivil into micros; each getter
 * works back from micros alone, flooring it to a day and then either asking civilFromDays or
 * dividing what is left of the day. Nothing is cached, so adding to micros directly, as
 * SystemClock::now does, keeps the fields consistent.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace zentaro {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
constexpr int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// Days from 0001-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the end of the year before, so a leap day comes last and shifts
  // no other month. 0001-01-01 gives y 0, doy 306, doe 306, and 306 - 719468 + 719162 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 719162;  // shift epoch 1970-01-01 -> 0001-01-01
}

struct Civil {
  int64_t y, m, d;
};
// Inverse of daysFromCivil: day 0 becomes 306 after both shifts, then yoe 0, mp 10, d 1, m 1, and
// the January correction lifts y from 0 to 1.
Civil civilFromDays(int64_t z) {
  z -= 719162;
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  return {y + (m <= 2), m, d};
}

// Rounds down, not toward zero: micros -1 falls on day -1 at 23:59:59, so the time of day never
// turns negative.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

// Checks no ranges: an hour of 24 or a second of 60 simply carries over. Widening hour first keeps
// the arithmetic in 64 bits.
DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = daysFromCivil(year, month, day);
  return DateTime{days * kMicrosPerDay + ((int64_t{hour} * 60 + minute) * 60 + second) * kMicrosPerSecond};
}

int DateTime::year() const { return static_cast<int>(civilFromDays(floorDiv(micros, kMicrosPerDay)).y); }
int DateTime::month() const { return static_cast<int>(civilFromDays(floorDiv(micros, kMicrosPerDay)).m); }
int DateTime::day() const { return static_cast<int>(civilFromDays(floorDiv(micros, kMicrosPerDay)).d); }
int DateTime::hour() const {
  return static_cast<int>((micros - floorDiv(micros, kMicrosPerDay) * kMicrosPerDay) / (3600 * kMicrosPerSecond));
}
int DateTime::minute() const {
  return static_cast<int>((micros - floorDiv(micros, kMicrosPerDay) * kMicrosPerDay) / (60 * kMicrosPerSecond) % 60);
}
int DateTime::second() const {
  return static_cast<int>((micros - floorDiv(micros, kMicrosPerDay) * kMicrosPerDay) / kMicrosPerSecond % 60);
}

DateTime DateTime::earliest() { return fromFields(1, 1, 1, 0, 0, 0); }
DateTime DateTime::latest() { return DateTime{fromFields(9999, 12, 31, 23, 59, 59).micros + kMicrosPerSecond - 1}; }

DateTime DateTime::withinTextRange() const {
  return DateTime{std::clamp(micros, earliest().micros, latest().micros)};
}

std::string DateTime::text() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                second());
  return buf;
}

std::optional<DateTime> DateTime::parse(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  if (text.size() != 19) return std::nullopt;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  // sscanf's widths are maxima and its blank matches any run of spaces, so "2024-1-02  03:04:05"
  // scans well at 19 characters; the fixed positions reject it.
  if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // The month is tested before daysInMonth uses it as a table index. The lower bounds matter
  // because %2d also reads "-1".
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 || mi > 59 ||
      s < 0 || s > 59)
    return std::nullopt;
  return fromFields(y, mo, d, h, mi, s);
}

DateTime DateTime::plusSeconds(double seconds) const {
  // Beyond these limits the count would overflow: it saturates instead.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const double delta = std::round(seconds * 1e6);
  if (std::isnan(delta)) return *this;
  // 9.2e18 lies just under the int64_t maximum, so the cast below stays defined; infinities end
  // here too.
  if (delta >= 9.2e18) return DateTime{kMax};
  if (delta <= -9.2e18) return DateTime{kMin};
  int64_t sum = 0;
  if (__builtin_add_overflow(micros, static_cast<int64_t>(delta), &sum)) return DateTime{delta > 0 ? kMax : kMin};
  return DateTime{sum};
}

double secondsBetween(const DateTime& a, const DateTime& b) {
  int64_t difference = 0;
  // Subtracting as integers first keeps single microseconds, which a double cannot hold for
  // present-day counts (above 2^53). Only an overflowing difference takes the coarser route.
  if (__builtin_sub_overflow(a.micros, b.micros, &difference))
    return (static_cast<double>(a.micros) - static_cast<double>(b.micros)) / 1e6;
  return static_cast<double>(difference) / 1e6;
}

// 90061 s is 25 h 1 min 1 s and gives {1, 1, 1}.
DurationParts splitSeconds(int32_t totalSeconds) {
  return {totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60};
}

DateTime SystemClock::now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // localtime_r yields whole seconds only; the fraction comes from the same reading, so the two
  // cannot disagree.
  const auto sub = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
                   kMicrosPerSecond;
  DateTime dt = DateTime::fromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec);
  dt.micros += sub;
  return dt;
}

}  // namespace zentaro
