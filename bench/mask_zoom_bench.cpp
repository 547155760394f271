// A zoom change with 30 masked photos in a full-HD view: every photo's mask
// is fitted again at the new zoom, its screen and display bitmaps are cut,
// masked and blended. The photos use the program's own mask pictures (six
// files, five photos each), so the decoded pictures are shared; the second
// benchmark keeps only the last one, so every photo decodes its mask again,
// as it would without the kept pictures.
#include "document/collage.h"
#include "imaging/pixel_format.h"
#include "pipeline/auto_size_mask.h"
#include "pipeline/render_pass.h"
#include "shown_collage.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace quiltara;

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr std::array<float, 4> kZooms{1.0f, 0.5f, 0.76f, 0.25f};
constexpr std::array<const char*, 6> kMasks{"oval_soft",  "heart",        "star",
                                            "torn_paper", "brush_stroke", "vignette_soft"};

// 30 photos of 600 x 450 in a 6 x 5 grid on a 3600 x 2250 collage.
std::unique_ptr<bench::ShownCollage> makeCollage()
{
    imaging::setWorkingBytesPerPixel(4);
    auto collage = std::make_unique<bench::ShownCollage>();
    collage->CanvasWidth = 3600;
    collage->CanvasHeight = 2250;
    collage->window.View = {0, 0, kViewWidth, kViewHeight};
    collage->window.Wallpaper.resize(kViewWidth, kViewHeight, 4);
    collage->window.Wallpaper.fill(0x00E0D0C0);
    collage->window.OffScreenBuf.resize(kViewWidth, kViewHeight, 4);
    std::mt19937 random(3);
    for (int i = 0; i < 30; ++i) {
        const int slot = document::AddNewSelection(*collage, (i % 6) * 600, (i / 6) * 450, 600, 450);
        document::ScreenObject& o = collage->object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        imaging::Bitmap photo(600, 450, 4);
        for (int y = 0; y < photo.height(); ++y)
            for (std::uint8_t& byte : photo.view().row(y))
                byte = static_cast<std::uint8_t>(random());
        o.ResizedPhotoStream = std::make_unique<imaging::BmpStream>();
        o.ResizedPhotoStream->store(photo.view());
        o.Bounds = {o.Left, o.Top, o.Left + o.Width, o.Top + o.Height};
        const std::string mask =
            std::string(QUILTARA_SOURCE_DIR) + "/resources/MASKS/" + kMasks[i % 6] + ".jpg";
        std::strncpy(o.MaskFileName, mask.c_str(), sizeof o.MaskFileName - 1);
        o.Masked = 1;
        o.MaskDirty = 1;
    }
    return collage;
}

void zoomChange(benchmark::State& state, bool keepDecodedMasks)
{
    pipeline::maskPictures().clear();
    pipeline::maskPictures().setByteLimit(keepDecodedMasks ? std::size_t{256} << 20 : 0);
    const auto collage = makeCollage();
    pipeline::RenderAllMarkedPhotos(*collage, collage->host);
    std::size_t next = 0;
    for (auto _ : state) {
        collage->Zoom = kZooms[++next % kZooms.size()];
        pipeline::zoomObjects(*collage, collage->host);
        pipeline::RenderAllMarkedPhotos(*collage, collage->host);
        benchmark::DoNotOptimize(collage->object(0).DisplayPhotoStream->bytes().data());
    }
}

void BM_ZoomChange_30MaskedPhotos_1920x1080(benchmark::State& state)
{
    zoomChange(state, true);
}

void BM_ZoomChange_30MaskedPhotos_1920x1080_DecodingEveryMask(benchmark::State& state)
{
    zoomChange(state, false);
}

BENCHMARK(BM_ZoomChange_30MaskedPhotos_1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoomChange_30MaskedPhotos_1920x1080_DecodingEveryMask)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
