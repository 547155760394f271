#include "imaging/gradient_fill.h"

#include "imaging/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace quiltara::imaging {
namespace {

Colour pixelAt(const imaging::Bitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.view().pixel(x, y);
    return static_cast<Colour>(p[2]) | static_cast<Colour>(p[1]) << 8 | static_cast<Colour>(p[0]) << 16;
}

TEST(GradientStep, TruncatesEachChannelTowardTheEndColour)
{
    struct Case {
        Colour start, end;
        int i, n;
        Colour expected;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0, 10, 0x000000},
        {0x000000, 0xFFFFFF, -5, 10, 0x000000},
        {0x000000, 0xFFFFFF, 10, 10, 0xFFFFFF},
        {0x000000, 0xFFFFFF, 11, 10, 0xFFFFFF},
        // 255 x 1 / 3 = 85.0, 255 x 2 / 3 = 170.0, 100 x 1 / 3 = 33.3 -> 33
        {0x000000, 0x6400FF, 1, 3, 0x210055},
        // A falling channel: 200 - trunc(150 x 1 / 4) = 200 - 37 = 163;
        // a rising one: 10 + trunc(90 x 1 / 4) = 10 + 22 = 32; an equal one stays.
        {0x0A80C8, 0x648032, 1, 4, 0x2080A3},
        // n = 0: i <= 0 decides first.
        {0x123456, 0x654321, 0, 0, 0x123456},
        {0x123456, 0x654321, 1, 0, 0x654321},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gradientStep(c.start, c.end, c.i, c.n), c.expected)
            << std::hex << c.start << " -> " << c.end << " at " << std::dec << c.i << " of " << c.n;
}

// The geometry at chosen pixels of a 40 x 30 gradient from black to a colour
// whose channels are 200, 100 and 50.
TEST(GradientFill, ColoursAtChosenPixelsFollowTheGeometry)
{
    const Colour start = 0x000000;
    const Colour end = 0x3264C8; // red 200, green 100, blue 50
    const int w = 40, h = 30;
    struct Case {
        int fillType, x, y, i, n;
    };
    const Case cases[] = {
        {kTopToBottomGradient, 7, 0, 0, h},
        {kTopToBottomGradient, 7, 29, 29, h},
        {kTopToBottomGradient, 39, 13, 13, h},
        {kLeftToRightGradient, 0, 5, 0, w},
        {kLeftToRightGradient, 39, 5, 39, w},
        {7, 21, 5, 21, w}, // above the elliptical type: left to right
        {kDiagonalGradient, 0, 0, 0, 50},
        {kDiagonalGradient, 3, 4, 7, 50},
        {kDiagonalGradient, 39, 29, 68, 50},
        {kDiagonalGradient, 39, 0, 39, 50},
        {kRectangularGradient, 0, 17, 0, w / 2},
        {kRectangularGradient, 5, 9, 5, w / 2},
        {kRectangularGradient, 36, 20, 3, w / 2},
        {kRectangularGradient, 20, 15, 14, w / 2}, // the middle: (30 - 1) / 2 rings deep
        {kEllipticalGradient, 0, 0, 0, w / 2},     // a corner, outside every ellipse
        {kEllipticalGradient, 20, 0, 0, w / 2},    // top of the outer ellipse
        {kEllipticalGradient, 0, 15, 0, w / 2},    // left end of the outer ellipse
        {kEllipticalGradient, 20, 3, 3, w / 2},    // on the vertical axis: ring = distance
        {kEllipticalGradient, 4, 15, 4, w / 2},    // on the horizontal axis
        {kEllipticalGradient, 20, 15, 14, w / 2},  // the centre: the last ring
    };
    for (const Case& c : cases) {
        imaging::Bitmap bitmap(w, h, 3);
        bitmap.fill(0xABCDEF);
        fillGradientWindow(bitmap.view(), c.fillType, start, end, w, h, 0, 0);
        EXPECT_EQ(pixelAt(bitmap, c.x, c.y), gradientStep(start, end, c.i, c.n))
            << "fill type " << c.fillType << " at " << c.x << "," << c.y;
    }
}

TEST(GradientFill, SolidFillTypesUseTheStartColour)
{
    for (int fillType : {0, -3}) {
        imaging::Bitmap bitmap(9, 5, 4);
        fillGradientWindow(bitmap.view(), fillType, 0x112233, 0x445566, 9, 5, 0, 0);
        EXPECT_EQ(pixelAt(bitmap, 8, 4), 0x112233u);
        EXPECT_EQ(bitmap.view().pixel(8, 4)[3], 0);
    }
}

// Every window of the gradient, at every scroll position, shows exactly the
// pixels the whole-canvas drawing has there; target pixels beyond the
// canvas keep what they held.
TEST(GradientFill, WindowEqualsTheWholeCanvasDrawing)
{
    struct Size {
        int w, h;
    };
    const Size canvases[] = {{1, 1}, {2, 7}, {13, 1}, {64, 48}, {97, 203}, {250, 61}, {120, 120}};
    struct Window {
        int w, h, x, y;
    };
    const Window windows[] = {{17, 11, 0, 0},   {17, 11, 5, 3},    {40, 30, 31, 29},
                              {300, 250, 0, 0}, {23, 19, 90, 180}, {9, 9, 119, 119}};
    const Colour start = 0x20F010, end = 0xD0107F;
    for (int bpp : {3, 4})
        for (int fillType = 0; fillType <= 6; ++fillType)
            for (const Size& canvas : canvases) {
                imaging::Bitmap whole(canvas.w, canvas.h, bpp);
                whole.fill(0x777777);
                fillGradientReference(whole.view(), fillType, start, end);
                for (const Window& win : windows) {
                    imaging::Bitmap view(win.w, win.h, bpp);
                    view.fill(0x010203);
                    fillGradientWindow(view.view(), fillType, start, end, canvas.w, canvas.h, win.x, win.y);
                    int wrong = 0;
                    for (int y = 0; y < win.h; ++y)
                        for (int x = 0; x < win.w; ++x) {
                            const int cx = win.x + x, cy = win.y + y;
                            const bool inside = cx < canvas.w && cy < canvas.h;
                            const Colour expected = inside ? pixelAt(whole, cx, cy) : 0x010203;
                            if (pixelAt(view, x, y) != expected && wrong++ < 3)
                                ADD_FAILURE() << "fill type " << fillType << ", " << bpp << " bytes, canvas "
                                              << canvas.w << "x" << canvas.h << ", window at " << win.x << ","
                                              << win.y << ": pixel " << cx << "," << cy;
                        }
                }
            }
}

// The reference draws the elliptical gradient as painted rings; with a
// canvas far wider than high the last rectangle is a band filled with the
// last colour.
TEST(GradientFill, EllipseEndsWithTheLastRectangleFilled)
{
    const int w = 60, h = 6;
    imaging::Bitmap bitmap(w, h, 3);
    fillGradientWindow(bitmap.view(), kEllipticalGradient, 0x000000, 0xFFFFFF, w, h, 0, 0);
    // (6 - 1) / 2 = 2: the last rectangle is columns 2 ... 57 of rows 2 and 3.
    const Colour last = gradientStep(0x000000, 0xFFFFFF, 2, w / 2);
    for (int x : {2, 10, 30, 57}) {
        EXPECT_EQ(pixelAt(bitmap, x, 2), last) << x;
        EXPECT_EQ(pixelAt(bitmap, x, 3), last) << x;
    }
    EXPECT_NE(pixelAt(bitmap, 1, 2), last);
    EXPECT_NE(pixelAt(bitmap, 58, 3), last);
}

} // namespace
} // namespace quiltara::imaging
