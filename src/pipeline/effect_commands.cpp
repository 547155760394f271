/*
 * Turns the results of the shadow, halo and border forms, and the batch effect commands, into
 * changes on the collage's objects, then brings the screen up to date. Each entry point edits the
 * object record through effect_forms. It queues the area the effect covered with redrawAround,
 * which also marks the overlapping objects of lower ZOrder. It turns a rotated photo again and
 * ends in renderModified, which marks the collage modified and runs the render and repaint. The
 * batch commands walk the slots with forEachObject and finish by marking every object on screen.
 */
#include "pipeline/effect_commands.h"

#include "base/action_log.h"
#include "document/object_geometry.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/shadow_effects.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

namespace quiltara::pipeline {

namespace {

// Widens the rectangle by margin on every side; for example {10,10,50,40} with margin 5 becomes
// {5,5,55,45}.
document::Rect32 grown(const document::Rect32& r, int margin)
{
    return {r.Left - margin, r.Top - margin, r.Right + margin, r.Bottom + margin};
}

// Edges are compared inclusively, so rectangles that share only a border line or a corner still
// count as overlapping.
bool overlaps(const document::Rect32& a, const document::Rect32& b)
{
    return !(a.Right < b.Left || a.Left > b.Right || a.Bottom < b.Top || a.Top > b.Bottom);
}

// The area (collage pixels) is to be drawn again: the canvas repaints it, and
// the objects in front of the slot that lie over it are rendered again, since
// their display bitmaps hold what lay beneath them.
void redrawAround(document::Collage& collage, PipelineHost& host, int slot, const document::Rect32& area)
{
    collage.observer().areaToRedraw(area);
    const document::Viewport viewport = renderViewport(collage, host);
    const int level = collage.object(slot).ZOrder;
    for (int i = 0; i < collage.NumSlots; ++i) {
        if (i == slot || !collage.isLive(i))
            continue;
        document::ScreenObject& o = collage.object(i);
        // An object's own shadow or halo margin widens its test rectangle, so an effect of that
        // object reaching into the area also gets it marked; without either effect its bare bounds
        // are used.
        const int margin = o.Shadow || o.Halo ? o.EffectMargin : 0;
        // Only objects with a lower ZOrder than the slot, which are the ones in front, that touch
        // the area and are visible in the viewport get marked; the slot itself is skipped here and
        // is marked by its caller.
        if (o.ZOrder < level && overlaps(grown(o.Bounds, margin), area) &&
            document::IsObjectOrEffectOnScreen(collage, viewport, i))
            document::markForRefresh(o);
    }
}

void turnAgain(document::Collage& collage, int slot, PipelineHost& host)
{
    host.showStatus(texts::kRotatingPhotoShortStatus);
    // Shows the short rotating status first, since the turn rebuilds the rotated photo from its
    // full photo.
    RotatePhoto(collage, slot, true, host);
}

void renderModified(document::Collage& collage, PipelineHost& host)
{
    document::markModified(collage);
    renderAndRepaint(collage, host);
}

// The end of every batch operation.
void renderAllOnScreen(document::Collage& collage, PipelineHost& host)
{
    // Marks every object on screen in the current render viewport, not only the ones the batch
    // touched.
    document::MarkToRefreshAllOnScreenObjects(collage, renderViewport(collage, host));
    renderModified(collage, host);
}

// Every live object that passes the test, in slot order.
template <class Test, class Change>
void forEachObject(document::Collage& collage, const Test& test, const Change& change)
{
    // Dead slots are skipped before test runs, so a test may read any field of the object without
    // its own liveness check.
    for (int slot = 0; slot < collage.NumSlots; ++slot)
        if (collage.isLive(slot) && test(collage.object(slot)))
            change(slot, collage.object(slot));
}

bool isPhoto(const document::SCREENOBJECT& o)
{
    // Every non-text object counts as a photo here, whatever else it holds.
    return !o.IsText;
}

// After the shadow or halo settings changed: the margin goes when neither
// is left, the photo is rebuilt (turned again with its new fill) and shown.
void shadowOrHaloChanged(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    // Runs after the form was applied, so switching one effect off releases the margin only when
    // the other effect is off too.
    effect_forms::dropEffectMarginIfUnused(o);
    document::markForRefresh(o);
    // A rotated photo is turned again so its corner fill follows the new settings; an unrotated
    // one is only re-rendered.
    if (o.Rotated)
        turnAgain(collage, slot, host);
    renderModified(collage, host);
}

} // namespace

void applyShadowSettings(document::Collage& collage, int slot, const effect_forms::ShadowForm& form,
                         PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    // The area is taken before the new settings go in and is grown by the constant kEffectMargin,
    // so the shadow's ground is repainted whether the shadow is being switched on or off.
    redrawAround(collage, host, slot, grown(o.Bounds, kEffectMargin));
    effect_forms::applyShadowForm(o, form);
    shadowOrHaloChanged(collage, slot, host);
}

void applyHaloSettings(document::Collage& collage, int slot, const effect_forms::HaloForm& form,
                       PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    // The margin the halo will have, or the one it had.
    redrawAround(collage, host, slot, grown(o.Bounds, form.enabled ? kEffectMargin : o.EffectMargin));
    effect_forms::applyHaloForm(o, form);
    shadowOrHaloChanged(collage, slot, host);
}

void applyBorderSettings(document::Collage& collage, int slot, const effect_forms::BorderForm& form,
                         PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    // The settings go in first here, unlike the shadow and halo commands, so the redraw area uses
    // the margin the object has after the change.
    effect_forms::applyBorderForm(o, form);
    redrawAround(collage, host, slot, grown(o.Bounds, o.Shadow || o.Halo ? o.EffectMargin : 0));
    if (o.Rotated) {
        turnAgain(collage, slot, host);
    } else if (refreshResizedPhoto(collage, slot, host)) {
        // When the resized photo was rebuilt, it becomes the object's resized photo stream, and
        // Width, Height and the bounds are reset from its size; if the rebuild fails, the object
        // keeps its old resized photo.
        const imaging::Bitmap& photo = workingBitmaps(collage).ResizedBitmap;
        storeBitmap(o.ResizedPhotoStream, photo);
        o.ResizedWidth = o.Width = photo.width();
        o.ResizedHeight = o.Height = photo.height();
        updateBounds(o);
    }
    document::markForRefresh(o);
    renderModified(collage, host);
}

void ApplyDropShadows(document::Collage& collage, PipelineHost& host)
{
    app::LogAction("ApplyDropShadows");
    forEachObject(collage, isPhoto, [](int, document::ScreenObject& o) {
        // Shadow and Halo are set directly rather than through applyShadowForm, so depth,
        // intensity and the mask flag stay as they were; only the blur is flagged to be made
        // again.
        o.Shadow = 1;
        o.Halo = 0;
        o.BlurDirty = 1;
        document::markForRefresh(o);
    });
    renderAllOnScreen(collage, host);
}

void RemoveDropShadows(document::Collage& collage, PipelineHost& host)
{
    app::LogAction("RemoveDropShadows");
    // The test accepts every live object, text objects included.
    forEachObject(
        collage, [](const document::SCREENOBJECT&) { return true; },
        [](int, document::ScreenObject& o) {
            o.Shadow = 0;
            effect_forms::dropEffectMarginIfUnused(o);
            document::markForRefresh(o);
        });
    renderAllOnScreen(collage, host);
}

void RemoveHalos(document::Collage& collage, PipelineHost& host)
{
    app::LogAction("RemoveHalos");
    forEachObject(
        collage, [](const document::SCREENOBJECT& o) { return !o.IsText && o.Halo; },
        [](int, document::ScreenObject& o) {
            o.Halo = 0;
            // The drop shadow is cleared as well, so the effect margin is always released for
            // these objects.
            o.Shadow = 0;
            effect_forms::dropEffectMarginIfUnused(o);
            // Both the mask and the blur are flagged to be made again.
            o.MaskDirty = 1;
            o.BlurDirty = 1;
            document::markForRefresh(o);
        });
    renderAllOnScreen(collage, host);
}

void AddBorders(document::Collage& collage, PipelineHost& host)
{
    app::LogAction("AddBorders");
    // Text objects and photos with either kind of mask (Masked or CustomMasked) are left out.
    forEachObject(
        collage, [](const document::SCREENOBJECT& o) { return !o.IsText && !o.Masked && !o.CustomMasked; },
        [&](int slot, document::ScreenObject& o) {
            o.Border = 1;
            document::markForRefresh(o);
            // A width of 0 takes kDefaultBorderWidth (4); a width already set is kept.
            if (o.BorderWidth == 0)
                o.BorderWidth = effect_forms::kDefaultBorderWidth;
            // Rotated photos are turned again inside the loop, once per matching photo, before the
            // single render at the end.
            if (o.Rotated)
                turnAgain(collage, slot, host);
        });
    renderAllOnScreen(collage, host);
}

void RemoveBorders(document::Collage& collage, PipelineHost& host)
{
    app::LogAction("RemoveBorders");
    // Only photos whose Border is set are visited; text objects are skipped even if they have it.
    forEachObject(
        collage, [](const document::SCREENOBJECT& o) { return !o.IsText && o.Border; },
        [&](int slot, document::ScreenObject& o) {
            o.Border = 0;
            o.MaskDirty = 1;
            o.BlurDirty = 1;
            document::markForRefresh(o);
            if (o.Rotated)
                turnAgain(collage, slot, host);
        });
    renderAllOnScreen(collage, host);
}

} // namespace quiltara::pipeline
