/*
 * Supplies the geometry behind hover and click tests. Point orientation is computed with 64-bit
 * products. Two segment-crossing tests are built on it: an inclusive one used for the even-odd ray
 * test in PointInPolygon, and a strict one used by the handle crosses. HitTest picks between the
 * turned outline polygon and the plain zoomed rectangle of an object.
 */
#include "editing/hit_test.h"

#include "document/object_geometry.h"
#include "document/view_geometry.h"

#include <algorithm>
#include <cstdint>

namespace quiltara::canvas {
namespace {

using document::Point32;

// The cross product of (b - a) and (c - a), in 64 bits so that no canvas
// coordinate can overflow it.
std::int64_t cross(Point32 a, Point32 b, Point32 c)
{
    return static_cast<std::int64_t>(b.X - a.X) * (c.Y - a.Y) -
           static_cast<std::int64_t>(b.Y - a.Y) * (c.X - a.X);
}

// +1 when c lies on one side of the line a-b, -1 on the other side or on it.
int side(Point32 a, Point32 b, Point32 c)
{
    // When lhs equals rhs (c on the line) the result is -1, so this never returns zero.
    const std::int64_t lhs = static_cast<std::int64_t>(b.Y - a.Y) * (c.X - a.X);
    const std::int64_t rhs = static_cast<std::int64_t>(b.X - a.X) * (c.Y - a.Y);
    return lhs < rhs ? 1 : -1;
}

int sign(std::int64_t v)
{
    // Gives -1, 0 or +1, so a point on the line makes the strict test's product 0 and fails it.
    return (v > 0) - (v < 0);
}

} // namespace

bool segmentsCross(Point32 p1, Point32 p2, Point32 q1, Point32 q2)
{
    // Because side never returns 0, each product here is -1 or +1, and a point on the line is
    // taken as lying on the -1 side.
    return side(p1, p2, q1) * side(p1, p2, q2) <= 0 && side(q1, q2, p1) * side(q1, q2, p2) <= 0;
}

bool segmentsCrossStrictly(Point32 p1, Point32 p2, Point32 q1, Point32 q2)
{
    return sign(cross(p1, p2, q1)) * sign(cross(p1, p2, q2)) < 0 &&
           sign(cross(q1, q2, p1)) * sign(cross(q1, q2, p2)) < 0;
}

bool PointInPolygon(std::span<const Point32> points, int x, int y)
{
    if (points.empty())
        return false;
    int minX = points[0].X, maxX = points[0].X, minY = points[0].Y, maxY = points[0].Y;
    for (const Point32& p : points) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // This covers the empty-area case cheaply. A point on the maximum X or maximum Y border counts
    // as outside; e.g. with X spanning 10 to 20, x = 20 is rejected.
    if (x < minX || x >= maxX || y < minY || y >= maxY)
        return false;
    const Point32 from{x, y};
    // The ray ends 50 pixels past the rightmost point, so every edge to the right of the point can
    // be crossed.
    const Point32 to{maxX + 50, y};
    int crossings = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point32 a = points[i];
        // The modulo joins the last point back to the first, closing the polygon.
        const Point32 b = points[(i + 1) % points.size()];
        if (segmentsCross(from, to, a, b))
            ++crossings;
    }
    return crossings % 2 == 1;
}

bool HitTest(const document::Collage& collage, int slot, int x, int y, float zoom, int inset)
{
    if (!collage.isLive(slot))
        return false;
    const document::ScreenObject& o = collage.object(slot);
    if (document::isTurned(o)) {
        const document::Outline outline = document::turnedObjectOutline(o, zoom);
        // Only the outline's first four points form the polygon.
        return PointInPolygon(std::span<const Point32>(outline.points.data(), 4), x, y);
    }
    const int l = document::zoomTrunc(o.Left, zoom);
    const int t = document::zoomTrunc(o.Top, zoom);
    const int w = document::zoomTrunc(o.Width, zoom);
    const int h = document::zoomTrunc(o.Height, zoom);
    // All comparisons are strict. With inset 0, l = 10 and w = 20, only x from 11 to 29 is inside;
    // the border itself is not.
    return l + inset < x && x < l + w - inset && t + inset < y && y < t + h - inset;
}

} // namespace quiltara::canvas
