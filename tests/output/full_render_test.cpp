/*
 * Checks that a full collage render splits the collage into windows, hands each window to a
 * compositor callback with a target view of that window's size, and pastes the results into one
 * picture or into a tile matrix. A fake compositor writes a colour derived from each pixel's
 * collage coordinates, so the finished picture can be compared pixel by pixel against colourAt.
 * The tests also count the windows and the progress calls. They check that an exception from the
 * compositor ends the render.
 */
#include "output/full_render.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quiltara::output {
namespace {

// Every collage pixel gets a colour of its own, so a window composed or
// pasted at the wrong place shows.
std::uint32_t colourAt(int x, int y)
{
    // Masked to 24 bits so the colour fits the three bytes written per pixel; for example (1, 2)
    // gives 7 + 262 = 269.
    return static_cast<std::uint32_t>((x * 7 + y * 131) & 0xFFFFFF);
}

// Records each window it is asked for and paints it. The tests pass it through std::ref, so the
// recorded windows land in this object and not in a copy held by the render.
struct FakeCompositor {
    int bytesPerPixel = 4;
    std::vector<CollageWindow> windows;

    void operator()(const CollageWindow& w, const imaging::PixelView& target)
    {
        windows.push_back(w);
        ASSERT_EQ(target.width, w.width);
        ASSERT_EQ(target.height, w.height);
        ASSERT_EQ(target.bytesPerPixel, bytesPerPixel);
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x) {
                // Colours use collage coordinates (window origin plus offset), not window-local
                // ones, so a window pasted at the wrong place fails expectWhole.
                const std::uint32_t c = colourAt(w.left + x, w.top + y);
                std::uint8_t* p = target.pixel(x, y);
                // Only three bytes are written and compared, so with 4 bytes per pixel the fourth
                // byte is neither set nor checked.
                p[0] = static_cast<std::uint8_t>(c);
                p[1] = static_cast<std::uint8_t>(c >> 8);
                p[2] = static_cast<std::uint8_t>(c >> 16);
            }
    }
};

// left and top give the collage position of the picture's first pixel, so the same check serves
// the whole picture at (0, 0) and single tiles at their area's corner.
void expectWhole(const imaging::PixelView& picture, int left, int top)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            ASSERT_EQ(static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16), colourAt(left + x, top + y))
                << left + x << ", " << top + y;
        }
}

TEST(FullRender, WindowsCoverTheCollageOnceWhateverTheViewSize)
{
    const struct {
        imaging::Size collage, view;
        int windows;
    } cases[] = {
        {{300, 200}, {640, 480}, 1},  // smaller than the view: one window, cut
        {{640, 480}, {320, 240}, 4},  // exact multiples
        {{641, 480}, {320, 240}, 6},  // a one-pixel last column
        {{900, 700}, {0, 0}, 400},    // no view at all: 20 x 20 windows
        {{5000, 90}, {100, 100}, 20}, // wider than 20 views: wider windows
    };
    // Each case runs with 3 and with 4 bytes per pixel. The progress callback must report done as
    // 1, 2, 3 and so on, and all as the final window count.
    for (const auto& c : cases)
        for (int bpp : {3, 4}) {
            FakeCompositor compositor{bpp, {}};
            imaging::Bitmap picture;
            int calls = 0, total = 0;
            renderFullCollage(c.collage, c.view, bpp, std::ref(compositor), picture, [&](int done, int all) {
                EXPECT_EQ(done, ++calls);
                total = all;
            });
            ASSERT_EQ(picture.width(), c.collage.width);
            ASSERT_EQ(picture.height(), c.collage.height);
            ASSERT_EQ(picture.bytesPerPixel(), bpp);
            EXPECT_EQ(static_cast<int>(compositor.windows.size()), c.windows) << c.collage.width;
            EXPECT_EQ(total, c.windows);
            expectWhole(picture.view(), 0, 0);
        }
}

TEST(FullRender, TheMatrixGetsOneTilePerWindowAndNothingElse)
{
    FakeCompositor compositor;
    imaging::TileMatrix matrix;
    matrix.store(19, 19, imaging::Bitmap(2, 2, 4).view()); // left from an earlier render
    matrix.MatrixRotated = true;
    renderFullCollageTiles({5000, 500}, {1600, 1200}, 4, std::ref(compositor), matrix);
    const imaging::TileGrid& grid = matrix.grid();
    EXPECT_EQ(grid.columns, 4);
    EXPECT_EQ(grid.rows, 1);
    // 5000 / 1600 rounds up to 4 columns and 500 / 1200 to 1 row. The stale tile at (19, 19) lies
    // outside that grid, so the loop below expects it gone and the rotated flag reset.
    EXPECT_FALSE(matrix.MatrixRotated);
    for (int c = 0; c < imaging::kTileMatrixSide; ++c)
        for (int r = 0; r < imaging::kTileMatrixSide; ++r) {
            const imaging::BmpStream* tile = matrix.tile(c, r);
            if (c >= grid.columns || r >= grid.rows) {
                ASSERT_EQ(tile, nullptr) << c << ", " << r;
                continue;
            }
            ASSERT_NE(tile, nullptr);
            const auto area = grid.area(c, r);
            EXPECT_EQ(tile->width(), area.width);
            EXPECT_EQ(tile->height(), area.height);
            expectWhole(tile->pixels(), area.left, area.top);
        }
}

TEST(FullRender, AFailingWindowStopsTheRender)
{
    int calls = 0;
    const ComposeWindow failing = [&](const CollageWindow&, const imaging::PixelView&) {
        // Throws on the second window of the nine that 300 x 300 splits into at 100 x 100. calls
        // staying at 2 shows that no third window was composed.
        if (++calls == 2)
            throw std::runtime_error("no memory for the shadow");
    };
    imaging::Bitmap picture;
    EXPECT_THROW(renderFullCollage({300, 300}, {100, 100}, 4, failing, picture), std::runtime_error);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace quiltara::output
