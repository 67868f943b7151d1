/*
 * Keeps the stored values in a map and runs the setters inside a transaction: one called outside
 * opens it and calls itself again from within. When the outermost transaction ends, refused()
 * decides whether the writes stand or the earlier contents come back. Values set aside go to a
 * numbered list in the base class, which drops its oldest entries beyond a limit.
 */
#include <string>
#include <utility>

#include "platform/KeyValueStore.h"

namespace zentaro {

std::string KeyValueStore::keepAside(const std::string& key, const std::string& bytes, const std::string& reason) {
  // Counting on from the newest entry keeps numbers from repeating when old entries are trimmed
  // from the front below.
  const int64_t id = kept_.empty() ? 1 : kept_.back().id + 1;
  kept_.push_back(KeptAside{id, key, bytes, reason});
  if (kept_.size() > kKeptAsideLimit) kept_.erase(kept_.begin(), kept_.end() - kKeptAsideLimit);
  return "[" + std::to_string(id) + "]";
}

std::vector<std::string> KeyValueStore::keys() const {
  std::vector<std::string> all;
  for (const auto& [key, value] : entries()) all.push_back(key);
  return all;
}

std::string valueBytes(const StoreValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  return std::get<std::string>(value);
}

std::string MemoryStore::keepAside(const std::string& key, const std::string& bytes, const std::string& reason) {
  if (refused()) return {};
  last_ = {};
  return KeyValueStore::keepAside(key, bytes, reason);
}

std::string MemoryStore::moveAside(const std::string& key, const std::string& reason) {
  const auto it = data_.find(key);
  if (it == data_.end() || refused()) return {};
  // The value must be copied before the erase, which invalidates `it`. The base version is called
  // directly, as refused() has already been asked.
  const std::string where = KeyValueStore::keepAside(key, valueBytes(it->second), reason);
  data_.erase(key);
  last_ = {};
  return where;
}

std::vector<std::string> MemoryStore::keys() const {
  std::vector<std::string> all;
  all.reserve(data_.size());
  for (const auto& [key, value] : data_) all.push_back(key);
  return all;
}

bool MemoryStore::refused() {
  if (failing_ == StoreFault::None) return false;
  last_ = WriteStatus{failing_, "cannot write: this store was told to fail"};
  return true;
}

void MemoryStore::setInt(const std::string& key, int32_t value) {
  // At depth 0 the call goes round through transaction(), which raises the depth to 1, so the
  // second call reaches the assignment.
  if (depth_ == 0) return transaction([&] { setInt(key, value); });
  data_[key] = value;
}

void MemoryStore::setText(const std::string& key, const std::string& value) {
  if (depth_ == 0) return transaction([&] { setText(key, value); });
  data_[key] = value;
}

void MemoryStore::deleteAll() {
  if (depth_ == 0) return transaction([&] { deleteAll(); });
  data_.clear();
}

void MemoryStore::transaction(const std::function<void()>& writes) {
  if (depth_ > 0) return writes();
  // Only a store told to fail needs the previous contents to go back to.
  std::map<std::string, StoreValue> before;
  if (failing_ != StoreFault::None) before = data_;
  ++depth_;
  try {
    writes();
  } catch (...) {
    // The depth must drop before the exception leaves, or later setters would take themselves for
    // nested ones and skip the refusal check.
    --depth_;
    throw;
  }
  --depth_;
  if (refused()) {
    data_ = std::move(before);
    return;
  }
  last_ = {};
}

int32_t MemoryStore::getInt(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return 0;
  // A value stored as text reads as 0, like a missing key.
  if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
  return 0;
}

std::string MemoryStore::getText(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return {};
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return {};
}

}  // namespace zentaro
