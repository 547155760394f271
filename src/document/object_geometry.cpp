/*
 * Converts between collage pixels and the window at a zoom. Object Bounds are scaled onto the
 * canvas with ToScreenRect and tested against the canvas rectangle that a Viewport covers. The
 * visible part is then clipped and shifted into window pixels, or converted back. The outline
 * functions turn a rectangle's corners and place their bounding box, for drawing turned objects.
 */
#include "document/object_geometry.h"

#include "document/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace quiltara::document {

void SetCanvasSize(Collage& collage, int width, int height)
{
    collage.CanvasWidth = width;
    collage.CanvasHeight = height;
    // The zoomed size is set together with the canvas size, so it matches the zoom in force.
    collage.ZoomedWidth = zoomTrunc(width, collage.Zoom);
    collage.ZoomedHeight = zoomTrunc(height, collage.Zoom);
}

Viewport shownViewport(const Collage& collage, const ViewportState& view)
{
    // The paint box offset is negated to give the canvas point at the window's top left; a
    // PaintBoxLeft of -200 gives left 200.
    return {-view.PaintBoxLeft, -view.PaintBoxTop, view.ClientWidth, view.ClientHeight, collage.Zoom};
}

Rect32 canvasRect(const Viewport& viewport)
{
    return {viewport.left, viewport.top, viewport.left + viewport.width, viewport.top + viewport.height};
}

int zoomedCanvasWidth(const Collage& collage, const Viewport& viewport)
{
    // The cached zoomed size is used only when the viewport's zoom is the collage's own.
    return viewport.zoom == collage.Zoom ? collage.ZoomedWidth
                                         : zoomTrunc(collage.CanvasWidth, viewport.zoom);
}

int zoomedCanvasHeight(const Collage& collage, const Viewport& viewport)
{
    return viewport.zoom == collage.Zoom ? collage.ZoomedHeight
                                         : zoomTrunc(collage.CanvasHeight, viewport.zoom);
}

namespace {

// Bounds on the canvas, grown by the effect margin when asked and the object
// has a shadow or halo. The margin is scaled to the zoom once and added in
// canvas pixels, as the shadow paths lay out their blur: growing the
// collage-pixel bounds by the scaled margin would scale it twice and cut the
// shadow below 100 %.
Rect32 screenBoundsWithEffects(const SCREENOBJECT& o, float zoom, bool withEffects)
{
    Rect32 r = ToScreenRect(o.Bounds, zoom);
    if (withEffects && (o.Shadow || o.Halo)) {
        // For example, an EffectMargin of 10 at zoom 0.5 grows each side by 5 canvas pixels.
        const int margin = zoomTrunc(o.EffectMargin, zoom);
        r = {r.Left - margin, r.Top - margin, r.Right + margin, r.Bottom + margin};
    }
    return r;
}

bool touches(const Rect32& r, const Rect32& v)
{
    // Touching edges count: a rectangle whose Right equals the window's Left is on screen.
    return !(r.Right < v.Left || r.Left > v.Right || r.Bottom < v.Top || r.Top > v.Bottom);
}

} // namespace

bool IsObjectOnScreen(const Collage& collage, const Viewport& viewport, int slot)
{
    // The slot is range-checked before Objects is indexed, and an empty slot is never on screen.
    if (slot < 0 || slot >= kMaxObjects || !collage.Objects[static_cast<std::size_t>(slot)])
        return false;
    return touches(ToScreenRect(collage.object(slot).Bounds, viewport.zoom), canvasRect(viewport));
}

bool IsObjectOrEffectOnScreen(const Collage& collage, const Viewport& viewport, int slot)
{
    if (slot < 0 || slot >= kMaxObjects || !collage.Objects[static_cast<std::size_t>(slot)])
        return false;
    return touches(screenBoundsWithEffects(collage.object(slot), viewport.zoom, true), canvasRect(viewport));
}

Rect32 ObjectVisibleRect(const Collage& collage, const Viewport& viewport, int slot, bool withEffects,
                         bool inViewport)
{
    if (withEffects ? !IsObjectOrEffectOnScreen(collage, viewport, slot)
                    : !IsObjectOnScreen(collage, viewport, slot))
        return kNoRect;
    const SCREENOBJECT& o = collage.object(slot);
    Rect32 r = screenBoundsWithEffects(o, viewport.zoom, withEffects);
    const Rect32 v = canvasRect(viewport);
    r = {std::max(r.Left, v.Left), std::max(r.Top, v.Top), std::min(r.Right, v.Right),
         std::min(r.Bottom, v.Bottom)};
    // The visible part in collage pixels comes from the canvas rectangle, not
    // from its place in the window.
    if (!inViewport)
        return ToCollageRect(r, viewport.zoom);
    // Subtracting the viewport origin moves canvas coordinates into window pixels.
    return {r.Left - viewport.left, r.Top - viewport.top, r.Right - viewport.left, r.Bottom - viewport.top};
}

Outline RotatedOutline(int w, int h, double angle, int x0, int y0)
{
    // Converts the angle from degrees to radians for cos and sin.
    const double radians = angle * 0.017453292519943295;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const std::array<Point32, 4> corners{{{0, 0}, {w, 0}, {w, h}, {0, h}}};
    std::array<Point32, 4> turned{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double x = corners[i].X;
        const double y = corners[i].Y;
        // Each turned corner is truncated toward zero on each axis.
        turned[i] = {static_cast<std::int32_t>(x * c - y * s), static_cast<std::int32_t>(x * s + y * c)};
    }
    int minX = turned[0].X, maxX = turned[0].X, minY = turned[0].Y, maxY = turned[0].Y;
    for (const Point32& p : turned) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    Outline outline;
    for (std::size_t i = 0; i < turned.size(); ++i)
        outline.points[i] = {turned[i].X + x0 - minX, turned[i].Y + y0 - minY};
    outline.points[4] = outline.points[0];
    outline.width = maxX - minX;
    outline.height = maxY - minY;
    return outline;
}

bool isTurned(const SCREENOBJECT& o)
{
    return o.Rotated || (o.IsText && o.TextRotationAngle != 0);
}

Outline turnedObjectOutline(const SCREENOBJECT& o, float zoom)
{
    int w = o.UnrotatedWidth;
    int h = o.UnrotatedHeight;
    // A text object without an unrotated size falls back to its Width and Height.
    if (o.IsText && w == 0) {
        w = o.Width;
        h = o.Height;
    }
    const Rect32 size = ToScreenRect({0, 0, w, h}, zoom);
    const int angle = o.Rotated ? o.RotationAngle : o.TextRotationAngle;
    const Rect32 at = ToScreenRect(o.Bounds, zoom);
    // The object's angle is passed as 360 - angle, so it is turned the other way in
    // RotatedOutline.
    return RotatedOutline(size.Right, size.Bottom, 360 - angle, at.Left, at.Top);
}

} // namespace quiltara::document
