// The renderer's hot paths: composing a full-HD viewport from the cached
// Wallpaper and object bitmaps, and one rubber-band frame of a drag.
#include "gui_bench_main.h"

#include "canvas/renderer.h"

#include "document/object_geometry.h"
#include "imaging/pixel_format.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace quiltara;

// A 4000 x 3000 collage scrolled to (500, 400), its 1920 x 1080 viewport
// filled, and 50 photos with finished display bitmaps spread over it.
struct FullHdViewport {
    // Declaration order matters here: the renderer is built from the collage and the requests, so
    // both must be declared above it.
    document::Collage collage;
    document::RenderRequests requests;
    canvas::CollageRenderer renderer{collage, requests};

    FullHdViewport()
    {
        // Read from the global working format, which each benchmark sets before it constructs this
        // struct, so every buffer and display bitmap below uses the same bytes per pixel.
        const int bpp = imaging::workingBytesPerPixel();
        collage.Zoom = 1.0f;
        document::SetCanvasSize(collage, 4000, 3000);
        // The view's origin is the scroll position negated, matching the visible rectangle (500,
        // 400, 1920, 1080) that the benchmarks compose.
        renderer.window().View = {-500, -400, 1920, 1080};
        document::ShownWindow& buffers = renderer.window();
        buffers.Wallpaper.resize(1920, 1080, bpp);
        buffers.Wallpaper.fill(0x00E0C0A0);
        buffers.OffScreenBuf.resize(1920, 1080, bpp);
        // The Wallpaper has just been filled by hand, so the pending background fill is cleared.
        requests.BgFillPending = false;
        requests.ShowGrid = true;
        for (int i = 0; i < 50; ++i) {
            // Ten columns 190 apart and five rows 210 apart, so each 260 x 200 photo overlaps its
            // neighbours. For i = 49, left is 500 + 9 * 190 = 2210 and top is 400 + 4 * 210 =
            // 1240, so that photo reaches 2470, past the viewport's right edge at 2420.
            const int left = 500 + (i % 10) * 190;
            const int top = 400 + (i / 10) * 210;
            const int slot = document::AddNewSelection(collage, left, top, 260, 200);
            document::ScreenObject& o = collage.object(slot);
            o.InUse = 1;
            o.IsPhoto = 1;
            // The display bitmap is sized to the object's visible rectangle, so photos cut by the
            // viewport edge get a narrower bitmap.
            const document::Rect32 at =
                document::ObjectVisibleRect(collage, renderer.viewport(), slot, true, true);
            imaging::Bitmap display(at.Right - at.Left, at.Bottom - at.Top, bpp);
            // Each photo gets its own colour. For i = 49 the sum is 0x00A41687, so the top byte
            // stays zero across all 50.
            display.fill(0x00102030u + static_cast<std::uint32_t>(i) * 0x00030507u);
            o.ScreenPhotoStream = std::make_unique<imaging::BmpStream>();
            o.DisplayPhotoStream = std::make_unique<imaging::BmpStream>();
            o.DisplayPhotoStream->store(display.view());
        }
    }
};

void BM_ComposeFullHdViewport(benchmark::State& state)
{
    imaging::setWorkingBytesPerPixel(static_cast<int>(state.range(0)));
    FullHdViewport v;
    const QRect visible(500, 400, 1920, 1080);
    for (auto _ : state) {
        // Set again on every iteration, so each compose starts from the same request state instead
        // of what the previous compose left.
        v.requests.StampsDirty = true;
        v.renderer.composeViewport(1920, 1080, visible);
        benchmark::DoNotOptimize(v.renderer.window().OffScreenBuf.data());
    }
}
// Arg is the working bytes per pixel: 4 for the 32-bit format, 3 for the 24-bit one.
BENCHMARK(BM_ComposeFullHdViewport)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RubberBandFrameFullHd(benchmark::State& state)
{
    imaging::setWorkingBytesPerPixel(static_cast<int>(state.range(0)));
    FullHdViewport v;
    // Composed once before the loop, so the timed frames draw the band over a finished viewport
    // and only the band is measured.
    v.renderer.composeViewport(1920, 1080, QRect(500, 400, 1920, 1080));
    // The drawing surface's backing store at the screen's format.
    QImage screen(1920, 1080, QImage::Format_RGB32);
    const document::Rect32 bounds = v.collage.object(v.collage.SelIndex).Bounds;
    for (auto _ : state) {
        QPainter painter(&screen);
        // Translates by the view origin negated, as the drag's repaint does with PaintBoxLeft and
        // PaintBoxTop.
        painter.translate(500, 400);
        v.renderer.DrawRubberBandWithInfo(painter, true, 0, bounds);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_RubberBandFrameFullHd)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

// Painting and fonts need a QGuiApplication, which runGuiBenchmarks creates on the offscreen
// platform.
int main(int argc, char** argv)
{
    return runGuiBenchmarks(argc, argv);
}
