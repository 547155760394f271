/*
 * Backs the crop dialog. prepareCropPreview loads the full photo, scales it into a preview and
 * expresses the stored crop in preview pixels. applyCrop turns the dialog's selection back into a
 * crop in photo pixels, resizes the object and renders it again. Each loads the full photo into
 * the working DiskPhotoBitmap itself.
 */
#include "pipeline/crop_photo.h"

#include "base/action_log.h"
#include "imaging/crop_geometry.h"
#include "imaging/pixel_format.h"
#include "imaging/plain_stretch.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>

namespace quiltara::pipeline {
namespace {

imaging::Rect rectOf(const document::Rect32& r)
{
    return {r.Left, r.Top, r.Right, r.Bottom};
}

} // namespace

CropPreview prepareCropPreview(document::Collage& collage, int slot, imaging::Size screen)
{
    app::LogAction("CropPhoto");
    loadFullPhoto(collage, slot);
    const imaging::Bitmap& photo = workingBitmaps(collage).DiskPhotoBitmap;
    const document::SCREENOBJECT& o = collage.object(slot);

    CropPreview preview;
    preview.photo = {photo.width(), photo.height()};
    preview.scale = imaging::cropPreviewScale(screen, preview.photo);
    const imaging::Size size = imaging::cropPreviewSize(preview.photo, preview.scale);
    preview.picture.resize(size.width, size.height, imaging::workingBytesPerPixel());
    imaging::plainStretch(photo.view(), preview.picture.view());
    preview.factor = imaging::cropDialogFactor(size, preview.photo);
    // A stored crop is clamped to the photo before it is shown.
    const imaging::Rect stored = rectOf(o.CropRect);
    // hasCrop tells a stored crop from none; only a real crop is clamped, and the aspect kept by
    // Expand and Shrink is then the crop's size, else the whole photo's.
    const bool cropped = imaging::hasCrop(stored);
    const imaging::Rect crop = cropped ? imaging::clampCrop(stored, preview.photo) : imaging::kNoCrop;
    preview.selection = imaging::selectionFromCrop(crop, preview.factor);
    preview.aspect = cropped ? imaging::Size{crop.width(), crop.height()} : preview.photo;
    return preview;
}

void applyCrop(document::Collage& collage, int slot, const imaging::Rect& selection, float scale,
               PipelineHost& host)
{
    loadFullPhoto(collage, slot);
    const imaging::Bitmap& photo = workingBitmaps(collage).DiskPhotoBitmap;
    document::ScreenObject& o = collage.object(slot);
    // The old area is queued for redraw before the object changes; the new area is queued after
    // the render.
    collage.observer().areaToRedraw(o.Bounds);

    // A rotated photo's box is its unrotated size.
    const bool turned = o.Rotated && o.UnrotatedWidth > 0 && o.UnrotatedHeight > 0;
    const imaging::Size box = turned ? imaging::Size{o.UnrotatedWidth, o.UnrotatedHeight}
                                     : imaging::Size{std::max(o.Width, 1), std::max(o.Height, 1)};
    const imaging::CropOutcome out =
        imaging::cropOutcome(selection, scale, {photo.width(), photo.height()}, box);
    o.CropRect = {out.crop.left, out.crop.top, out.crop.right, out.crop.bottom};
    // Cropped follows whether cropOutcome left a crop.
    o.Cropped = imaging::hasCrop(out.crop);
    if (turned) {
        o.UnrotatedWidth = out.size.width;
        o.UnrotatedHeight = out.size.height;
    } else {
        o.Width = out.size.width;
        o.Height = out.size.height;
    }
    o.AspectRatio = static_cast<float>(out.size.width) / static_cast<float>(out.size.height);
    // Bounds are updated before rendering and the selection rectangle after it; the collage is
    // marked modified before the final render and repaint.
    updateBounds(o);
    renderResizedPhotoBmp(collage, slot, true, host);
    document::UpdateSelRect(collage, slot);
    collage.observer().areaToRedraw(o.Bounds);
    document::markModified(collage);
    renderAndRepaint(collage, host);
}

} // namespace quiltara::pipeline
