#pragma once

#include "document/collage.h"
#include "document/reload_images.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// The size a width x height photo gets in a box: both sides scaled by
// min(boxWidth / (width + 10), boxHeight / (height + 10)) in 32-bit floats
// and truncated, never enlarged, never below 1 x 1.
document::PixelSize bestFitSize(int width, int height, int boxWidth, int boxHeight);

// BestFit: sizes the object so that it covers at most about half the canvas
// in either direction (the box is CanvasWidth / 2 x CanvasHeight / 2), then
// rebuilds its resized photo and its Bounds.
void BestFit(document::Collage& collage, int slot, PipelineHost& host);

// BestFitReplacePhoto: the same into the box of the photo it replaces; the
// crop is dropped, a rotation of the old photo is applied to the new one.
void BestFitReplacePhoto(document::Collage& collage, int slot, int oldWidth, int oldHeight,
                         PipelineHost& host);

// SetPhotoDimensions: places the object at placeRect (at least 1 x 1) and
// crops it to cropRect (clamped to the photo) when that differs from
// placeRect, then rebuilds its resized photo.
void SetPhotoDimensions(document::Collage& collage, int slot, const document::Rect32& cropRect,
                        const document::Rect32& placeRect, PipelineHost& host);

} // namespace quiltara::pipeline
