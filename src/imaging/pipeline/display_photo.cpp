#include "imaging/pipeline/display_photo.h"

#include "app/core/action_log.h"
#include "document/object_geometry.h"
#include "imaging/pipeline/effect_hooks.h"
#include "imaging/pipeline/pipeline_support.h"
#include "imaging/pipeline/resized_photo.h"
#include "imaging/pipeline/screen_photo.h"
#include "imaging/pipeline/texts.h"
#include "imaging/pipeline/working_bitmaps.h"

#include <algorithm>
#include <exception>
#include <string>

namespace quiltara::pipeline {

namespace {

constexpr std::uint32_t kPureWhite = 0x00FFFFFF;

// What the blend of one object does to each pixel.
struct BlendRule {
    int transparency = 0; // 0 ... 255
    bool masked = false;  // read the mask's blue value
    bool useKey = false;  // a transparent photo's key colour shows the background
    std::uint32_t key = 0;
    bool softCorners = false;        // a rotated photo's rotation mask shows the background
    bool textWhite = false;          // a text object's pure white shows the background
    imaging::PixelView mask;         // at (x + ox, y + oy)
    imaging::PixelView rotationMask; // at (x + ox, y + oy)
    int ox = 0;
    int oy = 0;
};

// The blue value of a mask at (x, y), or -1 outside it.
int maskValue(const imaging::PixelView& mask, int x, int y)
{
    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height)
        return -1;
    return mask.pixel(x, y)[0];
}

// Blends display (top-left at (at.X, at.Y) of background) over background
// in place, pixel by pixel, for the part inside both.
void blendOver(const imaging::PixelView& display, const imaging::PixelView& background, document::Point32 at,
               const BlendRule& rule)
{
    const int x0 = std::max(0, -at.X);
    const int y0 = std::max(0, -at.Y);
    const int x1 = std::min(display.width, background.width - at.X);
    const int y1 = std::min(display.height, background.height - at.Y);
    const int dbpp = display.bytesPerPixel;
    const int bbpp = background.bytesPerPixel;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* p = display.rowData(y) + static_cast<std::ptrdiff_t>(x0) * dbpp;
        const std::uint8_t* b = background.rowData(y + at.Y) + static_cast<std::ptrdiff_t>(x0 + at.X) * bbpp;
        for (int x = x0; x < x1; ++x, p += dbpp, b += bbpp) {
            int a = rule.transparency;
            if (rule.masked) {
                const int m = maskValue(rule.mask, x + rule.ox, y + rule.oy);
                if (m >= 0)
                    a = 255 - m * (255 - rule.transparency) / 255;
            }
            float out[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
            if (a > 0) {
                const float f = static_cast<float>(a) / 255.0f;
                for (int c = 0; c < 3; ++c)
                    out[c] = (1.0f - f) * static_cast<float>(p[c]) + f * static_cast<float>(b[c]);
            }
            const std::uint32_t colour = pixelColour(p);
            if (rule.useKey && colour == rule.key) {
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<float>(b[c]);
            } else if (rule.softCorners) {
                const int r = maskValue(rule.rotationMask, x + rule.ox, y + rule.oy);
                if (r > 0) {
                    const float f = static_cast<float>(r) / 255.0f;
                    for (int c = 0; c < 3; ++c)
                        out[c] = (1.0f - f) * out[c] + f * static_cast<float>(b[c]);
                }
            }
            if (rule.textWhite && colour == kPureWhite) {
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<float>(b[c]);
            }
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(out[c]);
        }
    }
}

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
        if (o.Border && hooks.drawPhotoBorder)
            hooks.drawPhotoBorder(collage, slot, work.DisplayBitmap, true);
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
            o.NeedsRefresh = 0;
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

        BlendRule rule;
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
                o.TransparentColor = pixelColour(work.DisplayBitmap.view().pixel(0, 0));
            else if (o.TransparentColor == document::kTransparentColorNotTaken && !work.ResizedBitmap.empty())
                o.TransparentColor = pixelColour(work.ResizedBitmap.view().pixel(0, 0));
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
        blendOver(work.DisplayBitmap.view(), background, {v.Left, v.Top}, rule);
        storeBitmap(o.DisplayPhotoStream, work.DisplayBitmap);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kBlendFailed);
        host.showError(texts::kBlendFailed);
    }
}

} // namespace quiltara::pipeline
