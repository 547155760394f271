#pragma once

#include "imaging/pixel_view.h"

#include <cstdint>

namespace quiltara::imaging {

// Colours are 0x00BBGGRR.
using Colour = std::uint32_t;

// The background fill types as the palette lists them.
enum FillTypes {
    kSolidFill = 0,
    kTopToBottomGradient = 1,
    kLeftToRightGradient = 2,
    kDiagonalGradient = 3,
    kRectangularGradient = 4,
    kEllipticalGradient = 5,
};

// The colour at step i of n between two colours 0x00BBGGRR: the start colour
// for i <= 0, the end colour for i >= n, in between each channel moves from
// start toward end by trunc(|end - start| x i / n).
Colour gradientStep(Colour start, Colour end, int i, int n);

// Fills the part of a whole width x height gradient that lies under target:
// target pixel (x, y) takes the gradient's pixel (originX + x, originY + y);
// target pixels outside the gradient are left as they are. A fill type of 0
// or below fills with the start colour, above 5 draws the left-to-right
// gradient. The result depends only on the gradient coordinates, never on
// the window, so a scrolled view shows the same pixels under the same canvas
// point.
//
// Geometry: top-to-bottom rows y in c(y, H); left-to-right columns x in
// c(x, W); diagonal lines x + y = i in c(i, round(sqrt(W^2 + H^2)));
// rectangular: the outline of the rectangle inset by k in c(k, W / 2), so
// every pixel takes its distance to the nearest edge; elliptical: the
// ellipse inscribed in the rectangle inset by k in c(k, W / 2), each drawn
// as the ring between it and the next one so that consecutive ellipses leave
// no gaps, the corners in c(0, W / 2) and the last rectangle filled with the
// last colour.
void fillGradientWindow(const imaging::PixelView& target, int fillType, Colour start, Colour end, int width,
                        int height, int originX, int originY);

// The plain whole-gradient drawing, step by step as the geometry describes
// (lines, outlines, ellipses painted over one another from the edge inward).
// target must be exactly width x height. Slow; kept to check the window
// computation against.
void fillGradientReference(const imaging::PixelView& target, int fillType, Colour start, Colour end);

} // namespace quiltara::imaging
