#include "canvas/renderer.h"

#include "base/action_log.h"
#include "canvas/background.h"
#include "canvas/render_texts.h"
#include "compose/bitmap_image.h"
#include "document/object_geometry.h"
#include "document/text_field.h"
#include "document/view_geometry.h"
#include "pipeline/render_object.h"
#include "ui/prompter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace quiltara::canvas {
namespace {

using document::Rect32;

// Handle size of the selection frame and half of it.
constexpr int kHandle = 8;
constexpr int kHalfHandle = 4;

QPen onePixelPen(document::Colour colour)
{
    QPen pen(qColour(colour));
    pen.setWidth(1);
    return pen;
}

// The part of the viewport that both bitmaps cover.
QRect sharedArea(const imaging::Bitmap& a, const imaging::Bitmap& b, const document::ViewportState& view)
{
    return QRect(0, 0, std::min({a.width(), b.width(), view.ClientWidth}),
                 std::min({a.height(), b.height(), view.ClientHeight}));
}

imaging::PixelView part(const imaging::Bitmap& bitmap, const QRect& area)
{
    const imaging::PixelView whole = bitmap.view();
    return {whole.data + area.top() * whole.stride +
                static_cast<std::ptrdiff_t>(area.left()) * whole.bytesPerPixel,
            area.width(), area.height(), whole.bytesPerPixel, whole.stride};
}

} // namespace

std::string rubberBandZoomText(float zoom)
{
    if (zoom >= 0.759f && zoom <= 0.761f)
        return "75%";
    if (zoom >= 0.399f && zoom <= 0.401f)
        return "40%";
    if (zoom == 0.5f)
        return "50%";
    if (zoom == 0.25f)
        return "25%";
    return {};
}

std::string rubberBandLabel(int mode, const Rect32& bounds, float zoom)
{
    std::string label;
    if (mode == 0)
        label = " (X=" + std::to_string(bounds.Left) + ", Y=" + std::to_string(bounds.Top) + ") ";
    else if (mode == 1)
        label = " Resize (Width=" + std::to_string(bounds.Right - bounds.Left) +
                ",Height=" + std::to_string(bounds.Bottom - bounds.Top) + ") ";
    return label + " " + rubberBandZoomText(zoom);
}

CollageRenderer::CollageRenderer(document::Collage& collage) : m_collage(collage) {}

void CollageRenderer::composeViewport(int scrollBoxWidth, int scrollBoxHeight, const QRect& clip)
{
    document::Collage& c = m_collage;
    document::RenderRequests& requests = c.Requests;
    ++m_compositions;

    refillWallpaper(clip);

    const QRect shared = sharedArea(c.Wallpaper, c.OffScreenBuf, c.View);
    if (!shared.isEmpty())
        imaging::copyPixels(part(c.Wallpaper, shared), part(c.OffScreenBuf, shared));

    QImage image = imageOf(c.OffScreenBuf);
    if (image.isNull()) {
        requests.PaintObjects = false;
        return;
    }
    {
        QPainter painter(&image);
        DisplaySelectionBoxes(painter);
    }

    const bool stampMode = m_hooks.stampMode && m_hooks.stampMode();
    if ((!stampMode || requests.StampRedraw) && requests.StampsDirty && !c.Stamps.empty() &&
        m_hooks.drawStamps) {
        m_hooks.drawStamps(c.OffScreenBuf);
        requests.StampsDirty = false;
        requests.StampRedraw = false;
    }

    if (requests.ShowGrid)
        PaintGrid(c.OffScreenBuf, c.OffScreenBuf.width(), c.OffScreenBuf.height());
    requests.PaintObjects = false;

    paintBeyondCanvas(scrollBoxWidth, scrollBoxHeight);
}

void CollageRenderer::refillWallpaper(const QRect& clip)
{
    document::Collage& c = m_collage;
    document::RenderRequests& requests = c.Requests;
    const document::BackgroundState& bg = c.Background;
    const Rect32 clipRect{clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height()};
    if ((bg.BackgroundKind == 0 || bg.BackgroundKind == 2) && requests.BgFillPending) {
        ChangeBackgroundColor(c, c.Wallpaper, bg.PaletteColor, bg.PaletteFillType, bg.PaletteEndColor,
                              clipRect);
        requests.BgFillPending = false;
        requests.StampsDirty = true;
    }
    if (bg.BackgroundKind == 1 && requests.TexturePending) {
        const std::string file = document::textOf(c.BgTextureFile);
        if (c.BgCenter)
            PaintPhotoBackground(c, file, c.Wallpaper);
        else if (c.BgStretch)
            PaintStretchedPhotoBackground(c, file, c.Wallpaper);
        else
            PaintTexture(c, file, c.Wallpaper, clipRect);
        requests.TexturePending = false;
        requests.StampsDirty = true;
    }
}

void CollageRenderer::DisplaySelectionBoxes(QPainter& canvas)
{
    document::Collage& c = m_collage;
    if (c.NumSlots == 0)
        return;
    for (int z = c.NumObjects - 1; z >= 0; --z) {
        const int slot = c.slotWithZOrder(z);
        if (slot >= 0 && c.object(slot).ScreenPhotoStream)
            pipeline::RenderObjectOnOffScreenBuf(c, slot);
    }
    if (!c.SelectionHidden && c.isLive(c.SelIndex))
        DrawRubberBand(canvas, {}, false, false, kYellow, kBlack, kRed, c.object(c.SelIndex).Bounds);
}

void CollageRenderer::DrawRubberBand(QPainter& canvas, const std::string& label, bool onBufferCopy,
                                     bool showCross, document::Colour handleFill, document::Colour handlePen,
                                     document::Colour frameColor, const Rect32& bounds)
{
    document::Collage& c = m_collage;
    try {
        if (!onBufferCopy) {
            drawFrame(canvas, label, showCross, handleFill, handlePen, frameColor, bounds);
            return;
        }
        const QRect shared(0, 0, std::min(c.OffScreenBuf.width(), c.View.ClientWidth),
                           std::min(c.OffScreenBuf.height(), c.View.ClientHeight));
        if (shared.isEmpty())
            return;
        m_rubberBandCopy.resize(shared.width(), shared.height(), c.OffScreenBuf.bytesPerPixel());
        imaging::copyPixels(part(c.OffScreenBuf, shared), m_rubberBandCopy.view());
        QImage copy = imageOf(m_rubberBandCopy);
        {
            QPainter painter(&copy);
            drawFrame(painter, label, showCross, handleFill, handlePen, frameColor, bounds);
        }
        canvas.drawImage(QPoint(-c.View.PaintBoxLeft, -c.View.PaintBoxTop), copy);
    }
    catch (const std::exception& e) {
        app::LogError(e, render_texts::kErrorDrawingRubberband);
        // Usually called from a paint: the box opens once the paint ended.
        QTimer::singleShot(0, [] {
            app::prompter().message(nullptr, app::BoxKind::Error,
                                    QString::fromUtf8(render_texts::kErrorDrawingRubberband));
        });
    }
}

void CollageRenderer::DrawRubberBandWithInfo(QPainter& canvas, bool onBufferCopy, int mode,
                                             const Rect32& bounds)
{
    DrawRubberBand(canvas, rubberBandLabel(mode, bounds, m_collage.Zoom), onBufferCopy, true, kWhiteColour,
                   kBlack, kYellow, bounds);
}

void CollageRenderer::drawFrame(QPainter& painter, const std::string& label, bool showCross,
                                document::Colour handleFill, document::Colour handlePen,
                                document::Colour frameColor, const Rect32& bounds)
{
    const document::Collage& c = m_collage;
    const Rect32 onCanvas = document::ToScreenRect(bounds, c.Zoom);
    const int L = onCanvas.Left + c.View.PaintBoxLeft;
    const int T = onCanvas.Top + c.View.PaintBoxTop;
    const int R = onCanvas.Right + c.View.PaintBoxLeft;
    const int B = onCanvas.Bottom + c.View.PaintBoxTop;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The label goes on last: moved into the visible area it may lie over
    // the frame, and stays readable.
    struct LabelLast {
        CollageRenderer& renderer;
        QPainter& painter;
        const std::string& label;
        int left, top;
        ~LabelLast()
        {
            if (!label.empty())
                renderer.drawLabel(painter, label, left, top);
            painter.restore();
        }
    } labelLast{*this, painter, label, L, T};

    const document::ScreenObject* selected = c.isLive(c.SelIndex) ? &c.object(c.SelIndex) : nullptr;
    if (selected && document::isTurned(*selected)) {
        document::Outline outline = document::turnedObjectOutline(*selected, c.Zoom);
        // The outline stands at the object's place; the frame goes where the
        // bounds asked for (the rubber band of a drag).
        const Rect32 objectAt = document::ToScreenRect(selected->Bounds, c.Zoom);
        QPolygon polygon;
        for (document::Point32& p : outline.points) {
            p = {p.X + L - objectAt.Left, p.Y + T - objectAt.Top};
            polygon << QPoint(p.X, p.Y);
        }
        QPen pen(qColour(frameColor));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(polygon);
        if (!selected->IsText) {
            painter.setPen(onePixelPen(handlePen));
            painter.setBrush(qColour(handleFill));
            for (int i = 0; i < 4; ++i) {
                const document::Point32 p = outline.points[static_cast<std::size_t>(i)];
                const document::Point32 q = outline.points[static_cast<std::size_t>(i + 1)];
                drawRectangle(painter, p.X, p.Y, p.X + kHandle, p.Y + kHandle);
                const int mx = p.X + (q.X - p.X) / 2;
                const int my = p.Y + (q.Y - p.Y) / 2;
                drawRectangle(painter, mx - kHalfHandle, my - kHalfHandle, mx + kHalfHandle,
                              my + kHalfHandle);
            }
        }
        painter.restore();
        return;
    }

    // A two-pixel frame: the rectangle and the one around it.
    painter.setPen(onePixelPen(frameColor));
    painter.setBrush(Qt::NoBrush);
    drawRectangle(painter, L, T, R, B);
    drawRectangle(painter, L - 1, T - 1, R + 1, B + 1);

    painter.setPen(onePixelPen(handlePen));
    painter.setBrush(qColour(handleFill));
    const int cx = L + (R - L) / 2;
    const int cy = T + (B - T) / 2;
    drawRectangle(painter, L - 1, T - 1, L + 7, T + 7);
    drawRectangle(painter, R - 7, T - 1, R + 1, T + 7);
    drawRectangle(painter, R - 7, B - 7, R + 1, B + 1);
    drawRectangle(painter, L - 1, B - 7, L + 7, B + 1);
    drawRectangle(painter, cx - 4, T - 1, cx + 4, T + 7);
    drawRectangle(painter, cx - 4, B - 7, cx + 4, B + 1);
    drawRectangle(painter, L - 1, cy - 4, L + 7, cy + 4);
    drawRectangle(painter, R - 7, cy - 4, R + 1, cy + 4);

    if (showCross) {
        painter.setPen(onePixelPen(handleFill));
        drawRectangle(painter, cx - 10, cy - 1, cx - 2, cy + 1);
        drawRectangle(painter, cx + 2, cy - 1, cx + 10, cy + 1);
        drawRectangle(painter, cx - 1, cy - 10, cx + 1, cy - 2);
        drawRectangle(painter, cx - 1, cy + 2, cx + 1, cy + 10);
    }
}

void CollageRenderer::drawLabel(QPainter& painter, const std::string& label, int left, int top)
{
    const QString text = QString::fromStdString(label);
    painter.setFont(canvasFont(8));
    const QFontMetrics metrics(painter.font());
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    // The box from (L, T - th - 4) to (L + tw + 5, T - 2), moved as little as
    // needed to stay inside the visible area (the left and top edges win
    // when the area is smaller than the box).
    int boxLeft = left;
    int boxTop = top - th - 4;
    const int boxWidth = tw + 5;
    const int boxHeight = th + 2;
    boxLeft = std::max(0, std::min(boxLeft, m_collage.View.ClientWidth - boxWidth));
    boxTop = std::max(0, std::min(boxTop, m_collage.View.ClientHeight - boxHeight));

    painter.setPen(onePixelPen(kBlack));
    painter.setBrush(qColour(kSilver));
    drawRectangle(painter, boxLeft, boxTop, boxLeft + boxWidth, boxTop + boxHeight);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(qColour(kWhiteColour));
    drawTextAt(painter, boxLeft + 2, boxTop + 1, text);
    painter.setBackgroundMode(Qt::TransparentMode);
}

void CollageRenderer::PaintGrid(imaging::Bitmap& canvas, int width, int height)
{
    const document::Collage& c = m_collage;
    width = std::min(width, canvas.width());
    height = std::min(height, canvas.height());
    if (width <= 0 || height <= 0)
        return;
    const int left = c.View.PaintBoxLeft;
    const int top = c.View.PaintBoxTop;
    QImage image = imageOf(canvas);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(canvasFont(8));
    const QFontMetrics metrics(painter.font());
    const int th = metrics.height();
    const imaging::PixelView pixels = canvas.view();

    // The lines are one pixel wide, straight across: filled in place, which
    // is what a one-pixel pen draws, at a fraction of the cost.
    const auto row = [&](int y, document::Colour colour) {
        if (y >= 0 && y < height)
            imaging::fillPixels({pixels.rowData(y), width, 1, pixels.bytesPerPixel, pixels.stride}, colour);
    };
    const auto column = [&](int x, document::Colour colour) {
        if (x >= 0 && x < width)
            imaging::fillPixels({pixels.pixel(x, 0), 1, height, pixels.bytesPerPixel, pixels.stride}, colour);
    };
    const auto label = [&](int x, int y, int frameRight, const QString& text) {
        painter.setPen(onePixelPen(kBlack));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(qColour(kYellow));
        drawTextAt(painter, x, y, text);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setBrush(Qt::NoBrush);
        drawRectangle(painter, x, y, frameRight, y + th);
    };

    // Lines every 25 viewport pixels from the canvas origin; those at a
    // canvas coordinate that is a multiple of 100 are black and labelled
    // with the collage coordinate.
    for (int y = -((-top) % kGridSpacing); y < height; y += kGridSpacing) {
        const int canvasY = y - top;
        const bool labelled = y > 0 && canvasY % kGridLabelSpacing == 0;
        row(y, labelled ? kBlack : kGrey);
        if (labelled) {
            const QString text =
                QString::number(document::unzoomTrunc(canvasY, c.Zoom)) + QStringLiteral(" ");
            label(1, y - 6, metrics.horizontalAdvance(text) + 3, text);
        }
    }
    for (int x = -((-left) % kGridSpacing); x < width; x += kGridSpacing) {
        const int canvasX = x - left;
        const bool labelled = x > 0 && canvasX % kGridLabelSpacing == 0;
        column(x, labelled ? kBlack : kGrey);
        if (labelled) {
            const QString text = QString::number(document::unzoomTrunc(canvasX, c.Zoom));
            const int w = metrics.horizontalAdvance(text);
            label(x - w / 2, 1, x - w / 2 + w + 2, text);
        }
    }
}

void CollageRenderer::paintBeyondCanvas(int sw, int sh)
{
    const document::Collage& c = m_collage;
    int dx = -c.View.PaintBoxLeft + sw - c.ZoomedWidth;
    int dy = -c.View.PaintBoxTop + sh - c.ZoomedHeight;
    if (dx <= 0 && dy <= 0)
        return;
    dx = std::max(dx, 0);
    dy = std::max(dy, 0);
    QImage image = imageOf(c.OffScreenBuf);
    if (image.isNull())
        return;
    // The right strip and the bottom strip of a scroll-box-sized picture
    // filled with the hatch from its origin: painting the strips in place
    // with the brush anchored at the viewport's origin gives the same pixels.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrushOrigin(0, 0);
    const QBrush hatch(qColour(kSilver), Qt::DiagCrossPattern);
    for (const QRect& strip : {QRect(sw - dx, 0, dx, sh), QRect(0, sh - dy, sw, dy)}) {
        if (strip.isEmpty())
            continue;
        painter.fillRect(strip, qColour(kWhiteColour));
        painter.fillRect(strip, hatch);
    }
}

void CollageRenderer::drawRenderingNotice(QPainter& canvas, int originX, int originY)
{
    const QString text = QString::fromUtf8(render_texts::kRenderingNotice);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setFont(canvasFont(18));
    const QFontMetrics metrics(canvas.font());
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    const int cx = originX + (m_collage.View.ClientWidth - tw) / 2;
    const int cy = originY + (m_collage.View.ClientHeight - th) / 2;
    QPen pen(qColour(kBlack));
    pen.setWidth(2);
    canvas.setPen(pen);
    canvas.setBrush(qColour(kYellow));
    canvas.drawRect(QRect(cx - 5, cy - 5, tw + 10 - 1, th + 10 - 1));
    canvas.setPen(onePixelPen(kBlack));
    drawTextAt(canvas, cx, cy, text);
    canvas.restore();
}

} // namespace quiltara::canvas
