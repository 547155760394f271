// The inner loops of the Gaussian blur, written once over a few vector
// operations and included by gaussian_blur.cpp once for each instruction set
// (AVX-512 with eight lanes, AVX2 with four, plain with one), each time in a
// namespace of its own. Each lane does the plain loop's arithmetic, in the
// same order, so every copy gives the same sums. No #pragma once: it is meant
// to be included more than once; the includer brings <immintrin.h>, <cstdint>
// and BlurTaps.

#if defined(QUILTARA_BLUR_AVX512)
using Doubles = __m512d;
using Ints = __m256i;
constexpr int kLanes = 8;
inline Doubles loadDoubles(const double* p)
{
    return _mm512_loadu_pd(p);
}
inline Ints loadBytes(const std::uint8_t* p)
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
inline Ints addInts(Ints a, Ints b)
{
    return _mm256_add_epi32(a, b);
}
inline Doubles toDoubles(Ints v)
{
    return _mm512_cvtepi32_pd(v);
}
inline Doubles splat(double v)
{
    return _mm512_set1_pd(v);
}
inline Doubles add(Doubles a, Doubles b)
{
    return _mm512_add_pd(a, b);
}
inline Doubles mul(Doubles a, Doubles b)
{
    return _mm512_mul_pd(a, b);
}
inline void storeDoubles(double* p, Doubles v)
{
    _mm512_storeu_pd(p, v);
}
#elif defined(QUILTARA_BLUR_AVX2)
using Doubles = __m256d;
using Ints = __m128i;
constexpr int kLanes = 4;
inline Doubles loadDoubles(const double* p)
{
    return _mm256_loadu_pd(p);
}
inline Ints loadBytes(const std::uint8_t* p)
{
    std::int32_t four;
    std::memcpy(&four, p, sizeof four);
    return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(four));
}
inline Ints addInts(Ints a, Ints b)
{
    return _mm_add_epi32(a, b);
}
inline Doubles toDoubles(Ints v)
{
    return _mm256_cvtepi32_pd(v);
}
inline Doubles splat(double v)
{
    return _mm256_set1_pd(v);
}
inline Doubles add(Doubles a, Doubles b)
{
    return _mm256_add_pd(a, b);
}
inline Doubles mul(Doubles a, Doubles b)
{
    return _mm256_mul_pd(a, b);
}
inline void storeDoubles(double* p, Doubles v)
{
    _mm256_storeu_pd(p, v);
}
#else
using Doubles = double;
using Ints = std::int32_t;
constexpr int kLanes = 1;
inline Doubles loadDoubles(const double* p)
{
    return *p;
}
inline Ints loadBytes(const std::uint8_t* p)
{
    return *p;
}
inline Ints addInts(Ints a, Ints b)
{
    return a + b;
}
inline Doubles toDoubles(Ints v)
{
    return v;
}
inline Doubles splat(double v)
{
    return v;
}
inline Doubles add(Doubles a, Doubles b)
{
    return a + b;
}
inline Doubles mul(Doubles a, Doubles b)
{
    return a * b;
}
inline void storeDoubles(double* p, Doubles v)
{
    *p = v;
}
#endif

// Four vectors at a time, so that four chains of additions run side by side.
constexpr int kBlock = 4;
constexpr int kBlockSamples = kBlock * kLanes;

// Row sums of the samples first ... last - 1 into sums, from ext: the row's
// samples as doubles with reach clamped pixels before and after it. May write
// up to kBlockSamples - 1 sums past last and read as far past the row's end.
template <bool Paired>
void sumRow(const double* ext, const BlurTaps& t, int first, int last, double* sums)
{
    for (int p = first; p < last; p += kBlockSamples) {
        const double* c = ext + p + 3 * t.reach;
        const Doubles w0 = splat(Paired ? t.centre[0] : 0.0);
        Doubles acc[kBlock];
#pragma GCC unroll 4
        for (int b = 0; b < kBlock; ++b)
            acc[b] = mul(w0, loadDoubles(c + b * kLanes));
        for (int j = Paired ? 1 : -t.reach; j <= t.reach; ++j) {
            const Doubles w = splat(t.centre[j]);
#pragma GCC unroll 4
            for (int b = 0; b < kBlock; ++b) {
                Doubles sample = loadDoubles(c - 3 * j + b * kLanes);
                if (Paired)
                    sample = add(sample, loadDoubles(c + 3 * j + b * kLanes));
                acc[b] = add(acc[b], mul(w, sample));
            }
        }
#pragma GCC unroll 4
        for (int b = 0; b < kBlock; ++b)
            storeDoubles(sums + p + b * kLanes, acc[b]);
    }
}

// Column sums of the samples first ... last - 1: rows[j] (j = -s ... s) is
// the row that tap j meets. Reads and writes as sumRow does.
template <bool Paired>
void sumColumn(const std::uint8_t* const* rows, const BlurTaps& t, int first, int last, double* sums)
{
    for (int p = first; p < last; p += kBlockSamples) {
        const Doubles w0 = splat(Paired ? t.centre[0] : 0.0);
        Doubles acc[kBlock];
#pragma GCC unroll 4
        for (int b = 0; b < kBlock; ++b)
            acc[b] = mul(w0, toDoubles(loadBytes(rows[0] + p + b * kLanes)));
        for (int j = Paired ? 1 : -t.reach; j <= t.reach; ++j) {
            const Doubles w = splat(t.centre[j]);
#pragma GCC unroll 4
            for (int b = 0; b < kBlock; ++b) {
                Ints sample = loadBytes(rows[j] + p + b * kLanes);
                if (Paired)
                    sample = addInts(sample, loadBytes(rows[-j] + p + b * kLanes));
                acc[b] = add(acc[b], mul(w, toDoubles(sample)));
            }
        }
#pragma GCC unroll 4
        for (int b = 0; b < kBlock; ++b)
            storeDoubles(sums + p + b * kLanes, acc[b]);
    }
}

void sumRowSpan(const double* ext, const BlurTaps& t, int first, int last, double* sums)
{
    t.paired ? sumRow<true>(ext, t, first, last, sums) : sumRow<false>(ext, t, first, last, sums);
}

void sumColumnSpan(const std::uint8_t* const* rows, const BlurTaps& t, int first, int last, double* sums)
{
    t.paired ? sumColumn<true>(rows, t, first, last, sums) : sumColumn<false>(rows, t, first, last, sums);
}
