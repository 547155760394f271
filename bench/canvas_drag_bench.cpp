// Direct manipulation's hot paths: one mouse step of a drag (hover, or a
// move with the rubber band drawn over OffScreenBuf) in a full-HD viewport
// with 50 objects, and the re-render after dropping a photo onto others.
#include "gui_bench_main.h"

#include "canvas/renderer.h"
#include "document/object_geometry.h"
#include "editing/selection.h"
#include "imaging/pixel_format.h"
#include "pipeline/pipeline_host.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace quiltara;

// Draws the rubber band the way the surface's paint does during a drag, onto
// an image standing for the screen, and hands the selection the renderer's
// view and a pipeline host that renders for its window.
class BenchHost : public canvas::SelectionHost {
public:
    BenchHost(document::Collage& collage, document::RenderRequests& requests,
              canvas::CollageRenderer& renderer)
        : m_collage(collage), m_requests(requests), m_renderer(renderer), m_pipeline(renderer.window()),
          m_screen(1920, 1080, QImage::Format_RGB32)
    {}

    void repaintNow() override
    {
        QPainter painter(&m_screen);
        painter.translate(-m_renderer.window().View.PaintBoxLeft, -m_renderer.window().View.PaintBoxTop);
        m_renderer.DrawRubberBandWithInfo(painter, true, m_requests.MoveResizeMode,
                                          m_collage.object(m_collage.SelIndex).Bounds);
        m_requests.ShowRubberBand = false;
        m_requests.RepaintPending = false;
        benchmark::DoNotOptimize(m_screen.constBits());
    }
    // What the selection renders through: the renderer's window.
    pipeline::PipelineHost& pipeline() { return m_pipeline; }

private:
    document::Collage& m_collage;
    document::RenderRequests& m_requests;
    canvas::CollageRenderer& m_renderer;
    pipeline::SilentWindowHost m_pipeline;
    QImage m_screen;
};

// A 4000 x 3000 collage scrolled to (500, 400) in a 1920 x 1080 viewport.
struct Scene {
    document::Collage collage;
    document::RenderRequests requests;
    canvas::CollageRenderer renderer{collage, requests};
    BenchHost host{collage, requests, renderer};
    canvas::Selection selection{collage, requests, host, host.pipeline()};

    Scene()
    {
        const int bpp = imaging::workingBytesPerPixel();
        collage.Zoom = 1.0f;
        document::SetCanvasSize(collage, 4000, 3000);
        renderer.window().View = {-500, -400, 1920, 1080};
        document::ShownWindow& buffers = renderer.window();
        buffers.Wallpaper.resize(1920, 1080, bpp);
        buffers.Wallpaper.fill(0x00E0C0A0);
        buffers.OffScreenBuf.resize(1920, 1080, bpp);
        requests.BgFillPending = false;
    }

    // A real photo: its picture, the resized bitmap, selected in front.
    int addPhoto(int left, int top, int width, int height, std::uint32_t colour)
    {
        const int slot = document::AddNewSelection(collage, left, top, width, height);
        document::ScreenObject& o = collage.object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        o.AspectRatio = static_cast<float>(width) / static_cast<float>(height);
        imaging::Bitmap picture(width, height, imaging::workingBytesPerPixel());
        picture.fill(colour);
        o.DiskPhotoStream->store(picture.view());
        pipeline::renderResizedPhotoBmp(collage, slot, false, pipeline::silentHost());
        return slot;
    }

    void select(int slot)
    {
        collage.SelIndex = slot;
        document::UpdateSelRect(collage, slot);
        collage.DragStartRect = collage.SelRect;
        collage.LastRubberRect = collage.SelRect;
    }

    void renderAll()
    {
        document::MarkToRefreshAllObjects(collage);
        pipeline::SilentWindowHost screen(renderer.window());
        pipeline::RenderAllMarkedPhotos(collage, screen);
        renderer.composeViewport(1920, 1080, QRect(500, 400, 1920, 1080));
    }
};

// 50 photos of 260 x 200 in a grid over the viewport; the middle one is
// selected and hovered over or dragged back and forth.
struct GridScene : Scene {
    int selected = -1;

    GridScene()
    {
        for (int i = 0; i < 50; ++i)
            addPhoto(500 + (i % 10) * 190, 400 + (i / 10) * 210, 260, 200, 0x00102030u + 0x00030507u * i);
        selected = collage.slotWithZOrder(25);
        select(selected);
        renderAll();
    }
};

void BM_HoverStep(benchmark::State& state)
{
    imaging::setWorkingBytesPerPixel(4);
    GridScene scene;
    const document::Rect32 r = scene.collage.SelRect; // canvas pixels
    int i = 0;
    for (auto _ : state) {
        // Alternates between the inside, an edge and a corner.
        const int x = (i % 3 == 0) ? (r.Left + r.Right) / 2 : r.Right;
        const int y = (i % 3 == 2) ? r.Bottom : (r.Top + r.Bottom) / 2;
        scene.selection.PaintBoxCollageMouseMove(false, x, y);
        ++i;
    }
    state.counters["handle"] = scene.collage.SizingHandle;
}

void BM_MoveStepWithRubberBand(benchmark::State& state)
{
    imaging::setWorkingBytesPerPixel(static_cast<int>(state.range(0)));
    GridScene scene;
    const document::Rect32 r = scene.collage.SelRect; // canvas pixels
    const int x = (r.Left + r.Right) / 2;
    const int y = (r.Top + r.Bottom) / 2;
    scene.selection.PaintBoxCollageMouseMove(false, x, y);
    scene.selection.PaintBoxCollageMouseDown(canvas::MouseButton::Left, x, y);
    scene.selection.PaintBoxCollageMouseMove(true, x, y);
    int step = 0;
    for (auto _ : state) {
        scene.selection.PaintBoxCollageMouseMove(true, x + (step & 1) * 3, y + (step & 1) * 2);
        ++step;
    }
}

// One photo of 600 x 400 dropped where 10 others overlap it; Arg(1): it
// lies behind them, so all 10 in front are rendered again with it; Arg(0):
// it lies in front, so it is the only one.
void BM_DropOverTenPhotos(benchmark::State& state)
{
    imaging::setWorkingBytesPerPixel(4);
    const bool behind = state.range(0) != 0;
    Scene scene;
    int dropped = -1;
    if (behind)
        dropped = scene.addPhoto(1000, 700, 600, 400, 0x00404040);
    for (int i = 0; i < 10; ++i)
        scene.addPhoto(900 + (i % 5) * 150, 600 + (i / 5) * 350, 200, 200, 0x00203040u + 0x00050403u * i);
    if (!behind)
        dropped = scene.addPhoto(1000, 700, 600, 400, 0x00404040);
    scene.select(dropped);
    scene.renderAll();
    const int x = 1300; // canvas pixels: the middle of the dropped photo
    const int y = 900;
    int step = 0;
    for (auto _ : state) {
        const int dx = (step & 1) ? -4 : 4;
        scene.selection.PaintBoxCollageMouseMove(false, x, y);
        scene.selection.PaintBoxCollageMouseDown(canvas::MouseButton::Left, x, y);
        scene.selection.PaintBoxCollageMouseMove(true, x, y);
        scene.selection.PaintBoxCollageMouseMove(true, x + dx, y);
        scene.selection.PaintBoxCollageMouseUp(canvas::MouseButton::Left, x + dx, y);
        // The drop: the affected objects are marked and rendered.
        scene.selection.PaintBoxCollageMouseMove(false, x + dx, y);
        ++step;
    }
    int refreshed = 0;
    for (int i = 0; i < scene.collage.NumSlots; ++i)
        refreshed += scene.collage.object(i).NeedsRefresh;
    state.counters["left_marked"] = refreshed;
}

} // namespace

BENCHMARK(BM_HoverStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveStepWithRubberBand)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropOverTenPhotos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runGuiBenchmarks(argc, argv);
}
