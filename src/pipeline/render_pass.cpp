#include "pipeline/render_pass.h"

#include "base/action_log.h"
#include "document/log_time.h"
#include "document/object_geometry.h"
#include "document/render_requests.h"
#include "imaging/pixel_format.h"
#include "pipeline/auto_size_mask.h"
#include "pipeline/display_photo.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/render_object.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/screen_photo.h"
#include "pipeline/shadow_effects.h"
#include "pipeline/text_block.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace quiltara::pipeline {

namespace {

bool anyMarked(const document::Collage& collage)
{
    for (int slot = 0; slot < collage.NumSlots; ++slot)
        if (collage.isLive(slot) && collage.object(slot).NeedsRefresh)
            return true;
    return false;
}

// The first live, present object at that stacking level, or -1.
int slotAtLevel(const document::Collage& collage, int level)
{
    for (int slot = 0; slot < collage.NumSlots; ++slot) {
        if (!collage.isLive(slot))
            continue;
        const document::SCREENOBJECT& o = collage.object(slot);
        if (!o.Missing && o.ZOrder == level)
            return slot;
    }
    return -1;
}

// Reloads the working bitmaps from the object's streams. False when the
// resized photo is empty. A photo that is not marked needs none of them (its
// DisplayPhotoStream is drawn under the objects in front of it). A marked photo in
// view gets its screen and display bitmaps made afresh from the resized
// photo, so those start empty (a stage that fails then leaves the stored
// display as it was); the shadow paths read the cached blur from its stream.
bool loadWorkingBitmaps(document::Collage& collage, const document::Viewport& viewport, int slot)
{
    document::ScreenObject& o = collage.object(slot);
    WorkingBitmaps& work = workingBitmaps(collage);
    if (!o.ResizedPhotoStream || !o.ResizedPhotoStream->hasPicture())
        return false;
    o.ResizedWidth = o.ResizedPhotoStream->width();
    o.ResizedHeight = o.ResizedPhotoStream->height();
    if (!o.NeedsRefresh && !o.IsText)
        return true;
    loadOrEmpty(o.ResizedPhotoStream, work.ResizedBitmap);
    loadOrEmpty(o.MaskStream, work.MaskBitmap);
    loadOrEmpty(o.RotationMaskStream, work.RotationMaskBitmap);
    const bool madeAfresh =
        !o.IsText && document::ObjectVisibleRect(collage, viewport, slot, false, true) != document::kNoRect;
    if (madeAfresh) {
        work.ScreenBitmap.resize(0, 0, imaging::workingBytesPerPixel());
        work.DisplayBitmap.resize(0, 0, imaging::workingBytesPerPixel());
        return true;
    }
    loadOrEmpty(o.ScreenPhotoStream, work.ScreenBitmap);
    loadOrEmpty(o.DisplayPhotoStream, work.DisplayBitmap);
    if (o.IsText)
        loadOrEmpty(o.BlurStream, work.BlurBitmap);
    return true;
}

void applyEffectDefaults(document::SCREENOBJECT& o)
{
    if (o.Shadow && o.ShadowDepth == 0)
        o.ShadowDepth = 3;
    if (o.Halo && o.HaloDepth == 0)
        o.HaloDepth = 1;
    if (o.ShadowIntensity == 0)
        o.ShadowIntensity = 120;
}

void dispatch(document::Collage& collage, int slot, const imaging::PixelView& background,
              document::ShownWindow& window, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    WorkingBitmaps& work = workingBitmaps(collage);
    const bool effect = o.Shadow || o.Halo;
    if (o.IsText) {
        if (o.NeedsRefresh) {
            DisplayTextBlock(collage, slot, background, host);
            document::markRefreshed(o);
            o.ScreenValid = 1;
        } else if (o.ScreenValid) {
            try {
                RenderObjectOnOffScreenBuf(collage, slot, window);
            }
            catch (const std::exception& e) {
                app::LogError(e, texts::kOffScreenFailed);
                host.showError(texts::kOffScreenFailed);
            }
            work.DisplayBitmap = work.ScreenBitmap;
        }
        return;
    }
    if (!o.NeedsRefresh)
        return;
    // A damaged custom outline is no mask: the photo goes the plain way.
    if (maskApplies(o)) {
        if (effect) {
            renderScreenPhotoBmp(collage, slot, host);
            ApplyShadowOrHaloToMaskedPhoto(collage, slot, background, host);
        } else {
            renderScreenPhotoBmp(collage, slot, host);
            BlendSelectionWithMask(collage, slot, background, host);
            storeBitmap(o.ScreenPhotoStream, work.ScreenBitmap);
        }
    } else if (!o.Transparent && !o.Rotated) {
        renderScreenPhotoBmp(collage, slot, host);
        BlendSelectionWithMask(collage, slot, background, host);
        if (effect)
            RectDropShadow(collage, slot, background, host);
    } else {
        renderScreenPhotoBmp(collage, slot, host);
        if (effect)
            ApplyShadowOrHaloToTransparentPhoto(collage, slot, background, host);
        else
            BlendSelectionWithMask(collage, slot, background, host);
    }
    document::markRefreshed(o);
    o.ScreenValid = 1;
    // The stages left the stream alone unless a shadow path made the
    // display there; when none of them made a display bitmap the object
    // keeps the one it had.
    if (!work.DisplayInStream && !work.DisplayBitmap.empty())
        storeBitmap(o.DisplayPhotoStream, work.DisplayBitmap);
    collage.observer().objectsRendered();
}

// Draws the object's display bitmap onto the work buffer so that the objects
// in front blend over it: where the canvas shows it, the visible rectangle
// with the shadow margin (every shadow path makes its bitmap cover exactly
// that, so none is moved by the margin).
// A photo is drawn from its DisplayPhotoStream, which the render pass keeps
// current; a text from its display bitmap.
void drawOnWorkBuffer(const document::Collage& collage, const document::Viewport& viewport, int slot,
                      const imaging::PixelView& buffer)
{
    const document::ScreenObject& o = collage.object(slot);
    imaging::PixelView display = workingBitmaps(collage).DisplayBitmap.view();
    if (!o.IsText)
        display = o.DisplayPhotoStream ? o.DisplayPhotoStream->pixels() : imaging::PixelView{};
    const document::Rect32 at = document::ObjectVisibleRect(collage, viewport, slot, true, true);
    if (at == document::kNoRect || display.empty())
        return;
    const int left = std::max(at.Left, 0);
    const int top = std::max(at.Top, 0);
    const int right = std::min(buffer.width, at.Left + display.width);
    const int bottom = std::min(buffer.height, at.Top + display.height);
    if (right <= left || bottom <= top)
        return;
    imaging::copyPixels(subView(display, {left - at.Left, top - at.Top, right - at.Left, bottom - at.Top}),
                        subView(buffer, {left, top, right, bottom}));
}

// The objects are drawn back to front onto a copy of the window's Wallpaper,
// made when the first of them is drawn: until then (and for a lone object)
// the objects are blended over Wallpaper itself. Text objects are copied
// onto the window's OffScreenBuf. The objects taken are those in the
// window's view.
void renderPass(document::Collage& collage, document::ShownWindow& window, imaging::Bitmap& buffer,
                PipelineHost& host)
{
    bool copied = false;
    WorkingBitmaps& work = workingBitmaps(collage);
    host.progressRange(0, std::max(collage.NumObjects - 1, 0));
    for (int level = collage.NumObjects - 1; level >= 0; --level) {
        if (collage.Rendering) {
            char count[32];
            std::snprintf(count, sizeof count, "%d of %d", collage.NumObjects - level, collage.NumObjects);
            host.showStatus(texts::kRenderingObjectStatus + std::string(count));
            host.processEvents();
        }
        // Taken afresh for each object, as Wallpaper below: the view may
        // have moved while window messages were let through.
        const document::Viewport viewport = document::shownViewport(collage, window.View);
        const int slot = slotAtLevel(collage, level);
        if (slot < 0 || !document::IsObjectOrEffectOnScreen(collage, viewport, slot))
            continue;
        document::ScreenObject& o = collage.object(slot);
        if (!loadWorkingBitmaps(collage, viewport, slot)) {
            o.InUse = 0;
            document::markRefreshed(o);
            o.ScreenValid = 0;
            collage.observer().objectMenuEntryRemoved(slot);
            continue;
        }
        applyEffectDefaults(o);
        // Taken afresh for each object: Wallpaper may have been replaced
        // while window messages were let through.
        const imaging::PixelView background = copied ? buffer.view() : window.Wallpaper.view();
        work.DeferDisplayStore = true;
        work.DisplayInStream = false;
        try {
            dispatch(collage, slot, background, window, host);
        }
        catch (...) {
            work.DeferDisplayStore = false;
            work.DisplayInStream = false;
            throw;
        }
        work.DeferDisplayStore = false;
        work.DisplayInStream = false;
        if (!work.KeepScreenPictures && !o.IsText && o.ScreenPhotoStream) {
            o.ScreenPhotoStream->clear();
            o.ScreenValid = 0;
        }
        // Nothing is drawn over the front object.
        if (level > 0) {
            if (!copied) {
                if (work.KeepWallpaper)
                    buffer = window.Wallpaper;
                else
                    buffer = std::move(window.Wallpaper);
                copied = true;
            }
            drawOnWorkBuffer(collage, document::shownViewport(collage, window.View), slot, buffer.view());
        }
        host.progressPosition(collage.NumObjects - 1 - level);
    }
}

} // namespace

void renderMarkedPhotos(document::Collage& collage, PipelineHost& host)
{
    if (collage.NumSlots <= 0 || !anyMarked(collage))
        return;
    // The work buffer is kept for the next pass; a pass started while another
    // runs (window messages are let through while a collage loads) gets a
    // buffer of its own.
    WorkingBitmaps& work = workingBitmaps(collage);
    struct Running {
        bool& flag;
        const bool was;
        ~Running() { flag = was; }
    } const restore{work.PassRunning, work.PassRunning};
    imaging::Bitmap own;
    imaging::Bitmap& buffer = restore.was ? own : work.WorkBuffer;
    work.PassRunning = true;
    // A host without a window renders over nothing, for an empty view.
    document::ShownWindow none;
    document::ShownWindow* window = host.shownWindow();
    renderPass(collage, window ? *window : none, buffer, host);
}

void RenderAllMarkedPhotos(document::Collage& collage, PipelineHost& host)
{
    app::LogAction("RenderAllMarkedPhotos ", document::logTimestamp());
    if (collage.NumSlots <= 0 || !anyMarked(collage))
        return;
    host.beginBusy();
    try {
        renderMarkedPhotos(collage, host);
        app::LogAction("RenderAllMarkedPhotos Finish ", document::logTimestamp());
    }
    catch (const std::exception& e) {
        app::LogError(e, "RenderAllMarkedPhotos");
    }
    host.progressReset();
    host.showStatus(texts::kCollageRenderedStatus);
    host.endBusy();
}

void renderAndRepaint(document::Collage& collage, PipelineHost& host)
{
    RenderAllMarkedPhotos(collage, host);
    collage.observer().fullRepaintRequested();
}

void zoomObjects(document::Collage& collage, PipelineHost& host)
{
    app::LogAction("zoomObjects");
    WorkingBitmaps& work = workingBitmaps(collage);
    for (int slot = 0; slot < collage.NumSlots; ++slot) {
        if (!collage.isLive(slot))
            continue;
        document::ScreenObject& o = collage.object(slot);
        document::markForRefresh(o);
        if (o.Masked)
            o.MaskDirty = 1;
        if (o.Shadow || o.Halo)
            o.BlurDirty = 1;
        if (o.Transparent)
            o.TransparentColor = document::kTransparentColorNotTaken;
        if (o.IsPhoto && o.Rotated && o.RotationAngle != 0) {
            host.showStatus(texts::kRotatingPhotoShortStatus);
            RotatePhoto(collage, slot, true, host);
        } else {
            loadOrEmpty(o.ResizedPhotoStream, work.ResizedBitmap);
        }
        if (!work.ResizedBitmap.empty())
            renderScreenPhotoBmp(collage, slot, host);
    }
}

} // namespace quiltara::pipeline
