#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "imaging/geometry.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// What the crop dialog shows and starts from: a screen-sized copy of the
// full photo, never the photo itself, and the object's stored crop.
struct CropPreview {
    imaging::Bitmap picture; // the photo stretched to the preview's size
    imaging::Size photo;     // the full photo's size
    float scale = 1.0f;      // preview pixels per photo pixel
    float factor = 1.0f;     // the dialog's own: preview height / photo height
    imaging::Rect selection; // the stored crop in preview pixels, or imaging::kNoCrop
    imaging::Size aspect;    // the size whose aspect Expand and Shrink keep
};

// The first steps of the crop command: loads the object's full photo (into
// the working DiskPhotoBitmap) and makes its preview for a screen of that
// size. Throws what loading throws.
CropPreview prepareCropPreview(document::Collage& collage, int slot, imaging::Size screen);

// The last step: the dialog's new selection (preview pixels, or
// imaging::kNoCrop for none) becomes the object's crop in photo pixels
// (none when it is the whole photo); the object is sized so that the
// cropped picture fills its old box one way, and its resized photo is made
// again. The old and the new area are passed to the collage's observer to
// be redrawn. Throws on failure; the caller reports it.
void applyCrop(document::Collage& collage, int slot, const imaging::Rect& selection, float scale,
               PipelineHost& host);

} // namespace quiltara::pipeline
