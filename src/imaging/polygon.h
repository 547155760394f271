#pragma once

#include "imaging/pixel_view.h"

#include <cstdint>
#include <span>

namespace quiltara::imaging {

struct PolygonPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const PolygonPoint&, const PolygonPoint&) = default;
};

// Fills the closed polygon through the points (the last joined to the
// first) with a colour 0x00BBGGRR: the pixels whose centres lie inside by
// the even-odd rule, and a one-pixel outline along every edge, as a filled
// shape drawn with a one-pixel pen looks. Points may lie anywhere, far
// outside the view too: only the part inside is drawn, and the work grows
// with the view's size, not with the coordinates.
void fillPolygon(const PixelView& target, std::span<const PolygonPoint> points, std::uint32_t colour);

} // namespace quiltara::imaging
