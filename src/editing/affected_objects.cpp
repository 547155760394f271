/*
 * Decides which objects a change on the canvas touches, by marking them for the next frame and
 * updating their refresh state. A change is described by slots a and b, the old and new rectangles
 * and a mode made of kGeometryChanged and kSelectionChanged bits. Each on-screen object whose
 * rectangle, grown by its effect margin, overlaps either area is marked for a selection change and
 * refreshed for a geometry change. Under a selection change the marks spread through nested passes
 * from each marked object to the objects it overlaps.
 */
#include "editing/affected_objects.h"

#include "document/object_geometry.h"
#include "document/view_geometry.h"

#include <algorithm>

namespace quiltara::canvas {
namespace {

using document::Rect32;

// Grows the rectangle by margin on every side; for example {10,10,20,20} with margin 3 becomes
// {7,7,23,23}.
Rect32 grown(const Rect32& r, int margin)
{
    return {r.Left - margin, r.Top - margin, r.Right + margin, r.Bottom + margin};
}

// Rectangles overlap when they share any point; touching edges count.
bool overlaps(const Rect32& a, const Rect32& b)
{
    return !(a.Right < b.Left || a.Left > b.Right || a.Bottom < b.Top || a.Top > b.Bottom);
}

// A slot that is not live adds no margin, so its rectangle is used as it is.
int marginOf(const document::Collage& collage, int slot)
{
    return collage.isLive(slot) ? collage.object(slot).EffectMargin : 0;
}

void markPass(document::Collage& collage, const document::Viewport& viewport, FrameMarks& marks, int a, int b,
              int mode, const Rect32& newRect, const Rect32& oldRect)
{
    const bool geometry = (mode & kGeometryChanged) != 0;
    const bool selection = (mode & kSelectionChanged) != 0;
    // zmin is the lower ZOrder of whichever of a and b are live, or 0 when neither is live.
    int zmin = collage.isLive(a) ? collage.object(a).ZOrder : 0;
    if (collage.isLive(b))
        zmin = collage.isLive(a) ? std::min(zmin, collage.object(b).ZOrder) : collage.object(b).ZOrder;

    if (collage.isLive(a)) {
        if (selection)
            marks[a] = true;
        if (geometry)
            document::markForRefresh(collage.object(a));
    }
    // After a geometry change, the selected object's current bounds become its previous bounds.
    if (geometry && collage.isLive(collage.SelIndex)) {
        document::ScreenObject& selected = collage.object(collage.SelIndex);
        selected.PrevBounds = selected.Bounds;
    }

    // The old area takes the effect margin of a and the new area that of b, so halos and shadows
    // around either are covered.
    const Rect32 oldArea = grown(oldRect, marginOf(collage, a));
    const Rect32 newArea = grown(newRect, marginOf(collage, b));
    for (int i = 0; i < collage.NumSlots; ++i) {
        if (!collage.isLive(i) || collage.object(i).Missing)
            continue;
        document::ScreenObject& o = collage.object(i);
        // Objects off the viewport are marked refreshed and unmarked, so they cost nothing this
        // frame.
        if (!document::IsObjectOrEffectOnScreen(collage, viewport, i)) {
            document::markRefreshed(o);
            marks[i] = false;
            continue;
        }
        // In a nested pass, objects that are already marked are skipped, so the spreading stops at
        // objects marked earlier.
        if (mode == kSelectionChanged && marks[i])
            continue;
        // The object's bounds are converted at the collage's zoom, so newRect and oldRect must be
        // in the same screen units; the nested passes pass this same converted rectangle.
        const Rect32 own = document::ToScreenRect(o.Bounds, collage.Zoom);
        const Rect32 area = grown(own, o.EffectMargin);
        if (i != a && overlaps(area, oldArea)) {
            if (selection)
                marks[i] = true;
            // Its screen bitmap was blended over what lay beneath it.
            if (geometry && (o.Masked || o.IsText || o.Halo || o.Shadow))
                document::markForRefresh(o);
        }
        if (i != b && overlaps(area, newArea)) {
            if (selection)
                marks[i] = true;
            if (geometry)
                document::markForRefresh(o);
        }
        // Each marked object starts a nested pass over its own rectangle, so objects overlapping
        // it are marked too.
        if (selection && marks[i])
            markPass(collage, viewport, marks, i, i, kSelectionChanged, own, own);
        // Under a geometry change, an object stacked above zmin is marked refreshed here, after
        // its overlap checks, which clears any refresh mark those checks set.
        if (geometry && o.ZOrder > zmin)
            document::markRefreshed(o);
    }
}

} // namespace

void MarkAffectedObjects(document::Collage& collage, const document::Viewport& viewport, FrameMarks& marks,
                         int a, int b, int mode, const Rect32& newRect, const Rect32& oldRect)
{
    // Each call starts from no marks, so marks from an earlier frame never carry over.
    marks.clear();
    markPass(collage, viewport, marks, a, b, mode, newRect, oldRect);
}

} // namespace quiltara::canvas
