// The Gaussian blur on a screen-sized picture at the shadow radii the program
// uses most, and the rectangular shadow's smart blur with its interior
// skipped. Each run starts from the unblurred picture (the blur works in
// place); the copy is not timed.
#include "imaging_bench_inputs.h"

#include "imaging/gaussian_blur.h"
#include "imaging/shadow_pixels.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace quiltara;

template <class Blur>
void blur(benchmark::State& state, const imaging::Bitmap& original, const Blur& run)
{
    imaging::Bitmap picture = original;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(picture.data(), original.data(), original.sizeInBytes());
        state.ResumeTiming();
        run(picture);
        benchmark::DoNotOptimize(picture.data());
    }
    state.counters["Mpixel/s"] =
        benchmark::Counter(static_cast<double>(original.width()) * original.height() / 1e6,
                           benchmark::Counter::kIsIterationInvariantRate);
}

void gsBlur(benchmark::State& state, double radius)
{
    blur(state, bench::benchPicture("screen.ppm", 1600, 1200),
         [radius](imaging::Bitmap& picture) { imaging::GSBlur(picture, radius); });
}

void BM_GSBlur_1600x1200_radius3(benchmark::State& state)
{
    gsBlur(state, 3.0);
}

void BM_GSBlur_1600x1200_radius8(benchmark::State& state)
{
    gsBlur(state, 8.0);
}

// The silhouette a 1920 x 1080 photo's drop shadow blurs at 100 %: white with
// a grey rectangle 80 pixels in, the interior more than 200 pixels from every
// edge skipped.
void BM_GSSmartBlur_Shadow_1920x1080(benchmark::State& state)
{
    imaging::Bitmap silhouette(1920 + 160, 1080 + 160, 3);
    silhouette.fill(0x00FFFFFF);
    for (int y = 80; y < silhouette.height() - 80; ++y)
        std::memset(silhouette.view().pixel(80, y), 120, static_cast<std::size_t>(1920) * 3);
    blur(state, silhouette,
         [](imaging::Bitmap& picture) { imaging::GSSmartBlur(picture, 4.0001, true, 0, 200); });
}

// A 1920 x 1080 photo's cached shadow blended into the pixels beneath it and
// its margin, as every redraw after a move does.
void BM_ShadowBlend_1920x1080(benchmark::State& state)
{
    imaging::Bitmap blur(1920 + 160, 1080 + 160, 3);
    blur.fill(0x00FFFFFF);
    for (int y = 80; y < blur.height() - 80; ++y)
        std::memset(blur.view().pixel(80, y), 120, static_cast<std::size_t>(1920) * 3);
    imaging::GSSmartBlur(blur, 4.0001, true, 0, 200);
    imaging::Bitmap background(blur.width(), blur.height(), 4);
    background.fill(0x00C0D0E0);
    imaging::Bitmap out = background;
    const imaging::PixelView outView = out.view();
    for (auto _ : state) {
        imaging::AlphaBlendWallpaperWithBlur(background.view(), blur.view(), &outView, 0, 0, 5, {});
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_GSBlur_1600x1200_radius3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_GSBlur_1600x1200_radius8)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_GSSmartBlur_Shadow_1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShadowBlend_1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
