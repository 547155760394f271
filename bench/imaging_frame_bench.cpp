// The ornate frame's two costs: building the eight pieces from a tile (once
// per tile and size, then cached) and drawing them over a photo (each time
// the photo's display bitmap is rebuilt), at the standard, small and large
// sizes of a 48-pixel tile on a photo of 1600 x 1200, the largest the editor
// usually shows at 100 %.
#include "imaging_bench_inputs.h"

#include "imaging/ornate_frame.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quiltara;

constexpr int kTileSide = 48;

imaging::Bitmap tile()
{
    return bench::benchPicture("tile.ppm", kTileSide, kTileSide, 4);
}

void BM_BuildFramePieces(benchmark::State& state)
{
    const imaging::Bitmap t = tile();
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const imaging::OrnateFramePieces pieces = imaging::buildOrnateFramePieces(t.view(), side, 4, false);
        benchmark::DoNotOptimize(pieces.BottomRightCorner.data());
    }
}

void BM_DrawOrnateFrame_1600x1200(benchmark::State& state)
{
    const imaging::Bitmap t = tile();
    const imaging::FrameStyle style{static_cast<imaging::FrameSize>(state.range(0)), true, false};
    const imaging::OrnateFramePieces pieces =
        imaging::buildOrnateFramePieces(t.view(), style.side(kTileSide), 4, false);
    imaging::Bitmap photo = bench::benchPicture("screen.ppm", 1600, 1200, 4);
    for (auto _ : state) {
        imaging::drawOrnateFrame(photo.view(), kTileSide, pieces, style);
        benchmark::DoNotOptimize(photo.data());
    }
}

BENCHMARK(BM_BuildFramePieces)->Arg(24)->Arg(48)->Arg(96)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DrawOrnateFrame_1600x1200)
    ->Arg(static_cast<int>(imaging::FrameSize::Small))
    ->Arg(static_cast<int>(imaging::FrameSize::Standard))
    ->Arg(static_cast<int>(imaging::FrameSize::Large))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
