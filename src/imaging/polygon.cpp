#include "imaging/polygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quiltara::imaging {

namespace {

void putPixel(const PixelView& target, int x, int y, std::uint32_t colour)
{
    if (x < 0 || y < 0 || x >= target.width || y >= target.height)
        return;
    std::uint8_t* p = target.pixel(x, y);
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
}

// Cuts the segment to the rectangle [lo, hi] on both axes (Liang-Barsky);
// false when nothing of it is left.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double cx0 = x0 + t0 * dx;
    const double cy0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = cx0;
    y0 = cy0;
    return true;
}

// A one-pixel line with both ends, after cutting it to the view and a
// pixel around it, so a far-away end costs nothing.
void drawLine(const PixelView& target, PolygonPoint a, PolygonPoint b, std::uint32_t colour)
{
    double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    if (!clipSegment(x0, y0, x1, y1, -1.0, target.width, target.height))
        return;
    int ix = static_cast<int>(std::lround(x0));
    int iy = static_cast<int>(std::lround(y0));
    const int ex = static_cast<int>(std::lround(x1));
    const int ey = static_cast<int>(std::lround(y1));
    const int dx = std::abs(ex - ix);
    const int dy = -std::abs(ey - iy);
    const int sx = ix < ex ? 1 : -1;
    const int sy = iy < ey ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        putPixel(target, ix, iy, colour);
        if (ix == ex && iy == ey)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            ix += sx;
        }
        if (twice <= dx) {
            error += dx;
            iy += sy;
        }
    }
}

} // namespace

void fillPolygon(const PixelView& target, std::span<const PolygonPoint> points, std::uint32_t colour)
{
    if (target.empty() || points.empty())
        return;
    const std::size_t n = points.size();
    std::vector<double> crossings;
    crossings.reserve(n);
    // Pixel (x, y) is the one centred on the point (x, y), the same for the
    // fill and the outline.
    for (int y = 0; y < target.height; ++y) {
        const double centre = y;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const PolygonPoint& p = points[i];
            const PolygonPoint& q = points[(i + 1) % n];
            if (p.y == q.y)
                continue;
            // Half-open in y, so a vertex between two edges counts once.
            const double lowY = std::min(p.y, q.y);
            const double highY = std::max(p.y, q.y);
            if (centre < lowY || centre >= highY)
                continue;
            crossings.push_back(p.x + (centre - p.y) * (static_cast<double>(q.x) - p.x) /
                                          (static_cast<double>(q.y) - p.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centres lie in [left, right); the outline adds
            // the right and bottom edges the half-open spans leave out.
            const double left = std::clamp(std::ceil(crossings[i]), 0.0, double(target.width));
            const double right = std::clamp(std::ceil(crossings[i + 1]), 0.0, double(target.width));
            for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x)
                putPixel(target, x, y, colour);
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        drawLine(target, points[i], points[(i + 1) % n], colour);
}

} // namespace quiltara::imaging
