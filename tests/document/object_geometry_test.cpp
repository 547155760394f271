#include "document/object_geometry.h"

#include <gtest/gtest.h>

namespace quiltara::document {
namespace {

TEST(RotatedOutline, TurnsCornersAndMovesTheBoxToTheOrigin)
{
    // A 100 x 50 rectangle turned by 90 degrees stands 50 wide and 100 high.
    const Outline quarter = RotatedOutline(100, 50, 90, 7, 9);
    EXPECT_EQ(quarter.width, 50);
    EXPECT_EQ(quarter.height, 100);
    EXPECT_EQ(quarter.points[4], quarter.points[0]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(quarter.points[i].X, 7);
        EXPECT_GE(quarter.points[i].Y, 9);
    }
    // Unturned, the corners are the rectangle's own.
    const Outline plain = RotatedOutline(10, 20, 0, 0, 0);
    EXPECT_EQ(plain.points[2], (Point32{10, 20}));
}

TEST(ObjectVisibleRect, ClipsToTheViewAndGrowsByTheZoomedMargin)
{
    Collage collage;
    collage.Zoom = 0.5f;
    // The view scrolled to (50, 20) shows the canvas at the collage's zoom.
    Viewport view = shownViewport(collage, {-50, -20, 100, 80});
    EXPECT_EQ(view, (Viewport{50, 20, 100, 80, 0.5f}));
    const int slot = AddNewSelection(collage, 40, 20, 200, 100);
    collage.object(slot).InUse = 1;
    // Canvas (20, 10, 120, 60); visible canvas (50, 20, 150, 100).
    EXPECT_EQ(ObjectVisibleRect(collage, view, slot, false, true), (Rect32{0, 0, 70, 40}));
    // The same part in collage pixels: canvas (50, 20, 120, 60) at half zoom.
    EXPECT_EQ(ObjectVisibleRect(collage, view, slot, false, false), (Rect32{100, 40, 240, 120}));
    collage.object(slot).Shadow = 1;
    collage.object(slot).EffectMargin = 9; // 4 canvas pixels at half zoom
    EXPECT_EQ(ObjectVisibleRect(collage, view, slot, true, true), (Rect32{0, 0, 74, 44}));
    view = shownViewport(collage, {-1000, -1000, 100, 80});
    EXPECT_FALSE(IsObjectOnScreen(collage, view, slot));
    EXPECT_EQ(ObjectVisibleRect(collage, view, slot, true, true), kNoRect);
}

} // namespace
} // namespace quiltara::document
