#pragma once

#include "imaging/pixel_view.h"

namespace quiltara::imaging {

// The blend's row kernel for 32-bit pixels on processors with AVX-512: the
// same 32-bit float products and sums as the plain loop, sixteen pixels at
// a time, so the bytes are the same. Every view is 32-bit; mask may be null.
bool hasVectorBlend();
void vectorBlendRows(const PixelView& background, const PixelView& foreground, const PixelView* mask,
                     const PixelView& out, int width, int transparency, int first, int last);

} // namespace quiltara::imaging
