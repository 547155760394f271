#include "compose/bitmap_image.h"

#include <QFontMetrics>
#include <QPainter>

#include <bit>

namespace quiltara::compose {

QImage imageOf(const imaging::Bitmap& bitmap)
{
    // On little-endian machines both formats store blue, green, red first:
    // the working layout already.
    static_assert(std::endian::native == std::endian::little);
    if (bitmap.empty())
        return {};
    return QImage(bitmap.data(), bitmap.width(), bitmap.height(), static_cast<qsizetype>(bitmap.stride()),
                  bitmap.bytesPerPixel() == 3 ? QImage::Format_BGR888 : QImage::Format_RGB32);
}

QFont canvasFont(int pointSize)
{
    QFont font(QStringLiteral("Arial"));
    // Points at 96 pixels to the inch, rounded as font heights always were.
    font.setPixelSize((pointSize * 96 + 36) / 72);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void drawRectangle(QPainter& painter, int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    if (painter.brush().style() != Qt::NoBrush)
        painter.fillRect(QRect(left, top, right - left, bottom - top), painter.brush());
    if (painter.pen().style() == Qt::NoPen)
        return;
    // A one-pixel pen outlines the cells from left to right - 1 and top to
    // bottom - 1; QPainter's drawRect covers one more on each far side.
    if (right - left == 1 || bottom - top == 1)
        painter.fillRect(QRect(left, top, right - left, bottom - top), painter.pen().color());
    else
        painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void drawTextAt(QPainter& painter, int x, int y, const QString& text)
{
    const QFontMetrics metrics(painter.font());
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

} // namespace quiltara::compose
