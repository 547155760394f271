#include "imaging/gaussian_blur.h"

#include "imaging/imaging_error.h"
#include "imaging/parallel_rows.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <immintrin.h>

// Each sample is Sum K[j] x in[clamp(i - j)] for j = -s ... s, in double
// precision. Every product of a float weight and a byte is exact in a double,
// and when no weight is below 2^-21 every partial sum (a multiple of the
// smallest weight's last mantissa bit, below 256) is exact too; then the sum
// does not depend on the order of its terms, and the fast path adds the two
// samples that share a weight before multiplying (K[j] (a + b), also exact)
// and may fuse the multiply and the add, which then round nothing. Otherwise
// it sums in the written order with separate multiplies and adds. Either way each vector lane does a
// plain loop's arithmetic, so every path gives the same bytes.

namespace quiltara::imaging {
namespace {

constexpr int kKernelReach = 40;
// Added before truncation: the float weights sum to 1 only within about
// 2^-24, which must not turn a flat 255 into 254.
constexpr double kTruncationNudge = 1e-4;

std::atomic<int> g_laneLimit{8};

std::uint8_t toByte(double sum)
{
    const double nudged = sum + kTruncationNudge;
    if (nudged < 0.0)
        return 0;
    if (nudged >= 255.0)
        return 255;
    return static_cast<std::uint8_t>(nudged);
}

bool sumsAreExact(const std::vector<float>& weights)
{
    return std::all_of(weights.begin(), weights.end(), [](float w) {
        int exponent = 0;
        std::frexp(w, &exponent);
        return w == 0.0f || exponent >= -21;
    });
}

// The taps of one blur, as the inner loops take them.
struct BlurTaps {
    const double* centre; // centre[j] is K[j]
    int reach;            // s
    bool paired;
};

// The inner loops compiled for one instruction set.
struct BlurLoops {
    // Samples first ... last - 1 of a row as doubles.
    void (*loadRow)(const std::uint8_t* row, int first, int last, double* out);
    // Sums first ... last - 1 as bytes, by toByte.
    void (*storeSums)(const double* sums, int first, int last, std::uint8_t* out);
    // Sums first ... last - 1 of the taps, as sumTaps says.
    void (*sumSpan)(const double* const* taps, const BlurTaps& t, int first, int last, double* sums);
};

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
// GCC 12's own _mm512_cvtepi32_pd starts from an undefined vector it warns about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define QUILTARA_BLUR_AVX512
namespace avx512 {
#include "imaging/gaussian_blur_lanes.h"
} // namespace avx512
#undef QUILTARA_BLUR_AVX512
#if defined(__clang__)
#pragma clang attribute pop
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif
#define QUILTARA_BLUR_AVX2
namespace avx2 {
#include "imaging/gaussian_blur_lanes.h"
} // namespace avx2
#undef QUILTARA_BLUR_AVX2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
namespace baseline {
#include "imaging/gaussian_blur_lanes.h"
} // namespace baseline

// The most samples a block of the inner loops covers; buffers are padded by it.
constexpr int kBlockSamples = avx512::kBlockSamples;

const BlurLoops& blurLoops()
{
    static const int available = __builtin_cpu_supports("avx512f")                                 ? 8
                                 : __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? 4
                                                                                                   : 1;
    const int lanes = std::min(available, g_laneLimit.load(std::memory_order_relaxed));
    return lanes == 8 ? avx512::loops : lanes == 4 ? avx2::loops : baseline::loops;
}

// The samples of a row that are blurred: all of them, or, for an interior row
// when skipping, those of the pixels at most border from the left or right
// edge; the rest become white.
struct RowSpans {
    int leftEnd;    // samples 0 ... leftEnd - 1 are blurred
    int rightStart; // and rightStart ... end - 1; the samples between are white
};

bool isInterior(long long i, long long size, long long border)
{
    return border < i && i < size - border;
}

RowSpans rowSpans(int width, int y, int height, bool skipInterior, int border)
{
    const int end = 3 * width;
    if (!skipInterior || !isInterior(y, height, border))
        return {end, end};
    const long long left = std::clamp<long long>(static_cast<long long>(border) + 1, 0, width);
    const long long right = std::clamp<long long>(static_cast<long long>(width) - border, left, width);
    return {static_cast<int>(3 * left), static_cast<int>(3 * right)};
}

void storeRow(const BlurLoops& loops, const double* sums, const RowSpans& spans, int end, std::uint8_t* out)
{
    loops.storeSums(sums, 0, spans.leftEnd, out);
    std::fill(out + spans.leftEnd, out + spans.rightStart, std::uint8_t{255});
    loops.storeSums(sums, spans.rightStart, end, out);
}

void sumSpans(const RowSpans& spans, int end, const auto& sum)
{
    if (spans.leftEnd > 0)
        sum(0, spans.leftEnd);
    if (spans.rightStart < end)
        sum(spans.rightStart, end);
}

// Blurs the samples a ... a + count - 1 of a row into out[0 ... count - 1]:
// those inside the row's spans from the taps, the rest white. Sums start on
// whole blocks, so the taps are read no further than count rounded up to a
// block.
void storeStrip(const BlurLoops& loops, const double* const* taps, const BlurTaps& t, const RowSpans& spans,
                int a, int count, double* sums, std::uint8_t* out)
{
    const int leftEnd = std::clamp(spans.leftEnd - a, 0, count);
    const int rightStart = std::clamp(spans.rightStart - a, leftEnd, count);
    if (leftEnd > 0)
        loops.sumSpan(taps, t, 0, leftEnd, sums);
    if (rightStart < count)
        loops.sumSpan(taps, t, rightStart / kBlockSamples * kBlockSamples, count, sums);
    storeRow(loops, sums, {leftEnd, rightStart}, count, out);
}

struct Scratch {
    std::vector<std::uint8_t> between; // the rows after the row pass
};

Scratch& scratch()
{
    thread_local Scratch s;
    return s;
}

// A second thread pays off from about this many pixels on each.
constexpr int kMinPixelsPerBand = 1 << 16;
// The row pass is cut into tasks of at least this many rows, at most this
// many tasks.
constexpr int kRowsPerTask = 32;
constexpr int kMostRowTasks = 16;

// The width of the column pass's strips: as many whole blocks as let the
// strip's rows of doubles fill about this many bytes.
constexpr std::size_t kColumnStripBytes = 40 * 1024;

int columnStripSamples(int rows, int samples)
{
    const std::size_t perBlock = static_cast<std::size_t>(rows) * kBlockSamples * sizeof(double);
    const int blocks = (samples + kBlockSamples - 1) / kBlockSamples;
    return kBlockSamples * static_cast<int>(std::clamp<std::size_t>(kColumnStripBytes / perBlock, 1, blocks));
}

constexpr int kLineDoubles = 64 / sizeof(double);

double* alignedToLine(double* p)
{
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    return p + (-address & 63) / sizeof(double);
}

// Runs body(task) for the tasks 0 ... count - 1: on every core, each taking
// the next task when it is free, or in turn on the calling thread.
void runTasks(int count, bool parallel, const std::function<void(int task)>& body)
{
    if (parallel && count > 1) {
        parallelTasks(count, body);
        return;
    }
    for (int task = 0; task < count; ++task)
        body(task);
}

void blur(Bitmap& bitmap, double sigma, bool skipInterior, int border)
{
    if (bitmap.empty())
        return;
    const GaussianKernel kernel = gaussianKernel(sigma);
    const std::vector<double> weights(kernel.weights.begin(), kernel.weights.end());
    const BlurTaps kernelTaps{weights.data() + kernel.halfWidth, kernel.halfWidth,
                              sumsAreExact(kernel.weights)};
    const BlurLoops& loops = blurLoops();
    const int width = bitmap.width(), height = bitmap.height(), s = kernel.halfWidth;
    const int end = 3 * width;
    const PixelView view = bitmap.view();
    // The work is cut into more tasks than there are cores and dealt to the
    // cores as they come free: on a busy machine a core that runs takes on
    // the work of one that waits, where halves fixed in advance left the
    // running core waiting for the other.
    const bool parallel = static_cast<long long>(width) * height >= 2LL * kMinPixelsPerBand;

    // The row pass's result, as bytes (what the described routine stores).
    auto& between = scratch().between;
    between.resize(static_cast<std::size_t>(end) * height);

    const int rowTasks = std::clamp(height / kRowsPerTask, 1, kMostRowTasks);
    runTasks(rowTasks, parallel, [&](int task) {
        // The row as doubles with s copies of its edge pixels on either side;
        // tap j meets sample p at ext[3 s - 3 j + p].
        std::vector<double> ext(static_cast<std::size_t>(3) * (width + 2 * s) + kBlockSamples);
        std::vector<const double*> taps(2 * s + 1);
        for (int j = -s; j <= s; ++j)
            taps[j + s] = ext.data() + 3 * (s - j);
        std::vector<double> sums(static_cast<std::size_t>(end) + kBlockSamples);
        for (int y = height * task / rowTasks; y < height * (task + 1) / rowTasks; ++y) {
            const std::uint8_t* row = view.rowData(y);
            double* inside = ext.data() + 3 * s;
            loops.loadRow(row, 0, end, inside);
            for (int x = 1; x <= s; ++x)
                for (int c = 0; c < 3; ++c) {
                    inside[-3 * x + c] = row[c];
                    inside[end + 3 * (x - 1) + c] = row[end - 3 + c];
                }
            const RowSpans spans = rowSpans(width, y, height, skipInterior, border);
            sumSpans(spans, end,
                     [&](int a, int b) { loops.sumSpan(taps.data() + s, kernelTaps, a, b, sums.data()); });
            storeRow(loops, sums.data(), spans, end, between.data() + static_cast<std::ptrdiff_t>(y) * end);
        }
    });

    // The column pass works down strips of columns, so that the 2 s + 1 rows
    // it reads for each output sample stay in the first-level cache: whole
    // rows of doubles (1.9 MB at radius 8) came from further out for every
    // output row, and the column pass took three times the row pass's time.
    // Each strip, top to bottom, is a task.
    const int slots = std::min(2 * s + 1, height);
    const int stripSamples = columnStripSamples(slots, end);
    runTasks((end + stripSamples - 1) / stripSamples, parallel, [&](int task) {
        const int a = task * stripSamples;
        const int samples = std::min(end - a, stripSamples);
        // On whole cache lines: every tap then reads whole lines, where a
        // vector split over two lines costs two reads.
        std::vector<double> ringMemory(static_cast<std::size_t>(stripSamples) * slots + kLineDoubles);
        double* const ring = alignedToLine(ringMemory.data());
        std::vector<double> sums(stripSamples);
        int nextSlot = 0;
        const auto load = [&](int r) {
            double* row = ring + static_cast<std::size_t>(stripSamples) * nextSlot;
            nextSlot = nextSlot + 1 == slots ? 0 : nextSlot + 1;
            loops.loadRow(between.data() + static_cast<std::ptrdiff_t>(r) * end + a, 0, samples, row);
            return row;
        };
        // window[s - j] is the row tap j meets (row y - j, clamped); moving
        // down a row shifts it by one and loads at most one new row, into
        // the slot of the row loaded longest ago. It starts with rows
        // -s ... s, those past an edge as the edge row.
        std::vector<const double*> window(2 * s + 1);
        int newest = 0;
        const double* newestRow = load(0);
        for (int k = 2 * s; k >= 0; --k) {
            const int r = s - k;
            if (r > newest && r < height) {
                newestRow = load(r);
                newest = r;
            }
            window[k] = newestRow;
        }
        for (int y = 0; y < height; ++y) {
            if (y > 0) {
                std::memmove(window.data() + 1, window.data(), sizeof(double*) * 2 * s);
                if (y + s < height)
                    window[0] = load(y + s);
            }
            const RowSpans spans = rowSpans(width, y, height, skipInterior, border);
            storeStrip(loops, window.data() + s, kernelTaps, spans, a, samples, sums.data(),
                       view.rowData(y) + a);
        }
    });
}

void checkRadius(double radius)
{
    if (!std::isfinite(radius))
        throw ImagingError("Blur radius out of range");
}

} // namespace

GaussianKernel gaussianKernel(double sigma)
{
    // K[j] = exp(-(j / sigma)^2 / 2) as 32-bit floats, normalised in double
    // precision; K[0] is 1 even for a sigma of 0, where 0 / 0 has no value.
    std::array<float, 2 * kKernelReach + 1> k{};
    double total = 0.0;
    for (int j = -kKernelReach; j <= kKernelReach; ++j) {
        const double t = j == 0 ? 0.0 : j / sigma;
        k[j + kKernelReach] = static_cast<float>(std::exp(-(t * t) / 2.0));
        total += k[j + kKernelReach];
    }
    for (float& w : k)
        w = static_cast<float>(w / total);

    // Drop tails while they weigh less than 1/510; the tap whose weight
    // crossed that line is dropped too.
    double tails = 0.0;
    int s = kKernelReach;
    while (tails < 1.0 / 510.0 && s > 1) {
        tails += 2.0 * k[s + kKernelReach];
        --s;
    }

    GaussianKernel kernel;
    kernel.halfWidth = s;
    kernel.weights.assign(k.begin() + kKernelReach - s, k.begin() + kKernelReach + s + 1);
    double kept = 0.0;
    for (float w : kernel.weights)
        kept += w;
    for (float& w : kernel.weights)
        w = static_cast<float>(w / kept);
    return kernel;
}

void GSBlur(Bitmap& bitmap, double radius)
{
    if (bitmap.bytesPerPixel() != 3)
        throw ImagingError("Not a 24-bit bitmap");
    checkRadius(radius);
    blur(bitmap, radius + 0.0001, false, 0);
}

void GSSmartBlur(Bitmap& bitmap, double radius, bool skipInterior, int /*ignored*/, int border)
{
    if (bitmap.bytesPerPixel() != 3)
        throw ImagingError("GBlur only works for 24-bit bitmaps");
    checkRadius(radius);
    blur(bitmap, radius, skipInterior, border);
}

void limitBlurLanes(int lanes)
{
    g_laneLimit.store(lanes, std::memory_order_relaxed);
}

} // namespace quiltara::imaging
