// A shadowed photo's display bitmap rebuilt after a move, with its blur
// cached (only the position changed): a 1920 x 1080 photo at 100 % in a view
// that shows it whole with its shadow margin, over a noisy background. Each
// run moves the photo one pixel and renders the marked object, as the
// release of a drag does. The CPU time is the whole process's (the blend
// runs on both cores); on a busy machine it is the steadier figure.
#include "document/object_geometry.h"
#include "imaging/pixel_format.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"
#include "shown_collage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

namespace {

using namespace quiltara;

constexpr int kPhotoWidth = 1920;
constexpr int kPhotoHeight = 1080;
constexpr int kMargin = 80;

std::unique_ptr<bench::ShownCollage> shadowedPhoto(int bytesPerPixel, bool halo)
{
    imaging::setWorkingBytesPerPixel(bytesPerPixel);
    auto collage = std::make_unique<bench::ShownCollage>();
    collage->Zoom = 1.0f;
    document::SetCanvasSize(*collage, 4000, 3000);
    const int width = kPhotoWidth + 2 * kMargin + 8, height = kPhotoHeight + 2 * kMargin + 8;
    collage->window.View = {0, 0, width, height};
    collage->window.Wallpaper.resize(width, height, bytesPerPixel);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (std::uint8_t& byte : collage->window.Wallpaper.view().row(y))
            byte = static_cast<std::uint8_t>(random());

    const int slot = document::AddNewSelection(*collage, kMargin + 2, kMargin + 2, kPhotoWidth, kPhotoHeight);
    document::ScreenObject& o = collage->object(slot);
    o.InUse = 1;
    o.IsPhoto = 1;
    imaging::Bitmap photo(kPhotoWidth, kPhotoHeight, bytesPerPixel);
    for (int y = 0; y < kPhotoHeight; ++y)
        for (std::uint8_t& byte : photo.view().row(y))
            byte = static_cast<std::uint8_t>(random());
    o.DiskPhotoStream->store(photo.view());
    pipeline::renderResizedPhotoBmp(*collage, slot, false, collage->host);
    o.Shadow = halo ? 0 : 1;
    o.Halo = halo ? 1 : 0;
    o.HaloColor = 0x000080FF;
    o.BlurDirty = 1;
    o.NeedsRefresh = 1;
    pipeline::RenderAllMarkedPhotos(*collage, collage->host);
    return collage;
}

void rebuildAfterMove(benchmark::State& state)
{
    const auto collage = shadowedPhoto(static_cast<int>(state.range(0)), state.range(1) != 0);
    document::ScreenObject& o = collage->object(0);
    int step = 1;
    for (auto _ : state) {
        o.Left += step;
        step = -step;
        document::UpdateSelRect(*collage, 0);
        o.NeedsRefresh = 1;
        pipeline::RenderAllMarkedPhotos(*collage, collage->host);
        benchmark::DoNotOptimize(o.DisplayPhotoStream->bytes().data());
    }
    if (o.BlurDirty || o.DisplayPhotoStream->width() != kPhotoWidth + 2 * kMargin)
        state.SkipWithError("the shadow was not rendered from its cached blur");
}
BENCHMARK(rebuildAfterMove)
    ->Name("BM_ShadowedPhotoRebuiltAfterMove_1920x1080")
    ->ArgNames({"bpp", "halo"})
    ->Args({4, 0})
    ->Args({3, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
