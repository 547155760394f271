#include "canvas/renderer.h"

#include "compose/bitmap_image.h"
#include "document/object_geometry.h"
#include "imaging/pixel_format.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace quiltara::canvas {
namespace {

using document::Rect32;

constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

// A pixel as 0x00RRGGBB.
std::uint32_t pixelAt(const imaging::Bitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.view().rowData(y) + x * bitmap.bytesPerPixel();
    return p[2] << 16 | p[1] << 8 | p[0];
}

bool anyPixelIn(const imaging::Bitmap& bitmap, const QRect& area, std::uint32_t rgb)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixelAt(bitmap, x, y) == rgb)
                return true;
    return false;
}

// A collage whose viewport (client area) is clientWidth x clientHeight at
// the given scroll position, with a white Wallpaper that needs no refill.
struct Viewport {
    document::Collage collage;
    document::RenderRequests requests;
    CollageRenderer renderer{collage, requests};

    Viewport(int canvasWidth, int canvasHeight, int clientWidth, int clientHeight, int bpp = 4,
             float zoom = 1.0f)
    {
        collage.Zoom = zoom;
        document::SetCanvasSize(collage, canvasWidth, canvasHeight);
        renderer.window().View = {0, 0, clientWidth, clientHeight};
        renderer.window().Wallpaper.resize(clientWidth, clientHeight, bpp);
        renderer.window().Wallpaper.fill(document::kWhite);
        renderer.window().OffScreenBuf.resize(clientWidth, clientHeight, bpp);
        renderer.window().OffScreenBuf.fill(0);
        requests.BgFillPending = false;
    }

    void compose()
    {
        renderer.composeViewport(renderer.window().View.ClientWidth, renderer.window().View.ClientHeight,
                                 visible());
    }
    QRect visible() const
    {
        return QRect(-renderer.window().View.PaintBoxLeft, -renderer.window().View.PaintBoxTop,
                     renderer.window().View.ClientWidth, renderer.window().View.ClientHeight);
    }
    int addObject(int left, int top, int width, int height)
    {
        const int slot = document::AddNewSelection(collage, left, top, width, height);
        collage.object(slot).InUse = 1;
        return slot;
    }
};

TEST(ComposeViewport, HatchesOnlyWhatLiesBeyondTheCanvas)
{
    for (int bpp : {3, 4}) {
        // A 100 x 80 canvas in a 200 x 150 view: hatch right of x = 100 and
        // below y = 80, the canvas itself untouched.
        Viewport small(100, 80, 200, 150, bpp);
        small.compose();
        EXPECT_TRUE(anyPixelIn(small.renderer.window().OffScreenBuf, QRect(100, 0, 100, 150), 0xC0C0C0))
            << bpp;
        EXPECT_TRUE(anyPixelIn(small.renderer.window().OffScreenBuf, QRect(0, 80, 100, 70), 0xC0C0C0)) << bpp;
        EXPECT_FALSE(anyPixelIn(small.renderer.window().OffScreenBuf, QRect(0, 0, 100, 80), 0xC0C0C0)) << bpp;

        // Half zoom: a 400 x 300 canvas is 200 x 150 on screen.
        Viewport half(400, 300, 200, 150, bpp, 0.5f);
        half.compose();
        EXPECT_FALSE(anyPixelIn(half.renderer.window().OffScreenBuf, QRect(0, 0, 200, 150), 0xC0C0C0)) << bpp;

        // A canvas exactly the view's size shows no hatch, scrolled or not.
        Viewport exact(200, 150, 200, 150, bpp);
        exact.compose();
        EXPECT_FALSE(anyPixelIn(exact.renderer.window().OffScreenBuf, QRect(0, 0, 200, 150), 0xC0C0C0))
            << bpp;

        // Scrolled to the far right of a wider canvas: the last 20 canvas
        // columns, then hatch.
        Viewport scrolled(300, 150, 200, 150, bpp);
        scrolled.renderer.window().View.PaintBoxLeft = -120;
        scrolled.compose();
        EXPECT_FALSE(anyPixelIn(scrolled.renderer.window().OffScreenBuf, QRect(0, 0, 180, 150), 0xC0C0C0))
            << bpp;
        EXPECT_TRUE(anyPixelIn(scrolled.renderer.window().OffScreenBuf, QRect(180, 0, 20, 150), 0xC0C0C0))
            << bpp;
    }
}

TEST(ComposeViewport, DrawsTheSelectionFrameUnlessHiddenOrWithoutObjects)
{
    Viewport v(400, 300, 200, 150);
    const int slot = v.addObject(20, 20, 100, 60);
    v.compose();
    const imaging::Bitmap& out = v.renderer.window().OffScreenBuf;
    // Two-pixel red frame at (19..20) on the left, between the handles.
    EXPECT_EQ(pixelAt(out, 19, 35), 0xFF0000u);
    EXPECT_EQ(pixelAt(out, 20, 35), 0xFF0000u);
    EXPECT_EQ(pixelAt(out, 21, 35), kWhitePixel);
    // The right edge: R - 1 = 119 and R = 120.
    EXPECT_EQ(pixelAt(out, 119, 35), 0xFF0000u);
    EXPECT_EQ(pixelAt(out, 120, 35), 0xFF0000u);
    EXPECT_EQ(pixelAt(out, 121, 35), kWhitePixel);
    // Top-left handle (19, 19, 27, 27): black outline, yellow inside.
    EXPECT_EQ(pixelAt(out, 19, 19), 0x000000u);
    EXPECT_EQ(pixelAt(out, 26, 26), 0x000000u);
    EXPECT_EQ(pixelAt(out, 22, 22), 0xFFFF00u);
    EXPECT_EQ(pixelAt(out, 27, 27), kWhitePixel);
    // The object is off the selection when scrolled: the frame moves with it.
    v.renderer.window().View.PaintBoxLeft = -10;
    v.compose();
    EXPECT_EQ(pixelAt(out, 9, 35), 0xFF0000u);
    EXPECT_EQ(pixelAt(out, 19, 35), kWhitePixel);

    // "Clear Selection box" hides it on the next composition.
    v.collage.SelectionHidden = 1;
    v.compose();
    EXPECT_FALSE(anyPixelIn(out, QRect(0, 0, 200, 150), 0xFF0000));
    v.collage.SelectionHidden = 0;
    v.compose();
    EXPECT_TRUE(anyPixelIn(out, QRect(0, 0, 200, 150), 0xFF0000));

    // Without slots there is nothing to frame, whatever SelIndex says.
    document::deletePhoto(v.collage, slot);
    ASSERT_EQ(v.collage.NumSlots, 0);
    v.collage.SelIndex = 0;
    v.compose();
    EXPECT_FALSE(anyPixelIn(out, QRect(0, 0, 200, 150), 0xFF0000));
    EXPECT_FALSE(anyPixelIn(out, QRect(0, 0, 200, 150), 0xFFFF00));
}

TEST(ComposeViewport, DrawsObjectsBackToFront)
{
    Viewport v(400, 300, 200, 150);
    const auto giveBitmap = [&](int slot, document::Colour colour) {
        document::ScreenObject& o = v.collage.object(slot);
        o.IsPhoto = 1;
        const Rect32 at = document::ObjectVisibleRect(v.collage, v.renderer.viewport(), slot, true, true);
        imaging::Bitmap display(at.Right - at.Left, at.Bottom - at.Top, 4);
        display.fill(colour);
        o.ScreenPhotoStream = std::make_unique<imaging::BmpStream>();
        o.DisplayPhotoStream = std::make_unique<imaging::BmpStream>();
        o.DisplayPhotoStream->store(display.view());
    };
    const int back = v.addObject(10, 10, 100, 100);
    const int front = v.addObject(60, 60, 100, 60);
    giveBitmap(back, 0x000000FF);  // red
    giveBitmap(front, 0x00FF0000); // blue
    v.collage.SelectionHidden = 1;
    v.compose();
    EXPECT_EQ(pixelAt(v.renderer.window().OffScreenBuf, 30, 30), 0xFF0000u);
    EXPECT_EQ(pixelAt(v.renderer.window().OffScreenBuf, 80, 80), 0x0000FFu);
    EXPECT_EQ(pixelAt(v.renderer.window().OffScreenBuf, 150, 80), 0x0000FFu);
    EXPECT_EQ(pixelAt(v.renderer.window().OffScreenBuf, 170, 80), kWhitePixel);
    EXPECT_EQ(pixelAt(v.renderer.window().OffScreenBuf, 5, 5), kWhitePixel);
}

TEST(PaintGrid, StaysFixedToTheCanvasWhenScrolled)
{
    for (const int scroll : {0, 30, 31, 99, 100, 137}) {
        Viewport v(2000, 2000, 300, 200);
        v.renderer.window().View.PaintBoxLeft = -scroll;
        v.renderer.window().View.PaintBoxTop = -scroll;
        v.requests.ShowGrid = true;
        v.compose();
        // Along a row between horizontal lines and clear of the labels, a
        // viewport column has a line exactly when its canvas column is a
        // multiple of 25; black at multiples of 100.
        const int y = 150 - ((150 + scroll) % 25 == 0 ? 1 : 0) - 12;
        for (int x = 0; x < 300; ++x) {
            const int canvasX = x + scroll;
            const std::uint32_t expected = canvasX % 100 == 0 && x > 0 ? 0x000000
                                           : canvasX % 25 == 0         ? 0x808080
                                                                       : kWhitePixel;
            if ((y + scroll) % 25 == 0)
                continue;
            ASSERT_EQ(pixelAt(v.renderer.window().OffScreenBuf, x, y), expected)
                << "scroll " << scroll << " x " << x;
        }
    }
}

TEST(DrawRubberBand, KeepsItsLabelInsideTheVisibleArea)
{
    Viewport v(400, 300, 200, 150);
    const int slot = v.addObject(0, 0, 50, 40);
    QImage image = compose::imageOf(v.renderer.window().OffScreenBuf);
    v.renderer.window().OffScreenBuf.fill(document::kWhite);
    {
        QPainter painter(&image);
        v.renderer.DrawRubberBandWithInfo(painter, false, 0, v.collage.object(slot).Bounds);
    }
    // The label box would start above the view; it is moved down to the
    // top row, where its black outline now is.
    EXPECT_EQ(pixelAt(v.renderer.window().OffScreenBuf, 5, 0), 0x000000u);
    EXPECT_TRUE(anyPixelIn(v.renderer.window().OffScreenBuf, QRect(0, 0, 60, 14), 0xC0C0C0));
    // The yellow frame of a drag.
    EXPECT_EQ(pixelAt(v.renderer.window().OffScreenBuf, 49, 28), 0xFFFF00u);
}

TEST(DrawRubberBand, OnABufferCopyLeavesOffScreenBufAlone)
{
    Viewport v(400, 300, 200, 150);
    const int slot = v.addObject(30, 30, 60, 40);
    v.renderer.window().OffScreenBuf.fill(document::kWhite);
    const imaging::Bitmap before = v.renderer.window().OffScreenBuf;
    QImage screen(200, 150, QImage::Format_RGB32);
    screen.fill(Qt::black);
    {
        QPainter painter(&screen);
        v.renderer.DrawRubberBandWithInfo(painter, true, 1, v.collage.object(slot).Bounds);
    }
    EXPECT_EQ(0, std::memcmp(before.data(), v.renderer.window().OffScreenBuf.data(), before.sizeInBytes()));
    // The screen got the whole copy with the frame on it.
    EXPECT_EQ(screen.pixel(5, 140) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(screen.pixel(29, 40) & 0xFFFFFF, 0xFFFF00u);
}

TEST(DrawRubberBand, FollowsTheOutlineOfATurnedPhoto)
{
    Viewport v(400, 300, 200, 150);
    const int slot = v.addObject(40, 40, 60, 60);
    document::ScreenObject& o = v.collage.object(slot);
    o.IsPhoto = 1;
    o.Rotated = 1;
    o.RotationAngle = 45;
    o.UnrotatedWidth = 42;
    o.UnrotatedHeight = 42;
    v.renderer.window().OffScreenBuf.fill(document::kWhite);
    QImage image = compose::imageOf(v.renderer.window().OffScreenBuf);
    {
        QPainter painter(&image);
        v.renderer.DrawRubberBand(painter, "", false, false, compose::kYellow, compose::kBlack, compose::kRed,
                                  o.Bounds);
    }
    // A diamond: no frame in the corners of the bounds, red on its edges.
    EXPECT_EQ(pixelAt(v.renderer.window().OffScreenBuf, 42, 42), kWhitePixel);
    EXPECT_TRUE(anyPixelIn(v.renderer.window().OffScreenBuf, QRect(50, 50, 10, 10), 0xFF0000));
    // Handles: a square at the first corner, drawn from the corner down and
    // right.
    const document::Outline outline = document::turnedObjectOutline(o, 1.0f);
    const document::Point32 corner = outline.points[0];
    EXPECT_EQ(pixelAt(v.renderer.window().OffScreenBuf, corner.X + 3, corner.Y + 3), 0xFFFF00u);
}

} // namespace
} // namespace quiltara::canvas
