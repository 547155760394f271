/*
 * Checks how tileGridFor splits a collage into at most kTileMatrixSide columns and rows of tiles,
 * and how TileMatrix stores, replaces, looks up and clears tile bitmaps. The grid's area(column,
 * row) gives the rectangle each slot covers, and the bottom-right area must end exactly on the
 * collage edge. Slots are numbered column by column, and ClearTileMatrix resets the tiles, the
 * grid and MatrixRotated together.
 */
#include "imaging/imaging_error.h"
#include "imaging/tile_matrix.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <random>

namespace quiltara::imaging {
namespace {

TEST(TileMatrix, TilesAreTheWindowOrLargerAndNeverLeaveAPartOfTheCollageOut)
{
    using Area = TileGrid::Area;
    const struct {
        Size collage, window;
        int tileWidth, tileHeight, columns, rows;
        // Left, top, width and height of the bottom-right tile, cut to whatever is left of the
        // collage.
        Area last; // of the bottom-right tile
    } cases[] = {
        {{800, 600}, {1600, 1200}, 1600, 1200, 1, 1, {0, 0, 800, 600}},           // one tile, cut
        {{3200, 2400}, {1600, 1200}, 1600, 1200, 2, 2, {1600, 1200, 1600, 1200}}, // exact multiples
        {{3201, 2400}, {1600, 1200}, 1600, 1200, 3, 2, {3200, 1200, 1, 1200}},    // a one-pixel column
        {{50000, 1000}, {1600, 1200}, 2500, 1200, 20, 1, {47500, 0, 2500, 1000}}, // wider than 20 windows
        {{40001, 300}, {1600, 1200}, 2001, 1200, 20, 1, {38019, 0, 1982, 300}},
        {{100, 30}, {0, 0}, 5, 2, 20, 15, {95, 28, 5, 2}}, // a zero-sized view
        {{7, 3}, {0, 0}, 1, 1, 7, 3, {6, 2, 1, 1}},
        {{0, 0}, {1600, 1200}, 1600, 1200, 0, 0, {0, 0, 0, 0}},
    };
    // For the 40001 row, 40001 / 20 is just over 2000, so tiles are 2001 wide. Twenty columns
    // start the last one at 19 x 2001 = 38019, which leaves 1982 pixels.
    for (const auto& c : cases) {
        const TileGrid grid = tileGridFor(c.collage, c.window);
        EXPECT_EQ(grid.tileWidth, c.tileWidth) << c.collage.width;
        EXPECT_EQ(grid.tileHeight, c.tileHeight) << c.collage.height;
        EXPECT_EQ(grid.columns, c.columns) << c.collage.width;
        EXPECT_EQ(grid.rows, c.rows) << c.collage.height;
        // An empty collage has no columns, so area(-1, -1) is never asked for.
        if (grid.columns > 0)
            EXPECT_EQ(grid.area(grid.columns - 1, grid.rows - 1), c.last) << c.collage.width;
    }
    // A fixed seed makes a failing size repeat. Windows may be zero, but collages are at least 1 x
    // 1, so every grid has a last tile.
    std::mt19937 rng(3);
    for (int i = 0; i < 2000; ++i) {
        const Size collage{1 + static_cast<int>(rng() % 70000), 1 + static_cast<int>(rng() % 70000)};
        const Size window{static_cast<int>(rng() % 2000), static_cast<int>(rng() % 2000)};
        const TileGrid grid = tileGridFor(collage, window);
        ASSERT_LE(grid.columns, kTileMatrixSide);
        ASSERT_LE(grid.rows, kTileMatrixSide);
        const Area last = grid.area(grid.columns - 1, grid.rows - 1);
        ASSERT_EQ(last.left + last.width, collage.width);
        ASSERT_EQ(last.top + last.height, collage.height);
        ASSERT_GT(last.width, 0);
        ASSERT_GT(last.height, 0);
    }
}

TEST(TileMatrix, SlotsAreColumnMajorAndClearingEmptiesThemAll)
{
    TileMatrix matrix;
    const Bitmap a = testing::randomBitmap(5, 4, 3, 1);
    const Bitmap b = testing::randomBitmap(2, 3, 4, 2);
    // Column-major: slot = column x 20 + row, so (1, 0) comes right after the twenty rows of
    // column 0.
    EXPECT_EQ(TileMatrix::slotOf(1, 0), 20);
    EXPECT_EQ(TileMatrix::slotOf(0, 19), 19);
    EXPECT_EQ(TileMatrix::slotOf(19, 19), 399);
    matrix.store(1, 0, a.view());
    matrix.store(0, 19, b.view());
    ASSERT_NE(matrix.tile(1, 0), nullptr);
    EXPECT_EQ(testing::pixelBytes(matrix.tile(1, 0)->pixels()), testing::pixelBytes(a.view()));
    EXPECT_EQ(matrix.tile(0, 1), nullptr);
    matrix.store(1, 0, b.view()); // a second render replaces the tile
    EXPECT_EQ(testing::pixelBytes(matrix.tile(1, 0)->pixels()), testing::pixelBytes(b.view()));
    // Column 20 and row -1 lie outside the slots, and both store and lookup throw ImagingError for
    // them.
    EXPECT_THROW(matrix.store(20, 0, a.view()), ImagingError);
    EXPECT_THROW(matrix.tile(0, -1), ImagingError);

    matrix.setGrid(tileGridFor({100, 100}, {50, 50}));
    // The grid and flag are set first, so the checks below show that ClearTileMatrix resets them
    // along with the tiles.
    matrix.MatrixRotated = true;
    ClearTileMatrix(matrix);
    for (int c = 0; c < kTileMatrixSide; ++c)
        for (int r = 0; r < kTileMatrixSide; ++r)
            ASSERT_EQ(matrix.tile(c, r), nullptr);
    EXPECT_FALSE(matrix.MatrixRotated);
    EXPECT_EQ(matrix.grid(), TileGrid{});
}

} // namespace
} // namespace quiltara::imaging
