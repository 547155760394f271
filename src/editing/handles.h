#pragma once

#include "document/collage.h"

#include <optional>

namespace quiltara::canvas {

// The cursors the canvas shows. The widget maps them onto real cursors.
enum class CursorKind {
    Default,
    HandPoint, // inside the selected object: a drag moves it
    SizeNWSE,  // handles 1 and 4
    SizeNESW,  // handles 2 and 3
    SizeNS,    // handles 5 and 6
    SizeWE,    // handles 7 and 8
    SizeAll,   // a corner of a turned outline whose angle maps to no handle
    Drag,      // something is dragged over the canvas
    Stamp,     // rubber-stamp mode
};

// SizingHandle values: what a left-button drag does.
enum SizingHandleKind {
    kNoHandle = 0,
    kTopLeft = 1,
    kTopRight = 2,
    kBottomLeft = 3,
    kBottomRight = 4,
    kTopEdge = 5,
    kBottomEdge = 6,
    kLeftEdge = 7,
    kRightEdge = 8,
    kMoveHandle = 9,
};

// A hover test's result. handle is kKeepHandle when the zone was found but
// SizingHandle is to stay as it is.
inline constexpr int kKeepHandle = -1;
struct HandleHit {
    int handle = kNoHandle;
    CursorKind cursor = CursorKind::Default;

    friend bool operator==(const HandleHit&, const HandleHit&) = default;
};

// The row of the handle tables for a rotation angle: 0 for 0 to 45 and 316
// to 359, 1 for 46 to 135, 2 for 136 to 225, 3 for 226 to 315; -1 outside
// 0 to 359.
int angleQuadrant(int angle);

// -1 where a turn by the angle swaps the handles' sense (46 to 135 and 226
// to 315 degrees), else +1.
int mirrorFactor(int angle);

// The hover tests for the selected object, in the order the hover runs
// them. Each returns the handle found, or nothing. Text objects have no
// handles.
std::optional<HandleHit> FindCornerHandle(const document::Collage& collage, int slot, int x, int y);
std::optional<HandleHit> FindVerticalHandle(const document::Collage& collage, int slot, int x, int y);
std::optional<HandleHit> FindHorizontalHandle(const document::Collage& collage, int slot, int x, int y);

// The whole hover chain: corner, top/bottom edge, left/right edge, inside
// (a move), else nothing with the default cursor.
HandleHit hoverHandle(const document::Collage& collage, int slot, int x, int y);

} // namespace quiltara::canvas
