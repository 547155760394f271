/*
 * Blends sixteen 32-bit pixels at a time with AVX-512, giving the same bytes as the scalar rows in
 * alpha_blend.cpp. rows walks each row in 64-byte steps and loads through a byte mask, so the
 * last, partial step neither reads nor writes past the row. amounts derives the per-pixel amounts,
 * and blendSixteen turns them into float weights and blends four pixels per 128-bit lane.
 * hasVectorBlend must be true before vectorBlendRows runs, because the functions here are compiled
 * for AVX-512 whatever the rest of the build targets.
 */
#include "imaging/alpha_blend_vector.h"

#include <cstdint>
#include <immintrin.h>

// Only the functions marked with this are compiled for AVX-512F and AVX-512BW; the exported
// vectorBlendRows is unmarked and only calls into them.
#define QUILTARA_AVX512 __attribute__((target("avx512f,avx512bw")))

// GCC 12 takes the intrinsics' deliberately undefined pass-through lanes
// for uninitialised variables.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace quiltara::imaging {

namespace {

// Bytes 0, 1 and 2 of every four: the channels of 32-bit pixels.
constexpr std::uint64_t kChannelBytes = 0x7777777777777777ull;

// Builds the mask for the next step: all 64 bits while a full step remains, otherwise the low n
// bits. For example, width 20 gives n = 80, so the second step covers 16 bytes with mask 0xFFFF.
std::uint64_t firstBytes(std::size_t n)
{
    return n >= 64 ? ~0ull : (1ull << n) - 1;
}

// Sixteen pixels' amounts: the transparency, or through the mask
// 255 - m * (255 - t) / 255, the division as (x * 32897) >> 23, exact for
// every x up to 255 * 255.
QUILTARA_AVX512 inline __m512i amounts(__m512i maskPixels, bool masked, int transparency)
{
    if (!masked)
        return _mm512_set1_epi32(transparency);
    // The AND keeps byte 0 of each pixel, the same byte the scalar path reads as m[0].
    const __m512i m = _mm512_and_si512(maskPixels, _mm512_set1_epi32(0xFF));
    const __m512i x = _mm512_mullo_epi32(m, _mm512_set1_epi32(255 - transparency));
    // For mask 128 and transparency 55, x = 25600, times 32897 is 842163200, and shifting right by
    // 23 gives 100, as the scalar division does. The largest product, 65025 * 32897, still fits in
    // 32 bits.
    const __m512i q = _mm512_srli_epi32(_mm512_mullo_epi32(x, _mm512_set1_epi32(32897)), 23);
    return _mm512_sub_epi32(_mm512_set1_epi32(255), q);
}

// Pixels 4G ... 4G + 3: each channel as keep * foreground + take * background
// in floats, truncated, sixteen bytes.
template <int G>
QUILTARA_AVX512 inline __m128i blendFour(__m512i f, __m512i b, __m512 keep, __m512 take)
{
    // _mm512_set_epi32 lists lanes from highest to lowest, so lanes 0 to 3 take pixel 4G, lanes 4
    // to 7 take pixel 4G + 1, and so on, spreading each pixel's weight over its four bytes.
    const __m512i pixel =
        _mm512_set_epi32(4 * G + 3, 4 * G + 3, 4 * G + 3, 4 * G + 3, 4 * G + 2, 4 * G + 2, 4 * G + 2,
                         4 * G + 2, 4 * G + 1, 4 * G + 1, 4 * G + 1, 4 * G + 1, 4 * G, 4 * G, 4 * G, 4 * G);
    // Lane G holds bytes 16G to 16G + 15, which widen to sixteen floats, fourth bytes included;
    // blendSixteen later drops the results for those fourth bytes.
    const __m512 fg = _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(f, G)));
    const __m512 bg = _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(b, G)));
    const __m512 sum = _mm512_add_ps(_mm512_mul_ps(_mm512_permutexvar_ps(pixel, keep), fg),
                                     _mm512_mul_ps(_mm512_permutexvar_ps(pixel, take), bg));
    // A truncating conversion, like the scalar cast; the sums lie in 0 ... 255, so narrowing them
    // to bytes loses nothing.
    return _mm512_cvtepi32_epi8(_mm512_cvttps_epi32(sum));
}

QUILTARA_AVX512 __m512i blendSixteen(__m512i f, __m512i b, __m512i a)
{
    // The same arithmetic as weightsFor (a / 255, then 1 minus that), so the float weights match
    // the scalar tables bit for bit.
    const __m512 take = _mm512_div_ps(_mm512_cvtepi32_ps(a), _mm512_set1_ps(255.0f));
    const __m512 keep = _mm512_sub_ps(_mm512_set1_ps(1.0f), take);
    __m512i out = _mm512_castsi128_si512(blendFour<0>(f, b, keep, take));
    out = _mm512_inserti32x4(out, blendFour<1>(f, b, keep, take), 1);
    out = _mm512_inserti32x4(out, blendFour<2>(f, b, keep, take), 2);
    out = _mm512_inserti32x4(out, blendFour<3>(f, b, keep, take), 3);
    // The fourth byte is the foreground's.
    return _mm512_mask_blend_epi8(kChannelBytes, f, out);
}

QUILTARA_AVX512 void rows(const PixelView& background, const PixelView& foreground, const PixelView* mask,
                          const PixelView& out, int width, int transparency, int first, int last)
{
    const std::size_t n = static_cast<std::size_t>(width) * 4;
    for (int y = first; y < last; ++y) {
        const std::uint8_t* b = background.rowData(y);
        const std::uint8_t* f = foreground.rowData(y);
        const std::uint8_t* m = mask ? mask->rowData(y) : nullptr;
        std::uint8_t* o = out.rowData(y);
        for (std::size_t i = 0; i < n; i += 64) {
            const __mmask64 bytes = firstBytes(n - i);
            const __m512i fv = _mm512_maskz_loadu_epi8(bytes, f + i);
            const __m512i bv = _mm512_maskz_loadu_epi8(bytes, b + i);
            // Without a mask this zero vector goes unused, because amounts then returns the
            // transparency.
            const __m512i mv = m ? _mm512_maskz_loadu_epi8(bytes, m + i) : _mm512_setzero_si512();
            // Only the bytes in the mask are stored, so a tail step leaves the bytes past the row
            // untouched.
            _mm512_mask_storeu_epi8(o + i, bytes,
                                    blendSixteen(fv, bv, amounts(mv, m != nullptr, transparency)));
        }
    }
}

} // namespace

bool hasVectorBlend()
{
    // Checked on the first call and cached in the static from then on.
    static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return supported;
}

void vectorBlendRows(const PixelView& background, const PixelView& foreground, const PixelView* mask,
                     const PixelView& out, int width, int transparency, int first, int last)
{
    // Expects every view to be 32-bit and hasVectorBlend to be true; alphaBlend checks both before
    // calling.
    rows(background, foreground, mask, out, width, transparency, first, last);
}

} // namespace quiltara::imaging
