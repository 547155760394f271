/*
 * Turns colour commands into changes of an object's fields and applies those fields to bitmaps.
 * The single-photo setters store values, mark the look changed through markLookChanged and turn a
 * rotated photo again. The all-photo commands go through forEveryPhoto, which marks each live
 * photo and then the viewport's objects once. ApplyColorEffects reads the same fields through
 * colorSettingsOf whenever a bitmap is processed.
 */
#include "pipeline/colour_settings.h"

#include "base/action_log.h"
#include "imaging/pixel_colour.h"
#include "imaging/pixel_format.h"
#include "pipeline/look_changed.h"
#include "pipeline/rotate_photo.h"

namespace quiltara::pipeline {

namespace {

void turnAgainWhenTurned(document::Collage& collage, int slot, PipelineHost& host)
{
    // Only rotated photos are turned again; the others wait for the caller's render.
    if (collage.object(slot).Rotated)
        RotatePhoto(collage, slot, true, host);
}

void changed(document::Collage& collage, int slot)
{
    markLookChanged(collage, slot);
}

template <typename Change>
void forEveryPhoto(document::Collage& collage, const document::Viewport& viewport, Change change)
{
    for (int slot = 0; slot < collage.NumSlots; ++slot) {
        // Slots not in use and text objects are skipped; the viewport's objects are marked once,
        // after the loop.
        if (!collage.isLive(slot) || collage.object(slot).IsText)
            continue;
        change(collage.object(slot));
        changed(collage, slot);
    }
    document::MarkToRefreshAllOnScreenObjects(collage, viewport);
}

} // namespace

imaging::ColorSettings colorSettingsOf(const document::SCREENOBJECT& o)
{
    imaging::ColorSettings s;
    s.brightness = o.Brightness;
    s.contrast = o.Contrast;
    s.grayscale = o.Grayscale != 0;
    s.negative = o.Negative != 0;
    // The Sepia field is the colorize switch; Hue, Saturation and Value give its colour.
    s.colorize = o.Sepia != 0;
    s.hue = o.Hue;
    s.saturation = o.Saturation;
    s.value = o.Value;
    return s;
}

void ApplyColorEffects(document::Collage& collage, int slot, imaging::Bitmap& bitmap, bool takeCorner)
{
    document::ScreenObject& o = collage.object(slot);
    const imaging::ColorSettings settings = colorSettingsOf(o);
    // A neutral setting or an empty bitmap leaves the bitmap untouched, its pixel format included.
    if (settings.isNeutral() || bitmap.empty())
        return;
    // A bitmap in another pixel format is copied into a new working-format bitmap that replaces
    // the caller's, so the effects run on working pixels.
    if (bitmap.bytesPerPixel() != imaging::workingBytesPerPixel()) {
        imaging::Bitmap working(bitmap.width(), bitmap.height(), imaging::workingBytesPerPixel());
        imaging::copyPixels(bitmap.view(), working.view());
        bitmap = std::move(working);
    }
    imaging::ApplyColorEffects(bitmap.view(), settings);
    // The corner colour is read after the effects, so a turned photo's fill matches the processed
    // picture.
    if (takeCorner && o.Rotated && !o.Transparent)
        o.RotationFillColor = imaging::pixelColour(bitmap.view().pixel(0, 0));
}

void setBrightnessContrast(document::Collage& collage, int slot, int brightness, int contrast,
                           PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    // BrightnessSet records whether either value differs from zero; setting both to zero clears
    // it.
    o.BrightnessSet = brightness != 0 || contrast != 0;
    o.Brightness = brightness;
    o.Contrast = contrast;
    changed(collage, slot);
    turnAgainWhenTurned(collage, slot, host);
}

void setColorize(document::Collage& collage, int slot, bool colorize, int hue, int saturation, int value,
                 PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    o.Sepia = colorize;
    o.Hue = hue;
    o.Saturation = saturation;
    o.Value = value;
    // Switching colorize off returns both colours to their not-taken values, so colours taken from
    // colourized pixels are not kept.
    if (!colorize) {
        // Neither colour is taken yet.
        o.TransparentColor = document::kTransparentColorNotTaken;
        o.RotationFillColor = document::kRotationFillColorNotTaken;
    }
    changed(collage, slot);
    turnAgainWhenTurned(collage, slot, host);
}

void toggleGrayscale(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    o.Grayscale = !o.Grayscale;
    // Turning grayscale on switches colorize off; turning it off leaves colorize off.
    if (o.Grayscale)
        o.Sepia = 0;
    changed(collage, slot);
    turnAgainWhenTurned(collage, slot, host);
}

void toggleNegative(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    o.Negative = !o.Negative;
    changed(collage, slot);
    turnAgainWhenTurned(collage, slot, host);
}

void setTransparency(document::Collage& collage, int slot, int transparency)
{
    // Unlike the other setters, no RotatePhoto call follows.
    collage.object(slot).Transparency = transparency;
    changed(collage, slot);
}

void GrayscaleAllPhotos(document::Collage& collage, const document::Viewport& viewport)
{
    app::LogAction("GrayscaleAllPhotos1Click");
    // Unlike toggleGrayscale, rotated photos are not turned again here.
    forEveryPhoto(collage, viewport, [](document::ScreenObject& o) { o.Grayscale = 1; });
}

void UndoGrayscaleAllPhotos(document::Collage& collage, const document::Viewport& viewport)
{
    app::LogAction("UndoGrayscaleAllPhotos");
    forEveryPhoto(collage, viewport, [](document::ScreenObject& o) { o.Grayscale = 0; });
}

void ApplySepiaToAllPhotos(document::Collage& collage, const document::Viewport& viewport)
{
    app::LogAction("ApplySepiaToAllPhotos");
    forEveryPhoto(collage, viewport, [](document::ScreenObject& o) {
        o.Sepia = 1;
        o.Hue = imaging::kSepiaHue;
        o.Saturation = imaging::kSepiaSaturation;
        o.Value = imaging::kSepiaValue;
    });
}

void UndoSepiaFromAllPhotos(document::Collage& collage, const document::Viewport& viewport)
{
    app::LogAction("UndoSepiaFromAllPhotos");
    forEveryPhoto(collage, viewport, [](document::ScreenObject& o) {
        // Undo switches colorize off but leaves Hue, Saturation and Value at the sepia values.
        o.Sepia = 0;
        o.Hue = imaging::kSepiaHue;
        o.Saturation = imaging::kSepiaSaturation;
        o.Value = imaging::kSepiaValue;
    });
}

} // namespace quiltara::pipeline
