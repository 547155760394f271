#pragma once

#include "imaging/bitmap.h"

namespace quiltara::pipeline {

// The pipeline's process-wide working bitmaps, reused for every object so
// that large buffers are not allocated afresh for each one. Each is reloaded
// from the object's stream before the object is processed.
struct WorkingBitmaps {
    // The last decoded full photo; the collage's ResizeCacheIndex names the
    // object it belongs to (-1: none).
    imaging::Bitmap DiskPhotoBitmap;
    // The target of the resampling steps.
    imaging::Bitmap ResizedBitmap;
    imaging::Bitmap ScreenBitmap;
    imaging::Bitmap DisplayBitmap;
    imaging::Bitmap MaskBitmap;
    imaging::Bitmap BlurBitmap;
    imaging::Bitmap RotationMaskBitmap;
    // The resized photo with its ornate frame; also the 300 x 150 preview
    // canvas.
    imaging::Bitmap FramedBitmap;
};

// The process's working bitmaps.
WorkingBitmaps& workingBitmaps();

// Frees the memory of every working bitmap (they come back on first use).
void releaseWorkingBitmaps();

} // namespace quiltara::pipeline
