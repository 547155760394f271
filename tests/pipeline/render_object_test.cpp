/*
 * Checks how one object's display bitmap is copied into the window's off-screen buffer: only the
 * part inside the view goes in, placed at viewport coordinates, and nothing is copied for an
 * object outside the view or one whose display stream holds nothing. OneObject builds a collage
 * with a scrolled 40 x 30 view and one photo object, then each test stores a display bitmap and
 * calls RenderObjectOnOffScreenBuf.
 */
#include "pipeline/render_object.h"

#include "document/collage.h"

#include <gtest/gtest.h>

namespace quiltara::pipeline {
namespace {

using document::Collage;

// A collage with a 40 x 30 viewport scrolled to (10, 5) and one photo whose
// display bitmap is a solid colour.
struct OneObject {
    Collage collage;
    document::ShownWindow window;
    // Bound to the window's buffer; window is declared above, so it is constructed before this
    // reference binds to its member.
    imaging::Bitmap& offScreenBuf = window.OffScreenBuf;
    int slot = 0;

    OneObject(document::Rect32 bounds, int bpp)
    {
        // Negative paint-box offsets put the view's top-left at canvas (10, 5).
        window.View = {-10, -5, 40, 30};
        collage.Zoom = 1.0f;
        offScreenBuf.resize(40, 30, bpp);
        // Black background, so any pixel the copy does not touch reads back as 0.
        offScreenBuf.fill(0x000000);
        slot = document::AddNewSelection(collage, bounds.Left, bounds.Top, bounds.Right - bounds.Left,
                                         bounds.Bottom - bounds.Top);
        auto& o = collage.object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        o.DisplayPhotoStream = std::make_unique<imaging::BmpStream>();
    }
};

// Reads the first three bytes of a pixel as one 0x00RRGGBB-shaped value, so one helper serves both
// 3- and 4-byte buffers.
std::uint32_t pixelAt(const imaging::Bitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.view().rowData(y) + x * bitmap.bytesPerPixel();
    return p[0] << 16 | p[1] << 8 | p[2];
}

TEST(RenderObjectOnOffScreenBuf, CopiesTheVisiblePartAtItsViewportPlace)
{
    for (int bpp : {3, 4}) {
        OneObject f({0, 0, 20, 15}, bpp);
        // Visible part of (0, 0, 20, 15) with the view at (10, 5): canvas
        // (10, 5, 20, 15), viewport (0, 0, 10, 10).
        imaging::Bitmap display(10, 10, bpp);
        display.fill(0x00FF8040);
        f.collage.object(f.slot).DisplayPhotoStream->store(display.view());
        RenderObjectOnOffScreenBuf(f.collage, f.slot, f.window);
        EXPECT_EQ(pixelAt(f.offScreenBuf, 0, 0), 0x00FF8040u) << bpp;
        EXPECT_EQ(pixelAt(f.offScreenBuf, 9, 9), 0x00FF8040u) << bpp;
        // Column 10 and row 10 lie just past the 10 x 10 visible part and must stay black.
        EXPECT_EQ(pixelAt(f.offScreenBuf, 10, 9), 0u) << bpp;
        EXPECT_EQ(pixelAt(f.offScreenBuf, 9, 10), 0u) << bpp;
    }
}

TEST(RenderObjectOnOffScreenBuf, LeavesTheBufferAloneForHiddenOrUnrenderedObjects)
{
    // Canvas (100, 100, 120, 120) lies wholly right of and below the view's canvas area (10, 5) to
    // (50, 35).
    OneObject offScreen({100, 100, 120, 120}, 4);
    imaging::Bitmap display(20, 20, 4);
    display.fill(0x00FFFFFF);
    offScreen.collage.object(offScreen.slot).DisplayPhotoStream->store(display.view());
    RenderObjectOnOffScreenBuf(offScreen.collage, offScreen.slot, offScreen.window);
    EXPECT_EQ(pixelAt(offScreen.offScreenBuf, 39, 29), 0u);

    OneObject empty({0, 0, 20, 15}, 4);
    RenderObjectOnOffScreenBuf(empty.collage, empty.slot, empty.window); // an empty stream: nothing to copy
    EXPECT_EQ(pixelAt(empty.offScreenBuf, 0, 0), 0u);
}

TEST(RenderObjectOnOffScreenBuf, NeverWritesPastTheBufferForAnOversizedBitmap)
{
    // The object covers the view's whole canvas area, so its visible part is the full 40 x 30
    // buffer.
    OneObject f({0, 0, 200, 200}, 3);
    imaging::Bitmap display(300, 300, 3); // larger than the visible rectangle
    display.fill(0x00123456);
    f.collage.object(f.slot).DisplayPhotoStream->store(display.view());
    RenderObjectOnOffScreenBuf(f.collage, f.slot, f.window);
    // The buffer's last pixel carries the bitmap's colour, so the copy filled the buffer out to
    // its far corner.
    EXPECT_EQ(pixelAt(f.offScreenBuf, 39, 29), 0x00123456u);
}

} // namespace
} // namespace quiltara::pipeline
