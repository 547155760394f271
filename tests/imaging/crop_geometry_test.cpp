/*
 * Checks the geometry behind cropping. It covers how large the photo's preview is drawn on a
 * screen, how selections on the preview map to crop rectangles in photo pixels and back, and how
 * crops are clamped to the photo. It also covers how the cropped size fills the old box and how
 * dragging, arrow keys and buttons move, grow and shrink a selection. In these cases a crop's
 * right and bottom run up to the photo's width and height, while a selection ends at most on the
 * preview's last column and row.
 */
#include "imaging/crop_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quiltara::imaging {

// PrintTo overloads in the types' own namespace let gtest print Rect and Size in failure messages.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

void PrintTo(const Size& s, std::ostream* os)
{
    *os << s.width << " x " << s.height;
}

namespace {

TEST(CropPreview, FitsTheScreenWithoutEnlarging)
{
    const struct {
        Size screen, photo;
        float scale;
        Size preview;
    } cases[] = {
        {{1920, 1080}, {4000, 3000}, 1000.0f / 3000.0f, {1333, 1000}},
        {{1920, 1080}, {1850, 500}, 1820.0f / 1850.0f, {1820, 491}},
        {{1920, 1080}, {800, 600}, 1.0f, {800, 600}},
        {{1920, 1080}, {1820, 600}, 1.0f, {1820, 600}}, // exactly the room across
    };
    // The room on this screen works out to 1820 across and 1000 down. The scale is the smaller
    // ratio, never above 1, and sizes truncate: 4000 / 3 gives 1333, and 500 * 1820 / 1850, about
    // 491.9, gives 491.
    for (const auto& c : cases) {
        const float scale = cropPreviewScale(c.screen, c.photo);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(cropPreviewSize(c.photo, scale), c.preview);
    }
}

TEST(CropPreview, ShowsTheStoredCropRoundedUp)
{
    // Right and bottom 201 and 151 halve to 100.5 and 75.5 and round up to 101 and 76.
    EXPECT_EQ(selectionFromCrop({100, 50, 201, 151}, 0.5f), (Rect{50, 25, 101, 76}));
    EXPECT_EQ(selectionFromCrop(kNoCrop, 0.5f), kNoCrop);
    // Back in the photo the right edge becomes 202, one past the stored 201, so the round trip
    // does not return the same crop.
    EXPECT_EQ(selectionInPhoto({50, 25, 101, 76}, 0.5f), (Rect{100, 50, 202, 152}));
}

TEST(CropRect, ClampedToThePhotoWithAtLeastOnePixel)
{
    const Size photo{640, 480};
    const struct {
        Rect crop, clamped;
    } cases[] = {
        {{10, 20, 110, 220}, {10, 20, 110, 220}},     {{-50, -5, 700, 900}, {0, 0, 640, 480}},
        {{700, 500, 800, 600}, {639, 479, 640, 480}}, {{100, 100, 100, 100}, {100, 100, 101, 101}},
        {{100, 100, 40, 30}, {100, 100, 101, 101}},
    };
    // A crop wholly outside keeps the photo's last pixel, 639, 479. An empty or inverted crop
    // becomes one pixel at its top-left corner.
    for (const auto& c : cases)
        EXPECT_EQ(clampCrop(c.crop, photo), c.clamped);
    // A photo with no size leaves no crop at all.
    EXPECT_EQ(clampCrop({1, 1, 5, 5}, {0, 0}), kNoCrop);
}

TEST(CropRect, FromTheSelectionInPhotoPixels)
{
    const Size photo{4000, 3000};
    const float s = 0.25f;
    // Left and top are rounded, right and bottom truncated after 0.05.
    EXPECT_EQ(cropFromSelection({10, 11, 100, 101}, s, photo), (Rect{40, 44, 400, 404}));
    // At scale 0.3, 11 / 0.3 = 36.7 rounds to 37, while 100 / 0.3 = 333.3 and 101 / 0.3 = 336.7
    // truncate to 333 and 336.
    EXPECT_EQ(cropFromSelection({10, 11, 100, 101}, 0.3f, photo), (Rect{33, 37, 333, 336}));
    // A selection only one preview pixel high still cuts a row of the photo.
    const Rect flat = cropFromSelection({10, 20, 500, 20}, s, photo);
    EXPECT_EQ(flat.height(), 1);
    // A selection on the preview's last column stays inside the photo.
    EXPECT_EQ(cropFromSelection({999, 700, 999, 749}, s, photo), (Rect{3996, 2800, 3997, 2996}));
}

TEST(CropFit, TheCroppedPictureFillsTheOldBoxOneWay)
{
    const struct {
        Size crop, box, fitted;
    } cases[] = {
        {{100, 100}, {400, 300}, {300, 300}}, // fits the old height
        {{200, 50}, {400, 300}, {400, 100}},  // fits the old width
        {{4000, 3000}, {400, 300}, {400, 300}},
        {{1, 1000}, {400, 300}, {1, 300}}, // never thinner than a pixel
        {{3, 7}, {100, 100}, {42, 100}},
    };
    // The scale is the smaller of box over crop on the two sides, and it enlarges as well as
    // shrinks. For example, 3 x 7 into 100 x 100 scales by 100 / 7, giving 42.86 across, truncated
    // to 42.
    for (const auto& c : cases)
        EXPECT_EQ(fitCropIntoBox(c.crop, c.box), c.fitted);
}

TEST(CropFit, TheWholePhotoLeavesNoCrop)
{
    const Size photo{800, 600};
    const Size box{400, 300};
    // No selection: the whole photo, fitted into the box.
    CropOutcome out = cropOutcome(kNoCrop, 1.0f, photo, box);
    EXPECT_EQ(out.crop, kNoCrop);
    EXPECT_EQ(out.size, (Size{400, 300}));
    // A selection of the whole preview is the whole photo too.
    out = cropOutcome({0, 0, 400, 300}, 0.5f, photo, {200, 200});
    EXPECT_EQ(out.crop, kNoCrop);
    EXPECT_EQ(out.size, (Size{200, 150}));
    // 50...100 at scale 0.5 is 100...200 in the photo, a 100 x 100 crop that fills the 400 x 300
    // box as 300 x 300.
    out = cropOutcome({50, 50, 100, 100}, 0.5f, photo, box);
    EXPECT_EQ(out.crop, (Rect{100, 100, 200, 200}));
    EXPECT_EQ(out.size, (Size{300, 300}));
}

TEST(CropSelection, DraggedInsideThePreview)
{
    // Corners are put in order and clamped to the preview's last column and row, 99 and 79.
    EXPECT_EQ(dragSelection({50, 40}, {-10, 100}, {100, 80}), (Rect{0, 40, 50, 79}));
    EXPECT_EQ(dragSelection({5, 6}, {30, 20}, {100, 80}), (Rect{5, 6, 30, 20}));
    // Select all leaves a two-pixel margin on every side.
    EXPECT_EQ(selectAllSelection({100, 80}), (Rect{2, 2, 98, 78}));
}

TEST(CropSelection, ArrowKeysStayInsideAndNeverBelowSixPixels)
{
    const Size preview{100, 80};
    const struct {
        Rect from;
        Arrow arrow;
        ArrowAction action;
        Rect to;
    } cases[] = {
        {{10, 10, 30, 30}, Arrow::Up, ArrowAction::Move, {10, 9, 30, 29}},
        {{10, 10, 30, 30}, Arrow::Right, ArrowAction::Move, {11, 10, 31, 30}},
        {{10, 10, 30, 30}, Arrow::Left, ArrowAction::Grow, {9, 10, 30, 30}},
        {{10, 10, 30, 30}, Arrow::Down, ArrowAction::Grow, {10, 10, 30, 31}},
        {{10, 10, 30, 30}, Arrow::Left, ArrowAction::Shrink, {10, 10, 29, 30}},
        {{10, 10, 30, 30}, Arrow::Up, ArrowAction::Shrink, {10, 10, 30, 29}},
        {{10, 10, 30, 30}, Arrow::Down, ArrowAction::Shrink, {10, 11, 30, 30}},
        {{10, 10, 16, 30}, Arrow::Right, ArrowAction::Shrink, {10, 10, 16, 30}}, // 6 wide already
        {{10, 10, 30, 16}, Arrow::Up, ArrowAction::Shrink, {10, 10, 30, 16}},
        {{0, 0, 20, 20}, Arrow::Left, ArrowAction::Move, {0, 0, 20, 20}},
        {{0, 0, 20, 20}, Arrow::Up, ArrowAction::Grow, {0, 0, 20, 20}},
        {{80, 10, 99, 79}, Arrow::Right, ArrowAction::Grow, {80, 10, 99, 79}},
        {{80, 10, 99, 79}, Arrow::Down, ArrowAction::Move, {80, 10, 99, 79}},
    };
    // Move shifts both edges, and Grow moves the edge on the arrow's side outward. Shrink moves
    // the opposite edge inward, so Left pulls in the right edge and Down pushes down the top.
    // Nothing changes at the preview's edges or when that side is already six pixels long.
    for (const auto& c : cases)
        EXPECT_EQ(nudgeSelection(c.from, c.arrow, c.action, preview), c.to)
            << static_cast<int>(c.arrow) << '/' << static_cast<int>(c.action);

    // Shrinking the full preview 200 times in every direction must settle at the minimum side
    // instead of crossing over.
    Rect r{0, 0, 99, 79};
    for (int i = 0; i < 200; ++i)
        for (const Arrow a : {Arrow::Left, Arrow::Up, Arrow::Right, Arrow::Down})
            r = nudgeSelection(r, a, ArrowAction::Shrink, preview);
    EXPECT_EQ(r.width(), kMinSelectionSide);
    EXPECT_EQ(r.height(), kMinSelectionSide);
}

TEST(CropSelection, ArrowButtonsStopAtTheEdges)
{
    const Size preview{100, 80};
    // A move farther than the room stops at the edge and keeps the size: left 10 from 5 ends at 0,
    // and right 10 from 95 moves only 4.
    EXPECT_EQ(moveSelection({5, 5, 25, 25}, Arrow::Left, 10, preview), (Rect{0, 5, 20, 25}));
    EXPECT_EQ(moveSelection({70, 5, 95, 25}, Arrow::Right, 10, preview), (Rect{74, 5, 99, 25}));
    EXPECT_EQ(moveSelection({5, 5, 25, 25}, Arrow::Up, 1, preview), (Rect{5, 4, 25, 24}));
    EXPECT_EQ(moveSelection({5, 50, 25, 75}, Arrow::Down, 10, preview), (Rect{5, 54, 25, 79}));
}

TEST(CropSelection, ExpandAndShrinkKeepTheAspect)
{
    const Size preview{100, 80};
    EXPECT_EQ(expandStep({4, 3}), 7);
    EXPECT_EQ(expandStep({1, 2}), 20);
    EXPECT_EQ(expandStep({0, 0}), 10);
    // Here the sides move out by 10 across and 7 down, keeping about 4:3. An expansion that would
    // reach column 0 or pass the last row is refused whole.
    EXPECT_EQ(expandSelection({20, 20, 60, 50}, {4, 3}, preview), (Rect{10, 13, 70, 57}));
    EXPECT_EQ(expandSelection({10, 20, 60, 50}, {4, 3}, preview), (Rect{10, 20, 60, 50})); // would touch 0
    EXPECT_EQ(expandSelection({20, 20, 60, 75}, {4, 3}, preview), (Rect{20, 20, 60, 75})); // past the bottom
    // Shrinking moves each side in by the same 10 and 7; a selection only 20 wide would be left
    // with no width, so it is kept as it is.
    EXPECT_EQ(shrinkSelection({20, 20, 60, 50}, {4, 3}), (Rect{30, 27, 50, 43}));
    EXPECT_EQ(shrinkSelection({20, 20, 40, 50}, {4, 3}), (Rect{20, 20, 40, 50})); // would cross over
}

} // namespace
} // namespace quiltara::imaging
