/*
 * Turns a photo object's resized photo by its rotation angle into a larger box and keeps the
 * object's sizes, ratios and streams in step with it, or puts photos upright again.
 * applyRotationAngle records the unrotated size on the first non-zero angle, calls RotatePhoto or
 * restoreUnrotatedSize, then redraws the old and new bounds and renders. RotatePhoto works on the
 * collage's shared working bitmaps. It loads ResizedBitmap at the unrotated size, gives an
 * unmasked rotated photo a rotation mask, turns the dressed photo over the fill colour and puts
 * the turned box in place of ResizedBitmap.
 */
#include "pipeline/rotate_photo.h"

#include "base/action_log.h"
#include "document/log_time.h"
#include "document/view_geometry.h"
#include "imaging/flood_fill.h"
#include "imaging/photo_turn.h"
#include "imaging/pixel_colour.h"
#include "imaging/pixel_format.h"
#include "imaging/plain_stretch.h"
#include "pipeline/auto_size_mask.h"
#include "pipeline/colour_settings.h"
#include "pipeline/ornate_frames.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"
#include "pipeline/shadow_effects.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace quiltara::pipeline {

namespace {

constexpr std::uint32_t kSilver = 0x00C0C0C0;
// The photo's shape in the rotation mask; the turn fills the rest white, so black marks where the
// photo lies.
constexpr std::uint32_t kBlack = 0x00000000;

// Makes sure ResizedBitmap holds the unrotated photo.
bool prepareUnrotatedPhoto(document::Collage& collage, int slot, bool refreshFirst, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    imaging::Bitmap& photo = workingBitmaps(collage).ResizedBitmap;
    // With refreshFirst the photo is always rebuilt from the full photo, and a failed rebuild
    // stops the rotation; an object already counted as rotated also keeps the rebuilt photo in
    // RotatedPhotoStream.
    if (refreshFirst) {
        if (!refreshResizedPhoto(collage, slot, host))
            return false;
        if (o.Rotated)
            storeBitmap(o.RotatedPhotoStream, photo);
        return true;
    }
    // UnrotatedWidth 0 means no size was recorded, so any non-empty working photo is taken as it
    // is; otherwise its size must match the record, e.g. a 400 x 300 record rejects a 500 x 500
    // bitmap.
    const bool sized =
        o.UnrotatedWidth == 0 || (photo.width() == o.UnrotatedWidth && photo.height() == o.UnrotatedHeight);
    if (sized && !photo.empty())
        return true;
    // The stored resized photo is used only at the unrotated size; a stored rotated box fails this
    // check and falls through to the rebuild.
    const document::ImageStream& stored = o.ResizedPhotoStream;
    if (stored && stored->width() == o.UnrotatedWidth && stored->height() == o.UnrotatedHeight) {
        stored->loadInto(photo, imaging::workingBytesPerPixel());
        return true;
    }
    return refreshResizedPhoto(collage, slot, host);
}

// The rotation mask: the photo's shape in black turned over white, brought
// to screen zoom.
void makeRotationMask(document::Collage& collage, document::ScreenObject& o, int angle, PipelineHost& host)
{
    // The mask depends only on the photo's size: a solid black shape the size of ResizedBitmap,
    // turned by the same angle so it covers the same place in the box.
    const imaging::Bitmap& photo = workingBitmaps(collage).ResizedBitmap;
    imaging::Bitmap shape(photo.width(), photo.height(), imaging::workingBytesPerPixel());
    shape.fill(kBlack);
    host.showStatus(texts::kRotatingPhotoStatus);
    const imaging::Bitmap turned = imaging::TurnPhotoInBox(shape.view(), angle, document::kWhite);
    imaging::Bitmap& mask = workingBitmaps(collage).RotationMaskBitmap;
    // Zoomed with truncation and kept at least 1 pixel each way: a 400 x 300 turned shape at zoom
    // 0.5 gives a 200 x 150 mask, and a side that would zoom to 0 stays 1.
    mask.resize(std::max(document::zoomTrunc(turned.width(), collage.Zoom), 1),
                std::max(document::zoomTrunc(turned.height(), collage.Zoom), 1),
                imaging::workingBytesPerPixel());
    imaging::plainStretch(turned.view(), mask.view());
    storeBitmap(o.RotationMaskStream, mask);
}

// The photo as it goes into the turn: with its colour effects and border or
// ornate frame when it has one (those are turned with it), else as it is.
imaging::Bitmap dressedPhoto(document::Collage& collage, int slot, PipelineHost& host)
{
    const document::ScreenObject& o = collage.object(slot);
    imaging::Bitmap copy = workingBitmaps(collage).ResizedBitmap;
    // A frame only while it is switched on: removing frames keeps the name.
    const bool framed = !o.Border && o.OrnateFrame && o.OrnateFrameFile[0] != 0;
    // With neither a border nor a switched-on frame the photo goes into the turn without colour
    // effects.
    if (!o.Border && !framed)
        return copy;
    ApplyColorEffects(collage, slot, copy);
    // A border wins over an ornate frame; either is drawn at full size with no viewport, so it
    // turns with the photo.
    if (o.Border)
        DrawPhotoBorder(collage, slot, copy, std::nullopt);
    else if (framed)
        renderOrnateFrame(collage, slot, copy.view(), {0, 0}, {copy.width(), copy.height()}, host);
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
    const imaging::Bitmap& photo = workingBitmaps(collage).ResizedBitmap;
    storeBitmap(o.ResizedPhotoStream, photo);
    // The resized and displayed sizes both take the rebuilt photo's size, and both ratios go back
    // to 1 because the box is the photo itself.
    o.ResizedWidth = o.Width = photo.width();
    o.ResizedHeight = o.Height = photo.height();
    o.RotationWidthRatio = 1.0f;
    o.RotationHeightRatio = 1.0f;
}

} // namespace

std::uint32_t rotationFillColour(const document::Collage& collage, const document::SCREENOBJECT& o)
{
    const bool texture = collage.Background.BackgroundKind == 1;
    const std::uint32_t background = collage.BgColor & 0x00FFFFFF;
    if (o.Halo)
        return o.HaloColor & 0x00FFFFFF;
    // A shadow over a plain colour fills the corners with that colour; over a texture with a grey
    // of 1.5 times the shadow's intensity, capped at 255 and repeated in all three channels:
    // intensity 100 gives 150, intensity 200 gives 255.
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
        imaging::Bitmap& photo = workingBitmaps(collage).ResizedBitmap;
        // Stored angles are 0 ... 359; one from a damaged file is brought
        // into that range (the same turn) before any arithmetic on it.
        const int angle = (o.RotationAngle % 360 + 360) % 360;

        // Stored on the object first, since both the turn and the transparency flood fill read it.
        o.RotationFillColor = rotationFillColour(collage, o);
        // A masked photo's mask hides its corners; a photo whose custom
        // outline is damaged is shown unmasked and needs the rotation mask.
        const bool masked = maskApplies(o);
        // Built only for a rotated photo with no applying mask, and before ResizedBitmap is
        // replaced, because it takes its size from the unrotated photo.
        if (o.Rotated && !masked)
            makeRotationMask(collage, o, angle, host);

        const imaging::Bitmap dressed = dressedPhoto(collage, slot, host);
        // A border or frame is drawn inside the photo; a copy of another size
        // would not fit the place made for the photo.
        const imaging::Bitmap& drawn =
            dressed.width() == photo.width() && dressed.height() == photo.height() ? dressed : photo;
        imaging::Bitmap turned = imaging::TurnPhotoInBox(
            drawn.view(), angle, o.RotationFillColor,
            [&](const imaging::PixelView& square, const imaging::PhotoTurn& turn) {
                if (o.Transparent) {
                    // The key colour is taken from the unrotated photo's top-left pixel only while
                    // none was taken yet; an empty photo leaves it untaken.
                    if (o.TransparentColor == document::kTransparentColorNotTaken && !photo.empty())
                        o.TransparentColor = imaging::pixelColour(photo.view().pixel(0, 0));
                    if (o.TransparentKeyColor == 0)
                        o.TransparentKeyColor = o.TransparentColor;
                    imaging::floodFill(square, turn.photoAt.x, turn.photoAt.y, o.TransparentKeyColor,
                                       o.RotationFillColor);
                }
                app::LogAction("RotateBitmapByAngle ", document::logTimestamp());
                host.showStatus(texts::kRotatingPhotoStatus);
            });
        app::LogAction("RotateBitmapByAngle Finish ", document::logTimestamp());

        o.Rotated = 1;
        // The turned box replaces the working photo, so every later pipeline stage sees the
        // rotated bitmap; it is also stored in ResizedPhotoStream.
        photo = std::move(turned);
        storeBitmap(o.ResizedPhotoStream, photo);
        o.ResizedWidth = o.Width = photo.width();
        o.ResizedHeight = o.Height = photo.height();
        // Ratios of unrotated to rotated size: a 400-wide photo in a 500-wide box gives 0.8.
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
        // The unrotated size is recorded only on the first non-zero angle, so turning to 90 and
        // then to 45 still starts from the original size.
        if (angle != 0 && o.UnrotatedWidth == 0) {
            o.UnrotatedWidth = o.ResizedWidth;
            o.UnrotatedHeight = o.ResizedHeight;
        } else if (angle == 0 && o.UnrotatedWidth != 0) {
            o.ResizedWidth = o.UnrotatedWidth;
            o.ResizedHeight = o.UnrotatedHeight;
            o.UnrotatedWidth = 0;
            o.UnrotatedHeight = 0;
        }
        // Both caches are marked stale so the shadow and halo paths rebuild the blur and the
        // silhouette for the new shape.
        o.BlurDirty = 1;
        o.MaskDirty = 1;
        if (angle != 0) {
            host.showStatus(texts::kRotatingPhotoShortStatus);
            // refreshFirst rebuilds from the full photo, so each angle is turned from the upright
            // photo, not from the previous box.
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

void rotatePhotoAgain(document::Collage& collage, int slot, PipelineHost& host)
{
    RotatePhoto(collage, slot, true, host);
    if (collage.isLive(slot))
        document::markForRefresh(collage.object(slot));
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
        // The recorded size becomes the resized size before the record is cleared;
        // restoreUnrotatedSize then rebuilds the photo and sets the sizes and ratios from it.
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
