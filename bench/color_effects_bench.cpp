// The colour effects and the transparency blend on a 12-megapixel picture
// (4000 x 3000) in the working format of a 32-bit display, and one of the
// 24-bit format. Each iteration applies the effect to the same picture in
// place, as the pipeline applies it to its display bitmap; the memory copy
// beside them is the floor one read and one write pass can reach.
#include "imaging_bench_inputs.h"

#include "imaging/alpha_blend.h"
#include "imaging/color_effects.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace quiltara;

// 4000 x 3000 is 12,000,000 pixels, the figure countPixels reports per iteration.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// An iteration-invariant rate multiplies the 12 Mpixel by the iteration count and divides by the
// elapsed time. At 40 ms per iteration this gives 12 / 0.04 = 300 Mpixel/s.
void countPixels(benchmark::State& state)
{
    state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(kWidth) * kHeight / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// The picture is loaded once and never restored, so from the second iteration onward the effect
// reads its own earlier output.
void effects(benchmark::State& state, const imaging::ColorSettings& settings, int bytesPerPixel)
{
    imaging::Bitmap picture = bench::benchPicture("export.ppm", kWidth, kHeight, bytesPerPixel);
    for (auto _ : state) {
        imaging::ApplyColorEffects(picture.view(), settings);
        benchmark::DoNotOptimize(picture.data());
    }
    countPixels(state);
}

imaging::ColorSettings brightnessContrast()
{
    imaging::ColorSettings s;
    s.brightness = 40;
    s.contrast = 30;
    return s;
}

imaging::ColorSettings sepia()
{
    imaging::ColorSettings s;
    s.colorize = true;
    s.hue = imaging::kSepiaHue;
    s.saturation = imaging::kSepiaSaturation;
    s.value = imaging::kSepiaValue;
    return s;
}

// Starts from the sepia settings and adds brightness, contrast, grayscale and negative, so every
// effect is switched on in one pass.
imaging::ColorSettings everything()
{
    imaging::ColorSettings s = sepia();
    s.brightness = -30;
    s.contrast = 60;
    s.grayscale = true;
    s.negative = true;
    return s;
}

void BM_CopyFloor_4000x3000_32bit(benchmark::State& state)
{
    const imaging::Bitmap source = bench::benchPicture("export.ppm", kWidth, kHeight, 4);
    // The target is allocated outside the loop, so each iteration times only the 4000 * 3000 * 4 =
    // 48,000,000-byte copy.
    imaging::Bitmap target(kWidth, kHeight, 4);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.sizeInBytes());
        benchmark::DoNotOptimize(target.data());
    }
    countPixels(state);
}

void BM_BrightnessContrast_4000x3000_32bit(benchmark::State& state)
{
    effects(state, brightnessContrast(), 4);
}

void BM_BrightnessContrast_4000x3000_24bit(benchmark::State& state)
{
    effects(state, brightnessContrast(), 3);
}

void BM_Sepia_4000x3000_32bit(benchmark::State& state)
{
    effects(state, sepia(), 4);
}

void BM_Sepia_4000x3000_24bit(benchmark::State& state)
{
    effects(state, sepia(), 3);
}

// The same without the vector path: the plain table loop on both cores.
void BM_Sepia_4000x3000_32bit_plain(benchmark::State& state)
{
    // The switch is global, so it is turned back on afterwards; otherwise every benchmark that
    // runs later would also take the plain path.
    imaging::allowVectorColorEffects(false);
    effects(state, sepia(), 4);
    imaging::allowVectorColorEffects(true);
}

void BM_BrightnessContrast_4000x3000_32bit_plain(benchmark::State& state)
{
    imaging::allowVectorColorEffects(false);
    effects(state, brightnessContrast(), 4);
    imaging::allowVectorColorEffects(true);
}

void BM_AllEffects_4000x3000_32bit(benchmark::State& state)
{
    effects(state, everything(), 4);
}

void BM_Negative_4000x3000_32bit(benchmark::State& state)
{
    imaging::ColorSettings s;
    s.negative = true;
    effects(state, s, 4);
}

void BM_Grayscale_4000x3000_24bit(benchmark::State& state)
{
    imaging::ColorSettings s;
    s.grayscale = true;
    effects(state, s, 3);
}

// The photo over what lies beneath it through a mask with soft edges (an
// oval), written over the background in place, as the composition does.
void BM_MaskBlend_4000x3000_32bit(benchmark::State& state)
{
    const imaging::Bitmap photo = bench::benchPicture("export.ppm", kWidth, kHeight, 4);
    imaging::Bitmap under(kWidth, kHeight, 4);
    under.fill(0x00C08040);
    imaging::Bitmap mask(kWidth, kHeight, 4);
    // The mask is built once, outside the timed loop.
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* p = mask.view().rowData(y);
        for (int x = 0; x < kWidth; ++x, p += 4) {
            // dx and dy are normalised to the range -1..1 around the centre, so d is the squared
            // elliptical radius.
            const float dx = (x - kWidth / 2.0f) / (kWidth / 2.0f);
            const float dy = (y - kHeight / 2.0f) / (kHeight / 2.0f);
            const float d = dx * dx + dy * dy;
            // Where d is below 0.8 the mask is opaque (255), and where it is above 1.0 the mask is
            // clear (0). In between it ramps as (1 - d) * 1275: d = 0.8 gives 255 and d = 0.9
            // gives 127. The corners, at d = 2, are clear. Only the first three bytes of each
            // pixel are written.
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(d < 0.8f ? 255 : d > 1.0f ? 0 : (1.0f - d) * 1275);
        }
    }
    imaging::Bitmap out(kWidth, kHeight, 4);
    const imaging::PixelView maskView = mask.view();
    for (auto _ : state) {
        imaging::alphaBlend(under.view(), photo.view(), &maskView, out.view(), 40);
        benchmark::DoNotOptimize(out.data());
    }
    countPixels(state);
}

void BM_TransparencyBlend_4000x3000_32bit(benchmark::State& state)
{
    const imaging::Bitmap photo = bench::benchPicture("export.ppm", kWidth, kHeight, 4);
    imaging::Bitmap under(kWidth, kHeight, 4);
    under.fill(0x00C08040);
    imaging::Bitmap out(kWidth, kHeight, 4);
    for (auto _ : state) {
        // With no mask, only the constant level 128 weights the photo against the background.
        imaging::alphaBlend(under.view(), photo.view(), nullptr, out.view(), 128);
        benchmark::DoNotOptimize(out.data());
    }
    countPixels(state);
}

// Wall-clock time is used for every benchmark.
BENCHMARK(BM_CopyFloor_4000x3000_32bit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BrightnessContrast_4000x3000_32bit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BrightnessContrast_4000x3000_24bit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sepia_4000x3000_32bit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sepia_4000x3000_24bit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sepia_4000x3000_32bit_plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BrightnessContrast_4000x3000_32bit_plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AllEffects_4000x3000_32bit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Negative_4000x3000_32bit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Grayscale_4000x3000_24bit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MaskBlend_4000x3000_32bit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TransparencyBlend_4000x3000_32bit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
