// Refilling the viewport's Wallpaper with each background fill type: a
// 1920 x 1080 view scrolled into the middle of a 4000 x 3000 (12-megapixel)
// canvas at zoom 1.
#include "canvas/background.h"
#include "canvas/texts.h"
#include "document/collage.h"
#include "imaging/pixel_format.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quiltara;

void refillWallpaper(benchmark::State& state)
{
    const int fillType = static_cast<int>(state.range(0));
    const int bytesPerPixel = static_cast<int>(state.range(1));
    imaging::setWorkingBytesPerPixel(bytesPerPixel);
    document::Collage collage;
    collage.CanvasWidth = collage.ZoomedWidth = 4000;
    collage.CanvasHeight = collage.ZoomedHeight = 3000;
    document::ShownWindow window;
    window.View = {-1000, -900, 1920, 1080};
    window.Wallpaper.resize(1920, 1080, bytesPerPixel);
    for (auto _ : state) {
        canvas::ChangeBackgroundColor(collage, window, 0x3070C0, fillType, 0xF0E8D0, {});
        benchmark::DoNotOptimize(window.Wallpaper.data());
    }
    state.SetLabel(canvas::texts::kFillTypeNames[fillType]);
}

} // namespace

BENCHMARK(refillWallpaper)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {3, 4}})
    ->ArgNames({"fill", "bpp"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
