#pragma once
// Player values are signed 32-bit; sums and products clamp at the limits instead of
// wrapping (a wrapped balance would turn a rich player poor).
#include <algorithm>
#include <cmath>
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

// 3^exponent, worked out in double and taken in single precision, held at the largest
// float: a theme or type level read from a save can be anything, and a double beyond
// the float range has no float to become.
inline float powerOfThree(int32_t exponent) {
  const double power = std::pow(3.0, static_cast<double>(exponent));
  return static_cast<float>(std::min(power, static_cast<double>(std::numeric_limits<float>::max())));
}

}  // namespace zentaro
