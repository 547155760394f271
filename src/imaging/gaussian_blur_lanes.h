// The inner loops of the Gaussian blur, written once over a few vector
// operations and included by gaussian_blur.cpp once for each instruction set
// (AVX-512 with eight lanes, AVX2 with four, plain with one), each time in a
// namespace of its own. Each lane does the plain loop's arithmetic, in the
// same order, so every copy gives the same sums. No #pragma once: it is meant
// to be included more than once; the includer brings <immintrin.h>, <cstdint>
// BlurTaps, BlurLoops, toByte and kTruncationNudge.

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
inline Doubles mulAdd(Doubles a, Doubles b, Doubles c)
{
    return _mm512_fmadd_pd(a, b, c);
}
inline void storeDoubles(double* p, Doubles v)
{
    _mm512_storeu_pd(p, v);
}
// toByte on sixteen sums.
constexpr int kBytesAtOnce = 16;
inline void storeBytes(const double* sums, std::uint8_t* out)
{
    const __m512d nudge = _mm512_set1_pd(kTruncationNudge), high = _mm512_set1_pd(255.0);
    const auto clamped = [&](const double* p) {
        const __m512d v = _mm512_min_pd(_mm512_add_pd(_mm512_loadu_pd(p), nudge), high);
        return _mm512_cvttpd_epi32(_mm512_max_pd(v, _mm512_setzero_pd()));
    };
    const __m512i all = _mm512_inserti64x4(_mm512_castsi256_si512(clamped(sums)), clamped(sums + 8), 1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_cvtepi32_epi8(all));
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
inline Doubles mulAdd(Doubles a, Doubles b, Doubles c)
{
    return _mm256_fmadd_pd(a, b, c);
}
inline void storeDoubles(double* p, Doubles v)
{
    _mm256_storeu_pd(p, v);
}
// toByte on eight sums.
constexpr int kBytesAtOnce = 8;
inline void storeBytes(const double* sums, std::uint8_t* out)
{
    const __m256d nudge = _mm256_set1_pd(kTruncationNudge), high = _mm256_set1_pd(255.0);
    const auto clamped = [&](const double* p) {
        const __m256d v = _mm256_min_pd(_mm256_add_pd(_mm256_loadu_pd(p), nudge), high);
        return _mm256_cvttpd_epi32(_mm256_max_pd(v, _mm256_setzero_pd()));
    };
    const __m128i words = _mm_packus_epi32(clamped(sums), clamped(sums + 4));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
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
inline Doubles mulAdd(Doubles a, Doubles b, Doubles c)
{
    return a * b + c;
}
inline void storeDoubles(double* p, Doubles v)
{
    *p = v;
}
constexpr int kBytesAtOnce = 1;
inline void storeBytes(const double* sums, std::uint8_t* out)
{
    *out = toByte(*sums);
}
#endif

// Eight vectors at a time, so that eight chains of additions run side by side
// and hide the latency of each multiply-add.
constexpr int kBlock = 8;
constexpr int kBlockSamples = kBlock * kLanes;

// Sums of the samples first ... last - 1 into sums: taps[j] (j = -s ... s)
// holds the samples that tap j meets, sample p at taps[j][p]. May write up to
// kBlockSamples - 1 sums past last and read as far past it in every tap.
template <bool Paired>
void sumTaps(const double* const* taps, const BlurTaps& t, int first, int last, double* sums)
{
    for (int p = first; p < last; p += kBlockSamples) {
        const Doubles w0 = splat(Paired ? t.centre[0] : 0.0);
        Doubles acc[kBlock];
#pragma GCC unroll 8
        for (int b = 0; b < kBlock; ++b)
            acc[b] = mul(w0, loadDoubles(taps[0] + p + b * kLanes));
        for (int j = Paired ? 1 : -t.reach; j <= t.reach; ++j) {
            const Doubles w = splat(t.centre[j]);
            const double* near = taps[j] + p;
            const double* far = taps[-j] + p;
#pragma GCC unroll 8
            for (int b = 0; b < kBlock; ++b) {
                // Paired sums are exact at every step (see gaussian_blur.cpp),
                // so a fused multiply-add, which rounds once, rounds nothing
                // either and gives the same sum.
                if (Paired)
                    acc[b] =
                        mulAdd(w, add(loadDoubles(near + b * kLanes), loadDoubles(far + b * kLanes)), acc[b]);
                else
                    acc[b] = add(acc[b], mul(w, loadDoubles(near + b * kLanes)));
            }
        }
#pragma GCC unroll 8
        for (int b = 0; b < kBlock; ++b)
            storeDoubles(sums + p + b * kLanes, acc[b]);
    }
}

void loadRow(const std::uint8_t* row, int first, int last, double* out)
{
    int p = first;
    // loadBytes reads up to eight bytes.
    for (; p + 8 <= last; p += kLanes)
        storeDoubles(out + p, toDoubles(loadBytes(row + p)));
    for (; p < last; ++p)
        out[p] = row[p];
}

void storeSums(const double* sums, int first, int last, std::uint8_t* out)
{
    int p = first;
    for (; p + kBytesAtOnce <= last; p += kBytesAtOnce)
        storeBytes(sums + p, out + p);
    for (; p < last; ++p)
        out[p] = toByte(sums[p]);
}

void sumSpan(const double* const* taps, const BlurTaps& t, int first, int last, double* sums)
{
    t.paired ? sumTaps<true>(taps, t, first, last, sums) : sumTaps<false>(taps, t, first, last, sums);
}

const BlurLoops loops{&loadRow, &storeSums, &sumSpan};
