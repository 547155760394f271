#include "pipeline/rotate_photo.h"

#include "base/action_log.h"
#include "document/log_time.h"
#include "document/view_geometry.h"
#include "imaging/flood_fill.h"
#include "imaging/pixel_colour.h"
#include "imaging/pixel_format.h"
#include "imaging/plain_stretch.h"
#include "imaging/rotate.h"
#include "pipeline/effect_hooks.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"
#include "pipeline/shadow_effects.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

namespace quiltara::pipeline {

namespace {

constexpr std::uint32_t kSilver = 0x00C0C0C0;
constexpr std::uint32_t kBlack = 0x00000000;

// Makes sure ResizedBitmap holds the unrotated photo.
bool prepareUnrotatedPhoto(document::Collage& collage, int slot, bool refreshFirst, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    imaging::Bitmap& photo = workingBitmaps().ResizedBitmap;
    if (refreshFirst) {
        if (!refreshResizedPhoto(collage, slot, host))
            return false;
        if (o.Rotated)
            storeBitmap(o.RotatedPhotoStream, photo);
        return true;
    }
    const bool sized =
        o.UnrotatedWidth == 0 || (photo.width() == o.UnrotatedWidth && photo.height() == o.UnrotatedHeight);
    if (sized && !photo.empty())
        return true;
    const document::ImageStream& stored = o.ResizedPhotoStream;
    if (stored && stored->width() == o.UnrotatedWidth && stored->height() == o.UnrotatedHeight) {
        stored->loadInto(photo, imaging::workingBytesPerPixel());
        return true;
    }
    return refreshResizedPhoto(collage, slot, host);
}

// The rotation mask: white square, black photo, turned, the box cut out and
// brought to screen zoom.
void makeRotationMask(document::Collage& collage, document::ScreenObject& o, int angle, int side, int ox,
                      int oy, imaging::Size box, PipelineHost& host)
{
    const imaging::Bitmap& photo = workingBitmaps().ResizedBitmap;
    imaging::Bitmap square(side, side, imaging::workingBytesPerPixel());
    square.fill(document::kWhite);
    imaging::fillPixels(subView(square.view(), {ox, oy, ox + photo.width(), oy + photo.height()}), kBlack);
    host.showStatus(texts::kRotatingPhotoStatus);
    imaging::RotateBitmapByAngle(square.view(), angle, document::kWhite, true);
    const int bx = (side - box.width) / 2;
    const int by = (side - box.height) / 2;
    imaging::Bitmap& mask = workingBitmaps().RotationMaskBitmap;
    mask.resize(std::max(document::zoomTrunc(box.width, collage.Zoom), 1),
                std::max(document::zoomTrunc(box.height, collage.Zoom), 1), imaging::workingBytesPerPixel());
    imaging::plainStretch(subView(square.view(), {bx, by, bx + box.width, by + box.height}), mask.view());
    storeBitmap(o.RotationMaskStream, mask);
}

// The photo as it goes into the turn: with its colour effects and border or
// ornate frame when it has one (those are turned with it), else as it is.
imaging::Bitmap dressedPhoto(document::Collage& collage, int slot)
{
    const document::ScreenObject& o = collage.object(slot);
    imaging::Bitmap copy = workingBitmaps().ResizedBitmap;
    const EffectHooks& hooks = effectHooks();
    const bool framed = !o.Border && o.OrnateFrameFile[0] != 0;
    if (!o.Border && !framed)
        return copy;
    if (hooks.applyColorEffects)
        hooks.applyColorEffects(collage, slot, copy);
    if (o.Border)
        DrawPhotoBorder(collage, slot, copy, false);
    else if (framed && hooks.renderOrnateFrame)
        hooks.renderOrnateFrame(collage, slot, copy);
    return copy;
}

std::string elapsedSince(std::chrono::steady_clock::time_point start)
{
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return std::to_string(ms.count());
}

void restoreUnrotatedSize(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    if (!refreshResizedPhoto(collage, slot, host))
        return;
    const imaging::Bitmap& photo = workingBitmaps().ResizedBitmap;
    storeBitmap(o.ResizedPhotoStream, photo);
    o.ResizedWidth = o.Width = photo.width();
    o.ResizedHeight = o.Height = photo.height();
    o.RotationWidthRatio = 1.0f;
    o.RotationHeightRatio = 1.0f;
}

void renderAndRepaint(document::Collage& collage, PipelineHost& host)
{
    RenderAllMarkedPhotos(collage, host);
    collage.observer().fullRepaintRequested();
}

} // namespace

std::uint32_t rotationFillColour(const document::Collage& collage, const document::SCREENOBJECT& o)
{
    const bool texture = collage.Background.BackgroundKind == 1;
    const std::uint32_t background = collage.BgColor & 0x00FFFFFF;
    if (o.Halo)
        return o.HaloColor & 0x00FFFFFF;
    if (o.Shadow) {
        if (!texture)
            return background;
        const int g = std::min(255, static_cast<int>(o.ShadowIntensity * 1.5));
        return static_cast<std::uint32_t>(g) * 0x010101u;
    }
    return texture ? kSilver : background;
}

void RotatePhoto(document::Collage& collage, int slot, bool refreshFirst, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    try {
        const auto start = std::chrono::steady_clock::now();
        app::LogAction("RotatePhoto ", std::string(texts::kRotateStartMark) + " " + document::logTimestamp());
        host.showStatus(texts::kRotatingPhotoStatus);
        if (!prepareUnrotatedPhoto(collage, slot, refreshFirst, host))
            return;
        imaging::Bitmap& photo = workingBitmaps().ResizedBitmap;
        // The photo is at its unrotated size now; its own size is the
        // source box (it never disagrees with UnrotatedWidth x
        // UnrotatedHeight unless those came from a damaged file).
        const imaging::Size source{photo.width(), photo.height()};
        // Stored angles are 0 ... 359; one from a damaged file is brought
        // into that range (the same turn) before any arithmetic on it.
        const int angle = (o.RotationAngle % 360 + 360) % 360;
        const imaging::Size box = imaging::RotatedBounds(source, 360 - angle);
        // The square must hold the photo before the turn as well as the box
        // after it: a long thin strip turned by 45 degrees has a box shorter
        // than the strip.
        const int side = std::max({box.width, box.height, photo.width(), photo.height(), 1});
        const int ox = (side - photo.width()) / 2;
        const int oy = (side - photo.height()) / 2;

        o.RotationFillColor = rotationFillColour(collage, o);
        // A masked photo's mask hides its corners; without the mask feature
        // the photo is shown unmasked and needs the rotation mask.
        const bool masked = o.Masked && effectHooks().autoSizeMask;
        if (o.Rotated && !masked)
            makeRotationMask(collage, o, angle, side, ox, oy, box, host);

        imaging::Bitmap square(side, side, imaging::workingBytesPerPixel());
        square.fill(o.RotationFillColor);
        const imaging::Bitmap dressed = dressedPhoto(collage, slot);
        // A border or frame is drawn inside the photo; a copy of another size
        // would not fit the place made for the photo.
        const imaging::Bitmap& drawn =
            dressed.width() == photo.width() && dressed.height() == photo.height() ? dressed : photo;
        imaging::copyPixels(drawn.view(),
                            subView(square.view(), {ox, oy, ox + drawn.width(), oy + drawn.height()}));

        if (o.Transparent) {
            if (o.TransparentColor == document::kTransparentColorNotTaken && !photo.empty())
                o.TransparentColor = imaging::pixelColour(photo.view().pixel(0, 0));
            if (o.TransparentKeyColor == 0)
                o.TransparentKeyColor = o.TransparentColor;
            imaging::floodFill(square.view(), ox, oy, o.TransparentKeyColor, o.RotationFillColor);
        }

        app::LogAction("RotateBitmapByAngle ", document::logTimestamp());
        host.showStatus(texts::kRotatingPhotoStatus);
        imaging::RotateBitmapByAngle(square.view(), angle, o.RotationFillColor, true);
        app::LogAction("RotateBitmapByAngle Finish ", document::logTimestamp());

        o.Rotated = 1;
        const int bx = (side - box.width) / 2;
        const int by = (side - box.height) / 2;
        photo.resize(std::max(box.width, 1), std::max(box.height, 1), imaging::workingBytesPerPixel());
        imaging::copyPixels(subView(square.view(), {bx, by, bx + photo.width(), by + photo.height()}),
                            photo.view());
        storeBitmap(o.ResizedPhotoStream, photo);
        o.ResizedWidth = o.Width = photo.width();
        o.ResizedHeight = o.Height = photo.height();
        o.RotationWidthRatio = static_cast<float>(o.UnrotatedWidth) / static_cast<float>(o.Width);
        o.RotationHeightRatio = static_cast<float>(o.UnrotatedHeight) / static_cast<float>(o.Height);
        o.RotatedAspect = static_cast<float>(o.Width) / static_cast<float>(o.Height);
        app::LogAction("RotatePhoto - Millisecs", elapsedSince(start) + " " + texts::kRotateEndMark);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kRotatePhotoFailed);
        host.showError(texts::kRotatePhotoFailed);
    }
}

void applyRotationAngle(document::Collage& collage, int slot, int angle, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    try {
        collage.observer().areaToRedraw(o.Bounds);
        o.RotationAngle = angle;
        o.Rotated = angle != 0;
        if (angle != 0 && o.UnrotatedWidth == 0) {
            o.UnrotatedWidth = o.ResizedWidth;
            o.UnrotatedHeight = o.ResizedHeight;
        } else if (angle == 0 && o.UnrotatedWidth != 0) {
            o.ResizedWidth = o.UnrotatedWidth;
            o.ResizedHeight = o.UnrotatedHeight;
            o.UnrotatedWidth = 0;
            o.UnrotatedHeight = 0;
        }
        o.BlurDirty = 1;
        o.MaskDirty = 1;
        if (angle != 0) {
            host.showStatus(texts::kRotatingPhotoShortStatus);
            RotatePhoto(collage, slot, true, host);
        } else {
            restoreUnrotatedSize(collage, slot, host);
        }
        document::markForRefresh(o);
        updateBounds(o);
        collage.observer().areaToRedraw(o.Bounds);
        document::markModified(collage);
        renderAndRepaint(collage, host);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kRotateCommandLogStart + fileNameOf(o));
        host.showError(texts::kRotateCommandBoxStart + fileNameOf(o));
    }
}

void UnrotateAllPhotos(document::Collage& collage, PipelineHost& host)
{
    app::LogAction("UnrotateAllPhotos");
    for (int slot = 0; slot < collage.NumSlots; ++slot) {
        if (!collage.isLive(slot))
            continue;
        document::ScreenObject& o = collage.object(slot);
        if (o.IsText || !o.Rotated)
            continue;
        collage.observer().areaToRedraw(o.Bounds);
        o.Rotated = 0;
        o.RotationAngle = 0;
        document::markForRefresh(o);
        if (o.UnrotatedWidth != 0) {
            o.ResizedWidth = o.UnrotatedWidth;
            o.ResizedHeight = o.UnrotatedHeight;
        }
        o.UnrotatedWidth = 0;
        o.UnrotatedHeight = 0;
        restoreUnrotatedSize(collage, slot, host);
        updateBounds(o);
        collage.observer().areaToRedraw(o.Bounds);
        document::markModified(collage);
        renderAndRepaint(collage, host);
    }
}

} // namespace quiltara::pipeline
