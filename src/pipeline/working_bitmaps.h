#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"

namespace quiltara::pipeline {

// The pipeline's working bitmaps for one collage, reused for every object so
// that large buffers are not allocated afresh for each one. Each is reloaded
// from the object's stream before the object is processed. Every collage has
// its own (the open one, a full-resolution render's, a command-line tool's),
// made on first use and let go with the collage, so two collages never share
// work buffers.
struct WorkingBitmaps final : document::CollageWork {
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
    // The render pass's copy of Wallpaper, onto which the objects are drawn
    // back to front; kept between passes so that its memory is not taken
    // afresh for every drag.
    imaging::Bitmap WorkBuffer;
    // The shadow paths' result (it changes places with DisplayBitmap) and
    // their copy of the pixels beneath the object.
    imaging::Bitmap ShadowBitmap;
    imaging::Bitmap BeneathBitmap;
    // Set while the render pass rebuilds an object: the pass stores the
    // finished display bitmap once at the end, whatever its stages did, so
    // the stages leave DisplayPhotoStream alone.
    bool DeferDisplayStore = false;
    // Set when a shadow path made the object's finished display in its
    // DisplayPhotoStream itself (only while DeferDisplayStore is set): then
    // DisplayBitmap holds the photo without its shadow.
    bool DisplayInStream = false;
    // Set while a render pass runs on the collage: a pass started meanwhile
    // (window messages are let through while a collage loads) takes a work
    // buffer of its own.
    bool PassRunning = false;
    // Cleared where windows are composed from the objects' display pictures
    // alone (the full-resolution render): the render pass lets a photo's
    // screen picture go once its display is made, so it holds one at a time.
    bool KeepScreenPictures = true;
    // Cleared where Wallpaper is painted afresh before anything reads it
    // after the pass (the full-resolution render): the pass then takes it
    // over as its work buffer instead of copying it, so the window is not
    // held twice.
    bool KeepWallpaper = true;
};

// The collage's working bitmaps, made on first use.
WorkingBitmaps& workingBitmaps(const document::Collage& collage);

// Frees the memory of the collage's working bitmaps (they come back on first
// use).
void releaseWorkingBitmaps(const document::Collage& collage);

} // namespace quiltara::pipeline
