/*
 * Tests MarkAffectedObjects, which after a change to one object decides what must be redrawn: for
 * a change of geometry it sets NeedsRefresh on the objects the change reaches and updates
 * PrevBounds, and for a change of selection it sets frame marks on the given object and on every
 * object overlapping it, directly or through other marked objects.
 */
#include "editing/affected_objects.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

namespace quiltara::canvas {
namespace {

using document::Rect32;
using testing::addPhoto;
using testing::kTestView;
using testing::prepareCollage;

TEST(MarkAffectedObjects, GeometryChangeRefreshesOnlyWhatLiesInFront)
{
    document::Collage collage;
    prepareCollage(collage);
    const int offScreen = addPhoto(collage, 2000, 2000, 50, 50);
    const int behind = addPhoto(collage, 120, 120, 100, 100);
    const int moved = addPhoto(collage, 100, 100, 100, 100); // came from (300, 300)
    const int overNew = addPhoto(collage, 150, 150, 100, 100);
    const int shadowNearOld = addPhoto(collage, 430, 300, 50, 50);
    const int plainOverOld = addPhoto(collage, 320, 320, 50, 50);
    const int maskedOverOld = addPhoto(collage, 350, 350, 100, 100);
    collage.object(maskedOverOld).Masked = 1;
    collage.object(shadowNearOld).Shadow = 1;
    collage.object(shadowNearOld).EffectMargin = 30;
    for (int slot : {offScreen, behind})
        collage.object(slot).NeedsRefresh = 1;
    collage.SelIndex = moved;
    collage.object(moved).PrevBounds = {300, 300, 400, 400};

    FrameMarks marks;
    // The moved object's new box 100,100 to 200,200 and old box 300,300 to 400,400 are both
    // passed; objects added later lie in front of it.
    MarkAffectedObjects(collage, document::shownViewport(collage, kTestView), marks, moved, moved,
                        kGeometryChanged, Rect32{100, 100, 200, 200}, Rect32{300, 300, 400, 400});
    const struct {
        int slot;
        bool refresh;
    } expected[] = {{offScreen, false},    {behind, false},       {moved, true},        {overNew, true},
                    {shadowNearOld, true}, {plainOverOld, false}, {maskedOverOld, true}};
    for (const auto& e : expected)
        EXPECT_EQ(collage.object(e.slot).NeedsRefresh != 0, e.refresh) << "slot " << e.slot;
    // PrevBounds is brought up to the current Bounds, and a geometry change sets no frame marks.
    EXPECT_EQ(collage.object(moved).PrevBounds, collage.object(moved).Bounds);
    for (int slot = 0; slot < collage.NumSlots; ++slot)
        EXPECT_FALSE(marks[slot]);
}

TEST(MarkAffectedObjects, SelectionChangeMarksOverlappingFramesTransitively)
{
    document::Collage collage;
    prepareCollage(collage);
    const int a = addPhoto(collage, 100, 100, 100, 100);
    const int touching = addPhoto(collage, 200, 150, 100, 100); // shares an edge with a
    const int chained = addPhoto(collage, 290, 240, 100, 100);
    const int apart = addPhoto(collage, 500, 500, 50, 50);
    const int missing = addPhoto(collage, 150, 150, 10, 10);
    collage.object(missing).Missing = 1;

    FrameMarks marks;
    marks[apart] = true; // from an earlier change
    const Rect32 r{100, 100, 200, 200};
    MarkAffectedObjects(collage, document::shownViewport(collage, kTestView), marks, a, a, kSelectionChanged,
                        r, r);
    // touching shares the edge x 200 with a and counts; chained overlaps only touching yet is
    // marked; the earlier mark on apart is cleared; the missing object is never marked.
    EXPECT_TRUE(marks[a]);
    EXPECT_TRUE(marks[touching]);
    EXPECT_TRUE(marks[chained]);
    EXPECT_FALSE(marks[apart]);
    EXPECT_FALSE(marks[missing]);
    for (int slot : {a, touching, chained, apart})
        EXPECT_FALSE(collage.object(slot).NeedsRefresh);
}

} // namespace
} // namespace quiltara::canvas
