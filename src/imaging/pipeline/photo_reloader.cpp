/*
 * Reloads a photo from disk through the shared working bitmaps: reloadPhoto loads the file into
 * the resized bitmap and rebuilds the screen bitmap from it, and rotatePhoto then turns the
 * result.
 */
#include "imaging/pipeline/photo_reloader.h"

#include "imaging/pipeline/photo_loading.h"
#include "imaging/pipeline/rotate_photo.h"
#include "imaging/pipeline/screen_photo.h"
#include "imaging/pipeline/working_bitmaps.h"
#include "imaging/pixel_format.h"

#include <algorithm>

namespace quiltara::pipeline {

bool DiskPhotoReloader::reloadPhoto(document::Collage& collage, int slot, const std::string& file, int width,
                                    int height)
{
    imaging::Bitmap& resized = workingBitmaps().ResizedBitmap;
    // Each side is at least 1, so a zero or negative size still gives a bitmap to load into.
    resized.resize(std::max(width, 1), std::max(height, 1), imaging::workingBytesPerPixel());
    // A failed load returns false before the screen bitmap is rebuilt.
    if (!LoadDiskImageIntoStream(collage, slot, file, false, true, resized, m_host))
        return false;
    renderScreenPhotoBmp(collage, slot, m_host);
    return true;
}

void DiskPhotoReloader::rotatePhoto(document::Collage& collage, int slot)
{
    // The photo was just resampled to its unrotated size.
    RotatePhoto(collage, slot, false, m_host);
}

} // namespace quiltara::pipeline
