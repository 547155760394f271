/*
 * Shared helpers for the pipeline's stages: rectangle and pixel-view arithmetic, saving and
 * loading object streams through the collage's working bitmaps, and file-name text.
 */
#include "pipeline/pipeline_support.h"

#include "document/text_field.h"
#include "imaging/pixel_format.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>

namespace quiltara::pipeline {

void updateBounds(document::SCREENOBJECT& o)
{
    o.Bounds = {o.Left, o.Top, o.Left + o.Width, o.Top + o.Height};
}

imaging::PixelView subView(const imaging::PixelView& view, const document::Rect32& r)
{
    // Copies no pixels: the result points into the same buffer, starting Top rows and Left pixels
    // in, and keeps the parent's stride. For example, Top 3, Left 2 at 4 bytes per pixel starts at
    // data + 3*stride + 8.
    return {view.data + r.Top * view.stride + static_cast<std::ptrdiff_t>(r.Left) * view.bytesPerPixel,
            r.Right - r.Left, r.Bottom - r.Top, view.bytesPerPixel, view.stride};
}

document::Rect32 clampToPicture(const document::Rect32& r, int width, int height)
{
    // Left and top are clamped first so that right and bottom can be held at least one past them.
    // For example, {-5, 0, 0, 0} on a 100 x 50 picture gives {0, 0, 1, 1}.
    const int left = std::clamp(r.Left, 0, width - 1);
    const int top = std::clamp(r.Top, 0, height - 1);
    const int right = std::clamp(r.Right, left + 1, width);
    const int bottom = std::clamp(r.Bottom, top + 1, height);
    return {left, top, right, bottom};
}

void storeBitmap(document::ImageStream& stream, const imaging::Bitmap& bitmap)
{
    if (!stream)
        stream = std::make_unique<imaging::BmpStream>();
    stream->store(bitmap.view());
}

void storeDisplay(const document::Collage& collage, document::ScreenObject& object)
{
    const WorkingBitmaps& work = workingBitmaps(collage);
    if (!work.DeferDisplayStore)
        storeBitmap(object.DisplayPhotoStream, work.DisplayBitmap);
}

void loadOrEmpty(const document::ImageStream& stream, imaging::Bitmap& bitmap)
{
    if (stream && stream->hasPicture())
        stream->loadInto(bitmap, imaging::workingBytesPerPixel());
    else
        bitmap.resize(0, 0, imaging::workingBytesPerPixel());
}

std::string fileNameOf(const document::SCREENOBJECT& o)
{
    return document::textOf(o.FileName);
}

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

document::Point32 offsetInObject(const document::Collage& collage, const document::Viewport& viewport,
                                 const document::SCREENOBJECT& o, const document::Rect32& v)
{
    const float zoom = collage.Zoom;
    // Only the object's position is scaled by zoom. For example, zoom 2, o.Left 10, v.Left 5 and
    // viewport.left 30 give 35 - 20 = 15, truncated toward zero.
    return {static_cast<int>(static_cast<float>(v.Left + viewport.left) - static_cast<float>(o.Left) * zoom),
            static_cast<int>(static_cast<float>(v.Top + viewport.top) - static_cast<float>(o.Top) * zoom)};
}

} // namespace quiltara::pipeline
