/*
 * Converts between a photo's crop rectangle in photo pixels and the selection drawn on a
 * scaled-down preview, and edits that selection from the mouse and keyboard. The preview scale
 * comes from the screen size less fixed margins. Selections map to crops by dividing by the scale
 * with rounding offsets and then clamping to the photo; crops map back by multiplying and rounding
 * up. The editing functions either clamp to the preview or return the selection unchanged when an
 * edit would not fit, so callers can use the result directly.
 */
#include "imaging/crop_geometry.h"

#include <algorithm>
#include <cmath>

namespace quiltara::imaging {
namespace {

// A non-negative size, truncated, where a value less than 1e-10 below a
// whole number counts as that number.
int truncateSize(double value)
{
    // Guards sizes whose product lands just under a whole number: 2.99999999999 gives 3, while 2.5
    // gives 2.
    const double whole = std::floor(value);
    const double next = whole + 1.0;
    return static_cast<int>(next - value < 1e-10 ? next : whole);
}

bool inside(const Rect& r, Size preview)
{
    // Edges are pixel positions inside the preview, so the right and bottom edges may reach at
    // most width - 1 and height - 1.
    return r.left >= 0 && r.top >= 0 && r.right <= preview.width - 1 && r.bottom <= preview.height - 1;
}

Rect offset(const Rect& r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The edge on the arrow's side.
int& edgeOf(Rect& r, Arrow arrow)
{
    // Down, and any value not listed, gives the bottom edge.
    switch (arrow) {
    case Arrow::Left:
        return r.left;
    case Arrow::Up:
        return r.top;
    case Arrow::Right:
        return r.right;
    case Arrow::Down:
        break;
    }
    return r.bottom;
}

Arrow opposite(Arrow arrow)
{
    switch (arrow) {
    case Arrow::Left:
        return Arrow::Right;
    case Arrow::Up:
        return Arrow::Down;
    case Arrow::Right:
        return Arrow::Left;
    case Arrow::Down:
        break;
    }
    return Arrow::Up;
}

} // namespace

float cropPreviewScale(Size screen, Size photo)
{
    if (photo.width <= 0 || photo.height <= 0)
        return 1.0f;
    // 100 pixels across and 80 down are kept free. For a 1280 x 1024 screen and a 4000 x 3000
    // photo, across = 0.295 and down = 0.315, so the scale is 0.295. The result is never above 1,
    // so small photos are not enlarged.
    const float across = static_cast<float>(screen.width - 100) / static_cast<float>(photo.width);
    const float down = static_cast<float>(screen.height - 80) / static_cast<float>(photo.height);
    if (across > 1.0f && down > 1.0f)
        return 1.0f;
    return std::min(across, down);
}

Size cropPreviewSize(Size photo, float scale)
{
    const auto side = [scale](int length) {
        // The 0.05 lifts products just below a whole number up to it before truncation, so 4000 *
        // 0.295 gives 1180. Every side is at least 1.
        return std::max(1, static_cast<int>(static_cast<double>(length) * static_cast<double>(scale) + 0.05));
    };
    return {side(photo.width), side(photo.height)};
}

float cropDialogFactor(Size preview, Size photo)
{
    // Taken from the heights alone; an empty photo gives 1.
    return photo.height > 0 ? static_cast<float>(preview.height) / static_cast<float>(photo.height) : 1.0f;
}

Rect selectionFromCrop(const Rect& crop, float factor)
{
    if (!hasCrop(crop))
        return kNoCrop;
    const auto up = [factor](int v) {
        // Each edge is rounded up: with factor 0.295, 101 becomes 30.
        return static_cast<int>(std::ceil(static_cast<double>(v) * static_cast<double>(factor)));
    };
    return {up(crop.left), up(crop.top), up(crop.right), up(crop.bottom)};
}

Rect selectionInPhoto(const Rect& selection, float factor)
{
    const auto down = [factor](int v) {
        // Truncates towards zero, so it does not always undo selectionFromCrop's rounding up.
        return static_cast<int>(static_cast<double>(v) / static_cast<double>(factor));
    };
    return {down(selection.left), down(selection.top), down(selection.right), down(selection.bottom)};
}

Rect clampCrop(const Rect& crop, Size photo)
{
    if (photo.width <= 0 || photo.height <= 0)
        return kNoCrop;
    // The crop is kept at least one pixel wide and high. In a photo 100 wide, left 150 and right
    // 20 become 99 and 100.
    const int left = std::clamp(crop.left, 0, photo.width - 1);
    const int top = std::clamp(crop.top, 0, photo.height - 1);
    return {left, top, std::clamp(crop.right, left + 1, photo.width),
            std::clamp(crop.bottom, top + 1, photo.height)};
}

Rect cropFromSelection(const Rect& selection, float scale, Size photo)
{
    const auto at = [scale](int v, double add) {
        // Left and top are rounded to nearest, while right and bottom are nearly truncated. With
        // scale 0.5, left 11 gives 23 and right 51 gives 102.
        return static_cast<int>(static_cast<double>(v) / static_cast<double>(scale) + add);
    };
    return clampCrop({at(selection.left, 0.5), at(selection.top, 0.5), at(selection.right, 0.05),
                      at(selection.bottom, 0.05)},
                     photo);
}

Size fitCropIntoBox(Size crop, Size box)
{
    // Zero or negative crop sides count as 1, so the ratios never divide by zero.
    const int cw = std::max(crop.width, 1);
    const int ch = std::max(crop.height, 1);
    const float a = static_cast<float>(box.width) / static_cast<float>(cw);
    const float c = static_cast<float>(box.height) / static_cast<float>(ch);
    double width = 0.0;
    double height = 0.0;
    // a >= c means the height limits the fit: the box height is used whole and the width is scaled
    // by c. A 400 x 300 crop in a 200 x 200 box gives a = 0.5 and c = 0.667, so the result is 200
    // x 150.
    if (a >= c) {
        width = static_cast<double>(cw) * static_cast<double>(c) + 0.05;
        height = static_cast<double>(box.height) + 0.05;
    } else {
        width = static_cast<double>(box.width) + 0.05;
        height = static_cast<double>(ch) * static_cast<double>(a) + 0.05;
    }
    return {std::max(1, truncateSize(width)), std::max(1, truncateSize(height))};
}

CropOutcome cropOutcome(const Rect& selection, float scale, Size photo, Size box)
{
    // Without a selection, the whole photo is the crop.
    Rect crop = hasCrop(selection) ? cropFromSelection(selection, scale, photo)
                                   : Rect{0, 0, photo.width, photo.height};
    const Size size = fitCropIntoBox({crop.width(), crop.height()}, box);
    // The box size is taken before a crop covering the whole photo is turned into kNoCrop.
    if (crop.width() == photo.width && crop.height() == photo.height)
        crop = kNoCrop;
    return {crop, size};
}

Rect dragSelection(Point press, Point mouse, Size preview)
{
    // Both points are clamped into the preview and the corners ordered, so dragging up or left
    // works. An empty preview clamps to 0.
    const auto x = [&](int v) { return std::clamp(v, 0, std::max(preview.width - 1, 0)); };
    const auto y = [&](int v) { return std::clamp(v, 0, std::max(preview.height - 1, 0)); };
    return {std::min(x(press.x), x(mouse.x)), std::min(y(press.y), y(mouse.y)),
            std::max(x(press.x), x(mouse.x)), std::max(y(press.y), y(mouse.y))};
}

Rect nudgeSelection(const Rect& selection, Arrow arrow, ArrowAction action, Size preview)
{
    Rect r = selection;
    // Left and Up move towards smaller coordinates.
    const int sign = arrow == Arrow::Left || arrow == Arrow::Up ? -1 : 1;
    const bool across = arrow == Arrow::Left || arrow == Arrow::Right;
    switch (action) {
    case ArrowAction::Move:
        r = across ? offset(r, sign, 0) : offset(r, 0, sign);
        break;
    case ArrowAction::Grow:
        edgeOf(r, arrow) += sign;
        break;
    case ArrowAction::Shrink:
        // Shrink moves the opposite edge in the arrow's direction: Shrink with Left brings the
        // right edge in by one.
        edgeOf(r, opposite(arrow)) += sign;
        if (r.width() < kMinSelectionSide || r.height() < kMinSelectionSide)
            return selection;
        break;
    }
    // An edit that would leave the preview is dropped whole, with no partial clamp.
    return inside(r, preview) ? r : selection;
}

Rect moveSelection(const Rect& selection, Arrow arrow, int by, Size preview)
{
    switch (arrow) {
    case Arrow::Left:
        // The distance is cut to the room left before the border, and a negative by becomes 0.
        // With left 5, moving left by 20 moves the selection by 5.
        return offset(selection, -std::clamp(by, 0, std::max(selection.left, 0)), 0);
    case Arrow::Right:
        return offset(selection, std::clamp(by, 0, std::max(preview.width - 1 - selection.right, 0)), 0);
    case Arrow::Up:
        return offset(selection, 0, -std::clamp(by, 0, std::max(selection.top, 0)));
    case Arrow::Down:
        return offset(selection, 0, std::clamp(by, 0, std::max(preview.height - 1 - selection.bottom, 0)));
    }
    return selection;
}

int expandStep(Size aspect)
{
    if (aspect.width <= 0 || aspect.height <= 0)
        return 10;
    const float ratio = static_cast<float>(aspect.width) / static_cast<float>(aspect.height);
    // The vertical step follows the aspect: 4 : 3 gives 10 / 1.333 + 0.05, about 7.55, so 7, and 3
    // : 4 gives 13. Non-positive sides give 10.
    return static_cast<int>(10.0 / static_cast<double>(ratio) + 0.05);
}

Rect expandSelection(const Rect& selection, Size aspect, Size preview)
{
    const int b = expandStep(aspect);
    const Rect r = selection;
    // All four edges must stay strictly inside the preview, or nothing changes.
    if (r.left - 10 > 0 && r.right + 10 < preview.width && r.top - b > 0 && r.bottom + b < preview.height)
        return {r.left - 10, r.top - b, r.right + 10, r.bottom + b};
    return selection;
}

Rect shrinkSelection(const Rect& selection, Size aspect)
{
    const int b = expandStep(aspect);
    const Rect r = selection;
    // Shrinks only while the selection would stay non-empty: more than 20 wide and more than 2 * b
    // high.
    if (r.left + 10 < r.right - 10 && r.top + b < r.bottom - b)
        return {r.left + 10, r.top + b, r.right - 10, r.bottom - b};
    return selection;
}

Rect selectAllSelection(Size preview)
{
    // Leaves a 2-pixel margin on each side: a 300 x 200 preview gives 2, 2, 298, 198.
    return {2, 2, preview.width - 2, preview.height - 2};
}

} // namespace quiltara::imaging
