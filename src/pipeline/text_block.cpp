/*
 * Composes a text block from pictures drawn beforehand at 100 %. DisplayTextBlock stretches the
 * pixels beneath the object's visible part back to 100 % and hands them to composeTextBlock. That
 * function lays the background and border frames, the shadow or halo blend and the premultiplied
 * glyphs over them. DisplayTextBlock then stretches the result to the zoom and stores it.
 * composeTextPreview runs the same composition over a striped underlay for the dialog.
 * storeTextPicture fills the streams DisplayTextBlock reads, so it must run before a block can be
 * shown with its glyphs and blur.
 */
#include "pipeline/text_block.h"

#include "base/action_log.h"
#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "imaging/pixel_format.h"
#include "imaging/plain_stretch.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string>

namespace quiltara::pipeline {

namespace {

using document::TextSettings;

// Writes bits 16-23 of the colour to byte 0, bits 8-15 to byte 1 and the low byte to byte 2,
// leaving any fourth byte as it was. Nothing is bounds-checked, so callers pass only coordinates
// inside the view.
void setPixel(const imaging::PixelView& view, int x, int y, document::Colour colour)
{
    std::uint8_t* p = view.rowData(y) + x * view.bytesPerPixel;
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
}

// A one-pixel rectangle outline on (left, top, right, bottom), right and
// bottom exclusive, clipped to the view.
void frameRect(const imaging::PixelView& view, int left, int top, int right, int bottom,
               document::Colour colour)
{
    if (right <= left || bottom <= top)
        return;
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, view.width);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, view.height);
    // The top and bottom rows are drawn first, clipped to x0..x1; a rectangle one pixel high
    // writes the same row twice.
    for (int y : {top, bottom - 1})
        if (y >= 0 && y < view.height)
            for (int x = x0; x < x1; ++x)
                setPixel(view, x, y, colour);
    // The left and right columns span y0..y1, so the corners are written again with the same
    // colour.
    for (int x : {left, right - 1})
        if (x >= 0 && x < view.width)
            for (int y = y0; y < y1; ++y)
                setPixel(view, x, y, colour);
}

// The weight a of every blur pixel mean, by the sum of its three channels:
// v = sum / 3 squared (v x v / 255) while below 253, once for a shadow and at
// most twice for a halo; a = v / 255.
std::array<double, 766> glowWeights(bool halo)
{
    // There are 766 entries, one for each possible sum of three bytes, 0 to 765.
    std::array<double, 766> weights{};
    for (int sum = 0; sum < 766; ++sum) {
        double v = sum / 3.0;
        // Means of 253 or more stay linear, so near-white blur leaves a pixel almost unchanged.
        // Example: sum 300 gives v 100, then 39.2 for a shadow (a = 0.154) and 6.03 for a halo (a
        // = 0.024). Sum 765 gives a = 1.
        if (v < 253)
            v = v * v / 255;
        if (halo && v < 253)
            v = v * v / 255;
        if (v <= 0)
            v = 0;
        weights[static_cast<std::size_t>(sum)] = v / 255;
    }
    return weights;
}

// Shadow: each channel c := trunc(c x a), the background darkened. Halo: c :=
// trunc((1 - a) x halo channel + a x c).
void blendGlow(const TextSettings& s, const imaging::PixelView& blur, int bx0, int by0,
               const imaging::PixelView& target)
{
    const bool halo = document::hasTextHalo(s);
    // The table is rebuilt on each call, once per composed block.
    const std::array<double, 766> weights = glowWeights(halo);
    const std::array<double, 3> haloChannel{static_cast<double>((s.TextHaloColor >> 16) & 0xFF),
                                            static_cast<double>((s.TextHaloColor >> 8) & 0xFF),
                                            static_cast<double>(s.TextHaloColor & 0xFF)};
    for (int y = 0; y < target.height; ++y) {
        const int by = y + by0;
        // Rows that fall outside the blur are skipped, so those target pixels keep what lay
        // beneath.
        if (by < 0 || by >= blur.height)
            continue;
        std::uint8_t* t = target.rowData(y);
        const std::uint8_t* b = blur.rowData(by);
        for (int x = 0; x < target.width; ++x) {
            const int bx = x + bx0;
            if (bx < 0 || bx >= blur.width)
                continue;
            const std::uint8_t* q = b + bx * blur.bytesPerPixel;
            // a = 0 (black blur) makes a shadow pixel black and a halo pixel the pure halo colour.
            // a = 1 leaves the pixel unchanged.
            const double a = weights[static_cast<std::size_t>(q[0] + q[1] + q[2])];
            std::uint8_t* p = t + x * target.bytesPerPixel;
            for (int c = 0; c < 3; ++c) {
                const double value =
                    halo ? (1 - a) * haloChannel[static_cast<std::size_t>(c)] + a * p[c] : p[c] * a;
                // With a in [0, 1] the value stays within 0..255, so truncating it cannot wrap.
                p[c] = static_cast<std::uint8_t>(value);
            }
        }
    }
}

// The premultiplied glyphs over the target: c := g + c x (255 - alpha) /
// 255, rounded.
void glyphsOver(const imaging::PixelView& glyphs, int ox, int oy, const imaging::PixelView& target)
{
    for (int y = 0; y < target.height; ++y) {
        const int gy = y + oy;
        if (gy < 0 || gy >= glyphs.height)
            continue;
        std::uint8_t* t = target.rowData(y);
        const std::uint8_t* g = glyphs.rowData(gy);
        // first and last keep x + ox inside the glyph row. Example: with ox = -3, target columns
        // 0-2 have no glyphs and start at 3.
        const int first = std::max(0, -ox);
        const int last = std::min(target.width, glyphs.width - ox);
        for (int x = first; x < last; ++x) {
            // The stride is a fixed 4 bytes, which composeTextBlock ensures before calling.
            const std::uint8_t* q = g + (x + ox) * 4;
            const int alpha = q[3];
            if (alpha == 0)
                continue;
            std::uint8_t* p = t + x * target.bytesPerPixel;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::min(255, q[c] + (p[c] * (255 - alpha) + 127) / 255));
        }
    }
}

// The part of a view that lies inside it, or an empty view.
imaging::PixelView clippedView(const imaging::PixelView& view, document::Rect32 rect)
{
    // The rectangle is clamped to the view first. An empty result gives a default view, which
    // callers detect by its zero width.
    rect.Left = std::max(rect.Left, 0);
    rect.Top = std::max(rect.Top, 0);
    rect.Right = std::min(rect.Right, view.width);
    rect.Bottom = std::min(rect.Bottom, view.height);
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return {};
    return subView(view, rect);
}

} // namespace

void composeTextBlock(const TextSettings& s, const imaging::PixelView& glyphs, const imaging::PixelView& blur,
                      int blockWidth, int blockHeight, int ox, int oy, const imaging::PixelView& target)
{
    if (s.TextBackground) {
        // The background colour replaces everything beneath over the whole target.
        imaging::fillPixels(target, s.TextBgColor);
        if (s.TextBorder) {
            const int ox0 = std::max(ox, 0);
            const int oy0 = std::max(oy, 0);
            // Frame k is inset k pixels from the block's edge and shifted into target coordinates.
            // TextBorderWidth 3 draws insets 0, 1 and 2, giving a border 3 pixels wide.
            for (int k = 0; k < s.TextBorderWidth; ++k)
                frameRect(target, k - ox0, k - oy0, blockWidth - k - ox0, blockHeight - k - oy0,
                          s.TextBgOutlineColor);
        }
    }
    // An empty blur skips the blend, so the block shows without its glow.
    if ((document::hasTextShadow(s) || document::hasTextHalo(s)) && blur.width > 0) {
        // The blur is read d pixels up and to the left, so the shadow appears shifted right and
        // down. Example: d = 4, ox = oy = 0: target (10, 10) reads blur (6, 6). With both a shadow
        // and a halo set, the shadow's depth is used with the halo's blend.
        const int d = document::hasTextShadow(s) ? s.TextShadowDepth : 0;
        blendGlow(s, blur, ox - d, oy - d, target);
    }
    // Glyph pictures that are not 4 bytes per pixel are left out.
    if (glyphs.width > 0 && glyphs.bytesPerPixel == 4)
        glyphsOver(glyphs, ox, oy, target);
}

void paintPreviewStripes(const imaging::PixelView& target)
{
    constexpr document::Colour kStripe = 0xEAEAEA;
    imaging::fillPixels(target, document::kWhite);
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
            if (x % 10 < 5 || y % 10 < 5)
                setPixel(target, x, y, kStripe);
}

imaging::Bitmap composeTextPreview(const TextSettings& s, const imaging::PixelView& glyphs,
                                   const imaging::PixelView& blur, int blockWidth, int blockHeight,
                                   int boxWidth, int boxHeight)
{
    imaging::Bitmap box(boxWidth, boxHeight, imaging::workingBytesPerPixel());
    box.fill(document::kWhite);
    // A block larger than the box is cut to its top-left part. A block of zero size leaves the box
    // plain white.
    const imaging::PixelView part = clippedView(box.view(), {0, 0, blockWidth, blockHeight});
    if (part.width == 0)
        return box;
    paintPreviewStripes(part);
    composeTextBlock(s, glyphs, blur, blockWidth, blockHeight, 0, 0, part);
    return box;
}

void storeTextPicture(document::ScreenObject& o, const imaging::Bitmap& glyphs, const imaging::Bitmap& blur)
{
    storeBitmap(o.ResizedPhotoStream, glyphs);
    o.ResizedWidth = glyphs.width();
    o.ResizedHeight = glyphs.height();
    // An empty blur drops the stream, so later compositions skip the glow. Clearing BlurDirty
    // marks the cached blur as current.
    if (blur.empty())
        o.BlurStream.reset();
    else
        storeBitmap(o.BlurStream, blur);
    o.BlurDirty = 0;
}

void DisplayTextBlock(document::Collage& collage, int slot, const imaging::PixelView& background,
                      PipelineHost& host)
{
    app::LogAction("DisplayTextBlock", std::to_string(slot));
    try {
        document::ScreenObject& o = collage.object(slot);
        const document::Viewport viewport = renderViewport(collage, host);
        const document::Rect32 visible = document::ObjectVisibleRect(collage, viewport, slot, false, false);
        const document::Rect32 onView = document::ObjectVisibleRect(collage, viewport, slot, false, true);
        // visible gives the part in collage pixels and onView where it lies in background. If
        // either is missing, nothing is stored and the earlier display stays.
        if (visible == document::kNoRect || onView == document::kNoRect)
            return;
        const int width = visible.Right - visible.Left;
        const int height = visible.Bottom - visible.Top;
        if (width <= 0 || height <= 0)
            return;
        WorkingBitmaps& work = workingBitmaps(collage);
        imaging::Bitmap& screen = work.ScreenBitmap;
        // The reused working ScreenBitmap is sized to the visible part at 100 %.
        screen.resize(width, height, imaging::workingBytesPerPixel());
        // What lies behind the visible part, back at 100 %.
        const imaging::PixelView beneath = clippedView(background, onView);
        // Stretching the onView part to width x height undoes the zoom. Where it lies wholly
        // outside background, white stands in.
        if (beneath.width > 0)
            imaging::plainStretch(beneath, screen.view());
        else
            screen.fill(document::kWhite);

        const imaging::PixelView glyphs =
            o.ResizedPhotoStream ? o.ResizedPhotoStream->pixels() : imaging::PixelView{};
        const imaging::PixelView blur = o.BlurStream ? o.BlurStream->pixels() : imaging::PixelView{};
        // The offset of the visible part within the block picks matching glyph and blur pixels,
        // however the block is scrolled or clipped.
        composeTextBlock(document::textSettingsOf(o), glyphs, blur, o.Bounds.Right - o.Bounds.Left,
                         o.Bounds.Bottom - o.Bounds.Top, visible.Left - o.Bounds.Left,
                         visible.Top - o.Bounds.Top, screen.view());

        if (collage.Zoom != 1.0f) {
            // Neither side goes below 1 pixel, so a thin part at a small zoom still yields a
            // bitmap.
            imaging::Bitmap zoomed(std::max(document::zoomTrunc(width, collage.Zoom), 1),
                                   std::max(document::zoomTrunc(height, collage.Zoom), 1),
                                   screen.bytesPerPixel());
            imaging::plainStretch(screen.view(), zoomed.view());
            screen = std::move(zoomed);
        }
        app::LogAction("Save ScreenPhotoStream - Text ", std::to_string(slot));
        storeBitmap(o.ScreenPhotoStream, screen);
        // The finished picture goes both to the object's stream and to the working DisplayBitmap.
        work.DisplayBitmap = screen;
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kDisplayTextBlockFailed);
        host.showError(texts::kDisplayTextBlockFailed);
    }
}

} // namespace quiltara::pipeline
