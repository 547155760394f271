// Decoding 12-megapixel photos from phones and the web as the program loads
// them: a HEIC and an AVIF reduced to the large-photo size, a WebP in full
// and reduced, and WebP encoding of a 12-megapixel picture at quality 90.
// The decode reads the file each time, as loading a photo does; the bitmaps
// are reused between iterations. scripts/bench-photo-formats.sh makes the
// files with heif-enc and cwebp and times the formats' own tools on them.
#include "imaging_bench_inputs.h"

#include "imaging/large_photo.h"
#include "imaging/picture_decoder.h"
#include "imaging/webp_encoder.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

using namespace quiltara;

// The WebP photo: the script's, or one encoded here from a made-up photo.
std::filesystem::path webpPhoto()
{
    const auto given = bench::benchData("photo.webp");
    if (!given.empty() && std::filesystem::exists(given))
        return given;
    const auto path = std::filesystem::temp_directory_path() / "quiltara-bench-photo.webp";
    if (!std::filesystem::exists(path)) {
        const imaging::Bitmap photo = bench::benchPicture("", 4032, 3024);
        std::vector<std::uint8_t> bytes;
        imaging::encodeWebp(photo.view(), 90, false, bytes);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

// Decodes the file at the size the program loads it at (reduced above 1.5
// megapixels) or in full.
void decode(benchmark::State& state, const std::filesystem::path& path, bool reduced)
{
    if (path.empty() || !std::filesystem::exists(path)) {
        state.SkipWithError("no such photo; scripts/bench-photo-formats.sh makes it");
        return;
    }
    const imaging::Size full = imaging::queryPictureFile(path).size;
    const auto size = reduced ? imaging::largePhotoReducedSize(full) : std::nullopt;
    imaging::Bitmap picture;
    for (auto _ : state) {
        imaging::decodePictureFile(path, imaging::decodeAs(3, size), picture);
        benchmark::DoNotOptimize(picture.data());
    }
    state.SetLabel(std::to_string(picture.width()) + "x" + std::to_string(picture.height()));
}

void BM_HeicDecodeReduced_12MP(benchmark::State& state)
{
    decode(state, bench::benchData("photo.heic"), true);
}

void BM_AvifDecodeReduced_12MP(benchmark::State& state)
{
    decode(state, bench::benchData("photo.avif"), true);
}

void BM_WebpDecodeFull_12MP(benchmark::State& state)
{
    decode(state, webpPhoto(), false);
}

void BM_WebpDecodeReduced_12MP(benchmark::State& state)
{
    decode(state, webpPhoto(), true);
}

void BM_WebpEncodeQuality90_12MP(benchmark::State& state)
{
    const imaging::Bitmap picture = bench::benchPicture("photo.ppm", 4032, 3024);
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        imaging::encodeWebp(picture.view(), 90, false, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(out.size() / 1024) + " KiB");
}

BENCHMARK(BM_HeicDecodeReduced_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AvifDecodeReduced_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WebpDecodeFull_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WebpDecodeReduced_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WebpEncodeQuality90_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
