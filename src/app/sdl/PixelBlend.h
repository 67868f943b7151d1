#pragma once
// One straight-alpha ARGB8888 picture blended over 32-bit pixels of the same colour order,
// exactly as SDL 2's blitter for such pixels computes it: each channel
// s * a / 256 + d * (255 - a) / 256, truncated apart; the alpha's own
// s_a * 255 / 256 + d_a * (255 - a) / 256; a pixel of alpha 0 leaves the one beneath, one
// of alpha 255 replaces it.
#include <cstdint>

namespace zentaro::sdl {

uint32_t blendPixel(uint32_t s, uint32_t d);
// `n` pixels of `from` over `to`, each as blendPixel: eight or four at a time where the processor
// can (AVX2, or SSE2: every x86-64 one), the same result to the bit.
void blendRow(const uint32_t* from, uint32_t* to, int n);

}  // namespace zentaro::sdl
