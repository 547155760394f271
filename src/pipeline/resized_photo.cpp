/*
 * Builds an object's resized photo from its full-resolution photo and stores it with its size,
 * preview and stale flags. The full photo is decoded into the collage's DiskPhotoBitmap, and
 * ResizeCacheIndex names the slot it holds, so repeated work on one slot skips decoding.
 * resampleFullPhoto crops and scales into ResizedBitmap, then storeResized writes that into
 * ResizedPhotoStream. Both public entry points catch failures, log them and report them through
 * the host.
 */
#include "pipeline/resized_photo.h"

#include "base/action_log.h"
#include "document/log_time.h"
#include "imaging/imaging_error.h"
#include "imaging/pixel_format.h"
#include "imaging/plain_stretch.h"
#include "imaging/resample.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <exception>

namespace quiltara::pipeline {

namespace {

constexpr int kPreviewWidth = 300;
constexpr int kPreviewHeight = 150;

// Fills ResizedBitmap (width x height, at least 1 x 1) from the full photo,
// cut to the object's crop rectangle when it has one.
void resampleFullPhoto(document::Collage& collage, int slot, int width, int height, PipelineHost& host)
{
    const document::ScreenObject& o = collage.object(slot);
    WorkingBitmaps& work = workingBitmaps(collage);
    imaging::PixelView source = work.DiskPhotoBitmap.view();
    // A crop rectangle with no positive width means no crop. Otherwise it is clamped, so a
    // rectangle reaching past the photo still gives a view of at least 1 x 1.
    if (o.CropRect.Right - o.CropRect.Left > 0)
        source = subView(source, clampToPicture(o.CropRect, source.width, source.height));
    // Zero or negative sizes become 1, so the target always has a pixel.
    work.ResizedBitmap.resize(std::max(width, 1), std::max(height, 1), imaging::workingBytesPerPixel());
    if (o.Transparent) {
        imaging::plainStretch(source, work.ResizedBitmap.view());
    } else {
        host.showStatus(texts::kResizingStatus);
        imaging::resampleInto(source, work.ResizedBitmap.view());
    }
}

void storeResized(const document::Collage& collage, document::ScreenObject& o)
{
    const imaging::Bitmap& resized = workingBitmaps(collage).ResizedBitmap;
    storeBitmap(o.ResizedPhotoStream, resized);
    o.ResizedWidth = resized.width();
    o.ResizedHeight = resized.height();
}

void markStale(document::SCREENOBJECT& o)
{
    o.BlurDirty = 1;
    o.MaskDirty = 1;
    document::markForRefresh(o);
}

} // namespace

void loadFullPhoto(document::Collage& collage, int slot)
{
    if (collage.ResizeCacheIndex == slot && !workingBitmaps(collage).DiskPhotoBitmap.empty())
        return;
    const document::ScreenObject& o = collage.object(slot);
    if (!o.DiskPhotoStream || !o.DiskPhotoStream->hasPicture())
        throw imaging::ImagingError("The photo's stream is empty");
    // The index is cleared before decoding, so if loadInto throws, the partly filled
    // DiskPhotoBitmap is not taken as this slot's photo on the next call.
    collage.ResizeCacheIndex = -1;
    o.DiskPhotoStream->loadInto(workingBitmaps(collage).DiskPhotoBitmap, imaging::workingBytesPerPixel());
    collage.ResizeCacheIndex = slot;
}

void makePreviewStream(document::ScreenObject& object, const imaging::Bitmap& resized)
{
    imaging::Bitmap preview(kPreviewWidth, kPreviewHeight, imaging::workingBytesPerPixel());
    preview.fill(document::kWhite);
    // Only the overlap is copied. For example, a 200 x 400 resized photo fills the left 200 x 150,
    // and the rest stays white.
    const int w = std::min(kPreviewWidth, resized.width());
    const int h = std::min(kPreviewHeight, resized.height());
    if (w > 0 && h > 0)
        imaging::copyPixels(subView(resized.view(), {0, 0, w, h}), subView(preview.view(), {0, 0, w, h}));
    storeBitmap(object.PreviewStream, preview);
}

void renderResizedPhotoBmp(document::Collage& collage, int slot, bool crop, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    try {
        // A rotated photo is resampled at its unrotated size, and the rotation further down
        // follows the resample.
        const int width = o.Rotated ? o.UnrotatedWidth : o.Width;
        const int height = o.Rotated ? o.UnrotatedHeight : o.Height;
        // crop only chooses the log line. Whether the photo is cut depends on CropRect alone,
        // inside resampleFullPhoto.
        const bool cut = crop || o.CropRect.Right - o.CropRect.Left > 0;
        app::LogAction(cut ? texts::kLoadCropLog : texts::kLoadResizedLog, fileNameOf(o));
        loadFullPhoto(collage, slot);
        resampleFullPhoto(collage, slot, width, height, host);
        if (o.Rotated) {
            host.showStatus(texts::kRotatingInProgressStatus);
            RotatePhoto(collage, slot, false, host);
        }
        // These steps run only after loading, resampling and rotating succeeded. A throw skips
        // them and leaves the stored stream, sizes, preview and flags as they were.
        updateBounds(o);
        storeResized(collage, o);
        makePreviewStream(o, workingBitmaps(collage).ResizedBitmap);
        markStale(o);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kResizedLogStart + fileNameOf(o));
        host.showError(texts::kResizedBoxStart + fileNameOf(o));
    }
    // Shown after success and failure alike, since it lies outside the try.
    host.showStatus(texts::kRenderCompleteStatus);
}

bool refreshResizedPhoto(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    try {
        // Here a nonzero RotationAngle, not the Rotated flag, picks the unrotated size; otherwise
        // the stored resized size is reused.
        const bool turned = o.RotationAngle != 0;
        const int width = turned ? o.UnrotatedWidth : o.ResizedWidth;
        const int height = turned ? o.UnrotatedHeight : o.ResizedHeight;
        // Clearing the index forces loadFullPhoto to decode again even when the cache already
        // holds this slot.
        collage.ResizeCacheIndex = -1;
        loadFullPhoto(collage, slot);
        resampleFullPhoto(collage, slot, width, height, host);
        updateBounds(o);
        storeResized(collage, o);
        markStale(o);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kRefreshResizedFailed);
        host.showError(texts::kRefreshResizedFailed);
        return false;
    }
    return true;
}

} // namespace quiltara::pipeline
