#include "app/sdl/PixelBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentaro::sdl {

uint32_t blendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t na = 255 - a;
  const uint32_t alpha = std::min(255u, ((a * 255) >> 8) + (((d >> 24) * na) >> 8));
  const uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * na) >> 8);
  const uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * na) >> 8);
  const uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * na) >> 8);
  return alpha << 24 | r << 16 | g << 8 | b;
}

void blendRow(const uint32_t* from, uint32_t* to, int n) {
  int i = 0;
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
    const __m128i mixed = _mm_andnot_si128(_mm_or_si128(none, opaque), blended);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(kept, mixed));
  }
#endif
  for (; i < n; ++i)
    if (from[i] >> 24) to[i] = blendPixel(from[i], to[i]);
}

}  // namespace zentaro::sdl
