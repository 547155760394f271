/*
 * Implements the document's PhotoReloader with the pipeline's loader. reloadPhoto decodes and
 * resamples a photo to the size the collage file gives, then cuts it for the screen. rotatePhoto
 * turns it afterwards.
 */
#include "pipeline/photo_reloader.h"

#include "imaging/pixel_format.h"
#include "pipeline/photo_loading.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/screen_photo.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>

namespace quiltara::pipeline {

bool DiskPhotoReloader::reloadPhoto(document::Collage& collage, int slot, const std::string& file, int width,
                                    int height)
{
    imaging::Bitmap& resized = workingBitmaps(collage).ResizedBitmap;
    // ResizedBitmap is sized first because keepSize=true keeps that size, with sides of 0 or less
    // raised to 1. ask=false lets the stored ReduceLarge decide.
    resized.resize(std::max(width, 1), std::max(height, 1), imaging::workingBytesPerPixel());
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
