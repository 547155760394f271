#include "compose/compositor.h"

#include "document/object_geometry.h"
#include "document/text_field.h"
#include "imaging/bmp_stream.h"
#include "imaging/gradient_fill.h"
#include "imaging/pixel_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <vector>

namespace quiltara::compose {
namespace {

using document::Rect32;
using document::Viewport;

// A pixel as 0x00RRGGBB.
std::uint32_t pixelAt(const imaging::Bitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.view().rowData(y) + x * bitmap.bytesPerPixel();
    return p[2] << 16 | p[1] << 8 | p[0];
}

// A 600 x 400 collage with a diagonal gradient.
struct Headless {
    document::Collage collage;
    std::vector<std::pair<int, document::Colour>> objects;

    Headless()
    {
        imaging::setWorkingBytesPerPixel(4);
        collage.Zoom = 1.0f;
        document::SetCanvasSize(collage, 600, 400);
        collage.Background.BackgroundKind = 2;
        collage.Background.PaletteColor = 0x000000FF;
        collage.Background.PaletteEndColor = 0x00FF0000;
        collage.Background.PaletteFillType = imaging::kDiagonalGradient;
    }
    void addObject(int left, int top, int width, int height, document::Colour colour)
    {
        const int slot = document::AddNewSelection(collage, left, top, width, height);
        collage.object(slot).InUse = 1;
        collage.object(slot).IsPhoto = 1;
        objects.emplace_back(slot, colour);
    }
    // Each object's finished bitmap for the window, one colour each, as the
    // photo pipeline would make it.
    void renderFor(const Viewport& window)
    {
        for (const auto& [slot, colour] : objects) {
            document::ScreenObject& o = collage.object(slot);
            const Rect32 at = document::ObjectVisibleRect(collage, window, slot, true, true);
            imaging::Bitmap display(at.Right - at.Left, at.Bottom - at.Top, 4);
            display.fill(colour);
            o.ScreenPhotoStream = std::make_unique<imaging::BmpStream>();
            o.DisplayPhotoStream = std::make_unique<imaging::BmpStream>();
            o.DisplayPhotoStream->store(display.view());
        }
    }
    imaging::Bitmap compose(const Viewport& window, const ComposeOptions& options)
    {
        renderFor(window);
        imaging::Bitmap out;
        composeWindow(collage, window, options, out);
        return out;
    }
};

TEST(RubberBandLabel, ReportsPositionOrSizeAndTheZoom)
{
    const Rect32 bounds{10, 20, 110, 70};
    const struct {
        int mode;
        float zoom;
        const char* label;
    } cases[] = {
        {0, 1.0f, " (X=10, Y=20)  "},
        {0, 0.76f, " (X=10, Y=20)  75%"},
        {1, 0.5f, " Resize (Width=100,Height=50)  50%"},
        {1, 0.4f, " Resize (Width=100,Height=50)  40%"},
        {2, 0.25f, " 25%"},
        {7, 0.3f, " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rubberBandLabel(c.mode, bounds, c.zoom), c.label) << c.mode << " " << c.zoom;
}

// Two windows over the same canvas show the same pixel wherever both show
// the same canvas point: the background, the objects and the frame are
// fixed to the canvas, and nothing comes from the screen's view.
TEST(ComposeWindow, WindowsAgreeWhereTheyOverlap)
{
    Headless h;
    h.addObject(100, 80, 120, 90, 0x000000FF);
    h.addObject(150, 120, 60, 40, 0x00FF0000);
    ComposeOptions options;
    options.hatch = false;
    const Viewport first{40, 30, 200, 150, 1.0f};
    const Viewport second{90, 70, 200, 150, 1.0f};
    const imaging::Bitmap a = h.compose(first, options);
    const imaging::Bitmap b = h.compose(second, options);
    ASSERT_EQ(a.width(), 200);
    ASSERT_EQ(a.height(), 150);
    // The front object over the back one, the selected front object's red
    // frame, the gradient elsewhere.
    EXPECT_EQ(pixelAt(a, 105 - 40, 85 - 30), 0xFF0000u);
    EXPECT_EQ(pixelAt(a, 170 - 40, 140 - 30), 0x0000FFu);
    EXPECT_EQ(pixelAt(a, 149 - 40, 131 - 30), 0xFF0000u);
    for (int y = second.top; y < first.top + first.height; ++y)
        for (int x = second.left; x < first.left + first.width; ++x)
            ASSERT_EQ(pixelAt(a, x - first.left, y - first.top), pixelAt(b, x - second.left, y - second.top))
                << "canvas " << x << "," << y;
}

// The window's zoom decides the canvas size on it, whatever the collage's
// zoom: at half zoom the 600 x 400 canvas ends at 300 x 200, and the hatch
// covers the rest of a 400 x 300 window.
TEST(ComposeWindow, TakesTheZoomOfTheWindow)
{
    Headless h;
    ComposeOptions options;
    const imaging::Bitmap out = h.compose({0, 0, 400, 300, 0.5f}, options);
    const auto silverIn = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (pixelAt(out, x, y) == 0xC0C0C0)
                    return true;
        return false;
    };
    EXPECT_FALSE(silverIn(0, 0, 300, 200));
    EXPECT_TRUE(silverIn(300, 0, 400, 300));
    EXPECT_TRUE(silverIn(0, 200, 300, 300));
}

// A window composed on its own background (the full-resolution render hands
// over the painted wallpaper) is the window composed over a copy of it.
TEST(ComposeWindow, ComposesOnTheBackgroundInPlace)
{
    Headless h;
    h.addObject(100, 80, 120, 90, 0x000000FF);
    const Viewport window{40, 30, 200, 150, 1.0f};
    imaging::Bitmap background(window.width, window.height, 4);
    background.fill(0x00336699);
    ComposeOptions options;
    options.background = &background;
    const imaging::Bitmap copied = h.compose(window, options);

    imaging::Bitmap inPlace = background;
    options.background = &inPlace;
    composeWindow(h.collage, window, options, inPlace);
    ASSERT_EQ(inPlace.width(), copied.width());
    ASSERT_EQ(inPlace.height(), copied.height());
    for (int y = 0; y < copied.height(); ++y)
        for (int x = 0; x < copied.width(); ++x)
            ASSERT_EQ(pixelAt(inPlace, x, y), pixelAt(copied, x, y)) << x << "," << y;
    EXPECT_EQ(pixelAt(inPlace, 5, 5), 0x996633u);
}

// Without a window system nobody is there to see a box: a background that
// cannot be painted is an exception.
TEST(ComposeWindow, ThrowsWhenTheBackgroundCannotBePainted)
{
    Headless h;
    h.collage.Background.BackgroundKind = 1;
    h.collage.BgCenter = 1;
    document::storeTextCut(h.collage.BgTextureFile, "/nonexistent/folder/photo.jpg");
    imaging::Bitmap out;
    EXPECT_THROW(composeWindow(h.collage, {0, 0, 100, 100, 1.0f}, {}, out), std::exception);
}

} // namespace
} // namespace quiltara::compose
