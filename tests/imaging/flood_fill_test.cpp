/*
 * Compares floodFill with a plain breadth-first 4-connected fill, pixel for pixel, seeding it from
 * every key pixel of three small pictures at 3 and 4 bytes per pixel. A second test checks that
 * seeds outside the bitmap or on a wall, and a fill colour equal to the key, leave every pixel as
 * it was. Pictures are drawn from strings, '.' for the key colour and '#' for a wall.
 */
#include "imaging/flood_fill.h"

#include "imaging/bitmap.h"
#include "imaging/pixel_colour.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace quiltara::imaging {
namespace {

constexpr std::uint32_t kKey = 0x00FFFFFF;
constexpr std::uint32_t kWall = 0x00102030;
constexpr std::uint32_t kFill = 0x00C0C0C0;

// A picture from rows of '.' (key colour) and '#' (wall).
Bitmap pictureOf(const std::vector<std::string>& rows, int bytesPerPixel)
{
    // The width comes from the first row, so every row must have its length.
    Bitmap bitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), bytesPerPixel);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            setPixelColour(bitmap.view().pixel(x, y), rows[y][x] == '.' ? kKey : kWall);
    return bitmap;
}

// The plain 4-connected fill, one pixel at a time.
void referenceFill(const PixelView& view, int x, int y, std::uint32_t key, std::uint32_t fill)
{
    std::queue<std::pair<int, int>> open;
    open.emplace(x, y);
    while (!open.empty()) {
        const auto [px, py] = open.front();
        open.pop();
        // Bounds and key are checked when a pixel is taken from the queue, not when pushed; a
        // painted pixel no longer matches the key, so none is painted twice as long as the fill
        // differs from the key.
        if (px < 0 || py < 0 || px >= view.width || py >= view.height ||
            pixelColour(view.pixel(px, py)) != key)
            continue;
        setPixelColour(view.pixel(px, py), fill);
        open.emplace(px + 1, py);
        open.emplace(px - 1, py);
        open.emplace(px, py + 1);
        open.emplace(px, py - 1);
    }
}

TEST(FloodFill, FillsTheFourConnectedAreaLikeThePlainFill)
{
    // Seeds inside the spiral, the diagonal pairs and each pocket show whether a run is followed
    // back the way it came.
    const std::vector<std::vector<std::string>> pictures = {
        // A spiral whose runs turn back up and down.
        {"........", ".######.", ".#....#.", ".#.##.#.", ".#.#..#.", ".#.####.", ".#......", ".#######"},
        // Diagonal neighbours do not connect.
        {".#..", "#.#.", ".#.#", "..#."},
        // Two pockets under one roof.
        {"#.#.#", "#.#.#", "#...#", "#####"},
    };
    // Every key pixel of every picture in turn is the seed.
    for (int bpp : {3, 4}) {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::vector<std::string>& rows = pictures[i];
            for (int sy = 0; sy < static_cast<int>(rows.size()); ++sy) {
                for (int sx = 0; sx < static_cast<int>(rows[0].size()); ++sx) {
                    if (rows[sy][sx] != '.')
                        continue;
                    // Both bitmaps are rebuilt for each seed so no earlier fill carries over.
                    Bitmap fast = pictureOf(rows, bpp);
                    Bitmap plain = pictureOf(rows, bpp);
                    floodFill(fast.view(), sx, sy, kKey, kFill);
                    referenceFill(plain.view(), sx, sy, kKey, kFill);
                    // ASSERT stops at the first pixel that differs, with its seed and position in
                    // the message.
                    for (int y = 0; y < fast.height(); ++y)
                        for (int x = 0; x < fast.width(); ++x)
                            ASSERT_EQ(pixelColour(fast.view().pixel(x, y)),
                                      pixelColour(plain.view().pixel(x, y)))
                                << "picture " << i << ", " << bpp << " bytes, seed " << sx << "," << sy
                                << ", at " << x << "," << y;
                }
            }
        }
    }
}

TEST(FloodFill, LeavesThePictureAloneOutsideOrOffTheKey)
{
    const std::vector<std::string> rows = {"..#", "..#", "###"};
    struct Case {
        int x, y;
        std::uint32_t key, fill;
    };
    // Outside, on a wall pixel, and a fill equal to the key (the top byte
    // does not count).
    for (const Case& c : {Case{-1, 0, kKey, kFill}, Case{3, 0, kKey, kFill}, Case{2, 0, kKey, kFill},
                          Case{0, 0, kKey, 0xFF000000u | kKey}}) {
        Bitmap bitmap = pictureOf(rows, 3);
        // A copy taken before the call, for comparison afterwards.
        const Bitmap before = bitmap;
        floodFill(bitmap.view(), c.x, c.y, c.key, c.fill);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(pixelColour(bitmap.view().pixel(x, y)), pixelColour(before.view().pixel(x, y)))
                    << "seed " << c.x << "," << c.y;
    }
}

} // namespace
} // namespace quiltara::imaging
