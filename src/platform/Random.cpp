/*
 * Draws evenly spread integers from a half-open range with a seeded 64-bit engine.
 */
#include "platform/Random.h"

namespace zentaro {

int32_t Random::range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Widened before subtracting: from the lowest to the highest int32_t the span is 4294967295, too
  // large for int32_t.
  const uint64_t span = static_cast<uint64_t>(int64_t{max} - int64_t{min});
  // rejection sampling keeps every value equally likely
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x;
  do {
    x = engine_();
  } while (x >= limit);
  return static_cast<int32_t>(int64_t{min} + static_cast<int64_t>(x % span));
}

SeedSource SeedSource::fromDevice() {
  std::random_device rd;
  return SeedSource((uint64_t{rd()} << 32) ^ rd());
}

}  // namespace zentaro
