/*
 * Draws background fills into a pixel view, either as a window onto a larger gradient or, for
 * checking, as the whole gradient painted step by step. fillGradientWindow clips the gradient
 * against the target and then calls a 3- or 4-byte fillWindow. fillWindow builds a colour table
 * from gradientStep and writes rows in chunks through parallelRows. The rectangular and elliptical
 * fills work out each pixel's step from its gradient coordinates alone, so a window shows the same
 * pixels that fillGradientReference paints with lines, outlines and ellipses laid over one
 * another.
 */
#include "imaging/gradient_fill.h"

#include "imaging/parallel_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace quiltara::imaging {

namespace {

// The largest canvas side; the ellipse arithmetic stays exact up to it.
constexpr int kMaxGradientSide = 50000;

// Moves one channel toward end by the truncated share (|end - start| * i) / n, worked out in 64
// bits. Example: start 16, end 48, i 1, n 4 gives 16 + 32 / 4 = 24; start 48, end 16 gives 40.
int channelStep(int start, int end, std::int64_t i, std::int64_t n)
{
    if (end > start)
        return start + static_cast<int>((end - start) * i / n);
    if (end < start)
        return start - static_cast<int>((start - end) * i / n);
    return start;
}

// A gradient colour as the bytes a pixel holds: blue, green, red, 0.
using PixelBytes = std::array<std::uint8_t, 4>;

// Splits 0x00BBGGRR into bytes in the order blue, green, red, then a zero fourth byte; a 3-byte
// pixel takes only the first three.
PixelBytes pixelBytes(Colour colour)
{
    return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour), 0};
}

// c(i, n) for i = first ... first + count - 1.
std::vector<PixelBytes> stepTable(Colour start, Colour end, int first, int count, int n)
{
    // A zero or negative count gives an empty table, since the count is clamped before its
    // conversion to size_t.
    std::vector<PixelBytes> table(static_cast<std::size_t>(std::max(count, 0)));
    for (int j = 0; j < count; ++j)
        table[static_cast<std::size_t>(j)] = pixelBytes(gradientStep(start, end, first + j, n));
    return table;
}

template <int Bpp>
inline void put(std::uint8_t* p, const PixelBytes& c)
{
    std::memcpy(p, c.data(), Bpp);
}

// The canvas diagonal rounded to the nearest integer, worked out in double so large sides cannot
// overflow int. Example: 3 x 4 gives 5.
int diagonalSteps(int width, int height)
{
    const double w = width;
    const double h = height;
    return static_cast<int>(std::lround(std::sqrt(w * w + h * h)));
}

// The last step of the rectangle and ellipse loops: the largest k whose
// rectangle inset by k is not empty.
int lastInset(int width, int height)
{
    // Example: 5 x 8 gives (5 - 1) / 2 = 2, which leaves a 1 x 4 middle strip; an inset of 3 would
    // have width -1.
    return (std::min(width, height) - 1) / 2;
}

// The ellipse inscribed in the rectangle inset by k, in doubled pixel-centre
// coordinates: pixel (x, y) lies inside when
// dx^2 B^2 + dy^2 A^2 <= A^2 B^2 with dx = 2x + 1 - W, dy = 2y + 1 - H,
// A = W - 2k, B = H - 2k. Exact in unsigned 64 bits for sides up to the
// canvas limit.
struct EllipseStep {
    // Precomputed per inset, so each pixel test takes two multiplications and a compare. At sides
    // of 50000 each term is at most 6.25e18, so the sum stays below 2^64.
    std::uint64_t a2, b2, a2b2;

    bool inside(std::uint64_t dx2, std::uint64_t dy2) const { return dx2 * b2 + dy2 * a2 <= a2b2; }
};

// One entry per inset k = 0 ... last; at each of them both W - 2k and H - 2k are at least 1.
std::vector<EllipseStep> ellipseSteps(int width, int height, int last)
{
    std::vector<EllipseStep> steps;
    for (int k = 0; k <= last; ++k) {
        const std::uint64_t a = static_cast<std::uint64_t>(width - 2 * k);
        const std::uint64_t b = static_cast<std::uint64_t>(height - 2 * k);
        steps.push_back({a * a, b * b, a * a * b * b});
    }
    return steps;
}

std::uint64_t doubledOffsetSquared(int coordinate, int side)
{
    // Example: side 5 gives d = -4, -2, 0, 2, 4 for x = 0 ... 4; side 4 gives -3, -1, 1, 3, so no
    // pixel sits on an even side's centre.
    const std::int64_t d = 2 * static_cast<std::int64_t>(coordinate) + 1 - side;
    return static_cast<std::uint64_t>(d * d);
}

void checkSides(int width, int height)
{
    if (width > kMaxGradientSide || height > kMaxGradientSide)
        throw std::invalid_argument("gradient larger than the largest canvas");
}

struct Window {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0; // target columns and rows covered by the gradient
};

template <int Bpp>
void fillWindow(const imaging::PixelView& target, int fillType, Colour start, Colour end, int width,
                int height, int originX, int originY, const Window& win)
{
    const int cols = win.x1 - win.x0;
    // gx0 and gy0 are the gradient coordinates of the window's top-left pixel, and every table
    // below is indexed from them.
    const int gx0 = originX + win.x0;
    const int gy0 = originY + win.y0;
    const int rows = win.y1 - win.y0;

    auto rowStart = [&](int y) { return target.pixel(win.x0, y); };

    if (fillType <= kSolidFill) {
        const PixelBytes c = pixelBytes(start);
        imaging::parallelRows(rows, 64, [&](int, int first, int last) {
            for (int r = first; r < last; ++r) {
                std::uint8_t* p = rowStart(win.y0 + r);
                for (int x = 0; x < cols; ++x, p += Bpp)
                    put<Bpp>(p, c);
            }
        });
        return;
    }
    if (fillType == kTopToBottomGradient) {
        const std::vector<PixelBytes> table = stepTable(start, end, gy0, rows, height);
        imaging::parallelRows(rows, 64, [&](int, int first, int last) {
            for (int r = first; r < last; ++r) {
                const PixelBytes c = table[static_cast<std::size_t>(r)];
                std::uint8_t* p = rowStart(win.y0 + r);
                for (int x = 0; x < cols; ++x, p += Bpp)
                    put<Bpp>(p, c);
            }
        });
        return;
    }
    if (fillType == kDiagonalGradient) {
        // Pixel (x, r) lies on diagonal gx0 + x + gy0 + r, which is entry r + x. The largest
        // index, (rows - 1) + (cols - 1), is the table's last entry.
        const std::vector<PixelBytes> table =
            stepTable(start, end, gx0 + gy0, cols + rows - 1, diagonalSteps(width, height));
        imaging::parallelRows(rows, 64, [&](int, int first, int last) {
            for (int r = first; r < last; ++r) {
                const PixelBytes* c = table.data() + r;
                std::uint8_t* p = rowStart(win.y0 + r);
                for (int x = 0; x < cols; ++x, p += Bpp)
                    put<Bpp>(p, c[x]);
            }
        });
        return;
    }
    if (fillType == kRectangularGradient) {
        const int last = lastInset(width, height);
        const std::vector<PixelBytes> table = stepTable(start, end, 0, last + 1, width / 2);
        imaging::parallelRows(rows, 64, [&](int, int first, int lastRow) {
            for (int r = first; r < lastRow; ++r) {
                const int gy = gy0 + r;
                const int dyEdge = std::min(gy, height - 1 - gy);
                std::uint8_t* p = rowStart(win.y0 + r);
                for (int x = 0; x < cols; ++x, p += Bpp) {
                    const int gx = gx0 + x;
                    // The step is the distance to the nearest edge, capped at last. Example: W 6,
                    // H 4 gives last 1; pixel (2, 1) has edge distances 1, 2 and 3, so it takes
                    // step 1.
                    const int d = std::min({dyEdge, gx, width - 1 - gx, last});
                    put<Bpp>(p, table[static_cast<std::size_t>(d)]);
                }
            }
        });
        return;
    }
    if (fillType == kEllipticalGradient) {
        const int last = lastInset(width, height);
        const std::vector<PixelBytes> table = stepTable(start, end, 0, last + 1, width / 2);
        const std::vector<EllipseStep> stepList = ellipseSteps(width, height, last);
        std::vector<std::uint64_t> dx2List(static_cast<std::size_t>(cols));
        for (int x = 0; x < cols; ++x)
            dx2List[static_cast<std::size_t>(x)] = doubledOffsetSquared(gx0 + x, width);
        // The last rectangle's columns in the window; its rows take the last
        // colour there.
        const int lastX0 = std::clamp(last - gx0, 0, cols);
        const int lastX1 = std::clamp(width - last - gx0, 0, cols);
        // The first column right of the centre: 2x + 1 > W.
        const int split = std::clamp((width + 1) / 2 - gx0, 0, cols);
        imaging::parallelRows(rows, 32, [&](int, int first, int lastRow) {
            // Plain locals: the pixel stores below may alias any memory, so
            // the ring search works on a buffer of its own first.
            const EllipseStep* steps = stepList.data();
            const std::uint64_t* dx2 = dx2List.data();
            const PixelBytes* colours = table.data();
            // Each parallelRows call has a ring buffer of its own, so chunks of rows never share
            // one.
            std::vector<int> ringList(static_cast<std::size_t>(cols));
            int* ring = ringList.data();
            for (int r = first; r < lastRow; ++r) {
                const int gy = gy0 + r;
                const std::uint64_t dy2 = doubledOffsetSquared(gy, height);
                // The rings reaching this row: ellipse k spans rows
                // k ... H - 1 - k.
                const int rowMax = std::min({last, gy, height - 1 - gy});
                // The ring at the row's first pixel by bisection (the ellipses
                // are nested); from there it changes a little per pixel.
                int k = 0;
                // Finds the largest k in [0, rowMax] whose ellipse holds the first pixel; nesting
                // makes "inside" monotone in k. If no ellipse holds it, k stays 0 and the pixel
                // takes the corner colour.
                for (int lo = 0, hi = rowMax; lo < hi;) {
                    const int mid = (lo + hi + 1) / 2;
                    if (steps[mid].inside(dx2[0], dy2))
                        lo = k = mid;
                    else
                        hi = mid - 1;
                }
                // Left of the centre column the distance to the centre shrinks
                // along the row, so the ring can only grow; right of it, only
                // shrink.
                for (int x = 0; x < split; ++x) {
                    while (k < rowMax && steps[k + 1].inside(dx2[x], dy2))
                        ++k;
                    ring[x] = k;
                }
                for (int x = split; x < cols; ++x) {
                    // k stops at 0, so right-hand corner pixels outside ellipse 0 also take ring
                    // 0.
                    while (k > 0 && !steps[k].inside(dx2[x], dy2))
                        --k;
                    ring[x] = k;
                }
                // This matches the reference's final fillRect, which paints the innermost
                // rectangle in the last colour.
                if (gy >= last && gy < height - last)
                    std::fill(ring + lastX0, ring + lastX1, last);
                std::uint8_t* p = rowStart(win.y0 + r);
                for (int x = 0; x < cols; ++x, p += Bpp)
                    put<Bpp>(p, colours[ring[x]]);
            }
        });
        return;
    }
    // Left to right, and every fill type above the elliptical one.
    const std::vector<PixelBytes> table = stepTable(start, end, gx0, cols, width);
    imaging::parallelRows(rows, 64, [&](int, int first, int last) {
        for (int r = first; r < last; ++r) {
            std::uint8_t* p = rowStart(win.y0 + r);
            for (int x = 0; x < cols; ++x, p += Bpp)
                put<Bpp>(p, table[static_cast<std::size_t>(x)]);
        }
    });
}

} // namespace

// In between, the three channels at shifts 0, 8 and 16 blend independently, and the result's top
// byte is 0. Example: start 0x10, end 0x30, i 1, n 4 gives 0x18.
Colour gradientStep(Colour start, Colour end, int i, int n)
{
    if (i <= 0)
        return start;
    if (i >= n)
        return end;
    Colour result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int s = static_cast<int>((start >> shift) & 0xFF);
        const int e = static_cast<int>((end >> shift) & 0xFF);
        result |= static_cast<Colour>(channelStep(s, e, i, n)) << shift;
    }
    return result;
}

void fillGradientWindow(const imaging::PixelView& target, int fillType, Colour start, Colour end, int width,
                        int height, int originX, int originY)
{
    checkSides(width, height);
    Window win;
    win.x0 = std::max(0, -originX);
    win.y0 = std::max(0, -originY);
    // Target column x shows gradient column x + originX, so the covered columns run from max(0,
    // -originX) up to min(target width, W - originX), with the subtraction done in 64 bits.
    // Example: W 300, target 100, originX 250 gives 0 ... 49.
    win.x1 = static_cast<int>(std::min<std::int64_t>(target.width, std::int64_t{width} - originX));
    win.y1 = static_cast<int>(std::min<std::int64_t>(target.height, std::int64_t{height} - originY));
    if (width <= 0 || height <= 0 || win.x1 <= win.x0 || win.y1 <= win.y0)
        return;
    if (target.bytesPerPixel == 4)
        fillWindow<4>(target, fillType, start, end, width, height, originX, originY, win);
    else
        fillWindow<3>(target, fillType, start, end, width, height, originX, originY, win);
}

void fillGradientReference(const imaging::PixelView& target, int fillType, Colour start, Colour end)
{
    const int w = target.width;
    const int h = target.height;
    checkSides(w, h);
    if (target.empty())
        return;
    auto set = [&](int x, int y, Colour colour) {
        std::uint8_t* p = target.pixel(x, y);
        const PixelBytes c = pixelBytes(colour);
        std::copy_n(c.begin(), target.bytesPerPixel, p);
    };
    // Clips to the canvas, so lines and outlines reaching past an edge, and rectangles with right
    // <= left, are harmless.
    auto fillRect = [&](int left, int top, int right, int bottom, Colour colour) {
        for (int y = std::max(top, 0); y < std::min(bottom, h); ++y)
            for (int x = std::max(left, 0); x < std::min(right, w); ++x)
                set(x, y, colour);
    };

    if (fillType <= kSolidFill) {
        fillRect(0, 0, w, h, start);
    } else if (fillType == kTopToBottomGradient) {
        for (int y = 0; y <= h; ++y)
            fillRect(0, y, w, y + 1, gradientStep(start, end, y, h));
    } else if (fillType == kDiagonalGradient) {
        const int d = diagonalSteps(w, h);
        // Every pixel with x + y = i takes c(i, D); values of i above w + h - 2 find no pixel.
        for (int i = 0; i <= w + h; ++i)
            for (int x = 0; x <= i; ++x)
                if (x < w && i - x < h)
                    set(x, i - x, gradientStep(start, end, i, d));
    } else if (fillType == kRectangularGradient) {
        int k = 0;
        for (; k < w - k && k < h - k; ++k) {
            const Colour c = gradientStep(start, end, k, w / 2);
            fillRect(k, k, w - k, k + 1, c);
            fillRect(k, h - k - 1, w - k, h - k, c);
            fillRect(k, k, k + 1, h - k, c);
            fillRect(w - k - 1, k, w - k, h - k, c);
        }
        // Here k - 1 is the last non-empty inset, equal to lastInset, and its rectangle is
        // refilled in its own colour.
        fillRect(k - 1, k - 1, w - k + 1, h - k + 1, gradientStep(start, end, k - 1, w / 2));
    } else if (fillType == kEllipticalGradient) {
        fillRect(0, 0, w, h, gradientStep(start, end, 0, w / 2));
        int k = 0;
        for (; k < w - k && k < h - k; ++k) {
            const Colour c = gradientStep(start, end, k, w / 2);
            // The ellipse of the inset canvas with k = 0; 2(x - k) + 1 - (w - 2k) reduces to 2x +
            // 1 - w, the same offset the window path uses.
            const EllipseStep one = ellipseSteps(w - 2 * k, h - 2 * k, 0).front();
            for (int y = k; y < h - k; ++y)
                for (int x = k; x < w - k; ++x)
                    if (one.inside(doubledOffsetSquared(x - k, w - 2 * k),
                                   doubledOffsetSquared(y - k, h - 2 * k)))
                        set(x, y, c);
        }
        fillRect(k - 1, k - 1, w - k + 1, h - k + 1, gradientStep(start, end, k - 1, w / 2));
    } else {
        for (int x = 0; x <= w; ++x)
            fillRect(x, 0, x + 1, h, gradientStep(start, end, x, w));
    }
}

} // namespace quiltara::imaging
