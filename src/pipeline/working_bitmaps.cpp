/*
 * Hands out and frees the per-collage WorkingBitmaps held in the collage's Work slot. The first
 * workingBitmaps call makes them, and releaseWorkingBitmaps empties each buffer but keeps the
 * object.
 */
#include "pipeline/working_bitmaps.h"

namespace quiltara::pipeline {

WorkingBitmaps& workingBitmaps(const document::Collage& collage)
{
    // Only the pipeline puts working state into a collage.
    if (!collage.Work)
        collage.Work = std::make_unique<WorkingBitmaps>();
    // The cast relies on Work only ever holding a WorkingBitmaps.
    return static_cast<WorkingBitmaps&>(*collage.Work);
}

void releaseWorkingBitmaps(const document::Collage& collage)
{
    // Returns at once so releasing never allocates.
    if (!collage.Work)
        return;
    WorkingBitmaps& b = workingBitmaps(collage);
    for (imaging::Bitmap* bitmap : {&b.DiskPhotoBitmap, &b.ResizedBitmap, &b.ScreenBitmap, &b.DisplayBitmap,
                                    &b.MaskBitmap, &b.BlurBitmap, &b.RotationMaskBitmap, &b.FramedBitmap,
                                    &b.WorkBuffer, &b.ShadowBitmap, &b.BeneathBitmap})
        bitmap->release();
}

} // namespace quiltara::pipeline
