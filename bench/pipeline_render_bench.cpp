// The render pass over a full-HD viewport at 50 % zoom with 50 photos in
// view: every photo marked (a zoom change or a background change), and
// nothing marked (a command that changed nothing visible). The photos'
// resized bitmaps are made once; the pass cuts, zooms and blends them.
#include "document/collage.h"
#include "imaging/pixel_format.h"
#include "pipeline/render_pass.h"
#include "shown_collage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

namespace {

using namespace quiltara;

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr float kZoom = 0.5f;
constexpr int kColumns = 10;
constexpr int kRows = 5;

// A 3840 x 2160 collage seen whole at 50 %, with a 10 x 5 grid of photos
// of 600 x 400 collage pixels; transparency as given (0 = opaque).
std::unique_ptr<bench::ShownCollage> makeCollage(int transparency)
{
    imaging::setWorkingBytesPerPixel(4);
    auto collage = std::make_unique<bench::ShownCollage>();
    collage->CanvasWidth = 3840;
    collage->CanvasHeight = 2160;
    collage->Zoom = kZoom;
    collage->window.View = {0, 0, kViewWidth, kViewHeight};
    collage->window.Wallpaper.resize(kViewWidth, kViewHeight, 4);
    collage->window.Wallpaper.fill(0x00E0D0C0);
    collage->window.OffScreenBuf.resize(kViewWidth, kViewHeight, 4);
    std::mt19937 random(1);
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int left = (i % kColumns) * 384 - 100;
        const int top = (i / kColumns) * 432;
        const int slot = document::AddNewSelection(*collage, left < 0 ? 0 : left, top, 600, 400);
        document::ScreenObject& o = collage->object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        o.Transparency = transparency;
        imaging::Bitmap photo(600, 400, 4);
        for (int y = 0; y < photo.height(); ++y)
            for (std::uint8_t& byte : photo.view().row(y))
                byte = static_cast<std::uint8_t>(random());
        o.ResizedPhotoStream = std::make_unique<imaging::BmpStream>();
        o.ResizedPhotoStream->store(photo.view());
        o.Bounds = {o.Left, o.Top, o.Left + o.Width, o.Top + o.Height};
    }
    return collage;
}

void renderAllMarked(benchmark::State& state)
{
    const auto collage = makeCollage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        document::MarkToRefreshAllObjects(*collage);
        pipeline::RenderAllMarkedPhotos(*collage, collage->host);
        benchmark::DoNotOptimize(collage->object(0).DisplayPhotoStream->bytes().data());
    }
}
BENCHMARK(renderAllMarked)
    ->Name("BM_RenderPass_50Photos_1920x1080_Zoom50")
    ->Arg(0)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond);

void renderNothingMarked(benchmark::State& state)
{
    const auto collage = makeCollage(0);
    pipeline::RenderAllMarkedPhotos(*collage, collage->host);
    for (auto _ : state) {
        pipeline::RenderAllMarkedPhotos(*collage, collage->host);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(renderNothingMarked)->Name("BM_RenderPass_NothingMarked")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
