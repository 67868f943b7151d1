#pragma once
// The checksum of saved bytes (FNV-1a, 64 bits): the store's good saves and the save
// codes use it to tell a torn or edited copy from a sound one. Not a defence against
// anyone who means to forge one.
#include <cstdint>
#include <string_view>

namespace zentaro {

constexpr uint64_t fnv1a64(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace zentaro
