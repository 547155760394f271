#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// Cuts the part of the resized photo (workingBitmaps().ResizedBitmap) that
// the viewport shows and brings it to the current zoom (plain stretch; an
// exact copy at 100 %) into ScreenBitmap and ScreenPhotoStream; the display
// bitmap and DisplayPhotoStream start as a copy of it. Nothing when the
// object is not visible. Failures are logged and shown through host.
void renderScreenPhotoBmp(document::Collage& collage, int slot, PipelineHost& host);

// The part of the resized photo (in its pixels) that the visible rectangle
// shows, before it is clamped to the photo: the source of the cut.
document::Rect32 screenSourceRect(const document::Collage& collage, int slot);

// Cuts the visible part of a bitmap at resized-photo size (the resized photo
// or its framed copy) and brings it to the zoom in target. False when the
// object is not visible or from is empty.
bool cutVisiblePart(const document::Collage& collage, int slot, const imaging::Bitmap& from,
                    imaging::Bitmap& target);

} // namespace quiltara::pipeline
