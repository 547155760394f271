#pragma once

#include "document/collage.h"

#include <span>

namespace quiltara::canvas {

// Is the canvas point (x, y) inside the object in slot? A turned object (a
// rotated photo, a text object with a text angle) is tested against its
// turned outline; a plain one against its zoomed rectangle shrunk by inset
// on every side, edges excluded. False for a slot without a live record.
bool HitTest(const document::Collage& collage, int slot, int x, int y, float zoom, int inset);

// Even-odd test of a point against a polygon: a horizontal ray from the
// point to 50 pixels beyond the polygon's bounding box, counting the edges it
// crosses. Points outside the bounding box (left and top edges inclusive,
// right and bottom exclusive) are outside.
bool PointInPolygon(std::span<const document::Point32> points, int x, int y);

// Do the segments p1-p2 and q1-q2 cross? Touching counts: the side of a
// point on the line is never zero here, so collinear and end-point contacts
// are counted as crossings.
bool segmentsCross(document::Point32 p1, document::Point32 p2, document::Point32 q1, document::Point32 q2);

// Do the segments cross strictly, through each other's inside? End points
// touching or lying on the other segment do not count.
bool segmentsCrossStrictly(document::Point32 p1, document::Point32 p2, document::Point32 q1,
                           document::Point32 q2);

} // namespace quiltara::canvas
