/*
 * Copies an object's finished bitmap unscaled into a window bitmap at its visible rectangle.
 * RenderObjectOnOffScreenBuf takes the viewport from the window's view state and passes the
 * window's OffScreenBuf to copyObjectIntoWindow. That function clips the rectangle to both bitmaps
 * and copies through two offset pixel views of equal size.
 */
#include "pipeline/render_object.h"

#include "document/object_geometry.h"

#include <algorithm>

namespace quiltara::pipeline {

void RenderObjectOnOffScreenBuf(const document::Collage& collage, int slot, document::ShownWindow& window)
{
    copyObjectIntoWindow(collage, document::shownViewport(collage, window.View), slot, window.OffScreenBuf);
}

void copyObjectIntoWindow(const document::Collage& collage, const document::Viewport& viewport, int slot,
                          imaging::Bitmap& window)
{
    if (!collage.isLive(slot))
        return;
    const document::ScreenObject& o = collage.object(slot);
    const document::Rect32 at = document::ObjectVisibleRect(collage, viewport, slot, true, true);
    if (at == document::kNoRect)
        return;
    const document::ImageStream& stream = o.IsText ? o.ScreenPhotoStream : o.DisplayPhotoStream;
    if (!stream || !stream->hasPicture())
        return;
    const imaging::PixelView source = stream->pixels();
    const imaging::PixelView target = window.view();
    // The part of the rectangle that lies in both bitmaps; the source starts
    // at its own origin.
    const int left = std::max(at.Left, 0);
    const int top = std::max(at.Top, 0);
    // For example, at = {-10, 5, 90, 45} with a 100 x 40 source and an 80 x 60 target gives left
    // 0, top 5, right 80 and bottom 45. Source columns 10..89 then land on target columns 0..79,
    // rows 5..44.
    const int right = std::min({at.Right, target.width, at.Left + source.width});
    const int bottom = std::min({at.Bottom, target.height, at.Top + source.height});
    if (right <= left || bottom <= top)
        return;
    // The source starts as far into itself as clipping moved left and top past at's corner, so
    // both views cover the same pixels.
    const imaging::PixelView from{source.data + (top - at.Top) * source.stride +
                                      static_cast<std::ptrdiff_t>(left - at.Left) * source.bytesPerPixel,
                                  right - left, bottom - top, source.bytesPerPixel, source.stride};
    const imaging::PixelView to{target.data + top * target.stride +
                                    static_cast<std::ptrdiff_t>(left) * target.bytesPerPixel,
                                right - left, bottom - top, target.bytesPerPixel, target.stride};
    imaging::copyPixels(from, to);
}

} // namespace quiltara::pipeline
