#include "pipeline/working_bitmaps.h"

namespace quiltara::pipeline {

WorkingBitmaps& workingBitmaps()
{
    static WorkingBitmaps bitmaps;
    return bitmaps;
}

void releaseWorkingBitmaps()
{
    WorkingBitmaps& b = workingBitmaps();
    for (imaging::Bitmap* bitmap : {&b.DiskPhotoBitmap, &b.ResizedBitmap, &b.ScreenBitmap, &b.DisplayBitmap,
                                    &b.MaskBitmap, &b.BlurBitmap, &b.RotationMaskBitmap, &b.FramedBitmap,
                                    &b.WorkBuffer, &b.ShadowBitmap, &b.BeneathBitmap})
        bitmap->release();
}

} // namespace quiltara::pipeline
