/*
 * Replaces the 4-connected region of one colour around a start pixel with another, comparing only
 * the low 24 bits. It uses an explicit stack of seeds rather than recursion.
 */
#include "imaging/flood_fill.h"

#include "imaging/pixel_colour.h"

#include <utility>
#include <vector>

namespace quiltara::imaging {

void floodFill(const PixelView& view, int x, int y, std::uint32_t key, std::uint32_t fill)
{
    key &= 0x00FFFFFF;
    fill &= 0x00FFFFFF;
    // A key equal to the fill returns early, because filled pixels would still match and the loop
    // would never end.
    if (x < 0 || y < 0 || x >= view.width || y >= view.height || key == fill)
        return;
    const auto is = [&](int px, int py) { return pixelColour(view.pixel(px, py)) == key; };
    if (!is(x, y))
        return;
    // Scan-line fill: each stack entry is a seed; its whole run is filled and
    // the rows above and below are searched for new runs.
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        // A seed may already have been filled by an earlier run, so it is skipped.
        if (!is(sx, sy))
            continue;
        int left = sx;
        while (left > 0 && is(left - 1, sy))
            --left;
        int right = sx;
        while (right + 1 < view.width && is(right + 1, sy))
            ++right;
        for (int px = left; px <= right; ++px)
            setPixelColour(view.pixel(px, sy), fill);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= view.height)
                continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool match = is(px, ny);
                // Only the first pixel of each matching run in the neighbouring row is pushed,
                // which keeps the stack small.
                if (match && !inRun)
                    seeds.emplace_back(px, ny);
                inRun = match;
            }
        }
    }
}

} // namespace quiltara::imaging
