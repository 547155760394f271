#pragma once

#include "imaging/pixel_view.h"

#include <cstdint>

namespace quiltara::imaging {

// What the blend of one object does to each pixel.
struct BlendRule {
    int transparency = 0; // 0 ... 255
    bool masked = false;  // read the mask's blue value
    bool useKey = false;  // a transparent photo's key colour shows the background
    std::uint32_t key = 0;
    bool softCorners = false; // a rotated photo's rotation mask shows the background
    bool textWhite = false;   // a text object's pure white shows the background
    PixelView mask;           // at (x + ox, y + oy)
    PixelView rotationMask;   // at (x + ox, y + oy)
    int ox = 0;
    int oy = 0;
};

// Blends display (top-left at (atX, atY) of background) over background
// in place, pixel by pixel, for the part inside both.
void blendOver(const PixelView& display, const PixelView& background, int atX, int atY,
               const BlendRule& rule);

} // namespace quiltara::imaging
