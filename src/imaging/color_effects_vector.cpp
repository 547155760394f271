#include "imaging/color_effects_vector.h"

#include <cstdint>
#include <immintrin.h>

#define QUILTARA_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// GCC 12 takes the intrinsics' deliberately undefined pass-through lanes
// for uninitialised variables.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace quiltara::imaging {

namespace {

// Bytes 0, 1 and 2 of every four: the channels of 32-bit pixels.
constexpr std::uint64_t kChannelBytes = 0x7777777777777777ull;
constexpr std::uint64_t kGreenBytes = 0x2222222222222222ull;
constexpr std::uint64_t kRedBytes = 0x4444444444444444ull;

std::uint64_t firstBytes(std::size_t n)
{
    return n >= 64 ? ~0ull : (1ull << n) - 1;
}

// A 256-entry byte table in four registers.
struct Lut {
    __m512i q[4];
};

QUILTARA_VBMI Lut loadLut(const std::array<std::uint8_t, 256>& table)
{
    Lut lut;
    for (int i = 0; i < 4; ++i)
        lut.q[i] = _mm512_loadu_si512(table.data() + 64 * i);
    return lut;
}

// table[index] for 64 bytes: the two halves of the table by the low seven
// bits, the half by the top bit.
QUILTARA_VBMI inline __m512i lookUp(const Lut& lut, __m512i index)
{
    const __m512i low = _mm512_permutex2var_epi8(lut.q[0], index, lut.q[1]);
    const __m512i high = _mm512_permutex2var_epi8(lut.q[2], index, lut.q[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// Channels that are not mixed: every channel byte through the table, 64
// bytes at a time; the fourth byte of 32-bit pixels is not stored.
QUILTARA_VBMI void channelRows(const PixelView& picture, const ColorTables& t, int first, int last)
{
    const Lut lut = loadLut(t.perChannel);
    const std::uint64_t keep = picture.bytesPerPixel == 4 ? kChannelBytes : ~0ull;
    const std::size_t n = static_cast<std::size_t>(picture.width) * picture.bytesPerPixel;
    for (int y = first; y < last; ++y) {
        std::uint8_t* row = picture.rowData(y);
        for (std::size_t i = 0; i < n; i += 64) {
            const __mmask64 bytes = firstBytes(n - i);
            const __m512i v = _mm512_maskz_loadu_epi8(bytes, row + i);
            _mm512_mask_storeu_epi8(row + i, bytes & keep, lookUp(lut, v));
        }
    }
}

// The mixing part for sixteen pixels held as 32-bit lanes whose channels
// went through perChannel already: grey = (B + G + R) div 3, then each
// channel from its byGrey table.
struct GreyTables {
    Lut blue, green, red;
    bool same;          // grayscale alone: one table serves all three channels
    bool plainChannels; // perChannel changes nothing (no brightness, contrast or negative)
};

QUILTARA_VBMI inline __m512i mixSixteen(__m512i pixels, const GreyTables& g)
{
    const __m512i byteMask = _mm512_set1_epi32(0xFF);
    const __m512i sum =
        _mm512_add_epi32(_mm512_and_si512(pixels, byteMask),
                         _mm512_add_epi32(_mm512_and_si512(_mm512_srli_epi32(pixels, 8), byteMask),
                                          _mm512_and_si512(_mm512_srli_epi32(pixels, 16), byteMask)));
    // sum div 3 as (sum * 43691) >> 17, exact for sums up to 765; the sum
    // fills the low 16 bits of its lane, the high 16 bits stay 0.
    const __m512i grey = _mm512_srli_epi32(_mm512_mulhi_epu16(sum, _mm512_set1_epi16(-21845)), 1);
    // The grey byte into bytes 0, 1 and 2 of its lane.
    const __m512i spread = _mm512_shuffle_epi8(
        grey, _mm512_set4_epi32(0x800C0C0C, 0x80080808, 0x80040404, static_cast<int>(0x80000000)));
    if (g.same)
        return lookUp(g.blue, spread);
    __m512i out = lookUp(g.blue, spread);
    out = _mm512_mask_blend_epi8(kGreenBytes, out, lookUp(g.green, spread));
    return _mm512_mask_blend_epi8(kRedBytes, out, lookUp(g.red, spread));
}

QUILTARA_VBMI void mixedRows32(const PixelView& picture, const ColorTables& t, const GreyTables& g, int first,
                               int last)
{
    const Lut lut = loadLut(t.perChannel);
    const std::size_t n = static_cast<std::size_t>(picture.width) * 4;
    for (int y = first; y < last; ++y) {
        std::uint8_t* row = picture.rowData(y);
        for (std::size_t i = 0; i < n; i += 64) {
            const __mmask64 bytes = firstBytes(n - i);
            __m512i v = _mm512_maskz_loadu_epi8(bytes, row + i);
            if (!g.plainChannels)
                v = lookUp(lut, v);
            _mm512_mask_storeu_epi8(row + i, bytes & kChannelBytes, mixSixteen(v, g));
        }
    }
}

// 24-bit pixels: 48 bytes (sixteen pixels) are spread into 32-bit lanes,
// mixed, and packed back.
QUILTARA_VBMI void mixedRows24(const PixelView& picture, const ColorTables& t, const GreyTables& g, int first,
                               int last)
{
    alignas(64) std::uint8_t spreadIndex[64];
    alignas(64) std::uint8_t packIndex[64];
    for (int j = 0; j < 16; ++j)
        for (int k = 0; k < 4; ++k) {
            spreadIndex[4 * j + k] = static_cast<std::uint8_t>(k < 3 ? 3 * j + k : 0);
            if (k < 3)
                packIndex[3 * j + k] = static_cast<std::uint8_t>(4 * j + k);
        }
    for (int i = 48; i < 64; ++i)
        packIndex[i] = 0;
    const __m512i spread = _mm512_load_si512(spreadIndex);
    const __m512i pack = _mm512_load_si512(packIndex);
    const Lut lut = loadLut(t.perChannel);
    const std::size_t n = static_cast<std::size_t>(picture.width) * 3;
    for (int y = first; y < last; ++y) {
        std::uint8_t* row = picture.rowData(y);
        for (std::size_t i = 0; i < n; i += 48) {
            const __mmask64 bytes = firstBytes(n - i < 48 ? n - i : 48);
            __m512i v = _mm512_maskz_loadu_epi8(bytes, row + i);
            if (!g.plainChannels)
                v = lookUp(lut, v);
            const __m512i mixed = mixSixteen(_mm512_permutexvar_epi8(spread, v), g);
            _mm512_mask_storeu_epi8(row + i, bytes, _mm512_permutexvar_epi8(pack, mixed));
        }
    }
}

QUILTARA_VBMI void vectorRows(const PixelView& picture, const ColorTables& t, int first, int last)
{
    if (!t.mixes) {
        channelRows(picture, t, first, last);
        return;
    }
    bool plainChannels = true;
    for (int v = 0; v < 256; ++v)
        plainChannels = plainChannels && t.perChannel[v] == v;
    const GreyTables g{loadLut(t.byGrey[0]), loadLut(t.byGrey[1]), loadLut(t.byGrey[2]),
                       t.byGrey[0] == t.byGrey[1] && t.byGrey[1] == t.byGrey[2], plainChannels};
    if (picture.bytesPerPixel == 4)
        mixedRows32(picture, t, g, first, last);
    else
        mixedRows24(picture, t, g, first, last);
}

} // namespace

bool hasVectorColorEffects()
{
    static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi");
    return supported;
}

void vectorColorRows(const PixelView& picture, const ColorTables& tables, int first, int last)
{
    vectorRows(picture, tables, first, last);
}

} // namespace quiltara::imaging
