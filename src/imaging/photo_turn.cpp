/*
 * Turns a photo inside a square large enough for the photo and its rotated box. photoTurn gives
 * the square's side and the centred positions of photo and box. TurnPhotoInBox fills the square,
 * copies the photo in, calls the optional hook, rotates the square in place and copies the box out
 * into a new bitmap.
 */
#include "imaging/photo_turn.h"

#include "imaging/rotate.h"

#include <algorithm>

namespace quiltara::imaging {

namespace {

// A view onto the parent's pixels through its own stride; at plus size must lie inside view.
PixelView part(const PixelView& view, Point at, Size size)
{
    return {view.pixel(at.x, at.y), size.width, size.height, view.bytesPerPixel, view.stride};
}

} // namespace

PhotoTurn photoTurn(Size photo, int angle)
{
    PhotoTurn turn;
    turn.box = RotatedBounds(photo, 360 - angle);
    // The 1 keeps the square at least 1 x 1 even for an empty photo and box.
    turn.side = std::max({turn.box.width, turn.box.height, photo.width, photo.height, 1});
    // Integer halving rounds the margin down: side 101 and width 100 put the photo at x 0.
    turn.photoAt = {(turn.side - photo.width) / 2, (turn.side - photo.height) / 2};
    turn.boxAt = {(turn.side - turn.box.width) / 2, (turn.side - turn.box.height) / 2};
    return turn;
}

Bitmap TurnPhotoInBox(const PixelView& photo, int angle, std::uint32_t fill,
                      const std::function<void(const PixelView& square, const PhotoTurn& turn)>& beforeTurn)
{
    const PhotoTurn turn = photoTurn({photo.width, photo.height}, angle);
    Bitmap square(turn.side, turn.side, photo.bytesPerPixel);
    square.fill(fill);
    if (!photo.empty())
        copyPixels(photo, part(square.view(), turn.photoAt, {photo.width, photo.height}));
    if (beforeTurn)
        beforeTurn(square.view(), turn);
    RotateBitmapByAngle(square.view(), angle, fill, true);
    // Clamped to match the square's minimum, so an empty box still yields a 1 x 1 bitmap.
    const Size size{std::max(turn.box.width, 1), std::max(turn.box.height, 1)};
    Bitmap box(size.width, size.height, photo.bytesPerPixel);
    copyPixels(part(square.view(), turn.boxAt, size), box.view());
    return box;
}

} // namespace quiltara::imaging
