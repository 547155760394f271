#pragma once

#include "imaging/pixel_view.h"

#include <cstdint>
#include <vector>

namespace quiltara::imaging {

// WebP holds at most this many pixels in either direction.
inline constexpr int kMaxWebpSide = 16383;

// Encodes the view's blue, green and red as a WebP without alpha, replacing
// out: lossy at the quality (0 ... 100, the scale the JPEG setting uses), or
// lossless. Throws PictureError (TooLarge for a side above kMaxWebpSide).
void encodeWebp(const PixelView& pixels, int quality, bool lossless, std::vector<std::uint8_t>& out);

} // namespace quiltara::imaging
