/*
 * Blends one object's display pixels over the background they sit on and writes the result into
 * the display view. blendOver first clips to the rectangle both views cover. When only
 * transparency and a fully covering mask apply, it hands whole rows to alphaBlend. Otherwise it
 * walks pixel by pixel in 32-bit floats to add the key colour, soft corner and white text cases.
 * Display pixel (x, y) meets background pixel (x + atX, y + atY) and mask pixel (x + ox, y + oy).
 */
#include "imaging/blend.h"

#include "imaging/alpha_blend.h"
#include "imaging/pixel_colour.h"

#include <algorithm>
#include <cstddef>

namespace quiltara::imaging {

namespace {

constexpr std::uint32_t kPureWhite = 0x00FFFFFF;

// The blue value of a mask at (x, y), or -1 outside it.
int maskValue(const PixelView& mask, int x, int y)
{
    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height)
        return -1;
    return mask.pixel(x, y)[0];
}

// The part [x0, x1) x [y0, y1) of a view.
PixelView part(const PixelView& view, int x0, int y0, int x1, int y1)
{
    // The new view starts at (x0, y0) and keeps the stride, so its rows are the same rows of the
    // original.
    return {view.pixel(x0, y0), x1 - x0, y1 - y0, view.bytesPerPixel, view.stride};
}

} // namespace

void blendOver(const PixelView& display, const PixelView& background, int atX, int atY, const BlendRule& rule)
{
    // x0 ... x1 are the display columns whose background column x + atX lies in the background.
    // With atX = -5, a display 20 wide and a background 100 wide, x0 = 5 and x1 = 20.
    const int x0 = std::max(0, -atX);
    const int y0 = std::max(0, -atY);
    const int x1 = std::min(display.width, background.width - atX);
    const int y1 = std::min(display.height, background.height - atY);
    if (x0 >= x1 || y0 >= y1)
        return;
    // Transparency and mask alone, with the mask covering the whole part:
    // the blend routine does the same arithmetic on whole rows.
    const bool maskCovers =
        !rule.masked || (x0 + rule.ox >= 0 && y0 + rule.oy >= 0 && x1 + rule.ox <= rule.mask.width &&
                         y1 + rule.oy <= rule.mask.height);
    if (!rule.useKey && !rule.softCorners && !rule.textWhite && maskCovers) {
        const PixelView shown = part(display, x0, y0, x1, y1);
        const PixelView mask = rule.masked
                                   ? part(rule.mask, x0 + rule.ox, y0 + rule.oy, x1 + rule.ox, y1 + rule.oy)
                                   : PixelView{};
        // display is both the foreground and the output, so the blend is written in place.
        alphaBlend(part(background, x0 + atX, y0 + atY, x1 + atX, y1 + atY), shown,
                   rule.masked ? &mask : nullptr, shown, rule.transparency);
        return;
    }
    const int dbpp = display.bytesPerPixel;
    const int bbpp = background.bytesPerPixel;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* p = display.rowData(y) + static_cast<std::ptrdiff_t>(x0) * dbpp;
        const std::uint8_t* b = background.rowData(y + atY) + static_cast<std::ptrdiff_t>(x0 + atX) * bbpp;
        for (int x = x0; x < x1; ++x, p += dbpp, b += bbpp) {
            int a = rule.transparency;
            if (rule.masked) {
                // A mask value of 255 leaves the transparency as it is, and 0 gives 255, all
                // background. With transparency 100 and mask 128, integer division gives a = 255 -
                // 128 * 155 / 255 = 178. Outside the mask, a stays the transparency.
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
            // The key and white tests read the display pixel before the blend is stored, so they
            // match the object's own colour, not the blended one.
            const std::uint32_t colour = pixelColour(p);
            // A key match takes precedence over the soft corners. White text is checked after
            // either one and also shows the background.
            if (rule.useKey && colour == rule.key) {
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<float>(b[c]);
            } else if (rule.softCorners) {
                const int r = maskValue(rule.rotationMask, x + rule.ox, y + rule.oy);
                // Soft corners blend the already blended colour further towards the background by
                // the rotation mask's value.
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
            // Each result lies between a display byte and a background byte, and the cast
            // truncates it.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(out[c]);
        }
    }
}

} // namespace quiltara::imaging
