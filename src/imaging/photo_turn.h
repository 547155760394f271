#pragma once

#include "imaging/bitmap.h"
#include "imaging/geometry.h"

#include <cstdint>
#include <functional>

namespace quiltara::imaging {

// Where a photo goes to be turned as an object is: the middle of a square
// that holds the photo before the turn as well as its rotated box after it
// (a long thin strip turned by 45 degrees has a box shorter than the strip).
struct PhotoTurn {
    int side = 1;  // the square's side
    Point photoAt; // the photo's top-left in the square
    Size box;      // RotatedBounds(photo, 360 - angle)
    Point boxAt;   // the box's top-left in the square
};
PhotoTurn photoTurn(Size photo, int angle);

// The photo turned by angle degrees (0 ... 359, counter-clockwise on screen)
// as an object is: put in the middle of the square over fill, turned with
// antialiasing and cut to its rotated box (at least 1 x 1), in the photo's
// pixel format. beforeTurn, when given, sees the square with the photo in
// place just before the turn.
Bitmap
TurnPhotoInBox(const PixelView& photo, int angle, std::uint32_t fill,
               const std::function<void(const PixelView& square, const PhotoTurn& turn)>& beforeTurn = {});

} // namespace quiltara::imaging
