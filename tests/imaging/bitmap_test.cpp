/*
 * Checks Bitmap's layout and allocation rules and the copyPixels function. Rows are padded to a
 * multiple of four bytes. resize reuses memory that is large enough and throws ImagingError on bad
 * sizes, leaving the bitmap empty. fill writes the three colour bytes and zeroes the fourth.
 * copyPixels converts between 3- and 4-byte pixels and must keep every byte for large copies and
 * for views that overlap inside one bitmap.
 */
#include "imaging/bitmap.h"

#include "imaging/imaging_error.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace quiltara::imaging {
namespace {

TEST(Bitmap, RowsArePaddedToFourBytes)
{
    // The stride is width times bytes per pixel, rounded up to four: 3 becomes 4, 15 becomes 16,
    // and 20 stays 20.
    EXPECT_EQ(Bitmap(1, 1, 3).stride(), 4);
    EXPECT_EQ(Bitmap(5, 2, 3).stride(), 16);
    EXPECT_EQ(Bitmap(5, 2, 4).stride(), 20);
}

TEST(Bitmap, ResizingKeepsALargeEnoughAllocation)
{
    Bitmap bitmap(100, 100, 4);
    const std::uint8_t* memory = bitmap.data();
    // The old buffer holds 100 rows of 400 bytes, 40000 in all; 60 rows of 152 bytes need 9120, so
    // the same memory is kept.
    bitmap.resize(50, 60, 3);
    EXPECT_EQ(bitmap.data(), memory);
    EXPECT_EQ(bitmap.width(), 50);
    // 50 pixels of 3 bytes make 150 bytes, padded to 152.
    EXPECT_EQ(bitmap.stride(), 152);
}

TEST(Bitmap, RefusesSizesBeyondTheLimitBeforeAllocating)
{
    Bitmap bitmap;
    // 100000 * 100000 * 4 bytes must be refused by the size check before any allocation is tried.
    EXPECT_THROW(bitmap.resize(100000, 100000, 4), ImagingError);
    EXPECT_THROW(bitmap.resize(-1, 10, 4), ImagingError);
    // Only 3 and 4 bytes per pixel are accepted.
    EXPECT_THROW(bitmap.resize(10, 10, 2), ImagingError);
    // After three refused calls the bitmap is still the empty default.
    EXPECT_TRUE(bitmap.empty());
}

TEST(Bitmap, FillWritesBlueGreenRedAndClearsTheFourthByte)
{
    for (int bpp : {3, 4}) {
        Bitmap bitmap(3, 2, bpp);
        bitmap.fill(0x00123456);
        const std::uint8_t* p = bitmap.view().pixel(2, 1);
        EXPECT_EQ(p[0], 0x12);
        EXPECT_EQ(p[1], 0x34);
        EXPECT_EQ(p[2], 0x56);
        if (bpp == 4) {
            EXPECT_EQ(p[3], 0);
        }
    }
}

TEST(CopyPixels, ConvertsBetweenTwentyFourAndThirtyTwoBits)
{
    Bitmap source(3, 3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = source.view().pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x + y);
        }
    Bitmap wide(3, 3, 4);
    // Filled white first, so a fourth byte of 0 afterwards shows that copyPixels wrote it.
    wide.fill(0x00FFFFFF);
    copyPixels(source.view(), wide.view());
    Bitmap back(3, 3, 3);
    // Back to 3 bytes: the colour bytes must survive the round trip unchanged.
    copyPixels(wide.view(), back.view());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(wide.view().pixel(x, y)[3], 0);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(back.view().pixel(x, y)[c], source.view().pixel(x, y)[c]);
        }
}

TEST(CopyPixels, LargeCopiesAndOverlappingViewsKeepEveryByte)
{
    // Several megabytes, copied in parts on more than one core.
    const Bitmap source = testing::randomBitmap(1201, 700, 4, 3);
    // The copy constructor must reproduce every pixel byte.
    const Bitmap copy = source;
    EXPECT_EQ(testing::pixelBytes(copy.view()), testing::pixelBytes(source.view()));
    Bitmap target(1201, 700, 4);
    copyPixels(source.view(), target.view());
    EXPECT_EQ(testing::pixelBytes(target.view()), testing::pixelBytes(source.view()));

    // Rows 1 ... 699 of one bitmap moved up a row, over themselves: row by
    // row in order, so each row is read before it is written.
    Bitmap moved = source;
    const PixelView all = moved.view();
    // Both views use the full bitmap's stride; below starts one row further on, so the two share
    // all but one row.
    const PixelView below{all.data + all.stride, all.width, all.height - 1, all.bytesPerPixel, all.stride};
    const PixelView above{all.data, all.width, all.height - 1, all.bytesPerPixel, all.stride};
    copyPixels(below, above);
    // Row y now holds the source's row y + 1. The last row is outside above, so it keeps the
    // source's last row, which std::min picks.
    for (int y = 0; y < all.height; ++y)
        ASSERT_EQ(std::memcmp(all.rowData(y), source.view().rowData(std::min(y + 1, all.height - 1)),
                              static_cast<std::size_t>(all.width) * 4),
                  0)
            << y;
}

} // namespace
} // namespace quiltara::imaging
