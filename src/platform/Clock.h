#pragma once
// Wall-clock local date and time. Times are naive local times counted in microseconds
// from 0001-01-01 00:00:00, so differences never cross a time-zone rule.
#include <cstdint>
#include <optional>
#include <string>

namespace zentaro {

struct DateTime {
  int64_t micros = 0;  // microseconds since 0001-01-01 00:00:00 local

  static DateTime fromFields(int year, int month, int day, int hour, int minute, int second);
  int year() const;
  int month() const;  // 1..12
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;

  // The times the text form can hold: years 0001 to 9999.
  static DateTime earliest();
  static DateTime latest();
  // This time moved into [earliest, latest]: its text always parses back.
  DateTime withinTextRange() const;

  // "YYYY-MM-DD HH:MM:SS", to the second
  std::string text() const;
  static std::optional<DateTime> parse(const std::string& text);

  // Saturates at the limits of the count (the result of a finite offset is defined).
  DateTime plusSeconds(double seconds) const;
};

// a - b in seconds, as a real number
double secondsBetween(const DateTime& a, const DateTime& b);

// A number of seconds split like a time span: hours (whole days dropped), minutes,
// seconds; each part truncated toward zero, so -15 s is 0 h 0 m -15 s.
struct DurationParts {
  int32_t hours;
  int32_t minutes;
  int32_t seconds;
};
DurationParts splitSeconds(int32_t totalSeconds);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
};

class SystemClock final : public Clock {
 public:
  DateTime now() const override;
};

// Moves only when told to: tests and the headless console.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start) : now_(start) {}
  DateTime now() const override { return now_; }
  void set(DateTime t) { now_ = t; }
  void advanceMicros(int64_t micros) { now_.micros += micros; }
  void advanceSeconds(double seconds) { now_ = now_.plusSeconds(seconds); }

 private:
  DateTime now_;
};

}  // namespace zentaro
