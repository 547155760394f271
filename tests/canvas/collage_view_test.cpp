#include "canvas/collage_view.h"
#include "canvas/device_pixels.h"

#include "ui/prompter.h"

#include "compose/compositor.h"
#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "imaging/bmp_stream.h"
#include "imaging/pixel_format.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace quiltara::canvas {
namespace {

std::uint32_t rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

std::uint32_t pixelAt(const imaging::Bitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.view().rowData(y) + x * bitmap.bytesPerPixel();
    return p[2] << 16 | p[1] << 8 | p[0];
}

void runEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Counts what the view tells its window.
struct RecordingObserver : CanvasObserver {
    int zoomChanges = 0;
    bool grown = false;
    std::function<void()> onComposed;
    void zoomChanged() override { ++zoomChanges; }
    void viewGrown(bool g) override { grown = g; }
    void composed() override
    {
        if (onComposed)
            onComposed();
    }
};

// The real view on the offscreen platform, 320 x 240, over a 1000 x 800
// white canvas.
class CollageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        imaging::setWorkingBytesPerPixel(4);
        m_collage.Zoom = 1.0f;
        document::SetCanvasSize(m_collage, 1000, 800);
        m_collage.BgColor = document::kWhite;
        m_view = std::make_unique<ScrollBoxCollage>(m_collage);
        m_view->setObserver(&m_observer);
        m_view->resize(320, 240);
        m_view->show();
        runEventsFor(20);
        // The first composition: white wallpaper, nothing else.
        view().requestFullRepaint();
        view().repaintNow();
    }

    ScrollBoxCollage& view() { return *m_view; }
    document::ShownWindow& buffers() { return m_view->renderer().window(); }
    int compositions() { return m_view->renderer().compositions(); }
    QImage screen() { return m_view->viewport()->grab().toImage(); }
    int addObject(int left, int top, int width, int height)
    {
        const int slot = document::AddNewSelection(m_collage, left, top, width, height);
        m_collage.object(slot).InUse = 1;
        return slot;
    }

    document::Collage m_collage;
    RecordingObserver m_observer;
    std::unique_ptr<ScrollBoxCollage> m_view;
};

TEST_F(CollageViewTest, ReExposureOnlyCopiesAndRequestsCoalesce)
{
    ASSERT_EQ(pixelAt(buffers().OffScreenBuf, 10, 10), 0xFFFFFFu);
    const int composed = compositions();
    // Exposed again without a request: the buffer is copied, not composed.
    view().paintBox()->repaint();
    EXPECT_EQ(compositions(), composed);
    EXPECT_EQ(rgbAt(screen(), 10, 10), 0xFFFFFFu);

    // Any number of requests within one timer period: one composition.
    QTimer timer;
    timer.setInterval(30);
    view().setDrawTimer(&timer);
    for (int i = 0; i < 5; ++i)
        view().requestFullRepaint();
    runEventsFor(150);
    EXPECT_EQ(compositions(), composed + 1);
    EXPECT_FALSE(view().requests().RepaintPending);
    EXPECT_FALSE(view().requests().PaintObjects);
    // The paint restarted the timer it stopped.
    EXPECT_TRUE(timer.isActive());

    // The timer alone repaints a pending request (no invalidation).
    view().requests().RepaintPending = true;
    runEventsFor(100);
    EXPECT_EQ(compositions(), composed + 2);
}

TEST_F(CollageViewTest, RenderingShowsTheNoticeAndLeavesTheBufferAlone)
{
    buffers().OffScreenBuf.fill(0x00123456);
    const imaging::Bitmap before = buffers().OffScreenBuf;
    m_collage.Rendering = true;
    view().requestFullRepaint();
    const QImage shown = screen();
    EXPECT_EQ(0, std::memcmp(before.data(), buffers().OffScreenBuf.data(), before.sizeInBytes()));
    // Yellow box in the middle of the client area.
    const int cx = view().view().ClientWidth / 2;
    const int cy = view().view().ClientHeight / 2;
    bool yellow = false;
    for (int x = cx - 100; x < cx + 100 && !yellow; ++x)
        yellow = rgbAt(shown, x, cy - 12) == 0xFFFF00 || rgbAt(shown, x, cy + 12) == 0xFFFF00;
    EXPECT_TRUE(yellow);
    // The request is still open for the paint after the reload.
    EXPECT_TRUE(view().requests().RepaintPending);
    m_collage.Rendering = false;
    view().repaintNow();
    EXPECT_EQ(pixelAt(buffers().OffScreenBuf, cx, cy), 0xFFFFFFu);
}

TEST_F(CollageViewTest, RubberBandGoesOnTheScreenOnly)
{
    const int slot = addObject(40, 30, 100, 80);
    m_collage.SelectionHidden = 1;
    view().requestFullRepaint();
    view().repaintNow();
    const imaging::Bitmap composed = buffers().OffScreenBuf;
    const int count = compositions();

    view().requests().ShowRubberBand = true;
    view().requests().RepaintPending = true;
    view().requests().MoveResizeMode = 0;
    view().repaintNow();
    EXPECT_EQ(compositions(), count);
    EXPECT_FALSE(view().requests().ShowRubberBand);
    EXPECT_FALSE(view().requests().RepaintPending);
    EXPECT_EQ(0, std::memcmp(composed.data(), buffers().OffScreenBuf.data(), composed.sizeInBytes()));
    // The next plain exposure shows the composed picture without the band;
    // a drag frame is yellow on the left edge (x = 39, 40).
    ASSERT_EQ(m_collage.object(slot).Bounds.Left, 40);
    const QImage after = screen();
    EXPECT_EQ(rgbAt(after, 40, 60), 0xFFFFFFu);

    // BlitOnly copies the buffer without composing.
    view().requests().BlitOnly = true;
    view().requests().RepaintPending = true;
    view().repaintNow();
    EXPECT_EQ(compositions(), count);
    EXPECT_FALSE(view().requests().BlitOnly);
}

TEST_F(CollageViewTest, ScrollingByTheUserRecomposesWithTheGridOnTheCanvas)
{
    view().requests().ShowGrid = true;
    view().requestFullRepaint();
    view().repaintNow();
    // Canvas column 100 is black at viewport 100.
    EXPECT_EQ(pixelAt(buffers().OffScreenBuf, 100, 60), 0x000000u);
    const int count = compositions();

    view().horizontalScrollBar()->setValue(37);
    EXPECT_EQ(view().view().PaintBoxLeft, -37);
    EXPECT_TRUE(view().requests().RepaintPending);
    view().repaintNow();
    EXPECT_GT(compositions(), count);
    EXPECT_EQ(pixelAt(buffers().OffScreenBuf, 63, 60), 0x000000u);
    EXPECT_EQ(pixelAt(buffers().OffScreenBuf, 100, 60), 0xFFFFFFu);
    EXPECT_EQ(pixelAt(buffers().OffScreenBuf, 13, 60), 0x808080u);
    // Scrolling does not make the collage modified.
    EXPECT_FALSE(m_collage.CollageModified);
}

TEST_F(CollageViewTest, ZoomSizesTheCanvasAndScrollsHome)
{
    document::SetCanvasSize(m_collage, 1000, 500);
    view().horizontalScrollBar()->setValue(50);
    view().setZoomFactor(true, 0.76f);
    EXPECT_EQ(m_collage.ZoomedWidth, 760);
    EXPECT_EQ(m_collage.ZoomedHeight, 380);
    EXPECT_EQ(view().paintBox()->size(), QSize(760, 380));
    EXPECT_EQ(view().view().PaintBoxLeft, 0);
    EXPECT_EQ(m_observer.zoomChanges, 1);
    EXPECT_TRUE(view().requests().RepaintPending);

    // A canvas smaller than the view: the surface fills the client area.
    view().setZoomFactor(true, 0.25f);
    EXPECT_EQ(view().paintBox()->width(), std::max(250, view().view().ClientWidth));
    EXPECT_EQ(view().paintBox()->height(), std::max(125, view().view().ClientHeight));
}

TEST_F(CollageViewTest, ResizingKeepsThePictureAndReportsGrowth)
{
    // Growing from nothing when the view was first shown does not count.
    m_observer.grown = false;
    const bool& grown = m_observer.grown;
    buffers().OffScreenBuf.fill(0x000000FF);
    view().resize(200, 150);
    runEventsFor(20);
    EXPECT_FALSE(grown);
    EXPECT_EQ(buffers().OffScreenBuf.width(), view().view().ClientWidth);
    EXPECT_EQ(pixelAt(buffers().OffScreenBuf, 10, 10), 0xFF0000u);
    view().resize(400, 300);
    runEventsFor(20);
    EXPECT_TRUE(grown);
    EXPECT_EQ(buffers().Wallpaper.width(), view().view().ClientWidth);
    EXPECT_EQ(pixelAt(buffers().OffScreenBuf, 10, 10), 0xFF0000u);
    // The grown part is grey until the background is painted again.
    EXPECT_EQ(pixelAt(buffers().OffScreenBuf, view().view().ClientWidth - 5, view().view().ClientHeight - 5),
              0x808080u);
    EXPECT_EQ(pixelAt(buffers().Wallpaper, view().view().ClientWidth - 5, view().view().ClientHeight - 5),
              0x808080u);
}

TEST_F(CollageViewTest, BestViewCentresTheSelectedObject)
{
    const int slot = addObject(600, 500, 100, 60);
    ASSERT_EQ(m_collage.SelIndex, slot);
    view().menuBestViewClick();
    const int cw = view().view().ClientWidth;
    const int ch = view().view().ClientHeight;
    EXPECT_EQ(-view().view().PaintBoxLeft, 600 - 5 - (cw - 100) / 2);
    EXPECT_EQ(-view().view().PaintBoxTop, 500 - 5 - (ch - 60) / 2);
    EXPECT_TRUE(view().requests().RepaintPending);
}

// Records the boxes instead of showing them.
class BoxRecorder : public app::Prompter {
public:
    std::vector<QString> texts;
    void message(QWidget*, app::BoxKind, const QString& text, const QString&) override
    {
        texts.push_back(text);
    }
};

TEST_F(CollageViewTest, AFailedPaintIsReportedAndCleansUp)
{
    BoxRecorder boxes;
    app::setPrompter(&boxes);
    QTimer timer;
    timer.setInterval(1000);
    view().setDrawTimer(&timer);
    bool attachedDuringPaint = true;
    m_observer.onComposed = [&] {
        attachedDuringPaint = view().mouseMoveAttached();
        throw std::runtime_error("no memory for the picture");
    };
    view().requestFullRepaint();
    view().repaintNow();
    runEventsFor(20);
    app::setPrompter(nullptr);

    EXPECT_FALSE(attachedDuringPaint);
    EXPECT_TRUE(view().mouseMoveAttached());
    EXPECT_TRUE(timer.isActive());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Unable to paint collage "));
}

// What the paint handler shows is what the compositor makes of the same
// window without a widget: the gradient, the objects, the selection frame,
// the grid and the hatch beyond the canvas, at two zooms.
TEST_F(CollageViewTest, ShowsWhatTheCompositorComposesWithoutAWindow)
{
    for (const float zoom : {1.0f, 0.76f}) {
        m_collage.Zoom = zoom;
        document::SetCanvasSize(m_collage, 1000, 800);
        view().updateSurfaceGeometry();
        m_collage.Background.BackgroundKind = 2;
        m_collage.Background.PaletteColor = 0x0000FF;
        m_collage.Background.PaletteEndColor = 0xFF0000;
        m_collage.Background.PaletteFillType = 4;
        view().requests().BgFillPending = true;
        view().requests().ShowGrid = true;
        // Scrolled to the bottom-right corner: the hatch shows beyond it.
        view().scrollTo(view().horizontalScrollBar()->maximum(), view().verticalScrollBar()->maximum());
        const document::Viewport window = view().renderer().viewport();
        const int right = document::unzoomTrunc(window.left + window.width, zoom);
        const int bottom = document::unzoomTrunc(window.top + window.height, zoom);
        for (const auto& [dx, dy, colour] :
             {std::tuple{-150, -120, 0x000000FFu}, std::tuple{-90, -70, 0x00FF0000u}}) {
            const int slot = addObject(right + dx, bottom + dy, 80, 60);
            document::ScreenObject& o = m_collage.object(slot);
            o.IsPhoto = 1;
            const document::Rect32 at =
                document::ObjectVisibleRect(m_collage, view().renderer().viewport(), slot, true, true);
            imaging::Bitmap display(at.Right - at.Left, at.Bottom - at.Top, 4);
            display.fill(colour);
            o.ScreenPhotoStream = std::make_unique<imaging::BmpStream>();
            o.DisplayPhotoStream = std::make_unique<imaging::BmpStream>();
            o.DisplayPhotoStream->store(display.view());
        }
        view().requestFullRepaint();
        view().repaintNow();
        const QImage shown = screen();

        compose::ComposeOptions options;
        options.grid = true;
        options.hatchWidth = view().width();
        options.hatchHeight = view().height();
        imaging::Bitmap headless;
        compose::composeWindow(m_collage, window, options, headless);
        ASSERT_EQ(headless.width(), window.width);
        ASSERT_EQ(headless.height(), window.height);
        ASSERT_GE(shown.width(), window.width);
        for (int y = 0; y < window.height; ++y)
            for (int x = 0; x < window.width; ++x)
                ASSERT_EQ(rgbAt(shown, x, y), pixelAt(headless, x, y))
                    << "zoom " << zoom << " at " << x << "," << y;
        while (m_collage.NumObjects > 0)
            document::deletePhoto(m_collage, m_collage.SelIndex);
    }
}

// Logical units and device pixels: lengths cover partly covered pixels,
// the surface stands at or before its scroll position, and ratios not exact
// in binary still give whole numbers for whole products.
TEST(DevicePixels, ConvertLengthsOffsetsAndPositions)
{
    const struct {
        double ratio;
        int logical;
        int device;      // deviceLength(logical)
        int backLogical; // logicalLength(device)
        int offsetOf;    // a device offset ...
        int offset;      // ... and logicalOffset of it
        double position; // a logical mouse position ...
        int devicePixel; // ... and the device pixel under it
    } cases[] = {
        {1.0, 320, 320, 320, 37, 37, 10.4, 10},     {1.5, 200, 300, 200, 301, 200, 200.6667, 301},
        {1.5, 201, 302, 202, 299, 199, 133.4, 200}, {1.25, 7, 9, 8, 10, 8, 8.0, 10},
        {1.1, 10, 11, 10, 11, 10, 100.0, 110},      {2.0, 160, 320, 160, 3, 1, 0.74, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deviceLength(c.logical, c.ratio), c.device) << c.ratio << " " << c.logical;
        EXPECT_EQ(logicalLength(c.device, c.ratio), c.backLogical) << c.ratio << " " << c.device;
        EXPECT_EQ(logicalOffset(c.offsetOf, c.ratio), c.offset) << c.ratio << " " << c.offsetOf;
        EXPECT_EQ(devicePosition(c.position, c.ratio), c.devicePixel) << c.ratio << " " << c.position;
    }
}

TEST(ZoomWheel, StepsThroughTheFiveLevelsAndKeepsThePointUnderTheCursor)
{
    const struct {
        float zoom;
        int steps;
        float after;
    } levels[] = {{1.0f, 1, 1.0f},   {1.0f, -1, 0.76f},  {0.76f, -1, 0.5f}, {0.5f, 2, 1.0f},
                  {0.4f, -3, 0.25f}, {0.25f, -1, 0.25f}, {0.76f, 1, 1.0f}};
    for (const auto& l : levels)
        EXPECT_EQ(zoomLevelAfter(l.zoom, l.steps), l.after) << l.zoom << " " << l.steps;

    // The cursor 100 pixels into the view over canvas pixel 500 at 100 %:
    // collage pixel 500 is canvas pixel 250 at 50 %, so the view scrolls
    // to 150. Near the origin the scroll stops at 0.
    EXPECT_EQ(scrollKeepingPoint(500, 100, 1.0f, 0.5f), 150);
    EXPECT_EQ(scrollKeepingPoint(300, 100, 0.5f, 0.25f), 50);
    EXPECT_EQ(scrollKeepingPoint(40, 100, 1.0f, 0.5f), 0);
}

TEST_F(CollageViewTest, CtrlWheelStepsTheZoomAroundTheCursorShiftWheelScrollsSideways)
{
    const auto turn = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(QPointF(60, 40), view().viewport()->mapToGlobal(QPointF(60, 40)), QPoint(), delta,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view().viewport(), &wheel);
    };
    view().scrollTo(200, 100);
    turn({0, 120}, Qt::ControlModifier); // already at the closest level
    EXPECT_EQ(m_collage.Zoom, 1.0f);
    EXPECT_EQ(m_observer.zoomChanges, 0);
    // Canvas point (260, 140) under the cursor is (197, 106) at 76 %.
    turn({0, -120}, Qt::ControlModifier);
    EXPECT_EQ(m_collage.Zoom, 0.76f);
    EXPECT_EQ(m_observer.zoomChanges, 1);
    EXPECT_EQ(view().view().PaintBoxLeft, -(197 - 60));
    EXPECT_EQ(view().view().PaintBoxTop, -(106 - 40));
    turn({0, 60}, Qt::ControlModifier); // half a notch: nothing yet
    EXPECT_EQ(m_collage.Zoom, 0.76f);
    turn({0, 60}, Qt::ControlModifier);
    EXPECT_EQ(m_collage.Zoom, 1.0f);
    view().scrollTo(0, 0);

    QScrollBar* across = view().horizontalScrollBar();
    QScrollBar* down = view().verticalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    turn({0, -120}, Qt::ShiftModifier);
    EXPECT_GT(across->value(), 0);
    EXPECT_EQ(down->value(), 0);
    const int before = across->value();
    turn({120, 0}, Qt::NoModifier); // a sideways wheel
    EXPECT_LT(across->value(), before);
    EXPECT_EQ(down->value(), 0);
}

} // namespace
} // namespace quiltara::canvas
