/*
 * Turns mask shapes into mask pictures sized and turned to match a photo on the canvas.
 * drawCustomMaskSource scales a custom outline to the zoomed photo size, fills it, blurs it and
 * inverts it, giving a white shape with soft edges on black. fitMask takes a source picture and
 * stretches it to the fitted size, choosing Lanczos resampling or the plain stretch in
 * stretchInto. For a turned photo it also centres the picture on a black canvas, rotates it and
 * cuts out the centred output area. Every size passes through atLeastOnePixel first, so no step
 * gets an empty bitmap.
 */
#include "imaging/mask_fit.h"

#include "imaging/gaussian_blur.h"
#include "imaging/plain_stretch.h"
#include "imaging/polygon.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"

#include <algorithm>
#include <vector>

namespace quiltara::imaging {

namespace {

// A side of at least one pixel: nothing of size 0 reaches the blur or the
// stretch.
Size atLeastOnePixel(Size size)
{
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

int zoomed(int side, float zoom)
{
    // Truncates toward zero: a side of 333 at zoom 1.5 gives 499.5, which becomes 499.
    return static_cast<int>(static_cast<float>(side) * zoom);
}

// The source stretched into a view of the fitted size.
void stretchInto(const PixelView& source, const PixelView& target, bool resample)
{
    // Resampling needs both sides below 500; a 480 x 520 target falls back to the plain stretch
    // even when resample is set.
    if (resample && target.width < 500 && target.height < 500)
        resampleInto(source, target);
    else
        plainStretch(source, target);
}

PixelView subView(const PixelView& view, int left, int top, int width, int height)
{
    // The sub-view shares the parent's pixels and stride, so writes to it land in the parent;
    // callers keep the rectangle inside the view.
    return {view.pixel(left, top), width, height, view.bytesPerPixel, view.stride};
}

} // namespace

bool customMaskUsable(const CustomMaskOutline& outline, Size reference)
{
    // Both reference sides are divisors in drawCustomMaskSource, so a side of 0 or less, or an
    // outline with no points, counts as unusable.
    return !outline.closedOutline().empty() && reference.width > 0 && reference.height > 0;
}

void drawCustomMaskSource(const CustomMaskOutline& outline, Size reference, Size resized, float zoom,
                          Bitmap& out)
{
    const Size size = atLeastOnePixel({zoomed(resized.width, zoom), zoomed(resized.height, zoom)});
    // Maps reference coordinates onto the zoomed picture. For example, resized width 400, zoom 0.5
    // and reference width 800 give a scale of 0.25, so a point at x = 100 lands at x = 25.
    const float scaleX = static_cast<float>(resized.width) * zoom / static_cast<float>(reference.width);
    const float scaleY = static_cast<float>(resized.height) * zoom / static_cast<float>(reference.height);
    std::vector<PolygonPoint> points;
    for (const PolygonPoint& p : outline.closedOutline()) {
        // Clamped before the conversion: points of a damaged project may
        // lie anywhere.
        const auto scaled = [](int v, float scale) {
            // The clamp keeps the float inside int range, because converting an out-of-range float
            // to int is undefined.
            return static_cast<int>(std::clamp(static_cast<float>(v) * scale, -1e9f, 1e9f));
        };
        points.push_back({scaled(p.x, scaleX), scaled(p.y, scaleY)});
    }
    out.resize(size.width, size.height, 3);
    // The background is white and the polygon black; the inversion after the blur swaps them into
    // a white shape on black.
    out.fill(0x00FFFFFF);
    fillPolygon(out.view(), points, 0x00000000);
    // Zoom 0.1 gives radius max(0.6, 1) + 0.1 = 1.1, and zoom 2 gives 12.1.
    GSBlur(out, std::max(static_cast<double>(zoom) * 6.0, 1.0) + 0.1);
    for (int y = 0; y < size.height; ++y)
        for (std::uint8_t& v : out.view().row(y))
            v = static_cast<std::uint8_t>(255 - v);
}

void fitMask(const PixelView& source, const MaskFit& fit, int bytesPerPixel, Bitmap& maskOut)
{
    const Size r = atLeastOnePixel(fit.fitted);
    const Size output = atLeastOnePixel(fit.output);
    if (fit.angle == 0) {
        maskOut.resize(output.width, output.height, bytesPerPixel);
        // When the sizes match, the stretch writes straight into maskOut and no intermediate
        // bitmap is needed.
        if (output == r) {
            stretchInto(source, maskOut.view(), fit.resample);
            return;
        }
        // maskOut is zeroed first, so any area past the fitted picture stays black. A fitted size
        // of 300 x 200 with an output of 320 x 200 copies 300 x 200 pixels and leaves the right 20
        // columns black.
        maskOut.fill(0);
        Bitmap fitted(r.width, r.height, 3);
        stretchInto(source, fitted.view(), fit.resample);
        const PixelView part =
            subView(fitted.view(), 0, 0, std::min(r.width, output.width), std::min(r.height, output.height));
        copyPixels(part, subView(maskOut.view(), 0, 0, part.width, part.height));
        return;
    }
    // The turned photo's box, and a canvas that holds both it and the photo.
    const Size box = RotatedBounds(r, 360 - fit.angle);
    Bitmap canvas(std::max(box.width, r.width), std::max(box.height, r.height), 3);
    canvas.fill(0);
    // Centres the photo on the canvas: a canvas 500 wide holding a photo 400 wide gives ox = 50.
    const int ox = static_cast<int>(static_cast<float>(canvas.width() - r.width) * 0.5f);
    const int oy = static_cast<int>(static_cast<float>(canvas.height() - r.height) * 0.5f);
    stretchInto(source, subView(canvas.view(), ox, oy, r.width, r.height), fit.resample);
    RotateBitmapByAngle(canvas.view(), fit.angle, 0, false);

    // An output larger than the canvas gets the whole canvas at its top-left corner, and the rest
    // stays black from the fill below.
    const int w = std::min(output.width, canvas.width());
    const int h = std::min(output.height, canvas.height());
    const int cx = static_cast<int>(static_cast<float>(canvas.width() - w) * 0.5f);
    const int cy = static_cast<int>(static_cast<float>(canvas.height() - h) * 0.5f);
    maskOut.resize(output.width, output.height, bytesPerPixel);
    maskOut.fill(0);
    copyPixels(subView(canvas.view(), cx, cy, w, h), subView(maskOut.view(), 0, 0, w, h));
}

} // namespace quiltara::imaging
