// The collage view on a screen scaled by 1.5 and one of scale 1 (this
// program's platform has both; windows open on the scaled one): at 100 % one
// collage pixel is one device pixel, and the mouse speaks device pixels to
// the selection code.
#include "canvas/collage_view.h"

#include "compose/compositor.h"
#include "document/collage.h"
#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "editing/selection.h"
#include "imaging/bmp_stream.h"
#include "imaging/pixel_format.h"
#include "pipeline/pipeline_host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace quiltara::canvas {
namespace {

std::uint32_t pixelAt(const imaging::Bitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.view().rowData(y) + x * bitmap.bytesPerPixel();
    return p[2] << 16 | p[1] << 8 | p[0];
}

// The selection code behind the view's mouse, as the window wires it.
class SelectingMouse : public CanvasMouseHandler, public SelectionHost {
public:
    SelectingMouse(document::Collage& collage, document::RenderRequests& requests)
        : selection(collage, requests, *this, pipeline::silentHost())
    {}
    void mouseDown(Qt::MouseButton, int x, int y, Qt::KeyboardModifiers) override
    {
        selection.PaintBoxCollageMouseDown(MouseButton::Left, x, y);
    }
    void mouseMove(Qt::MouseButtons buttons, int x, int y) override
    {
        selection.PaintBoxCollageMouseMove((buttons & Qt::LeftButton) != 0, x, y);
    }
    void mouseUp(Qt::MouseButton, int x, int y) override
    {
        selection.PaintBoxCollageMouseUp(MouseButton::Left, x, y);
    }

    Selection selection;
};

// 320 x 240 logical units over a 1000 x 800 white canvas with two photos
// side by side, each of one-pixel stripes: columns alternate black and a
// colour, so any stretching of the picture shows as a doubled column.
class ScaledViewTest : public ::testing::Test {
protected:
    static constexpr int kPhotoTop = 50;
    static constexpr int kPhotoWidth = 100;
    static constexpr int kPhotoHeight = 60;
    static constexpr int kLeftPhoto = 90;
    static constexpr int kRightPhoto = kLeftPhoto + kPhotoWidth;

    void SetUp() override
    {
        imaging::setWorkingBytesPerPixel(4);
        m_collage.Zoom = 1.0f;
        document::SetCanvasSize(m_collage, 1000, 800);
        m_collage.BgColor = document::kWhite;
        m_view = std::make_unique<ScrollBoxCollage>(m_collage);
        m_mouse = std::make_unique<SelectingMouse>(m_collage, m_view->requests());
        m_view->setMouseHandler(m_mouse.get());
        m_view->resize(320, 240);
        m_view->show();
        settle();
        m_left = addStripedPhoto(kLeftPhoto, 0x0000FF);
        m_right = addStripedPhoto(kRightPhoto, 0xFF0000);
        compose();
    }

    int addStripedPhoto(int left, std::uint32_t colour)
    {
        const int slot = document::AddNewSelection(m_collage, left, kPhotoTop, kPhotoWidth, kPhotoHeight);
        document::ScreenObject& o = m_collage.object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        const document::Rect32 at =
            document::ObjectVisibleRect(m_collage, view().renderer().viewport(), slot, true, true);
        imaging::Bitmap stripes(at.Right - at.Left, at.Bottom - at.Top, 4);
        for (int y = 0; y < stripes.height(); ++y)
            for (int x = 0; x < stripes.width(); ++x) {
                std::uint8_t* p = stripes.view().rowData(y) + x * 4;
                const std::uint32_t c = x % 2 ? colour : 0;
                p[0] = c & 0xFF;
                p[1] = c >> 8 & 0xFF;
                p[2] = c >> 16 & 0xFF;
            }
        o.ScreenPhotoStream = std::make_unique<imaging::BmpStream>();
        o.DisplayPhotoStream = std::make_unique<imaging::BmpStream>();
        o.DisplayPhotoStream->store(stripes.view());
        return slot;
    }

    // Processes events for a little while (the window system's own).
    static void settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // What the viewport shows, pixel for pixel, is the compositor's picture
    // of the view's window of the collage.
    void expectShownAsComposed(const char* where)
    {
        const document::Viewport window = view().renderer().viewport();
        imaging::Bitmap headless;
        compose::ComposeOptions options;
        options.hatchWidth = window.width;
        options.hatchHeight = window.height;
        compose::composeWindow(m_collage, window, options, headless);
        const QImage shown = view().viewport()->grab().toImage();
        ASSERT_GE(shown.width(), window.width) << where;
        ASSERT_GE(shown.height(), window.height) << where;
        for (int y = 0; y < window.height; ++y)
            for (int x = 0; x < window.width; ++x)
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, pixelAt(headless, x, y))
                    << where << " at " << x << "," << y;
    }

    void compose()
    {
        m_collage.SelectionHidden = 1;
        view().requestFullRepaint();
        view().repaintNow();
    }

    // A mouse event at a device position of the viewport, sent to the
    // surface widget in its logical units.
    void mouse(QEvent::Type type, QPoint device, Qt::MouseButtons held)
    {
        const double ratio = view().devicePixelRatio(); // the screen's, not the view's idea of it
        const QPointF inViewport(device.x() / ratio, device.y() / ratio);
        const QPointF at = inViewport - QPointF(view().paintBox()->pos());
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view().paintBox()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view().paintBox(), &event);
    }

    ScrollBoxCollage& view() { return *m_view; }

    document::Collage m_collage;
    std::unique_ptr<ScrollBoxCollage> m_view;
    std::unique_ptr<SelectingMouse> m_mouse;
    int m_left = -1;
    int m_right = -1;
};

TEST_F(ScaledViewTest, TheViewMeasuresInDevicePixels)
{
    ASSERT_EQ(view().deviceRatio(), 1.5);
    const QSize client = view().viewport()->size();
    EXPECT_EQ(view().view().ClientWidth, client.width() * 3 / 2);
    EXPECT_EQ(view().view().ClientHeight, client.height() * 3 / 2);
    EXPECT_EQ(view().renderer().window().OffScreenBuf.width(), view().view().ClientWidth);
    EXPECT_EQ(view().renderer().window().Wallpaper.height(), view().view().ClientHeight);
    // The scroll range is the canvas beyond the client area, in device
    // pixels, and a scroll position is the surface's negated position.
    EXPECT_EQ(view().horizontalScrollBar()->maximum(), 1000 - view().view().ClientWidth);
    EXPECT_EQ(view().verticalScrollBar()->maximum(), 800 - view().view().ClientHeight);
    view().horizontalScrollBar()->setValue(301);
    EXPECT_EQ(view().view().PaintBoxLeft, -301);
}

// What reaches the screen is the composed viewport pixel for pixel, also
// scrolled to positions that are no whole logical unit.
TEST_F(ScaledViewTest, EachCollagePixelIsOneDevicePixel)
{
    for (const QPoint scroll : {QPoint(0, 0), QPoint(31, 17), QPoint(50, 1)}) {
        view().horizontalScrollBar()->setValue(scroll.x());
        view().verticalScrollBar()->setValue(scroll.y());
        compose();
        ASSERT_EQ(-view().view().PaintBoxLeft, scroll.x());
        expectShownAsComposed("scrolled");
        // The stripes of the left photo alternate column by column.
        const QImage shown = view().viewport()->grab().toImage();
        const int row = kPhotoTop + 10 - scroll.y();
        const int column = kLeftPhoto + 10 - scroll.x();
        EXPECT_NE(shown.pixel(column, row), shown.pixel(column + 1, row));
        EXPECT_EQ(shown.pixel(column, row), shown.pixel(column + 2, row));
    }
}

// Clicks at device column 130 and 201 select the left photo (collage 90 to
// 190) and the right one (190 to 290); read as logical units they would be
// columns 87 (no photo) and 134 (the left one). A drag of 45 device pixels
// moves the photo 45 collage pixels: it stays under the cursor.
TEST_F(ScaledViewTest, TheMouseSelectsAndDragsAtDevicePositions)
{
    ASSERT_EQ(m_collage.SelIndex, m_right);
    const auto click = [&](QPoint at) {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    };
    click({130, 70});
    EXPECT_EQ(m_collage.SelIndex, m_left);
    click({201, 71});
    ASSERT_EQ(m_collage.SelIndex, m_right);

    mouse(QEvent::MouseMove, {201, 71}, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, {201, 71}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {201, 71}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {246, 101}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {246, 101}, Qt::NoButton);
    EXPECT_EQ(m_collage.object(m_right).Left, kRightPhoto + 45);
    EXPECT_EQ(m_collage.object(m_right).Top, kPhotoTop + 30);
    EXPECT_EQ(m_collage.object(m_left).Left, kLeftPhoto);
}

// Moved to a screen of scale 1 and back, the view measures and draws at
// each screen's pixels.
TEST_F(ScaledViewTest, AMoveToAScreenOfAnotherRatioResizesTheBuffersAndRedraws)
{
    const auto moveTo = [&](const char* name) {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == QLatin1String(name))
                view().windowHandle()->setScreen(screen);
        settle();
    };
    const QSize client = view().viewport()->size();
    const int composed = view().renderer().compositions();
    moveTo("Plain");
    ASSERT_EQ(view().devicePixelRatio(), 1.0);
    EXPECT_EQ(view().deviceRatio(), 1.0);
    EXPECT_EQ(view().view().ClientWidth, client.width());
    EXPECT_EQ(view().renderer().window().OffScreenBuf.width(), client.width());
    EXPECT_EQ(view().renderer().window().Wallpaper.height(), client.height());
    // Composed again (the request may have been painted already).
    view().repaintNow();
    EXPECT_GT(view().renderer().compositions(), composed);
    expectShownAsComposed("at scale 1");

    moveTo("Scaled");
    ASSERT_EQ(view().deviceRatio(), 1.5);
    EXPECT_EQ(view().view().ClientWidth, client.width() * 3 / 2);
    EXPECT_EQ(view().renderer().window().OffScreenBuf.width(), view().view().ClientWidth);
    view().repaintNow();
    expectShownAsComposed("back at 1.5");
}

// Ctrl+wheel keeps the collage point under the cursor, counted in device
// pixels: surface point (300 + 90, 150) at 100 % is (296, 114) at 76 %.
TEST_F(ScaledViewTest, WheelZoomKeepsTheDevicePointUnderTheCursor)
{
    view().scrollTo(300, 0);
    const QPointF at(60, 100); // device (90, 150)
    QWheelEvent wheel(at, view().viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view().viewport(), &wheel);
    ASSERT_EQ(m_collage.Zoom, 0.76f);
    EXPECT_EQ(-view().view().PaintBoxLeft, 296 - 90);
    EXPECT_EQ(-view().view().PaintBoxTop, 0); // 114 - 150 stops at the top
}

} // namespace
} // namespace quiltara::canvas
