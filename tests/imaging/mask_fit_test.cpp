#include "imaging/mask_fit.h"

#include "imaging/plain_stretch.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <climits>

namespace quiltara::imaging {
namespace {

using testing::pixelBytes;

int blueAt(const Bitmap& b, int x, int y)
{
    return b.view().pixel(x, y)[0];
}

TEST(CustomMaskSource, OnlyAUsableOutlineIsAMask)
{
    CustomMaskOutline box = customMaskPreset(0, {300, 225}, 10);
    EXPECT_TRUE(customMaskUsable(box, {300, 225}));
    EXPECT_FALSE(customMaskUsable(box, {0, 225}));
    EXPECT_FALSE(customMaskUsable(box, {300, -4}));
    for (const int count : {0, -1, 29, 1000}) {
        box.count = count;
        EXPECT_FALSE(customMaskUsable(box, {300, 225})) << count;
    }
}

TEST(CustomMaskSource, AWhiteShapeWithSoftEdgesOnBlack)
{
    // A box outline 10 preview pixels inside a 300 x 225 preview, for a
    // 400 x 300 photo at 50 %: 200 x 150, the edges about 7 pixels in.
    const CustomMaskOutline box = customMaskPreset(0, {300, 225}, 10);
    Bitmap source;
    drawCustomMaskSource(box, {300, 225}, {400, 300}, 0.5f, source);
    ASSERT_EQ(source.width(), 200);
    ASSERT_EQ(source.height(), 150);
    EXPECT_EQ(source.bytesPerPixel(), 3);
    EXPECT_EQ(blueAt(source, 100, 75), 255);
    // The corners lie 5 pixels outside the shape, within the blur's reach.
    EXPECT_LT(blueAt(source, 0, 0), 8);
    EXPECT_LT(blueAt(source, 199, 149), 8);
    // Across the left edge the values rise from black to white.
    int previous = -1;
    bool someGrey = false;
    for (int x = 0; x < 20; ++x) {
        const int v = blueAt(source, x, 75);
        EXPECT_GE(v, previous) << x;
        someGrey = someGrey || (v > 0 && v < 255);
        previous = v;
    }
    EXPECT_TRUE(someGrey) << "the edge is soft";
    EXPECT_EQ(previous, 255);
}

TEST(CustomMaskSource, TinyAndDamagedOutlinesStayCheap)
{
    Bitmap source;
    drawCustomMaskSource(customMaskPreset(3, {300, 225}, 10), {300, 225}, {2, 1}, 0.25f, source);
    EXPECT_EQ(source.width(), 1);
    EXPECT_EQ(source.height(), 1);

    CustomMaskOutline wild;
    wild.points[0] = {INT_MAX, INT_MIN};
    wild.points[1] = {INT_MIN, INT_MIN};
    wild.points[2] = {INT_MIN, INT_MAX};
    wild.points[3] = wild.points[0];
    wild.count = 3;
    drawCustomMaskSource(wild, {1, 1}, {120, 80}, 1.0f, source);
    EXPECT_EQ(source.width(), 120);
}

TEST(FitMask, AnUnturnedPhotosMaskIsTheStretchedSource)
{
    const Bitmap source = testing::randomBitmap(40, 30, 3, 4);
    const struct {
        Size fitted;
        bool resample;
        bool lanczos; // expected: Lanczos3, else the plain stretch
    } cases[] = {
        {{100, 60}, true, true},
        {{100, 60}, false, false},
        {{499, 20}, true, true},
        {{500, 20}, true, false}, // large masks take the plain stretch
    };
    for (const auto& c : cases)
        for (const int bpp : {3, 4}) {
            Bitmap mask;
            fitMask(source.view(), {c.fitted, 0, c.fitted, c.resample}, bpp, mask);
            Bitmap expected(c.fitted.width, c.fitted.height, bpp);
            if (c.lanczos)
                resampleInto(source.view(), expected.view());
            else
                plainStretch(source.view(), expected.view());
            ASSERT_EQ(mask.bytesPerPixel(), bpp);
            EXPECT_EQ(pixelBytes(mask.view()), pixelBytes(expected.view()))
                << c.fitted.width << " x " << c.fitted.height << " " << bpp;
        }
    Bitmap mask;
    fitMask(source.view(), {{0, 0}, 0, {0, 0}, true}, 4, mask);
    EXPECT_EQ(mask.width(), 1);
    EXPECT_EQ(mask.height(), 1);
}

TEST(FitMask, ATurnedPhotosMaskIsTurnedWithIt)
{
    // An all-white source on a photo of 120 x 60 turned by 30 degrees: the
    // mask covers the turned box, white where the photo lies, black in the
    // corners the turn uncovers.
    Bitmap white(16, 16, 3);
    white.fill(0x00FFFFFF);
    const Size fitted{120, 60};
    const Size box = RotatedBounds(fitted, 330);
    Bitmap mask;
    fitMask(white.view(), {fitted, 30, box, true}, 4, mask);
    ASSERT_EQ(mask.width(), box.width);
    ASSERT_EQ(mask.height(), box.height);
    EXPECT_GE(blueAt(mask, box.width / 2, box.height / 2), 250); // Lanczos3 of white: about white
    EXPECT_EQ(blueAt(mask, 1, 1), 0);
    EXPECT_EQ(blueAt(mask, box.width - 2, box.height - 2), 0);
    // A quarter turn gives the photo's sides swapped, all white.
    const Size quarter = RotatedBounds(fitted, 270);
    fitMask(white.view(), {fitted, 90, quarter, false}, 3, mask);
    EXPECT_EQ(blueAt(mask, quarter.width / 2, 3), 255);
    EXPECT_EQ(blueAt(mask, 3, quarter.height / 2), 255);
}

} // namespace
} // namespace quiltara::imaging
