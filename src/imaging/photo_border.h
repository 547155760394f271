#pragma once

#include "imaging/pixel_view.h"

#include <cstdint>

namespace quiltara::imaging {

// How many one-pixel frames a border of borderWidth collage pixels takes on
// screen: trunc(borderWidth x zoom), the product in 32-bit floats (4 at 0.76
// gives 3, at 0.5 gives 2). Never below 0.
int borderFrameCount(int borderWidth, float zoom);

// The solid border: `frames` one-pixel rectangle outlines in colour
// (0x00BBGGRR), the first along the edges of the rectangle left, top, right,
// bottom (right and bottom exclusive, in the view's pixels, possibly reaching
// past the view), each next one a pixel further in, until the rectangle has
// no inside left. What falls outside the view is not drawn.
void drawBorderFrames(const PixelView& view, int left, int top, int right, int bottom, int frames,
                      std::uint32_t colour);

} // namespace quiltara::imaging
