#pragma once

#include "imaging/bitmap.h"
#include "imaging/custom_mask_outline.h"
#include "imaging/geometry.h"

namespace quiltara::imaging {

// Fitting a photo's mask to the photo as the canvas shows it: white shows the
// photo, black hides it.

// A custom outline can be drawn when its point count is 1 ... 28 and its
// reference size has both sides above 0; anything else (a damaged project)
// counts as no mask.
bool customMaskUsable(const CustomMaskOutline& outline, Size reference);

// The source picture of a custom mask, 24-bit, the resized photo's size at
// the zoom (each side truncated, at least 1): the outline's points scaled
// by (resized side x zoom / reference side) in 32-bit floats and truncated,
// the polygon filled black with its outline on white, blurred (GSBlur) with
// radius max(zoom x 6, 1) + 0.1 and inverted, so the shape is white with
// soft edges on black. The outline must be usable.
void drawCustomMaskSource(const CustomMaskOutline& outline, Size reference, Size resized, float zoom,
                          Bitmap& out);

struct MaskFit {
    Size fitted;           // the unturned photo at the zoom: the source is stretched to it
    int angle = 0;         // degrees the photo is turned; 0 when it is not
    Size output;           // the mask's size: the (turned) resized photo at the zoom
    bool resample = false; // Lanczos3 instead of the plain stretch while both fitted sides are below 500
};

// Stretches the whole source to the fitted size (its aspect ratio is not
// kept). An unturned photo's mask is that picture. For a turned photo it is
// drawn centred on a black canvas large enough for it and for its turned
// box, turned by the angle (black corners, no smoothing), and the centred
// part of the output size is cut out. maskOut gets the output size (at
// least 1 x 1) in the given pixel format.
void fitMask(const PixelView& source, const MaskFit& fit, int bytesPerPixel, Bitmap& maskOut);

} // namespace quiltara::imaging
