// The picture writers on a 12-megapixel collage (4000 x 3000, 32-bit pixels
// as the full-resolution render makes them): JPEG at quality 90, PNG, GIF
// and BMP, encoded into memory, and the JPEG also written to a file the way
// an export replaces one. The output buffer is reused between iterations.
#include "imaging_bench_inputs.h"

#include "imaging/picture_encoder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quiltara;

const imaging::Bitmap& collage()
{
    static const imaging::Bitmap picture = bench::benchPicture("collage.ppm", 4000, 3000, 4);
    return picture;
}

void encode(benchmark::State& state, imaging::GraphicFormat format)
{
    // The picture is read before the clock starts.
    const imaging::PixelView picture = collage().view();
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        imaging::encodeGraphic(picture, format, 90, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(out.size() / 1024) + " KiB");
}

void BM_WriteJpeg90_4000x3000(benchmark::State& state)
{
    encode(state, imaging::GraphicFormat::Jpeg);
}

void BM_WritePng_4000x3000(benchmark::State& state)
{
    encode(state, imaging::GraphicFormat::Png);
}

void BM_WriteGif_4000x3000(benchmark::State& state)
{
    encode(state, imaging::GraphicFormat::Gif);
}

void BM_WriteBmp_4000x3000(benchmark::State& state)
{
    encode(state, imaging::GraphicFormat::Bmp);
}

void BM_SaveJpeg90File_4000x3000(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "quiltara-bench-export.jpg";
    const imaging::PixelView picture = collage().view();
    for (auto _ : state)
        imaging::saveGraphicFile(path, picture, imaging::GraphicFormat::Jpeg, 90);
    std::filesystem::remove(path);
}

BENCHMARK(BM_WriteJpeg90_4000x3000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WritePng_4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteGif_4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteBmp_4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveJpeg90File_4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
