#include "pipeline/display_photo.h"

#include "base/action_log.h"
#include "document/object_geometry.h"
#include "imaging/blend.h"
#include "imaging/pixel_colour.h"
#include "pipeline/effect_hooks.h"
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

void makeDisplay(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    WorkingBitmaps& work = workingBitmaps();
    if (work.ScreenBitmap.empty()) {
        renderResizedPhotoBmp(collage, slot, false, host);
        renderScreenPhotoBmp(collage, slot, host);
    }
    work.DisplayBitmap = work.ScreenBitmap;
    const EffectHooks& hooks = effectHooks();
    // A rotated photo with a border or frame had its colour effects applied
    // before the turn.
    const bool effectsDone = o.Rotated && (o.Border || o.OrnateFrame);
    if (!effectsDone && hooks.applyColorEffects)
        hooks.applyColorEffects(collage, slot, work.DisplayBitmap);
    if (!o.Masked && !o.Rotated) {
        if (o.Border)
            DrawPhotoBorder(collage, slot, work.DisplayBitmap, true);
        if (o.OrnateFrame && o.IsPhoto && hooks.renderOrnateFrame) {
            work.FramedBitmap = work.ResizedBitmap;
            hooks.renderOrnateFrame(collage, slot, work.FramedBitmap);
            cutVisiblePart(collage, slot, work.FramedBitmap, work.DisplayBitmap);
        }
    }
    storeBitmap(o.DisplayPhotoStream, work.DisplayBitmap);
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
        WorkingBitmaps& work = workingBitmaps();
        const EffectHooks& hooks = effectHooks();
        // Without the mask feature the object is shown unmasked.
        const bool masked = o.Masked && hooks.autoSizeMask;
        if (masked && !hooks.autoSizeMask(collage, slot))
            return;
        const document::Rect32 v = document::ObjectVisibleRect(collage, slot, false, true);
        if (v == document::kNoRect || work.DisplayBitmap.empty())
            return;

        imaging::BlendRule rule;
        rule.transparency = std::clamp(o.Transparency, 0, 255);
        rule.masked = masked;
        rule.mask = work.MaskBitmap.view();
        rule.rotationMask = work.RotationMaskBitmap.view();
        // Where V's top-left lies in the zoomed object (the mask and the
        // rotation mask cover the whole object): its canvas position less
        // the object's zoomed position.
        const int canvasLeft = v.Left - collage.View.PaintBoxLeft;
        const int canvasTop = v.Top - collage.View.PaintBoxTop;
        rule.ox =
            static_cast<int>(static_cast<float>(canvasLeft) - static_cast<float>(o.Left) * collage.Zoom);
        rule.oy = static_cast<int>(static_cast<float>(canvasTop) - static_cast<float>(o.Top) * collage.Zoom);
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
        storeBitmap(o.DisplayPhotoStream, work.DisplayBitmap);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kBlendFailed);
        host.showError(texts::kBlendFailed);
    }
}

} // namespace quiltara::pipeline
