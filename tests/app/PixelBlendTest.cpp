// A row blended four pixels at a time must be the pixel-by-pixel blend to the bit, for
// every alpha over every pair of channel values, whatever the row's length and where it
// starts (the tail and unaligned rows).
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/sdl/PixelBlend.h"

namespace zentaro::sdl {
namespace {

// One channel's value (repeated in the three colours) and an alpha.
uint32_t pixelOf(uint32_t alpha, uint32_t value) { return alpha << 24 | value << 16 | (255 - value) << 8 | (value ^ 0x5A); }

TEST(PixelBlend, RowIsEveryPixelBlendedAlone) {
  // every source alpha and channel value over every destination value (its alpha too)
  std::vector<uint32_t> from, under;
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t s = 0; s < 256; ++s)
      for (uint32_t d = 0; d < 256; ++d) {
        from.push_back(pixelOf(a, s));
        under.push_back(pixelOf(d, 255 - d));
      }
  // as one long row (eight at a time where the processor can), and in rows of seven
  // (four at a time, then one by one)
  for (const size_t rowLength : {from.size(), size_t{7}}) {
    std::vector<uint32_t> row = under;
    for (size_t at = 0; at < row.size(); at += rowLength)
      blendRow(from.data() + at, row.data() + at, static_cast<int>(std::min(rowLength, row.size() - at)));
    size_t differ = 0, first = row.size();
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i] != blendPixel(from[i], under[i])) {
        if (first == row.size()) first = i;
        ++differ;
      }
    EXPECT_EQ(differ, 0u) << "rows of " << rowLength << ", first at source 0x" << std::hex << from[first] << " over 0x"
                          << under[first];
  }
}

TEST(PixelBlend, RowsOfAnyLengthAndStartLeaveTheRestAlone) {
  const std::vector<uint32_t> from = {0x00FFFFFFu, 0x80102030u, 0xFF445566u, 0x01FFFFFFu, 0xFE000000u,
                                      0x7F7F7F7Fu, 0x00000000u, 0xC0A0B0C0u, 0x40FF0000u};
  const uint32_t kBeneath = 0x9912ABCDu;
  for (size_t start = 0; start < 4; ++start)
    for (size_t n = 0; start + n <= from.size(); ++n) {
      std::vector<uint32_t> row(from.size() + 2, kBeneath);
      blendRow(from.data() + start, row.data() + 1 + start, static_cast<int>(n));
      for (size_t i = 0; i < row.size(); ++i) {
        const bool inRow = i >= 1 + start && i < 1 + start + n;
        const uint32_t want = inRow ? blendPixel(from[i - 1], kBeneath) : kBeneath;
        EXPECT_EQ(row[i], want) << "start " << start << ", length " << n << ", pixel " << i;
      }
    }
}

TEST(PixelBlend, ClearKeepsAndOpaqueReplaces) {
  EXPECT_EQ(blendPixel(0x00FFFFFFu, 0x12345678u), 0x12345678u);
  EXPECT_EQ(blendPixel(0xFF010203u, 0x12345678u), 0xFF010203u);
  // half over black: each channel halved, truncated; the alpha 128 * 255 / 256
  EXPECT_EQ(blendPixel(0x80FF8001u, 0x00000000u), 0x7F7F4000u);
}

}  // namespace
}  // namespace zentaro::sdl

#endif  // ZENTARO_HAVE_SDL
