/*
 * Works out which sizing handle, if any, lies under the mouse near the selected object, and which
 * cursor goes with it. A plain object is tested against the corners and edge midlines of its
 * zoomed rectangle. A photo rotated away from upright is tested against its turned outline
 * instead, and the angle's quadrant picks, from the tables, which outline corner or edge stands
 * for which handle. hoverHandle runs corner, top/bottom edge and left/right edge tests in that
 * order, so an earlier test wins where zones overlap. Text objects get no sizing handle, though
 * hoverHandle can still report a move inside them.
 */
#include "editing/handles.h"

#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "editing/hit_test.h"

#include <array>
#include <cstdlib>

namespace quiltara::canvas {
namespace {

using document::Point32;

// nearPoint compares strictly, so a zone spans offsets -4 to 4 on each axis: 9 by 9 pixels around
// the point.
constexpr int kZone = 5; // half size of a handle zone, canvas pixels

// Handles for the turned outline's corners 0 (top-left), 1 (top-right),
// 2 (bottom-right), 3 (bottom-left), by angle quadrant.
constexpr std::array<std::array<int, 4>, 4> kCornerHandles{{
    {kTopLeft, kTopRight, kBottomRight, kBottomLeft},
    {kTopRight, kBottomRight, kBottomLeft, kTopLeft},
    {kBottomRight, kBottomLeft, kTopLeft, kTopRight},
    {kBottomLeft, kTopLeft, kTopRight, kBottomRight},
}};

// Two outline edges for one quadrant; turnedEdgeHandle checks first before second, so first wins
// when the cross cuts both.
struct EdgePair {
    std::array<int, 2> first;  // gives the bottom (right) handle
    std::array<int, 2> second; // gives the top (left) handle
};

// The outline edges, as corner numbers, that carry the bottom and top edge
// handles, by angle quadrant.
constexpr std::array<EdgePair, 4> kVerticalEdges{{
    {{3, 2}, {0, 1}},
    {{1, 2}, {3, 0}},
    {{0, 1}, {2, 3}},
    {{3, 0}, {1, 2}},
}};

// The outline edges that carry the right and left edge handles.
constexpr std::array<EdgePair, 4> kHorizontalEdges{{
    {{2, 1}, {3, 0}},
    {{0, 1}, {2, 3}},
    {{3, 0}, {1, 2}},
    {{2, 3}, {0, 1}},
}};

// Handles are worked out on the outline only for a photo that rotating has
// turned away from upright.
bool hasTurnedHandles(const document::ScreenObject& o)
{
    // Both tests are needed: a photo flagged Rotated but at angle 0 still uses its plain zoomed
    // box.
    return o.Rotated && o.RotationAngle != 0;
}

// A point exactly kZone pixels away on either axis is outside the zone.
bool nearPoint(int x, int y, int cx, int cy)
{
    return std::abs(x - cx) < kZone && std::abs(y - cy) < kZone;
}

// The object's zoomed left, top, width and height in canvas pixels.
struct PlainBox {
    int l, t, w, h;
};

// Each of the four values is converted on its own with the collage's zoom.
PlainBox plainBox(const document::Collage& collage, const document::ScreenObject& o)
{
    const float zoom = collage.Zoom;
    return {document::zoomTrunc(o.Left, zoom), document::zoomTrunc(o.Top, zoom),
            document::zoomTrunc(o.Width, zoom), document::zoomTrunc(o.Height, zoom)};
}

// Does a 10-pixel cross centred on (x, y) cut through the outline's edge
// between two corners?
bool crossCutsEdge(const document::Outline& outline, std::array<int, 2> edge, int x, int y)
{
    // Table entries are corner numbers 0 to 3, which index the outline's points.
    const Point32 a = outline.points[static_cast<std::size_t>(edge[0])];
    const Point32 b = outline.points[static_cast<std::size_t>(edge[1])];
    // A strict crossing is required, so an arm that only touches the edge with its end or lies
    // along it does not count; with the cursor exactly 5 pixels from an edge, no hit.
    return segmentsCrossStrictly({x, y - kZone}, {x, y + kZone}, a, b) ||
           segmentsCrossStrictly({x - kZone, y}, {x + kZone, y}, a, b);
}

// Shared by the vertical and horizontal tests; the table and handle pair decide which edges carry
// which handles.
std::optional<HandleHit> turnedEdgeHandle(const document::Collage& collage, const document::ScreenObject& o,
                                          const std::array<EdgePair, 4>& table, int firstHandle,
                                          int secondHandle, CursorKind cursor, int x, int y)
{
    const int quadrant = angleQuadrant(o.RotationAngle);
    // An angle outside 0 to 359 gives no edge handle here, whereas the corner test reports
    // kKeepHandle for it.
    if (quadrant < 0)
        return std::nullopt;
    const document::Outline outline = document::turnedObjectOutline(o, collage.Zoom);
    const EdgePair& edges = table[static_cast<std::size_t>(quadrant)];
    if (crossCutsEdge(outline, edges.first, x, y))
        return HandleHit{firstHandle, cursor};
    if (crossCutsEdge(outline, edges.second, x, y))
        return HandleHit{secondHandle, cursor};
    return std::nullopt;
}

// Null for a slot without a live record or for a text object, which makes every Find test return
// nothing.
const document::ScreenObject* handleObject(const document::Collage& collage, int slot)
{
    if (!collage.isLive(slot) || collage.object(slot).IsText)
        return nullptr;
    return &collage.object(slot);
}

} // namespace

// Boundary angles fall into the lower-numbered range: 45 gives 0 and 46 gives 1, 135 gives 1 and
// 136 gives 2, while 316 wraps back to 0.
int angleQuadrant(int angle)
{
    if (angle < 0 || angle > 359)
        return -1;
    if (angle <= 45 || angle >= 316)
        return 0;
    if (angle <= 135)
        return 1;
    if (angle <= 225)
        return 2;
    return 3;
}

// Within 0 to 359 this is -1 exactly where angleQuadrant gives 1 or 3; an angle outside that
// range, such as -10 or 400, gives +1.
int mirrorFactor(int angle)
{
    return (angle >= 46 && angle <= 135) || (angle >= 226 && angle <= 315) ? -1 : 1;
}

std::optional<HandleHit> FindCornerHandle(const document::Collage& collage, int slot, int x, int y)
{
    const document::ScreenObject* o = handleObject(collage, slot);
    if (!o)
        return std::nullopt;
    std::optional<HandleHit> found;
    if (hasTurnedHandles(*o)) {
        const document::Outline outline = document::turnedObjectOutline(*o, collage.Zoom);
        // If several corners lie within the zone, the loop keeps the highest-numbered one.
        int corner = -1;
        for (int i = 0; i < 4; ++i)
            if (nearPoint(x, y, outline.points[static_cast<std::size_t>(i)].X,
                          outline.points[static_cast<std::size_t>(i)].Y))
                corner = i;
        if (corner < 0)
            return std::nullopt;
        const int quadrant = angleQuadrant(o->RotationAngle);
        // An angle out of range still reports a hit on the corner, with SizeAll, but tells hover
        // to leave SizingHandle unchanged.
        if (quadrant < 0)
            return HandleHit{kKeepHandle, CursorKind::SizeAll};
        const int handle =
            kCornerHandles[static_cast<std::size_t>(quadrant)][static_cast<std::size_t>(corner)];
        // The cursor follows the handle the corner maps to, not where the corner sits on screen:
        // at 90 degrees (quadrant 1) corner 0 maps to kTopRight and shows SizeNESW.
        const bool nwse = handle == kTopLeft || handle == kBottomRight;
        return HandleHit{handle, nwse ? CursorKind::SizeNWSE : CursorKind::SizeNESW};
    }
    const PlainBox b = plainBox(collage, *o);
    // Later tests overwrite earlier ones, so on a box small enough for zones to overlap, the
    // bottom-right handle wins.
    if (nearPoint(x, y, b.l, b.t))
        found = HandleHit{kTopLeft, CursorKind::SizeNWSE};
    if (nearPoint(x, y, b.l + b.w, b.t))
        found = HandleHit{kTopRight, CursorKind::SizeNESW};
    if (nearPoint(x, y, b.l, b.t + b.h))
        found = HandleHit{kBottomLeft, CursorKind::SizeNESW};
    if (nearPoint(x, y, b.l + b.w, b.t + b.h))
        found = HandleHit{kBottomRight, CursorKind::SizeNWSE};
    return found;
}

std::optional<HandleHit> FindVerticalHandle(const document::Collage& collage, int slot, int x, int y)
{
    const document::ScreenObject* o = handleObject(collage, slot);
    if (!o)
        return std::nullopt;
    if (hasTurnedHandles(*o))
        return turnedEdgeHandle(collage, *o, kVerticalEdges, kBottomEdge, kTopEdge, CursorKind::SizeNS, x, y);
    const PlainBox b = plainBox(collage, *o);
    // The point must lie strictly within span of the box's horizontal centre. For l = 0 and w =
    // 100 the centre is 50 and span is 49, so x from 2 to 98 qualifies. A box 3 pixels wide or
    // narrower has span 0 and no edge handle.
    const int span = (b.w - 2) / 2;
    if (std::abs(x - (b.l + b.w / 2)) >= span)
        return std::nullopt;
    // Bottom is tested before top, so on a box lower than 10 pixels, where both bands cover y, the
    // bottom handle wins.
    if (std::abs(y - (b.t + b.h)) < kZone)
        return HandleHit{kBottomEdge, CursorKind::SizeNS};
    if (std::abs(y - b.t) < kZone)
        return HandleHit{kTopEdge, CursorKind::SizeNS};
    return std::nullopt;
}

std::optional<HandleHit> FindHorizontalHandle(const document::Collage& collage, int slot, int x, int y)
{
    const document::ScreenObject* o = handleObject(collage, slot);
    if (!o)
        return std::nullopt;
    if (hasTurnedHandles(*o))
        return turnedEdgeHandle(collage, *o, kHorizontalEdges, kRightEdge, kLeftEdge, CursorKind::SizeWE, x,
                                y);
    const PlainBox b = plainBox(collage, *o);
    // The same centre band as the vertical test, taken along the box's height.
    const int span = (b.h - 2) / 2;
    if (std::abs(y - (b.t + b.h / 2)) >= span)
        return std::nullopt;
    // Right is tested before left, so on a very narrow box the right handle wins.
    if (std::abs(x - (b.l + b.w)) < kZone)
        return HandleHit{kRightEdge, CursorKind::SizeWE};
    if (std::abs(x - b.l) < kZone)
        return HandleHit{kLeftEdge, CursorKind::SizeWE};
    return std::nullopt;
}

HandleHit hoverHandle(const document::Collage& collage, int slot, int x, int y)
{
    if (auto hit = FindCornerHandle(collage, slot, x, y))
        return *hit;
    if (auto hit = FindVerticalHandle(collage, slot, x, y))
        return *hit;
    if (auto hit = FindHorizontalHandle(collage, slot, x, y))
        return *hit;
    // The inside test is shrunk by 5 pixels on each side so that the edge bands are not also
    // counted as inside; a turned object is tested against its polygon, where the inset has no
    // effect.
    if (HitTest(collage, slot, x, y, collage.Zoom, 5))
        return {kMoveHandle, CursorKind::HandPoint};
    return {kNoHandle, CursorKind::Default};
}

} // namespace quiltara::canvas
