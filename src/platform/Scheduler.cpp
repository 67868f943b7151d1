/*
 * Keeps pending calls in an unsorted list and, as game time advances, picks the earliest due one
 * each round, with the sequence number breaking ties. The list is searched afresh after each call,
 * so callbacks may add or cancel entries freely.
 */
#include "platform/Scheduler.h"

#include <algorithm>

namespace zentaro {

void Scheduler::add(const std::string& name, int64_t due, int64_t period, Callback callback) {
  entries_.push_back(Entry{name, due, period, nextSequence_++, nextId_++, std::move(callback)});
}

void Scheduler::once(const std::string& name, double delaySeconds, Callback callback) {
  add(name, now_ + secondsToMicros(delaySeconds), 0, std::move(callback));
}

void Scheduler::repeat(const std::string& name, double firstDelaySeconds, double periodSeconds,
                       Callback callback) {
  const int64_t period = secondsToMicros(periodSeconds);
  // A period of zero or less makes a call that runs once.
  add(name, now_ + secondsToMicros(firstDelaySeconds), period > 0 ? period : 0, std::move(callback));
}

void Scheduler::cancel(const std::string& name) {
  std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

bool Scheduler::isScheduled(const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

std::optional<int64_t> Scheduler::nextDue() const {
  if (entries_.empty()) return std::nullopt;
  int64_t best = entries_.front().due;
  for (const auto& e : entries_) best = std::min(best, e.due);
  return best;
}

void Scheduler::advanceTo(int64_t nowMicros) {
  if (paused_) {
    now_ = std::max(now_, nowMicros);
    return;
  }
  for (;;) {
    auto due = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->due > nowMicros) continue;
      if (due == entries_.end() || it->due < due->due || (it->due == due->due && it->sequence < due->sequence))
        due = it;
    }
    if (due == entries_.end()) break;
    // During a callback now() is its due time, so delays set there count from it.
    now_ = std::max(now_, due->due);
    Callback callback = due->callback;  // the entry may be cancelled by the call itself
    // Updated before the call, since the callback may change the list and invalidate the iterator.
    // With a 1 s period, advancing from 0 to 3.5 s runs calls due at 1, 2 and 3 s.
    if (due->period > 0) {
      due->due += due->period;
      due->sequence = nextSequence_++;
    } else {
      entries_.erase(due);
    }
    callback();
    if (paused_) break;
  }
  now_ = std::max(now_, nowMicros);
}

}  // namespace zentaro
