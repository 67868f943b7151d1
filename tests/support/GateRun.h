#pragma once
// What the quality gates (monkey, soak, crash test) share: their lengths come from the
// environment, and they report the memory they took.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace zentaro::testing {

// A whole number from the environment, or the fallback when it is unset or empty.
inline int64_t envNumber(const char* name, int64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoll(v) : fallback;
}

// ZENTARO_LONG_TESTS=1 asks for the long forms of the gates.
inline bool longTests() { return envNumber("ZENTARO_LONG_TESTS", 0) != 0; }

// The most resident memory this process has held so far (VmHWM), in kilobytes.
inline long peakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace zentaro::testing
