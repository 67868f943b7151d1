#include "platform/KeyValueStore.h"

namespace zentaro {

int32_t MemoryStore::getInt(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return 0;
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
