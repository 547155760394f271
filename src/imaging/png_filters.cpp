/*
 * Chooses and applies a PNG filter for one 24-bit row. Each of the five filters is scored by
 * summing its output bytes, read as signed and taken as magnitudes, and the lowest score wins. The
 * row is then written as that filter's type byte followed by its filtered bytes. Both entry points
 * make the same choice through the shared helpers filtered, magnitude and smallest. With SSE2,
 * filterPngRow scores and writes 16 bytes at a time and finishes any remainder with the byte-wise
 * helpers.
 */
#include "imaging/png_filters.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quiltara::imaging {
namespace {

// The left neighbour a and the upper-left neighbour c sit one pixel, three bytes, back. So index 0
// reads the three bytes just before both row and above.
constexpr int kBytesPerPixel = 3; // the writer's rows are 24-bit RGB

enum Filter : std::uint8_t { None, Sub, Up, Average, Paeth, FilterCount };

// Returns whichever of a, b, c lies nearest to a + b - c, preferring a, then b, on ties. pa = |(a
// + b - c) - a| reduces to |b - c|, and likewise for the others. Example: a=10, b=20, c=15 gives
// pa=5, pb=5, pc=0, so c is returned.
std::uint8_t paethPredictor(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Each subtraction wraps modulo 256 through the cast, so Sub with x=5 and a=10 gives 251.
std::uint8_t filtered(Filter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t i)
{
    const int x = row[i];
    const int a = row[i - kBytesPerPixel];
    const int b = above[i];
    const int c = above[i - kBytesPerPixel];
    switch (filter) {
    case Sub:
        return static_cast<std::uint8_t>(x - a);
    case Up:
        return static_cast<std::uint8_t>(x - b);
    case Average:
        // The integer division rounds the average down before it is subtracted.
        return static_cast<std::uint8_t>(x - (a + b) / 2);
    case Paeth:
        return static_cast<std::uint8_t>(x - paethPredictor(a, b, c));
    default:
        return static_cast<std::uint8_t>(x);
    }
}

// The byte is read as two's complement, so 251 costs 5 and 128 costs 128.
int magnitude(std::uint8_t value)
{
    return std::abs(static_cast<int>(static_cast<std::int8_t>(value)));
}

// The strict < keeps the earliest filter on a tie, so equal scores pick None.
Filter smallest(const std::uint64_t (&sums)[FilterCount])
{
    Filter best = None;
    for (int f = Sub; f < FilterCount; ++f)
        if (sums[f] < sums[best])
            best = static_cast<Filter>(f);
    return best;
}

void writeRow(Filter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
              std::uint8_t* out)
{
    // The type byte is the enum value 0 to 4, which is PNG's own numbering of these filters.
    out[0] = filter;
    for (std::size_t i = 0; i < length; ++i)
        out[1 + i] = filtered(filter, row, above, i);
}

#if defined(__SSE2__)

// The five filters of 16 bytes at once.
struct Candidates {
    // Indexed by Filter; the None entry holds the raw bytes x.
    __m128i of[FilterCount];
};

// Works in 16-bit lanes so that a + b - 2c cannot wrap, forming pc as |(b - c) + (a - c)|. Every
// result is 0 to 255, so the final pack saturates nothing.
__m128i paethVector(__m128i a, __m128i b, __m128i c)
{
    const __m128i zero = _mm_setzero_si128();
    const auto half = [&](__m128i av, __m128i bv, __m128i cv) {
        const __m128i bc = _mm_sub_epi16(bv, cv);
        const __m128i ac = _mm_sub_epi16(av, cv);
        const auto absolute = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
        const __m128i pa = absolute(bc);
        const __m128i pb = absolute(ac);
        const __m128i pc = absolute(_mm_add_epi16(bc, ac));
        // These are all-ones masks where the scalar tests pa <= pb && pa <= pc and pb <= pc hold,
        // each built as NOT of a greater-than.
        const __m128i takeA = _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc)),
                                               _mm_set1_epi16(-1));
        const __m128i takeB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), _mm_set1_epi16(-1));
        const __m128i bOrC = _mm_or_si128(_mm_and_si128(takeB, bv), _mm_andnot_si128(takeB, cv));
        return _mm_or_si128(_mm_and_si128(takeA, av), _mm_andnot_si128(takeA, bOrC));
    };
    const __m128i low =
        half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i high =
        half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
    return _mm_packus_epi16(low, high);
}

// Loads 16 bytes at i and at i - 3. Callers keep i + 16 <= length, so no read goes past the row's
// end.
Candidates candidatesAt(const std::uint8_t* row, const std::uint8_t* above, std::size_t i)
{
    const auto load = [](const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    const __m128i x = load(row + i);
    const __m128i a = load(row + i - kBytesPerPixel);
    const __m128i b = load(above + i);
    const __m128i c = load(above + i - kBytesPerPixel);
    // The average rounded down: the rounded-up one less the odd bit.
    const __m128i average =
        _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
    // The order follows the Filter enum, so of[f] matches filtered(f, ...) byte for byte.
    return {{x, _mm_sub_epi8(x, a), _mm_sub_epi8(x, b), _mm_sub_epi8(x, average),
             _mm_sub_epi8(x, paethVector(a, b, c))}};
}

// Sums of the absolute values of 16 signed bytes, in two 64-bit lanes.
__m128i magnitudes(__m128i v)
{
    const __m128i zero = _mm_setzero_si128();
    // For a byte v, the unsigned min(v, 256 - v) equals magnitude(v): 0xFB gives 5 and 0x80 gives
    // 128. _mm_sad_epu8 then adds eight of these into each 64-bit lane.
    return _mm_sad_epu8(_mm_min_epu8(v, _mm_sub_epi8(zero, v)), zero);
}

#endif

} // namespace

void filterPngRowPlain(const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
                       std::uint8_t* out)
{
    std::uint64_t sums[FilterCount] = {};
    for (int f = None; f < FilterCount; ++f)
        for (std::size_t i = 0; i < length; ++i)
            sums[f] += magnitude(filtered(static_cast<Filter>(f), row, above, i));
    writeRow(smallest(sums), row, above, length, out);
}

void filterPngRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t length, std::uint8_t* out)
{
#if defined(__SSE2__)
    std::uint64_t sums[FilterCount] = {};
    std::size_t i = 0;
    __m128i totals[FilterCount];
    for (auto& total : totals)
        total = _mm_setzero_si128();
    // Only whole 16-byte blocks are handled here; a row shorter than 16 goes straight to the
    // byte-wise tail.
    for (; i + 16 <= length; i += 16) {
        const Candidates c = candidatesAt(row, above, i);
        for (int f = None; f < FilterCount; ++f)
            totals[f] = _mm_add_epi64(totals[f], magnitudes(c.of[f]));
    }
    for (int f = None; f < FilterCount; ++f) {
        alignas(16) std::uint64_t lanes[2];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), totals[f]);
        // Folds the two lanes and then adds the tail bytes, so the scores equal the byte-wise ones
        // and the same filter is chosen.
        sums[f] = lanes[0] + lanes[1];
        for (std::size_t j = i; j < length; ++j)
            sums[f] += magnitude(filtered(static_cast<Filter>(f), row, above, j));
    }
    const Filter best = smallest(sums);
    out[0] = best;
    std::size_t k = 0;
    // Recomputes the candidates for each block rather than keeping them from the scoring pass, and
    // stores only of[best].
    for (; k + 16 <= length; k += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 1 + k), candidatesAt(row, above, k).of[best]);
    for (; k < length; ++k)
        out[1 + k] = filtered(best, row, above, k);
#else
    filterPngRowPlain(row, above, length, out);
#endif
}

} // namespace quiltara::imaging
