#pragma once

#include <cstdint>

namespace quiltara::imaging {

// Reads a 0x00BBGGRR colour from a pixel's blue, green and red bytes, so
// colours compare without the top byte.
std::uint32_t pixelColour(const std::uint8_t* pixel);
// Writes a 0x00BBGGRR colour into a pixel's blue, green and red bytes.
void setPixelColour(std::uint8_t* pixel, std::uint32_t colour);

} // namespace quiltara::imaging
