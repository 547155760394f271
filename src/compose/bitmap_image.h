#pragma once

#include "document/records.h"
#include "imaging/bitmap.h"

#include <QColor>
#include <QFont>
#include <QImage>

class QPainter;

namespace quiltara::compose {

// A QImage over the bitmap's own pixels, without a copy: Format_RGB32 for
// 32-bit pixels, Format_BGR888 for 24-bit ones. Valid while the bitmap keeps
// its size; QPainter can then draw lines, rectangles, brushes and text on it.
QImage imageOf(const imaging::Bitmap& bitmap);

// A colour 0x00BBGGRR.
inline QColor qColour(document::Colour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// "Arial" at a point size as the canvas draws it: 96 pixels to the inch,
// no anti-aliasing.
QFont canvasFont(int pointSize);

// A rectangle with (left, top, right, bottom) the way the canvas always drew
// them: the outline in the pen runs along the left and top edges and one
// pixel inside the right and bottom edges, and the brush fills the inside.
void drawRectangle(QPainter& painter, int left, int top, int right, int bottom);

// Text with its top-left corner at (x, y).
void drawTextAt(QPainter& painter, int x, int y, const QString& text);

} // namespace quiltara::compose
