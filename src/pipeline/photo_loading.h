#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "imaging/geometry.h"
#include "imaging/picture_decoder.h"
#include "pipeline/pipeline_host.h"

#include <string>
#include <string_view>

namespace quiltara::pipeline {

// The decoder a photo file goes to: the name test of routeForFileName on the
// file's name without its folder, so that a folder called "JPG scans" or
// "GIFs" does not send a PNG to the JPEG or GIF decoder.
imaging::PictureRoute photoRouteForPath(std::string_view path);

// The large-photo question for a photo of that size.
std::string largePhotoQuestion(imaging::Size photo);

// The size a photo of that route and size is decoded at when it is loaded:
// above 1.5 megapixels a JPEG is reduced without asking, GIF and BMP never
// are, other formats after the question (ask = true; the answer is stored in
// ReduceLarge) or as ReduceLarge says (ask = false).
imaging::Size loadedPhotoSize(imaging::PictureRoute route, imaging::Size photo, bool ask,
                              document::Flag& reduceLarge, PipelineHost& host);

// The box shown when loading a photo failed, chosen by the decoder's message.
std::string loadFailureText(std::string_view decoderMessage);

// True when the rectangle has a width (CropRect is set).
inline bool hasCrop(const document::Rect32& crop)
{
    return crop.Right - crop.Left > 0;
}

// LoadDiskImageIntoStream: decodes a photo file into the object's
// DiskPhotoStream (reduced as loadedPhotoSize says; the working
// DiskPhotoBitmap keeps it, ResizeCacheIndex names the object), resamples it
// into target and stores that in ResizedPhotoStream, makes PreviewStream and
// sets SourceWidth/SourceHeight (the size of the stored photo, in whose
// pixels CropRect is given), ResizedWidth/ResizedHeight and AspectRatio.
// keepSize = false sizes target to the photo first; keepSize = true keeps
// the size the caller gave it. When the file's folder is gone, the file of
// that name in data/temp is read instead. A failure is logged and shown by
// the host; the function then returns false.
bool LoadDiskImageIntoStream(document::Collage& collage, int slot, const std::string& fileName, bool ask,
                             bool keepSize, imaging::Bitmap& target, PipelineHost& host);

// LoadFromDisk: gives the object fresh, empty image streams, loads the file
// asking the large-photo question and at the photo's own size into the
// working ResizedBitmap, and sets Width and Height from it. Returns false
// after a failure that has been reported.
bool LoadFromDisk(document::Collage& collage, int slot, const std::string& fileName, PipelineHost& host);

} // namespace quiltara::pipeline
