#pragma once

#include "document/collage.h"

#include <array>

namespace quiltara::canvas {

// Which objects' selection frames overlap a changed area and must be drawn
// again: one mark per slot, run-time state only (never stored).
struct FrameMarks {
    std::array<bool, document::kMaxObjects> dirty{};

    bool operator[](int slot) const { return dirty[static_cast<std::size_t>(slot)]; }
    bool& operator[](int slot) { return dirty[static_cast<std::size_t>(slot)]; }
    void clear() { dirty.fill(false); }
};

// What changed for MarkAffectedObjects.
enum AffectedMode {
    kGeometryChanged = 1,
    kSelectionChanged = 2,
    kGeometryAndSelection = 3,
};

// Decides which objects must be re-rendered after object a (formerly at
// oldRect) or object b (now at newRect) changed; rectangles in canvas pixels.
// Geometry changes mark the objects in front whose bitmaps hold what lies
// beneath them (NeedsRefresh); selection changes mark, transitively, the
// frames that overlap (marks). Objects outside the viewport lose both marks.
// The marks are cleared first, so they describe this one change.
void MarkAffectedObjects(document::Collage& collage, const document::Viewport& viewport, FrameMarks& marks,
                         int a, int b, int mode, const document::Rect32& newRect,
                         const document::Rect32& oldRect);

} // namespace quiltara::canvas
