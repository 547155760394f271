#include "pipeline/display_photo.h"

#include "base/action_log.h"
#include "document/object_geometry.h"
#include "imaging/blend.h"
#include "imaging/pixel_colour.h"
#include "pipeline/auto_size_mask.h"
#include "pipeline/colour_settings.h"
#include "pipeline/ornate_frames.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/resized_photo.h"
#include "pipeline/screen_photo.h"
#include "pipeline/shadow_effects.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <exception>
#include <string>

namespace quiltara::pipeline {

namespace {

// Whether the object's display bitmap starts at the object's top-left.
bool showsObjectCorner(const document::Collage& collage, const document::Viewport& viewport, int slot)
{
    const document::Rect32 v = document::ObjectVisibleRect(collage, viewport, slot, false, true);
    return v != document::kNoRect &&
           offsetInObject(collage, viewport, collage.object(slot), v) == document::Point32{0, 0};
}

void makeDisplay(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    WorkingBitmaps& work = workingBitmaps(collage);
    // With nothing of the photo in view (only its shadow's margin, or a view
    // that ends at its edge) there is no screen bitmap to make: the resized
    // photo is not made again from the photo on disk, which would replace
    // the one the object is drawn from.
    const document::Viewport viewport = renderViewport(collage, host);
    const document::Rect32 v = document::ObjectVisibleRect(collage, viewport, slot, false, true);
    if (work.ScreenBitmap.empty() && v != document::kNoRect && v.Right > v.Left && v.Bottom > v.Top) {
        renderResizedPhotoBmp(collage, slot, false, host);
        renderScreenPhotoBmp(collage, slot, host);
    }
    work.DisplayBitmap = work.ScreenBitmap;
    // A rotated photo with a border or frame had its colour effects applied
    // before the turn.
    const bool effectsDone = o.Rotated && (o.Border || o.OrnateFrame);
    // The display bitmap starts at the object's top-left only while that
    // corner is in view; only then is its first pixel a turned photo's
    // uncovered corner.
    if (!effectsDone)
        ApplyColorEffects(collage, slot, work.DisplayBitmap,
                          showsObjectCorner(collage, renderViewport(collage, host), slot));
    if (!o.Masked && !o.Rotated) {
        if (o.Border)
            DrawPhotoBorder(collage, slot, work.DisplayBitmap, renderViewport(collage, host));
        if (o.OrnateFrame && o.IsPhoto)
            DrawOrnateFrame(collage, slot, host);
    }
    storeDisplay(collage, o);
}

} // namespace

void renderDisplayPhotoBmpEffects(document::Collage& collage, int slot, PipelineHost& host)
{
    try {
        makeDisplay(collage, slot, host);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kDisplayEffectsLog);
        host.showError(texts::kDisplayEffectsBox);
    }
}

void BlendSelectionWithMask(document::Collage& collage, int slot, const imaging::PixelView& background,
                            PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    try {
        app::LogAction("BlendSelectionWithMask", std::to_string(slot));
        if (o.NeedsRefresh || (o.IsText && o.TextDropShadow)) {
            renderDisplayPhotoBmpEffects(collage, slot, host);
            document::markRefreshed(o);
            o.ScreenValid = 1;
        }
        WorkingBitmaps& work = workingBitmaps(collage);
        // A mask that could not be made leaves the blend out; a damaged
        // custom outline shows the photo unmasked.
        const MaskState mask = o.Masked ? AutoSizeMask(collage, slot, host) : MaskState::NoMask;
        if (mask == MaskState::Failed)
            return;
        const bool masked = mask == MaskState::Ready;
        const document::Viewport viewport = renderViewport(collage, host);
        const document::Rect32 v = document::ObjectVisibleRect(collage, viewport, slot, false, true);
        if (v == document::kNoRect || work.DisplayBitmap.empty())
            return;

        imaging::BlendRule rule;
        rule.transparency = std::clamp(o.Transparency, 0, 255);
        rule.masked = masked;
        rule.mask = work.MaskBitmap.view();
        rule.rotationMask = work.RotationMaskBitmap.view();
        const document::Point32 offset = offsetInObject(collage, viewport, o, v);
        rule.ox = offset.X;
        rule.oy = offset.Y;
        if (o.Transparent) {
            // The key is the photo's top-left pixel. The display bitmap
            // starts there only while that corner is in view; when the view
            // cuts it off, the colour taken before is kept (or taken from
            // the resized photo), else whatever pixel the view's corner
            // shows would become transparent.
            if (rule.ox == 0 && rule.oy == 0)
                o.TransparentColor = imaging::pixelColour(work.DisplayBitmap.view().pixel(0, 0));
            else if (o.TransparentColor == document::kTransparentColorNotTaken && !work.ResizedBitmap.empty())
                o.TransparentColor = imaging::pixelColour(work.ResizedBitmap.view().pixel(0, 0));
            if (o.TransparentKeyColor == 0)
                o.TransparentKeyColor = o.TransparentColor;
        }
        rule.useKey = o.Transparent;
        rule.key = o.Rotated ? (o.RotationFillColor & 0x00FFFFFF) : o.TransparentColor;
        rule.softCorners = o.Rotated && !masked && !o.Transparent;
        rule.textWhite = o.IsText;
        // An opaque plain photo keeps its pixels: nothing to blend.
        if (rule.transparency == 0 && !rule.masked && !rule.useKey && !rule.softCorners && !rule.textWhite)
            return;
        imaging::blendOver(work.DisplayBitmap.view(), background, v.Left, v.Top, rule);
        storeDisplay(collage, o);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kBlendFailed);
        host.showError(texts::kBlendFailed);
    }
}

} // namespace quiltara::pipeline
