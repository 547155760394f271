/*
 * Sizes photo objects to fit a box and rebuilds what depends on that size. bestFitSize computes
 * the scaled size, which BestFit and BestFitReplacePhoto apply, while SetPhotoDimensions places
 * and crops an object from rectangles. Each command calls renderResizedPhotoBmp so the resized
 * photo matches the new size.
 */
#include "pipeline/best_fit.h"

#include "base/action_log.h"
#include "document/reload_images.h"
#include "pipeline/photo_loading.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/resized_photo.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/texts.h"

#include <algorithm>

namespace quiltara::pipeline {
namespace {

void fitInto(document::ScreenObject& o, int boxWidth, int boxHeight)
{
    const document::PixelSize fitted = bestFitSize(o.Width, o.Height, boxWidth, boxHeight);
    o.Width = fitted.width;
    o.Height = fitted.height;
}

} // namespace

document::PixelSize bestFitSize(int width, int height, int boxWidth, int boxHeight)
{
    // The + 10 makes each ratio a little smaller than box / side, and a box larger both ways keeps
    // scale 1. Example: 990 x 490 into 500 x 400 gives rx 0.5, ry 0.8, scale 0.5 and a size of 495
    // x 245; 90 x 90 gives rx 5, ry 4, scale 1 and keeps 90 x 90.
    const float rx = static_cast<float>(boxWidth) / static_cast<float>(width + 10);
    const float ry = static_cast<float>(boxHeight) / static_cast<float>(height + 10);
    float scale = std::min(rx, ry);
    if (rx > 1.0f && ry > 1.0f)
        scale = 1.0f;
    const float w = static_cast<float>(width) * scale;
    const float h = static_cast<float>(height) * scale;
    return {std::max(static_cast<int>(w), 1), std::max(static_cast<int>(h), 1)};
}

void BestFit(document::Collage& collage, int slot, PipelineHost& host)
{
    app::LogAction("BestFit");
    document::ScreenObject& o = collage.object(slot);
    fitInto(o, collage.CanvasWidth / 2, collage.CanvasHeight / 2);
    renderResizedPhotoBmp(collage, slot, false, host);
    updateBounds(o);
}

void BestFitReplacePhoto(document::Collage& collage, int slot, int oldWidth, int oldHeight,
                         PipelineHost& host)
{
    app::LogAction("BestFitReplacePhoto");
    document::ScreenObject& o = collage.object(slot);
    fitInto(o, oldWidth, oldHeight);
    collage.ResizeCacheIndex = -1;
    o.Cropped = 0;
    o.CropRect = document::kNoRect;

    // The rotation is cleared so that the new photo is first rendered unturned; its resized size
    // then becomes the unturned size RotatePhoto turns from.
    const int wasRotated = o.Rotated;
    const int angle = o.RotationAngle;
    o.Rotated = 0;
    o.RotationAngle = 0;
    o.UnrotatedWidth = 0;
    o.UnrotatedHeight = 0;
    renderResizedPhotoBmp(collage, slot, false, host);
    // Turned again only when both the flag and a non-zero angle were set; otherwise the object
    // stays unturned.
    if (wasRotated != 0 && angle != 0) {
        o.Rotated = 1;
        o.RotationAngle = angle;
        o.UnrotatedWidth = o.ResizedWidth;
        o.UnrotatedHeight = o.ResizedHeight;
        o.BlurDirty = 1;
        o.MaskDirty = 1;
        host.showStatus(texts::kRotatingPhotoShortStatus);
        RotatePhoto(collage, slot, false, host);
    }
    updateBounds(o);
}

void SetPhotoDimensions(document::Collage& collage, int slot, const document::Rect32& cropRect,
                        const document::Rect32& placeRect, PipelineHost& host)
{
    app::LogAction("SetPhotoDimensions");
    document::ScreenObject& o = collage.object(slot);
    o.Left = placeRect.Left;
    o.Top = placeRect.Top;
    o.Width = std::max(placeRect.Right - placeRect.Left, 1);
    o.Height = std::max(placeRect.Bottom - placeRect.Top, 1);
    // Equal rectangles leave Cropped and CropRect as they were, so an earlier crop is still
    // rendered below.
    if (!(cropRect == placeRect)) {
        o.CropRect = clampToPicture(cropRect, std::max(o.SourceWidth, 1), std::max(o.SourceHeight, 1));
        o.Cropped = 1;
    }
    document::UpdateSelRect(collage, slot);
    o.AspectRatio = static_cast<float>(o.Width) / static_cast<float>(o.Height);
    renderResizedPhotoBmp(collage, slot, o.Cropped != 0, host);
}

} // namespace quiltara::pipeline
