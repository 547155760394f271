/*
 * Builds and edits the closed outlines of the Custom Mask dialog. Each preset lays its points out
 * on the preview, inset by the edge spacing, and a copy of point 0 is written at index count to
 * close the outline. customMaskDialogStart turns what an object stores into the dialog's first
 * style, spacing and outline, falling back to initialCustomMaskOutline. It reuses
 * edgeSpacingFromText, so stored and typed spacings obey one range. Handle lookup and moving both
 * work on indexes 0 ... count, and moving either end point moves the other.
 */
#include "imaging/custom_mask_outline.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace quiltara::imaging {

namespace {

// Every caller passes 12 or 4 points. count becomes their number, so points[count] is the closing
// copy of the first and closedOutline returns count + 1 points.
CustomMaskOutline closed(std::initializer_list<PolygonPoint> points)
{
    CustomMaskOutline outline;
    std::copy(points.begin(), points.end(), outline.points.begin());
    outline.count = static_cast<int>(points.size());
    // The closing point, and the unused slots, repeat the first.
    std::fill(outline.points.begin() + outline.count, outline.points.end(), outline.points[0]);
    return outline;
}

// Twelve points on a box: corners at the spacing s from the edges of the
// area x0 ... x0 + w, y0 ... y0 + h, edge points at its thirds.
CustomMaskOutline box(int x0, int w, int y0, int h, int s)
{
    const int left = x0 + s, right = x0 + w - s, top = y0 + s, bottom = y0 + h - s;
    // The thirds are not inset by s. Example: box(0, 300, 0, 200, 10) gives left 10, right 290,
    // top 10 and bottom 190, with edge points at x 100 and 200 and at y 66 and 133.
    const int x1 = x0 + w / 3, x2 = x0 + 2 * w / 3, y1 = y0 + h / 3, y2 = y0 + 2 * h / 3;
    return closed({{left, top},
                   {x1, top},
                   {x2, top},
                   {right, top},
                   {right, y1},
                   {right, y2},
                   {right, bottom},
                   {x2, bottom},
                   {x1, bottom},
                   {left, bottom},
                   {left, y2},
                   {left, y1}});
}

// Four corners inset by s and six points per edge at sevenths, clockwise from the top left: 4 + 4
// * 6 = 28 points, so the closing copy lands in slot 28, the last one. With W = 299 the top edge
// points are at x 42, 85, 128, 170, 213 and 256.
CustomMaskOutline moreDetail(int W, int H, int s)
{
    CustomMaskOutline outline;
    int n = 0;
    const auto add = [&](int x, int y) { outline.points[n++] = {x, y}; };
    add(s, s);
    for (int k = 1; k <= 6; ++k)
        add(k * W / 7, s);
    add(W - s, s);
    for (int k = 1; k <= 6; ++k)
        add(W - s, k * H / 7);
    add(W - s, H - s);
    for (int k = 6; k >= 1; --k)
        add(k * W / 7, H - s);
    add(s, H - s);
    for (int k = 6; k >= 1; --k)
        add(s, k * H / 7);
    outline.count = n; // 28
    outline.points[n] = outline.points[0];
    return outline;
}

} // namespace

// A count of 0, or 29 and above, gives an empty span, so customMaskHandleAt finds no handle
// instead of reading past the array.
std::span<const PolygonPoint> CustomMaskOutline::closedOutline() const
{
    if (count < 1 || count >= kCustomMaskPointSlots)
        return {};
    return {points.data(), static_cast<std::size_t>(count) + 1};
}

CustomMaskOutline customMaskPreset(int preset, Size preview, int s)
{
    // Most presets measure from the last column and row rather than the size: on a 300 x 225
    // preview with s = 5, the right edge is at 294 and the bottom at 219.
    const int W = preview.width - 1;
    const int H = preview.height - 1;
    // k * W / 6 as (k * W) div 6.
    const auto w6 = [&](int k) { return k * W / 6; };
    const auto h6 = [&](int k) { return k * H / 6; };
    switch (preset) {
    case 1: // "Box - More Detail"
        return moreDetail(W, H, s);
    case 2: // "Pinched": the edge points moved in to 2s
        return closed({{s, s},
                       {W / 3, 2 * s},
                       {2 * W / 3, 2 * s},
                       {W - s, s},
                       {W - 2 * s, H / 3},
                       {W - 2 * s, 2 * H / 3},
                       {W - s, H - s},
                       {2 * W / 3, H - 2 * s},
                       {W / 3, H - 2 * s},
                       {s, H - s},
                       {2 * s, 2 * H / 3},
                       {2 * s, H / 3}});
    case 3: // "Rounded": the corners moved in to 2s
        return closed({{2 * s, 2 * s},
                       {W / 3, s},
                       {2 * W / 3, s},
                       {W - 2 * s, 2 * s},
                       {W - s, H / 3},
                       {W - s, 2 * H / 3},
                       {W - 2 * s, H - 2 * s},
                       {2 * W / 3, H - s},
                       {W / 3, H - s},
                       {2 * s, H - 2 * s},
                       {s, 2 * H / 3},
                       {s, H / 3}});
    case 4: // "Slanted"
        return closed({{2 * s, s}, {W - s, s}, {W - 2 * s, H - s}, {s, H - s}});
    case 5: // "Tapered Up"
        return closed({{s, s}, {W - s, s}, {W - 2 * s, H - s}, {2 * s, H - s}});
    case 6: // "Tapered Down"
        return closed({{2 * s, s}, {W - 2 * s, s}, {W - s, H - s}, {s, H - s}});
    case 7: // "Box - Top Half"
        return box(0, preview.width, 0, 2 * preview.height / 3, s);
    case 8: // "Box - Bottom Half"
        return box(0, W, preview.height / 3, 2 * preview.height / 3, s);
    case 9: // "Box - Right Half"
        return box(preview.width / 3, 2 * preview.width / 3, 0, H, s);
    case 10: // "Box - Left Half"
        return box(0, 2 * preview.width / 3, 0, H, s);
    // Each triangle puts its five inner points on the diagonal between two opposite corners, at
    // sixths of W and H and without the spacing; w6(3), h6(3) is the preview's centre.
    case 11: // "Triangle - Left Upper"
        return closed({{s, s},
                       {W / 3, s},
                       {2 * W / 3, s},
                       {W - s, s},
                       {w6(5), h6(1)},
                       {w6(4), h6(2)},
                       {w6(3), h6(3)},
                       {w6(2), h6(4)},
                       {w6(1), h6(5)},
                       {s, H - s},
                       {s, 2 * H / 3},
                       {s, H / 3}});
    case 12: // "Triangle - Right Upper"
        return closed({{s, s},
                       {W / 3, s},
                       {2 * W / 3, s},
                       {W - s, s},
                       {W - s, H / 3},
                       {W - s, 2 * H / 3},
                       {W - s, H - s},
                       {w6(5), h6(5)},
                       {w6(4), h6(4)},
                       {w6(3), h6(3)},
                       {w6(2), h6(2)},
                       {w6(1), h6(1)}});
    case 13: // "Triangle - Right Lower"
        return closed({{W - s, s},
                       {W - s, H / 3},
                       {W - s, 2 * H / 3},
                       {W - s, H - s},
                       {2 * W / 3, H - s},
                       {W / 3, H - s},
                       {s, H - s},
                       {w6(1), h6(5)},
                       {w6(2), h6(4)},
                       {w6(3), h6(3)},
                       {w6(4), h6(2)},
                       {w6(5), h6(1)}});
    case 14: // "Triangle - Left Lower"
        return closed({{W - s, H - s},
                       {2 * W / 3, H - s},
                       {W / 3, H - s},
                       {s, H - s},
                       {s, 2 * H / 3},
                       {s, H / 3},
                       {s, s},
                       {w6(1), h6(1)},
                       {w6(2), h6(2)},
                       {w6(3), h6(3)},
                       {w6(4), h6(4)},
                       {w6(5), h6(5)}});
    // Also taken for any preset outside 1 ... 14, negative ones included.
    default: // 0, "Box - Less Detail"
        return box(0, W, 0, H, s);
    }
}

CustomMaskOutline initialCustomMaskOutline(Size preview)
{
    // Unlike preset 0, this uses the full width and height: on a 300 x 225 preview the right edge
    // is at 290, where preset 0 with spacing 10 gives 289.
    return box(0, preview.width, 0, preview.height, 10);
}

CustomMaskStart customMaskDialogStart(Size preview, int shape, int edge, int count,
                                      const std::array<PolygonPoint, kCustomMaskPointSlots>& points)
{
    CustomMaskStart start;
    // A stored shape outside the list falls back to the first style rather than indexing past
    // kCustomMaskPresetNames.
    start.style = shape >= 0 && shape < kCustomMaskPresetCount ? shape : 0;
    // The stored edge goes through the text field's own check, so a negative value, or one above
    // half the preview's width, becomes 5.
    start.spacing = edgeSpacingFromText(std::to_string(edge), preview.width);
    if (count == 0)
        count = kCustomMaskPointSlots - 1;
    const PolygonPoint origin{0, 0};
    // Two all-zero leading points mark an object with no stored outline yet. That case and an
    // out-of-range count both replace the spacing with 10 and use the initial outline.
    if ((points[0] == origin && points[1] == origin) || count < 1 || count >= kCustomMaskPointSlots) {
        start.spacing = 10;
        start.outline = initialCustomMaskOutline(preview);
        return start;
    }
    start.outline.points = points;
    start.outline.count = count;
    return start;
}

Size customMaskPreviewSize(Size photo)
{
    const int larger = std::max(photo.width, photo.height);
    if (larger <= 0)
        return {};
    // Example: a 4000 x 3000 photo gives a scale of 0.075 and a 300 x 225 preview. When both sides
    // are 0 or less, an empty size is returned instead of dividing by zero.
    const float scale = 300.0f / static_cast<float>(larger);
    return {static_cast<int>(static_cast<float>(photo.width) * scale),
            static_cast<int>(static_cast<float>(photo.height) * scale)};
}

int edgeSpacingFromText(std::string_view text, int previewWidth)
{
    int value = 0;
    // from_chars takes no leading space or plus sign, and the end check rejects trailing text. So
    // "12px", " 12", an empty text and a number too large for int all give 5.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > previewWidth / 2)
        return 5;
    return value;
}

int customMaskHandleAt(const CustomMaskOutline& outline, int x, int y)
{
    const auto points = outline.closedOutline();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (std::abs(std::int64_t{points[i].x} - x) <= 5 && std::abs(std::int64_t{points[i].y} - y) <= 5)
            return static_cast<int>(i);
    return -1;
}

void moveCustomMaskPoint(CustomMaskOutline& outline, int index, int x, int y, Size preview)
{
    // The index may equal count, the closing point. std::max keeps the clamp's high bound at or
    // above 0 for an empty preview, as std::clamp needs.
    if (index < 0 || index > outline.count || index >= kCustomMaskPointSlots)
        return;
    const PolygonPoint to{std::clamp(x, 0, std::max(0, preview.width - 1)),
                          std::clamp(y, 0, std::max(0, preview.height - 1))};
    outline.points[index] = to;
    // Writing both ends keeps points[0] equal to points[count], so the outline stays closed
    // whichever of the two was dragged.
    if (index == 0 || index == outline.count) {
        outline.points[0] = to;
        outline.points[outline.count] = to;
    }
}

} // namespace quiltara::imaging
