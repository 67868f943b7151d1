/*
 * Blends a row of straight-alpha pixels over another, in place, in up to three stages that share
 * one index: eight pixels at a time, then four, then one. Each stage starts where the one before
 * it stopped, so a row of 15 on an AVX2 machine goes as 8 + 4 + 3. blendPixel is the reference
 * arithmetic, and both vector loops must reproduce its truncation bit for bit, or pixels would
 * change with their position in the row or with the processor. A change to the formula therefore
 * has to be made in all three places.
 */
#include "app/sdl/PixelBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Needs GCC or Clang for the per-function target attribute and the processor check; the rest of
// the file can then be built without AVX2 enabled.
#define ZENTARO_BLEND_AVX2 1
#endif

namespace zentaro::sdl {

uint32_t blendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  // The two ends need their own answers because dividing by 256 loses a step: at alpha 0 the
  // formula would turn a destination channel of 255 into 255 * 255 >> 8 = 254.
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t na = 255 - a;
  // Half-transparent white (alpha 128) over opaque black gives alpha 127 + 126 = 253 and colours
  // 127 + 0 = 127, so an opaque destination does not stay at 255.
  const uint32_t alpha = std::min(255u, ((a * 255) >> 8) + (((d >> 24) * na) >> 8));
  const uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * na) >> 8);
  const uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * na) >> 8);
  const uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * na) >> 8);
  return alpha << 24 | r << 16 | g << 8 | b;
}

#if defined(ZENTARO_BLEND_AVX2)
namespace {

// The same as the four-pixel steps below, eight at a time (each 128-bit half as they do).
// Returns how many pixels it blended.
__attribute__((target("avx2"))) int blendEights(const uint32_t* from, uint32_t* to, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi32(255);
  const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  const __m256i colourLanes = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
  const __m256i ones = _mm256_set1_epi16(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
    const __m256i a32 = _mm256_srli_epi32(s, 24);
    const __m256i none = _mm256_cmpeq_epi32(a32, zero);
    // Eight clear pixels: the destination is neither read nor written.
    if (_mm256_movemask_epi8(none) == -1) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
    const __m256i opaque = _mm256_cmpeq_epi32(a32, full);
    const __m256i a2 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
    // AVX2 unpacks within each 128-bit half, so the Lo values hold pixels 0, 1, 4, 5 and the Hi
    // values 2, 3, 6, 7; the pack below works by halves too and restores the order.
    const __m256i aLo = _mm256_unpacklo_epi32(a2, a2), aHi = _mm256_unpackhi_epi32(a2, a2);
    const __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
    const __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
    const __m256i mLo = _mm256_or_si256(_mm256_and_si256(aLo, colourLanes), alphaLane);
    const __m256i mHi = _mm256_or_si256(_mm256_and_si256(aHi, colourLanes), alphaLane);
    const __m256i naLo = _mm256_sub_epi16(ones, aLo), naHi = _mm256_sub_epi16(ones, aHi);
    // The largest product, 255 * 255 = 65025, still fits an unsigned 16-bit lane, hence the
    // logical shift; the two shifted terms add up to at most 254.
    const __m256i lo = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sLo, mLo), 8),
                                        _mm256_srli_epi16(_mm256_mullo_epi16(dLo, naLo), 8));
    const __m256i hi = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sHi, mHi), 8),
                                        _mm256_srli_epi16(_mm256_mullo_epi16(dHi, naHi), 8));
    const __m256i blended = _mm256_packus_epi16(lo, hi);
    const __m256i kept = _mm256_or_si256(_mm256_and_si256(none, d), _mm256_and_si256(opaque, s));
    const __m256i mixed = _mm256_andnot_si256(_mm256_or_si256(none, opaque), blended);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), _mm256_or_si256(kept, mixed));
  }
  return i;
}

// Asked once at start-up; until it is set it reads false, which only selects the narrower loop.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");

}  // namespace
#endif

// Loads and stores are unaligned, so the rows need no special alignment; a count of zero or less
// does nothing.
void blendRow(const uint32_t* from, uint32_t* to, int n) {
  int i = 0;
#if defined(ZENTARO_BLEND_AVX2)
  if (kHasAvx2 && n >= 8) i = blendEights(from, to, n);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  // the source's multipliers: its alpha for the colours, 255 for the alpha
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i ones = _mm_set1_epi16(255);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i a32 = _mm_srli_epi32(s, 24);
    const __m128i none = _mm_cmpeq_epi32(a32, zero);
    if (_mm_movemask_epi8(none) == 0xFFFF) continue;  // four clear pixels: nothing to do
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    const __m128i opaque = _mm_cmpeq_epi32(a32, full);
    // each pixel's alpha in its four 16-bit lanes: (a | a << 16) spread over both halves
    const __m128i a2 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
    const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    const __m128i mLo = _mm_or_si128(_mm_and_si128(aLo, colourLanes), alphaLane);
    const __m128i mHi = _mm_or_si128(_mm_and_si128(aHi, colourLanes), alphaLane);
    const __m128i naLo = _mm_sub_epi16(ones, aLo), naHi = _mm_sub_epi16(ones, aHi);
    const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sLo, mLo), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(dLo, naLo), 8));
    const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sHi, mHi), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(dHi, naHi), 8));
    const __m128i blended = _mm_packus_epi16(lo, hi);
    // alpha 0 keeps the pixel beneath, alpha 255 takes the source's
    const __m128i kept = _mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(opaque, s));
    // The two masks never overlap, so each pixel comes from exactly one of d, s or the blend.
    const __m128i mixed = _mm_andnot_si128(_mm_or_si128(none, opaque), blended);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(kept, mixed));
  }
#endif
  // The last pixels, at most three after the SSE2 loop, or the whole row where no vector loop was
  // built.
  for (; i < n; ++i)
    if (from[i] >> 24) to[i] = blendPixel(from[i], to[i]);
}

}  // namespace zentaro::sdl
