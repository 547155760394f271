/*
 * Draws a solid border as nested one-pixel rectangle outlines and turns a border width and zoom
 * into a frame count. drawBorderFrames works out each frame's edges in 64 bits, skips or stops at
 * frames that cannot touch the view, clamps the edges to one pixel beyond it, and writes rows
 * through fillSpan, which clips each span to the view.
 */
#include "imaging/photo_border.h"

#include <algorithm>

namespace quiltara::imaging {
namespace {

void fillSpan(const PixelView& view, int y, int x0, int x1, std::uint32_t colour)
{
    if (y < 0 || y >= view.height)
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, view.width);
    // The low byte is red, but the pixel bytes take blue, green, red in that order.
    const std::uint8_t blue = colour >> 16 & 0xFF, green = colour >> 8 & 0xFF, red = colour & 0xFF;
    for (int x = x0; x < x1; ++x) {
        std::uint8_t* p = view.pixel(x, y);
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    }
}

} // namespace

int borderFrameCount(int borderWidth, float zoom)
{
    const float frames = static_cast<float>(borderWidth) * zoom;
    // A NaN or non-positive product fails the test and gives 0; the cap keeps the conversion to
    // int in range.
    return frames > 0.0f ? static_cast<int>(std::min(frames, 1e9f)) : 0;
}

void drawBorderFrames(const PixelView& view, int left, int top, int right, int bottom, int frames,
                      std::uint32_t colour)
{
    // 64-bit edges: a rectangle from the records may lie anywhere. Frames
    // that run around the view entirely outside it are skipped unvisited.
    const long long around =
        std::min({-static_cast<long long>(left), -static_cast<long long>(top),
                  static_cast<long long>(right) - view.width, static_cast<long long>(bottom) - view.height});
    // around is the number of leading frames whose four edges all lie outside the view. For
    // example, left -5, top -8, right width + 3 and bottom height + 7 give min(5, 8, 3, 7) = 3, so
    // drawing starts at frame 3.
    for (long long i = std::max(0LL, around); i < frames; ++i) {
        const long long l = left + i, t = top + i, r = right - i, b = bottom - i;
        // Later frames only move inwards, so once a frame has no inside, or lies wholly past one
        // side of the view, none after it can be drawn.
        if (l >= r || t >= b || l >= view.width || t >= view.height || r <= 0 || b <= 0)
            return;
        const auto clampX = [&](long long x) {
            // Clamping to one pixel outside the view keeps the values in int; fillSpan drops row
            // -1 and clips x to the view.
            return static_cast<int>(std::clamp<long long>(x, -1, view.width));
        };
        const auto clampY = [&](long long y) {
            return static_cast<int>(std::clamp<long long>(y, -1, view.height));
        };
        fillSpan(view, clampY(t), clampX(l), clampX(r), colour);
        fillSpan(view, clampY(b - 1), clampX(l), clampX(r), colour);
        // The side columns run only between the top and bottom rows, so no corner is written
        // twice; a frame one row high draws its top and bottom on the same row.
        for (int y = clampY(t + 1); y < clampY(b - 1); ++y) {
            fillSpan(view, y, clampX(l), clampX(l + 1), colour);
            fillSpan(view, y, clampX(r - 1), clampX(r), colour);
        }
    }
}

} // namespace quiltara::imaging
