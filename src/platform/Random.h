#pragma once
#include <cstdint>
#include <random>

namespace zentaro {

// The game's one source of random integers. Range(min, max) draws from [min, max);
// an empty range gives min.
class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  int32_t range(int32_t min, int32_t max);

 private:
  std::mt19937_64 engine_;
};

// Hands out seeds for each new controller: fixed with --seed, from the OS otherwise.
class SeedSource {
 public:
  explicit SeedSource(uint64_t seed) : engine_(seed) {}
  static SeedSource fromDevice();
  uint64_t next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace zentaro
