/*
 * Sets and clears an object's mask, whether from a mask file, a drawn custom outline, or none, for
 * one object or across the whole collage. Each path changes the mask flags on the ScreenObject and
 * marks the mask and blur pictures for rebuilding. It then queues redraws, through markLookChanged
 * for a single object or through markForRefresh plus a viewport-wide refresh for all objects.
 * Where a single photo's border or mask changes and the photo is rotated, RotatePhoto turns it
 * again.
 */
#include "pipeline/mask_operations.h"

#include "base/action_log.h"
#include "document/text_field.h"
#include "pipeline/look_changed.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/texts.h"

namespace quiltara::pipeline {

// The path is stored before any flag changes, so a name too long for MaskFileName returns false
// with the flags untouched. A file mask ends any ornate frame, border and custom outline. The old
// mask and blur streams are dropped so they are rebuilt from the file.
bool applyMaskFile(document::Collage& collage, int slot, const std::string& path)
{
    document::ScreenObject& o = collage.object(slot);
    if (!document::storeTerminatedText(o.MaskFileName, path))
        return false;
    o.Masked = 1;
    o.MaskDirty = 1;
    o.OrnateFrame = 0;
    o.Border = 0;
    o.MaskStream.reset();
    o.BlurStream.reset();
    o.CustomMasked = 0;
    markLookChanged(collage, slot);
    return true;
}

void applyCustomMask(document::Collage& collage, int slot, const CustomMaskChoice& choice, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    o.CustomMaskShape = choice.style;
    o.CustomMaskEdge = choice.spacing;
    o.CustomMaskPointCount = choice.outline.count;
    // The outline, preview size and flags are taken only when the object has no custom mask yet or
    // the dialog changed the outline. A shape or edge change alone keeps the stored points. Taking
    // an outline clears MaskFileName so the file mask no longer applies.
    if (!(o.CustomMasked && !choice.outlineChanged)) {
        for (int i = 0; i < imaging::kCustomMaskPointSlots; ++i)
            o.CustomMaskPoints[i] = {choice.outline.points[i].x, choice.outline.points[i].y};
        o.CustomMaskWidth = choice.preview.width;
        o.CustomMaskHeight = choice.preview.height;
        o.MaskFileName[0] = 0;
        o.Masked = 1;
        o.CustomMasked = 1;
        o.MaskDirty = 1;
        o.BlurDirty = 1;
        markLookChanged(collage, slot);
    }
    // A custom mask replaces the border, and a rotated photo carrying that border is turned again
    // without it.
    if (o.Border) {
        o.Border = 0;
        markLookChanged(collage, slot);
        if (o.Rotated)
            RotatePhoto(collage, slot, true, host);
    }
    document::markModified(collage);
}

void clearMask(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    // Only a photo with a shadow or halo has its mask and blur pictures marked for rebuilding
    // here.
    if (o.Shadow || o.Halo) {
        o.MaskDirty = 1;
        o.BlurDirty = 1;
    }
    o.Masked = 0;
    o.CustomMasked = 0;
    if (o.Rotated) {
        host.showStatus(texts::kRotatingPhotoShortStatus);
        RotatePhoto(collage, slot, true, host);
    }
    markLookChanged(collage, slot);
}

void RemoveAllMasks(document::Collage& collage, const document::Viewport& viewport)
{
    app::LogAction("RemoveAllMasks");
    for (int slot = 0; slot < collage.NumSlots; ++slot) {
        if (!collage.isLive(slot))
            continue;
        document::ScreenObject& o = collage.object(slot);
        // Text objects and unmasked photos are skipped, and the collage is marked modified only
        // when at least one mask came off.
        if (o.IsText || !o.Masked)
            continue;
        o.Masked = 0;
        o.MaskDirty = 1;
        o.BlurDirty = 1;
        o.CustomMasked = 0;
        document::markForRefresh(o);
        document::markModified(collage);
    }
    // All on-screen objects are refreshed once after the loop, instead of each changed object and
    // its overlapping neighbours being marked separately.
    document::MarkToRefreshAllOnScreenObjects(collage, viewport);
}

} // namespace quiltara::pipeline
