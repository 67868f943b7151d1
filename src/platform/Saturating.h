#pragma once
// Player values are signed 32-bit; sums and products clamp at the limits instead of
// wrapping (a wrapped balance would turn a rich player poor).
#include <cstdint>
#include <limits>

namespace zentaro {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

constexpr int32_t clampToInt(int64_t v) {
  return v > kIntMax ? kIntMax : (v < kIntMin ? kIntMin : static_cast<int32_t>(v));
}
constexpr int32_t satAdd(int32_t a, int32_t b) { return clampToInt(int64_t{a} + int64_t{b}); }
constexpr int32_t satSub(int32_t a, int32_t b) { return clampToInt(int64_t{a} - int64_t{b}); }
constexpr int32_t satMul(int32_t a, int32_t b) { return clampToInt(int64_t{a} * int64_t{b}); }

// a += b with saturation, for fields
inline void satAddTo(int32_t& a, int32_t b) { a = satAdd(a, b); }

}  // namespace zentaro
