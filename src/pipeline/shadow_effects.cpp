/*
 * Draws a photo's drop shadow or halo into N, the object's visible rectangle with margin, for
 * rectangular, masked and key-coloured transparent photos, and draws photo borders. Each path
 * reads the glow settings and refreshes a stale display bitmap. It reuses the blurred silhouette
 * cached in BlurStream unless that is dirty or of another size. It then copies the background
 * beneath N, blends the blur into it and lays the display photo on top. All paths share the
 * collage's working bitmaps. In the render pass N is built straight in DisplayPhotoStream;
 * elsewhere it is built in ShadowBitmap and swapped into DisplayBitmap by finish.
 */
#include "pipeline/shadow_effects.h"

#include "base/action_log.h"
#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "imaging/gaussian_blur.h"
#include "imaging/photo_border.h"
#include "imaging/pixel_format.h"
#include "imaging/plain_stretch.h"
#include "imaging/shadow_pixels.h"
#include "pipeline/auto_size_mask.h"
#include "pipeline/display_photo.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace quiltara::pipeline {
namespace {

// Each text goes both to the log and to the error shown through the host.
constexpr const char* kRectFailed = "RectDropShadow() failed";
constexpr const char* kMaskedFailed = "ApplyShadoworHaloToMaskedPhoto() failed";
constexpr const char* kTransparentFailed = "ApplyShadowOrHaloToTransparentPhoto() failed";
constexpr const char* kGenerateBlurFailed = "GenerateBlue() failed";

// What one shadow or halo render needs of the object.
struct Glow {
    // The halo flag, and the halo colour without its alpha byte; a shadow carries the same colour
    // with the flag false.
    imaging::GlowStyle style;
    std::uint8_t grey = 0; // the silhouette's grey level
    int depth = 1;         // the blur radius in screen pixels, at least 1
    int margin = 0;        // trunc(80 x zoom)
};

Glow glowOf(const document::SCREENOBJECT& o, float zoom)
{
    Glow g;
    g.style = {o.Halo != 0, o.HaloColor & 0x00FFFFFF};
    g.grey = static_cast<std::uint8_t>(o.Halo ? o.HaloIntensity : o.ShadowIntensity);
    // Halo settings win over shadow ones; a depth that zooms to 0, such as 3 at zoom 0.25, is
    // raised to 1.
    g.depth = std::max(1, document::zoomTrunc(o.Halo ? o.HaloDepth : o.ShadowDepth, zoom));
    g.margin = document::zoomTrunc(kEffectMargin, zoom);
    return g;
}

// The part of a view inside the rectangle, clipped to the view.
imaging::PixelView clippedView(const imaging::PixelView& view, document::Rect32 r)
{
    // Each edge is clamped into the view, and right and bottom are kept at least at left and top:
    // on a 40 x 30 view {-10, 5, 50, 20} becomes {0, 5, 40, 20}, and {50, 0, 60, 10} becomes empty
    // at x = 40.
    r = {std::clamp(r.Left, 0, view.width), std::clamp(r.Top, 0, view.height),
         std::clamp(r.Right, 0, view.width), std::clamp(r.Bottom, 0, view.height)};
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    if (r.Right == r.Left || r.Bottom == r.Top)
        return {view.data, 0, 0, view.bytesPerPixel, view.stride};
    return subView(view, r);
}

// A view of a bitmap that covers the whole zoomed object (a mask), moved so
// that its (0, 0) is the display bitmap's (0, 0); pixels outside stay out.
imaging::PixelView alignedToDisplay(const imaging::Bitmap& wholeObject, document::Point32 displayOffset,
                                    int width, int height)
{
    // With displayOffset (30, 20) and a 100 x 50 display, the mask's pixels 30 to 130 across and
    // 20 to 70 down are taken, cut off where the mask ends.
    return clippedView(wholeObject.view(),
                       {displayOffset.X, displayOffset.Y, displayOffset.X + width, displayOffset.Y + height});
}

// N, the result of a shadow path: the object's visible rectangle with margin.
imaging::PixelView sizedToRect(imaging::Bitmap& n, const document::Rect32& v, int bytesPerPixel)
{
    n.resize(v.Right - v.Left, v.Bottom - v.Top, bytesPerPixel);
    return n.view();
}

// Copies the pixels beneath the part r of N (N covers v, viewport pixels)
// into N; black where v leaves the background.
void copyBeneath(const imaging::PixelView& background, const document::Rect32& v, const imaging::PixelView& n,
                 const document::Rect32& r)
{
    const imaging::PixelView to = clippedView(n, r);
    if (to.empty())
        return;
    // r moved into background coordinates by v's origin.
    const document::Rect32 under{v.Left + r.Left, v.Top + r.Top, v.Left + r.Right, v.Top + r.Bottom};
    const imaging::PixelView from = clippedView(background, under);
    // When v reaches past the background, the whole part is blackened first and only the existing
    // pixels are copied over it.
    if (from.width != to.width || from.height != to.height)
        imaging::fillPixels(to, 0);
    if (from.empty())
        return;
    // dx and dy skip the part before the background's edge: under.Left = -12 gives dx = 12, so the
    // copy lands 12 pixels into the part.
    const int dx = std::max(under.Left, 0) - under.Left, dy = std::max(under.Top, 0) - under.Top;
    imaging::copyPixels(from, clippedView(to, {dx, dy, dx + from.width, dy + from.height}));
}

document::Rect32 wholeOf(const imaging::PixelView& n)
{
    return {0, 0, n.width, n.height};
}

// The blurred silhouette: the one just made, else the cached one, read in
// its stream.
imaging::PixelView blurOf(const document::Collage& collage, const document::ScreenObject& o, bool made)
{
    // The stream is read only when made is false, which blurNeedsRebuild returns only when
    // BlurStream exists.
    return made ? workingBitmaps(collage).BlurBitmap.view() : o.BlurStream->pixels();
}

// Copies the pixels beneath the part r of N and blends the blur into them;
// the blur's (m, m) is the object's zoomed top-left.
void shadeBeneath(const document::Collage& collage, const document::Viewport& viewport,
                  const document::SCREENOBJECT& o, const imaging::PixelView& background,
                  const document::Rect32& v, const imaging::PixelView& blur, const Glow& glow, int offset,
                  const imaging::PixelView& n, const document::Rect32& r)
{
    // An empty band, such as one beside a photo that fills N, is skipped.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    copyBeneath(background, v, n, r);
    const document::Point32 at = offsetInObject(collage, viewport, o, v);
    // The band is matched in the blur at the visible rectangle's offset in the object plus the
    // blur margin plus the band's own position; offset is passed on, a shift for shadows and 0 for
    // halos.
    imaging::AlphaBlendWallpaperWithBlur(clippedView(n, r), blur, nullptr, at.X + glow.margin + r.Left,
                                         at.Y + glow.margin + r.Top, offset, glow.style);
}

// N, the result of a shadow path, the size of v. In the render pass it is
// made in the object's DisplayPhotoStream itself, which saves copying the
// finished bitmap there; elsewhere in ShadowBitmap.
imaging::PixelView resultFor(const document::Collage& collage, document::ScreenObject& o,
                             const document::Rect32& v, int bytesPerPixel)
{
    WorkingBitmaps& work = workingBitmaps(collage);
    if (!work.DeferDisplayStore)
        return sizedToRect(work.ShadowBitmap, v, bytesPerPixel);
    if (!o.DisplayPhotoStream)
        o.DisplayPhotoStream = std::make_unique<imaging::BmpStream>();
    // Set so that finish skips the swap and guarded knows a stream result is under way.
    work.DisplayInStream = true;
    return o.DisplayPhotoStream->allocate(v.Right - v.Left, v.Bottom - v.Top, bytesPerPixel);
}

// The finished N becomes the display bitmap (the old one's memory is kept
// for the next object); N made in the stream is there already.
void finish(const document::Collage& collage, document::ScreenObject& o)
{
    WorkingBitmaps& work = workingBitmaps(collage);
    if (work.DisplayInStream)
        return;
    std::swap(work.DisplayBitmap, work.ShadowBitmap);
    storeDisplay(collage, o);
}

bool blurNeedsRebuild(const document::ScreenObject& o, int width, int height)
{
    // A cached blur is reused only when it is clean and exactly the requested size; a zoom change
    // alters the size and forces a rebuild.
    return o.BlurDirty || !o.BlurStream || o.BlurStream->width() != width || o.BlurStream->height() != height;
}

void saveBlur(const document::Collage& collage, document::ScreenObject& o)
{
    storeBitmap(o.BlurStream, workingBitmaps(collage).BlurBitmap);
    // Cleared only after the store, so a failure before it leaves the blur marked dirty.
    o.BlurDirty = 0;
}

// Where the display bitmap (the visible part of the photo) lies in N, the
// visible rectangle with margin; nothing when only the margin is in view.
std::optional<document::Point32> photoPlace(const document::Collage& collage,
                                            const document::Viewport& viewport, int slot,
                                            const document::Rect32& v)
{
    // The photo's visible rectangle without margin, measured against v with margin: v.Left 100 and
    // photo.Left 140 put the display at x = 40.
    const document::Rect32 photo = document::ObjectVisibleRect(collage, viewport, slot, false, true);
    if (photo == document::kNoRect || workingBitmaps(collage).DisplayBitmap.empty())
        return std::nullopt;
    return document::Point32{photo.Left - v.Left, photo.Top - v.Top};
}

// Runs a shadow path, reporting its failure. A result begun in the object's
// DisplayPhotoStream is then unfinished: the render pass stores the display
// bitmap over it, and with no display bitmap the object shows nothing.
template <class Body>
void guarded(const document::Collage& collage, PipelineHost& host, const char* failure,
             document::ScreenObject& o, const Body& body)
{
    try {
        body();
    }
    catch (const std::exception& e) {
        WorkingBitmaps& work = workingBitmaps(collage);
        if (work.DisplayInStream) {
            work.DisplayInStream = false;
            if (work.DisplayBitmap.empty())
                o.DisplayPhotoStream->clear();
        }
        app::LogError(e, failure);
        host.showError(failure);
    }
}

// GenerateBlur: the masked photo's silhouette, moved by the shadow's depth,
// blurred with that radius. Nothing when the mask could not be fitted.
std::optional<imaging::PixelView> GenerateBlur(document::Collage& collage, int slot, const Glow& glow,
                                               PipelineHost& host)
{
    std::optional<imaging::PixelView> blur;
    guarded(collage, host, kGenerateBlurFailed, collage.object(slot), [&] {
        document::ScreenObject& o = collage.object(slot);
        WorkingBitmaps& work = workingBitmaps(collage);
        // The blur covers the mask plus the zoomed EffectMargin on each side: a 200 x 150 mask
        // with m = 40 needs a 280 x 230 blur.
        const int m = document::zoomTrunc(o.EffectMargin, collage.Zoom);
        if (!blurNeedsRebuild(o, work.MaskBitmap.width() + 2 * m, work.MaskBitmap.height() + 2 * m)) {
            blur = blurOf(collage, o, false);
            return;
        }
        // The mask is fitted only when the blur must be rebuilt; if it is not ready, blur stays
        // empty and the caller draws no glow.
        if (AutoSizeMask(collage, slot, host) != MaskState::Ready)
            return;
        // A shadow's silhouette is offset by its depth; a halo's is drawn with no offset.
        imaging::drawMaskSilhouette(work.MaskBitmap.view(), m, glow.style.halo ? 0 : glow.depth, glow.grey,
                                    work.BlurBitmap);
        imaging::GSBlur(work.BlurBitmap, glow.depth);
        saveBlur(collage, o);
        blur = blurOf(collage, o, true);
    });
    return blur;
}

} // namespace

void RectDropShadow(document::Collage& collage, int slot, const imaging::PixelView& background,
                    PipelineHost& host)
{
    guarded(collage, host, kRectFailed, collage.object(slot), [&] {
        document::ScreenObject& o = collage.object(slot);
        WorkingBitmaps& work = workingBitmaps(collage);
        const float zoom = collage.Zoom;
        o.EffectMargin = kEffectMargin;
        const Glow glow = glowOf(o, zoom);
        // A stale display bitmap is rebuilt first, since its size sets the photo's place in N.
        if (o.NeedsRefresh)
            renderDisplayPhotoBmpEffects(collage, slot, host);
        const document::Viewport viewport = renderViewport(collage, host);
        const document::Rect32 v = document::ObjectVisibleRect(collage, viewport, slot, true, true);
        // Nothing is drawn when neither the photo nor its margin is in view.
        if (v == document::kNoRect || v.Right <= v.Left || v.Bottom <= v.Top)
            return;
        // The whole zoomed object with margins: ResizedWidth 400 at zoom 0.5 gives trunc((400 + 2
        // x kEffectMargin) x 0.5).
        const int width = document::zoomTrunc(o.ResizedWidth + 2 * kEffectMargin, zoom);
        const int height = document::zoomTrunc(o.ResizedHeight + 2 * kEffectMargin, zoom);
        const bool made = blurNeedsRebuild(o, width, height);
        if (made) {
            imaging::drawRectSilhouette(work.BlurBitmap, width, height, glow.margin, glow.grey);
            // A halo is blurred by its zoomed depth times the zoom; a shadow always by 4 x zoom,
            // whatever its depth.
            const double radius =
                static_cast<double>(zoom) * (glow.style.halo ? glow.depth + 0.0001 : 4.0001);
            imaging::GSSmartBlur(work.BlurBitmap, radius, true, 0, document::zoomTrunc(200, zoom));
            saveBlur(collage, o);
        }
        const imaging::PixelView n = resultFor(collage, o, v, background.bytesPerPixel);
        // A shadow is shifted by 2 x depth - 1, so depth 3 gives 5; a halo gets 0.
        const int offset = glow.style.halo ? 0 : 2 * glow.depth - 1;
        const auto at = photoPlace(collage, viewport, slot, v);
        // The opaque photo covers its place, so only the pixels around it
        // are shaded.
        document::Rect32 photo{0, 0, 0, 0};
        // With no photo in view, photo stays {0, 0, 0, 0}: the second band then covers all of N
        // and the other three are empty.
        if (at) {
            const imaging::PixelView display = work.DisplayBitmap.view();
            photo = {at->X, at->Y, std::min(at->X + display.width, n.width),
                     std::min(at->Y + display.height, n.height)};
        }
        const imaging::PixelView blur = blurOf(collage, o, made);
        // The four bands above, below, left and right of the photo cover N without touching the
        // photo's place.
        for (const document::Rect32& r : {document::Rect32{0, 0, n.width, photo.Top},
                                          document::Rect32{0, photo.Bottom, n.width, n.height},
                                          document::Rect32{0, photo.Top, photo.Left, photo.Bottom},
                                          document::Rect32{photo.Right, photo.Top, n.width, photo.Bottom}})
            shadeBeneath(collage, viewport, o, background, v, blur, glow, offset, n, r);
        // The display is copied into its place, cut to what fits in N.
        if (at)
            imaging::copyPixels(
                clippedView(work.DisplayBitmap.view(), {0, 0, photo.Right - at->X, photo.Bottom - at->Y}),
                clippedView(n, photo));
        finish(collage, o);
    });
}

void ApplyShadowOrHaloToMaskedPhoto(document::Collage& collage, int slot,
                                    const imaging::PixelView& background, PipelineHost& host)
{
    guarded(collage, host, kMaskedFailed, collage.object(slot), [&] {
        document::ScreenObject& o = collage.object(slot);
        WorkingBitmaps& work = workingBitmaps(collage);
        o.EffectMargin = kEffectMargin;
        const Glow glow = glowOf(o, collage.Zoom);
        if (o.NeedsRefresh) {
            renderDisplayPhotoBmpEffects(collage, slot, host);
            // The refresh flag is cleared once the display bitmap has been rebuilt.
            document::markRefreshed(o);
        }
        // A mask that cannot be fitted means no glow at all.
        if (AutoSizeMask(collage, slot, host) != MaskState::Ready)
            return;
        const document::Viewport viewport = renderViewport(collage, host);
        const document::Rect32 v = document::ObjectVisibleRect(collage, viewport, slot, true, true);
        if (v == document::kNoRect || v.Right <= v.Left || v.Bottom <= v.Top)
            return;
        const std::optional<imaging::PixelView> blur = GenerateBlur(collage, slot, glow, host);
        if (!blur)
            return;
        const imaging::PixelView n = resultFor(collage, o, v, background.bytesPerPixel);
        // All of N is shaded because the background shows around the masked photo; a shadow here
        // shifts by half its depth, at least 1: depth 5 gives 2, depth 1 gives 1.
        shadeBeneath(collage, viewport, o, background, v, *blur, glow,
                     glow.style.halo ? 0 : std::max(1, static_cast<int>(glow.depth * 0.5)), n, wholeOf(n));
        if (const auto at = photoPlace(collage, viewport, slot, v)) {
            const imaging::PixelView display = work.DisplayBitmap.view();
            const document::Rect32 photo = document::ObjectVisibleRect(collage, viewport, slot, false, true);
            // The mask covers the whole zoomed object; only the part under the visible display is
            // taken.
            const imaging::PixelView mask = alignedToDisplay(
                work.MaskBitmap, offsetInObject(collage, viewport, o, photo), display.width, display.height);
            const imaging::PixelView below = sizedToRect(work.BeneathBitmap, v, background.bytesPerPixel);
            copyBeneath(background, v, below, wholeOf(below));
            // Blends the display through the mask over the glowed N, using the unshaded background
            // copy and the object's Transparency.
            imaging::blendMaskedPhotoOverGlow(display, mask, n, below, at->X, at->Y, glow.style, glow.grey,
                                              o.Transparency);
        }
        finish(collage, o);
    });
}

void ApplyShadowOrHaloToTransparentPhoto(document::Collage& collage, int slot,
                                         const imaging::PixelView& background, PipelineHost& host)
{
    guarded(collage, host, kTransparentFailed, collage.object(slot), [&] {
        document::ScreenObject& o = collage.object(slot);
        WorkingBitmaps& work = workingBitmaps(collage);
        const float zoom = collage.Zoom;
        const Glow glow = glowOf(o, zoom);
        if (o.NeedsRefresh)
            renderDisplayPhotoBmpEffects(collage, slot, host);
        // The silhouette of the whole zoomed photo, kept in MaskStream.
        if (!o.MaskStream || o.MaskDirty || work.MaskBitmap.empty()) {
            imaging::Bitmap zoomed(std::max(1, document::zoomTrunc(work.ResizedBitmap.width(), zoom)),
                                   std::max(1, document::zoomTrunc(work.ResizedBitmap.height(), zoom)), 3);
            imaging::plainStretch(work.ResizedBitmap.view(), zoomed.view());
            imaging::drawKeyColourSilhouette(zoomed.view(), glow.grey, work.MaskBitmap);
            storeBitmap(o.MaskStream, work.MaskBitmap);
            o.MaskDirty = 0;
        }
        o.EffectMargin = kEffectMargin;
        const int width = document::zoomTrunc(o.ResizedWidth + 2 * kEffectMargin, zoom);
        const int height = document::zoomTrunc(o.ResizedHeight + 2 * kEffectMargin, zoom);
        const bool made = blurNeedsRebuild(o, width, height);
        if (made) {
            // The blur starts white at the object's size with margins, and the silhouette goes in
            // at (margin, margin), cut off where it would pass the far edges.
            work.BlurBitmap.resize(width, height, 3);
            work.BlurBitmap.fill(0x00FFFFFF);
            const imaging::PixelView silhouette = work.MaskBitmap.view();
            imaging::copyPixels(
                clippedView(silhouette, {0, 0, width - glow.margin, height - glow.margin}),
                clippedView(work.BlurBitmap.view(), {glow.margin, glow.margin, glow.margin + silhouette.width,
                                                     glow.margin + silhouette.height}));
            imaging::GSBlur(work.BlurBitmap, glow.depth);
            saveBlur(collage, o);
        }
        const document::Viewport viewport = renderViewport(collage, host);
        const document::Rect32 v = document::ObjectVisibleRect(collage, viewport, slot, true, true);
        if (v == document::kNoRect || v.Right <= v.Left || v.Bottom <= v.Top)
            return;
        const imaging::PixelView n = resultFor(collage, o, v, background.bytesPerPixel);
        shadeBeneath(collage, viewport, o, background, v, blurOf(collage, o, made), glow,
                     glow.style.halo ? 0 : 2 * glow.depth - 1, n, wholeOf(n));
        const auto at = photoPlace(collage, viewport, slot, v);
        // With only the margin in view, N holds just the glow and is finished as it is.
        if (!at) {
            finish(collage, o);
            return;
        }
        const imaging::PixelView display = work.DisplayBitmap.view();
        const document::Rect32 photo = document::ObjectVisibleRect(collage, viewport, slot, false, true);
        const document::Point32 inObject = offsetInObject(collage, viewport, o, photo);
        // A rotated photo that is not transparent is cut by its rotation mask rather than by the
        // key-colour silhouette.
        const bool rotationCut = o.Rotated && !o.Transparent;
        const imaging::PixelView cutOut = alignedToDisplay(
            rotationCut ? work.RotationMaskBitmap : work.MaskBitmap, inObject, display.width, display.height);
        const imaging::PixelView rotation =
            alignedToDisplay(work.RotationMaskBitmap, inObject, display.width, display.height);
        // A rotated photo with a shadow also passes the rotation mask when some of it lies under
        // the display.
        const bool mixRotation = o.Rotated && o.Shadow && !rotation.empty();
        const imaging::PixelView below = sizedToRect(work.BeneathBitmap, v, background.bytesPerPixel);
        copyBeneath(background, v, below, wholeOf(below));
        imaging::blendCutOutPhotoOverGlow(display, cutOut, mixRotation ? &rotation : nullptr, n, below, at->X,
                                          at->Y, o.Transparency);
        finish(collage, o);
    });
}

void DrawPhotoBorder(const document::Collage& collage, int slot, imaging::Bitmap& bitmap,
                     const std::optional<document::Viewport>& atScreen)
{
    const document::SCREENOBJECT& o = collage.object(slot);
    // Text objects use their outline colour and text border width; the alpha byte is dropped.
    const std::uint32_t colour = (o.IsText ? o.TextBgOutlineColor : o.BorderColor) & 0x00FFFFFF;
    const int width = o.IsText ? o.TextBorderWidth : o.BorderWidth;
    // Without a viewport the frames go round the whole bitmap at scale 1, as when a photo is
    // dressed before it is turned.
    if (!atScreen) {
        imaging::drawBorderFrames(bitmap.view(), 0, 0, bitmap.width(), bitmap.height(),
                                  imaging::borderFrameCount(width, 1.0f), colour);
        return;
    }
    const document::Rect32 v = document::ObjectVisibleRect(collage, *atScreen, slot, false, true);
    if (v == document::kNoRect)
        return;
    const float zoom = collage.Zoom;
    const document::Point32 at = offsetInObject(collage, *atScreen, o, v);
    // The whole object relative to its visible part: zoomed, or the rotated
    // box as it is.
    const int w = o.Rotated ? bitmap.width() : document::zoomTrunc(o.Width, zoom);
    const int h = o.Rotated ? bitmap.height() : document::zoomTrunc(o.Height, zoom);
    // The whole object's rectangle is shifted by the visible part's offset, so frames outside the
    // cut fall beyond the bitmap: at = (30, 0) and w = 200 give x from -30 to 170.
    imaging::drawBorderFrames(bitmap.view(), -at.X, -at.Y, w - at.X, h - at.Y,
                              imaging::borderFrameCount(width, zoom), colour);
}

} // namespace quiltara::pipeline
