// What an ornate frame adds to the render of a photo at screen zoom: one
// photo in a full-HD viewport rendered from its resized bitmap, with and
// without a standard frame and matte from a 48-pixel tile, at 100 % (a
// 1600 x 1200 photo) and at 50 % (a 3000 x 2000 photo seen whole). The
// frame's pieces are built on the first render and kept, as in the editor.
#include "base/folders.h"
#include "document/collage.h"
#include "document/text_field.h"
#include "imaging/bmp_stream.h"
#include "imaging/pixel_format.h"
#include "pipeline/ornate_frames.h"
#include "pipeline/render_pass.h"
#include "shown_collage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

using namespace quiltara;

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kTileSide = 48;

// A program folder with one frame tile, for the run.
class FrameFolder {
public:
    FrameFolder()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("quiltara-frame-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder / "Frames");
        imaging::Bitmap tile(kTileSide, kTileSide, 3);
        std::mt19937 random(3);
        for (int y = 0; y < kTileSide; ++y)
            for (std::uint8_t& byte : tile.view().row(y))
                byte = static_cast<std::uint8_t>(random());
        const auto bytes = imaging::encodeBmp(tile.view());
        std::ofstream(m_folder / "Frames" / "tile.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        app::setProgramFolder(m_folder.string());
    }
    ~FrameFolder() { std::filesystem::remove_all(m_folder); }

private:
    std::filesystem::path m_folder;
};

std::unique_ptr<bench::ShownCollage> makeCollage(int width, int height, float zoom, bool framed)
{
    imaging::setWorkingBytesPerPixel(4);
    auto collage = std::make_unique<bench::ShownCollage>();
    collage->CanvasWidth = 4000;
    collage->CanvasHeight = 4000;
    collage->Zoom = zoom;
    collage->window.View = {0, 0, kViewWidth, kViewHeight};
    collage->window.Wallpaper.resize(kViewWidth, kViewHeight, 4);
    collage->window.Wallpaper.fill(0x00E0D0C0);
    collage->window.OffScreenBuf.resize(kViewWidth, kViewHeight, 4);
    const int slot = document::AddNewSelection(*collage, 20, 20, width, height);
    document::ScreenObject& o = collage->object(slot);
    o.InUse = 1;
    o.IsPhoto = 1;
    o.OrnateFrame = framed;
    document::storeText(o.OrnateFrameFile, "tile.bmp");
    o.IncludeMatte = 1;
    imaging::Bitmap photo(width, height, 4);
    std::mt19937 random(1);
    for (int y = 0; y < photo.height(); ++y)
        for (std::uint8_t& byte : photo.view().row(y))
            byte = static_cast<std::uint8_t>(random());
    o.ResizedPhotoStream = std::make_unique<imaging::BmpStream>();
    o.ResizedPhotoStream->store(photo.view());
    o.Bounds = {o.Left, o.Top, o.Left + o.Width, o.Top + o.Height};
    return collage;
}

// Arguments: framed (0 or 1), zoom in per cent.
void renderPhoto(benchmark::State& state)
{
    const FrameFolder folder;
    const bool framed = state.range(0) != 0;
    const bool half = state.range(1) == 50;
    const auto collage = half ? makeCollage(3000, 2000, 0.5f, framed) : makeCollage(1600, 1200, 1.0f, framed);
    pipeline::framePieceCache().clear();
    for (auto _ : state) {
        document::MarkToRefreshAllObjects(*collage);
        pipeline::RenderAllMarkedPhotos(*collage, collage->host);
        benchmark::DoNotOptimize(collage->object(0).DisplayPhotoStream->bytes().data());
    }
}
BENCHMARK(renderPhoto)
    ->Name("BM_RenderPhoto_Framed_Zoom")
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({0, 50})
    ->Args({1, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
