#pragma once

#include "document/collage.h"
#include "document/viewport.h"

#include <array>

namespace quiltara::document {

// Sets CanvasWidth and CanvasHeight and the zoomed size on the canvas,
// ZoomedWidth and ZoomedHeight, at the current zoom.
void SetCanvasSize(Collage& collage, int width, int height);

// True when the object's Bounds on the canvas touch the window's canvas
// rectangle; edges count as touching.
bool IsObjectOnScreen(const Collage& collage, const Viewport& viewport, int slot);

// The same with Bounds grown by the effect margin (as ObjectVisibleRect
// grows it) when the object has a shadow or halo: a shadow that reaches into
// the window from an object just outside it makes the object count as
// visible.
bool IsObjectOrEffectOnScreen(const Collage& collage, const Viewport& viewport, int slot);

// The part of an object that shows in a window: Bounds on the canvas (grown
// on every side by the effect margin scaled to the zoom, trunc(EffectMargin
// x zoom) canvas pixels, when withEffects and the object has a shadow or
// halo), clipped to the window's canvas rectangle and moved
// into window pixels; with inViewport false converted back to collage
// pixels. kNoRect when the object is not in the window.
Rect32 ObjectVisibleRect(const Collage& collage, const Viewport& viewport, int slot, bool withEffects,
                         bool inViewport);

// The outline of a w x h rectangle turned by angle degrees (screen y grows
// downward), its bounding box moved to (x0, y0): the four corners (top-left,
// top-right, bottom-right, bottom-left of the unturned rectangle) and the
// first once more, and the bounding size.
struct Outline {
    std::array<Point32, 5> points{};
    int width = 0;
    int height = 0;
};
Outline RotatedOutline(int w, int h, double angle, int x0, int y0);

// True when the object is drawn turned: a rotated photo, or a text object
// with a text angle.
bool isTurned(const SCREENOBJECT& object);

// The outline of a turned object on the canvas (RotatedOutline of its
// unrotated size at the zoom, for 360 - its angle, placed at the top-left
// corner of its Bounds on the canvas). Only for turned objects.
Outline turnedObjectOutline(const SCREENOBJECT& object, float zoom);

} // namespace quiltara::document
