#pragma once

#include "imaging/pixel_view.h"

#include <cstdint>

namespace quiltara::imaging {

// Replaces the 4-connected area of pixels of colour key that holds (x, y)
// with fill (colours 0x00BBGGRR). Nothing when (x, y) is outside the view or
// not of colour key.
void floodFill(const PixelView& view, int x, int y, std::uint32_t key, std::uint32_t fill);

} // namespace quiltara::imaging
