#include "pipeline/screen_photo.h"

#include "base/action_log.h"
#include "document/object_geometry.h"
#include "imaging/pixel_format.h"
#include "imaging/plain_stretch.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

#include <exception>

namespace quiltara::pipeline {

document::Rect32 screenSourceRect(const document::Collage& collage, const document::Viewport& viewport,
                                  int slot)
{
    const document::Rect32 v = document::ObjectVisibleRect(collage, viewport, slot, false, true);
    if (v == document::kNoRect)
        return document::kNoRect;
    const document::SCREENOBJECT& o = collage.object(slot);
    const float zoom = collage.Zoom;
    // The visible part in canvas pixels (not moved into the viewport).
    const int canvasLeft = v.Left + viewport.left;
    const int canvasTop = v.Top + viewport.top;
    const int l = static_cast<int>(static_cast<float>(canvasLeft) - static_cast<float>(o.Left) * zoom);
    const int t = static_cast<int>(static_cast<float>(canvasTop) - static_cast<float>(o.Top) * zoom);
    const int w = v.Right - v.Left;
    const int h = v.Bottom - v.Top;
    const int left = static_cast<int>(static_cast<float>(l) / zoom);
    const int top = static_cast<int>(static_cast<float>(t) / zoom);
    return {left, top, left + static_cast<int>(static_cast<float>(w) / zoom),
            top + static_cast<int>(static_cast<float>(h) / zoom)};
}

std::optional<VisiblePart> visiblePart(const document::Collage& collage, const document::Viewport& viewport,
                                       int slot, int width, int height)
{
    const document::Rect32 v = document::ObjectVisibleRect(collage, viewport, slot, false, true);
    if (v == document::kNoRect || v.Right <= v.Left || v.Bottom <= v.Top || width <= 0 || height <= 0)
        return std::nullopt;
    return VisiblePart{clampToPicture(screenSourceRect(collage, viewport, slot), width, height), v};
}

void zoomCut(const imaging::PixelView& cut, const VisiblePart& part, imaging::Bitmap& target)
{
    target.resize(part.view.Right - part.view.Left, part.view.Bottom - part.view.Top,
                  imaging::workingBytesPerPixel());
    // At 100 % the cut is the size of the target and the stretch a plain
    // copy; a cut that the photo's edge shortened is stretched to fill.
    if (cut.width == target.width() && cut.height == target.height())
        imaging::copyPixels(cut, target.view());
    else
        imaging::plainStretch(cut, target.view());
}

bool cutVisiblePart(const document::Collage& collage, const document::Viewport& viewport, int slot,
                    const imaging::Bitmap& from, imaging::Bitmap& target)
{
    const std::optional<VisiblePart> part = visiblePart(collage, viewport, slot, from.width(), from.height());
    if (!part)
        return false;
    zoomCut(subView(from.view(), part->source), *part, target);
    return true;
}

void renderScreenPhotoBmp(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    try {
        WorkingBitmaps& work = workingBitmaps(collage);
        if (!cutVisiblePart(collage, renderViewport(collage, host), slot, work.ResizedBitmap,
                            work.ScreenBitmap))
            return;
        storeBitmap(o.ScreenPhotoStream, work.ScreenBitmap);
        // An ornate frame gives the display bitmap its own cut of the framed
        // photo (renderDisplayPhotoBmpEffects); the display starts as the
        // screen bitmap. In the render pass the next stage makes it from the
        // screen bitmap anyway.
        if (!work.DeferDisplayStore) {
            work.DisplayBitmap = work.ScreenBitmap;
            storeDisplay(collage, o);
        }
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kScreenFailed);
        host.showError(texts::kScreenFailed);
    }
}

} // namespace quiltara::pipeline
