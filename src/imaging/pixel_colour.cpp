/*
 * Byte 0 goes to bits 16 to 23 and byte 2 to bits 0 to 7, so setPixelColour undoes pixelColour and
 * the top byte is ignored.
 */
#include "imaging/pixel_colour.h"

namespace quiltara::imaging {

std::uint32_t pixelColour(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[2]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[0]) << 16;
}

void setPixelColour(std::uint8_t* p, std::uint32_t colour)
{
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
}

} // namespace quiltara::imaging
