// libFuzzer target: arbitrary bytes as the stored save, restored and played.
#include <cstddef>
#include <cstdint>
#include <iostream>

#include "support/SaveInput.h"

// The game tells each save it sets aside on standard error: thousands of lines a second
// here, which cost more than the input. The fuzzer's own reports and the harness's
// verdicts do not go through std::cerr.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::cerr.rdbuf(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zentaro::testing::playStoredSave(data, size);
  return 0;
}
