#pragma once
// The named-callback scheduler of a scene: once and repeating calls with a first delay
// and a period, cancelled by name. Driven by game time in microseconds, which stands
// still while the app is paused; calls due at the same instant run in the order they
// were scheduled. A repeating call keeps its own beat: each due time is the last due
// time plus the period.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentaro {

constexpr int64_t secondsToMicros(double seconds) {
  return static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}

class Scheduler {
 public:
  using Callback = std::function<void()>;

  void once(const std::string& name, double delaySeconds, Callback callback);
  void repeat(const std::string& name, double firstDelaySeconds, double periodSeconds, Callback callback);
  // Cancels every pending call of that name.
  void cancel(const std::string& name);
  bool isScheduled(const std::string& name) const;
  size_t pendingCount() const { return entries_.size(); }

  // Runs every call due up to `nowMicros`, in due order; the clock then stands there.
  void advanceTo(int64_t nowMicros);
  int64_t now() const { return now_; }
  std::optional<int64_t> nextDue() const;

  // While paused, advanceTo runs nothing (the clock still moves).
  void setPaused(bool paused) { paused_ = paused; }

 private:
  struct Entry {
    std::string name;
    int64_t due;
    int64_t period;  // 0 = once
    uint64_t sequence;
    uint64_t id;
    Callback callback;
  };
  void add(const std::string& name, int64_t due, int64_t period, Callback callback);

  std::vector<Entry> entries_;
  int64_t now_ = 0;
  uint64_t nextSequence_ = 0;
  uint64_t nextId_ = 0;
  bool paused_ = false;
};

}  // namespace zentaro
