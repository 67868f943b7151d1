// libFuzzer target: arbitrary bytes as the stored save, restored and played.
#include <cstddef>
#include <cstdint>

#include "support/SaveInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zentaro::testing::playStoredSave(data, size);
  return 0;
}
