#include "document/object_geometry.h"

#include "document/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace quiltara::document {

void SetCanvasSize(Collage& collage, int width, int height)
{
    collage.CanvasWidth = width;
    collage.CanvasHeight = height;
    collage.ZoomedWidth = zoomTrunc(width, collage.Zoom);
    collage.ZoomedHeight = zoomTrunc(height, collage.Zoom);
}

Rect32 visibleCanvasRect(const Collage& collage)
{
    const int left = -collage.View.PaintBoxLeft;
    const int top = -collage.View.PaintBoxTop;
    return {left, top, left + collage.View.ClientWidth, top + collage.View.ClientHeight};
}

namespace {

// Bounds, grown by the effect margin when asked and the object has a shadow
// or halo (the margin scaled first, then the rectangle).
Rect32 boundsWithEffects(const Collage& collage, const SCREENOBJECT& o, bool withEffects)
{
    Rect32 bounds = o.Bounds;
    if (withEffects && (o.Shadow || o.Halo)) {
        const int margin = zoomTrunc(o.EffectMargin, collage.Zoom);
        bounds = {bounds.Left - margin, bounds.Top - margin, bounds.Right + margin, bounds.Bottom + margin};
    }
    return bounds;
}

bool touchesView(const Collage& collage, const Rect32& canvasRect)
{
    const Rect32 v = visibleCanvasRect(collage);
    return !(canvasRect.Right < v.Left || canvasRect.Left > v.Right || canvasRect.Bottom < v.Top ||
             canvasRect.Top > v.Bottom);
}

} // namespace

bool IsObjectOnScreen(const Collage& collage, int slot)
{
    if (slot < 0 || slot >= kMaxObjects || !collage.Objects[static_cast<std::size_t>(slot)])
        return false;
    return touchesView(collage, ToScreenRect(collage.object(slot).Bounds, collage.Zoom));
}

bool IsObjectOrEffectOnScreen(const Collage& collage, int slot)
{
    if (slot < 0 || slot >= kMaxObjects || !collage.Objects[static_cast<std::size_t>(slot)])
        return false;
    return touchesView(collage,
                       ToScreenRect(boundsWithEffects(collage, collage.object(slot), true), collage.Zoom));
}

Rect32 ObjectVisibleRect(const Collage& collage, int slot, bool withEffects, bool inViewport)
{
    if (withEffects ? !IsObjectOrEffectOnScreen(collage, slot) : !IsObjectOnScreen(collage, slot))
        return kNoRect;
    const SCREENOBJECT& o = collage.object(slot);
    Rect32 r = ToScreenRect(boundsWithEffects(collage, o, withEffects), collage.Zoom);
    const Rect32 v = visibleCanvasRect(collage);
    r = {std::max(r.Left, v.Left), std::max(r.Top, v.Top), std::min(r.Right, v.Right),
         std::min(r.Bottom, v.Bottom)};
    // The visible part in collage pixels comes from the canvas rectangle, not
    // from its place in the viewport.
    if (!inViewport)
        return ToCollageRect(r, collage.Zoom);
    return {r.Left + collage.View.PaintBoxLeft, r.Top + collage.View.PaintBoxTop,
            r.Right + collage.View.PaintBoxLeft, r.Bottom + collage.View.PaintBoxTop};
}

Outline RotatedOutline(int w, int h, double angle, int x0, int y0)
{
    const double radians = angle * 0.017453292519943295;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const std::array<Point32, 4> corners{{{0, 0}, {w, 0}, {w, h}, {0, h}}};
    std::array<Point32, 4> turned{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double x = corners[i].X;
        const double y = corners[i].Y;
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
    if (o.IsText && w == 0) {
        w = o.Width;
        h = o.Height;
    }
    const Rect32 size = ToScreenRect({0, 0, w, h}, zoom);
    const int angle = o.Rotated ? o.RotationAngle : o.TextRotationAngle;
    const Rect32 at = ToScreenRect(o.Bounds, zoom);
    return RotatedOutline(size.Right, size.Bottom, 360 - angle, at.Left, at.Top);
}

} // namespace quiltara::document
