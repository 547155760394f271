#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// Loads the object's full photo into the collage's working DiskPhotoBitmap unless
// collage.ResizeCacheIndex already names the slot. Throws ImagingError when
// the object has no photo.
void loadFullPhoto(document::Collage& collage, int slot);

// PreviewStream: 300 x 150 white with the top-left 300 x 150 of the resized
// photo.
void makePreviewStream(document::ScreenObject& object, const imaging::Bitmap& resized);

// Rebuilds the object's resized photo in the collage's working ResizedBitmap and
// ResizedPhotoStream from its full photo: cut to CropRect when it has a width
// (crop also asks for the cut), resampled to the unrotated size of a rotated
// photo or to Width x Height (a transparent photo by the plain stretch, so
// its key colour stays exact), then rotated again when the object is
// rotated. Updates Bounds and PreviewStream and marks the object and its
// blur and mask caches stale. Failures are logged and shown through host.
void renderResizedPhotoBmp(document::Collage& collage, int slot, bool crop, PipelineHost& host);

// The same without the rotation: the photo is always decoded again and
// resampled to the unrotated size of a rotated photo, else to
// ResizedWidth x ResizedHeight. False after a failure it has reported.
bool refreshResizedPhoto(document::Collage& collage, int slot, PipelineHost& host);

} // namespace quiltara::pipeline
