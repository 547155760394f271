#pragma once

#include "imaging/geometry.h"
#include "imaging/polygon.h"

#include <array>
#include <span>
#include <string_view>

namespace quiltara::imaging {

// A custom mask's outline as its object stores it: up to 29 points in the
// coordinates of the Custom Mask dialog's preview picture; count is the
// index of the last point, which repeats the first (a closed outline).
inline constexpr int kCustomMaskPointSlots = 29;

struct CustomMaskOutline {
    std::array<PolygonPoint, kCustomMaskPointSlots> points{};
    int count = 0;

    // The points 0 ... count, or nothing when count is outside 1 ... 28.
    std::span<const PolygonPoint> closedOutline() const;
};

// The fifteen preset outlines, in the order of the dialog's style list
// (the index is what the object stores as its shape).
inline constexpr int kCustomMaskPresetCount = 15;
inline constexpr std::array<std::string_view, kCustomMaskPresetCount> kCustomMaskPresetNames = {
    "Box - Less Detail",
    "Box - More Detail",
    "Pinched",
    "Rounded",
    "Slanted",
    "Tapered Up",
    "Tapered Down",
    "Box - Top Half",
    "Box - Bottom Half",
    "Box - Right Half",
    "Box - Left Half",
    "Triangle - Left Upper",
    "Triangle - Right Upper",
    "Triangle - Right Lower",
    "Triangle - Left Lower",
};

// The preset's outline on a preview of that size with the edge spacing s.
// Most presets reach the preview's last column and row less s; a preset
// index outside the list gives the first one.
CustomMaskOutline customMaskPreset(int preset, Size preview, int spacing);

// The outline a photo without a custom mask starts from: twelve points on a
// rectangle 10 pixels inside the preview's full size, at its thirds.
CustomMaskOutline initialCustomMaskOutline(Size preview);

// What the Custom Mask dialog opens with, from what the object stores: its
// style (the first one for an index outside the list), its spacing (5 for
// one the field would not take) and its outline, or the initial outline
// with spacing 10 when it has none yet (points 0 and 1 all zero, or a count
// outside 0 ... 28; a count of 0 stands for 28).
struct CustomMaskStart {
    CustomMaskOutline outline;
    int style = 0;
    int spacing = 10;
};
CustomMaskStart customMaskDialogStart(Size preview, int shape, int edge, int count,
                                      const std::array<PolygonPoint, kCustomMaskPointSlots>& points);

// The size the dialog shows a photo at: scaled by 300 / its larger side,
// each side truncated.
Size customMaskPreviewSize(Size photo);

// The "Edge Spacing" field's value: a whole number from 0 to half the
// preview's width; anything else gives 5.
int edgeSpacingFromText(std::string_view text, int previewWidth);

// The first point 0 ... count within 5 pixels of (x, y) on both axes, or -1.
int customMaskHandleAt(const CustomMaskOutline& outline, int x, int y);

// Moves a point to (x, y), kept inside the preview; moving point 0 moves
// the closing point with it.
void moveCustomMaskPoint(CustomMaskOutline& outline, int index, int x, int y, Size preview);

} // namespace quiltara::imaging
