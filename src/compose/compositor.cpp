/*
 * Composes a window of the collage into one bitmap and draws the overlays on it. composeWindow
 * first has backgroundInto size the target to the viewport and give it its background, then copies
 * the objects' bitmaps in z order. It then draws on a QImage that shares the target's pixels: the
 * selection frame, the stamps, the grid and the hatch beyond the canvas, each over what came
 * before. drawObjectFrame, with rubberBandLabel for its text, can also be called on its own for a
 * drag's rubber band. Window coordinates are canvas pixels (collage pixels times the zoom) less
 * the viewport's left and top.
 */
#include "compose/compositor.h"

#include "compose/background_painting.h"
#include "compose/bitmap_image.h"
#include "compose/texts.h"
#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "imaging/pixel_format.h"
#include "pipeline/render_object.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace quiltara::compose {
namespace {

using document::Rect32;

// Handle size of the selection frame and half of it.
constexpr int kHandle = 8;
// The midpoint handles of a turned frame reach kHalfHandle each way from the edge's middle, so
// they are kHandle wide, like the corner handles.
constexpr int kHalfHandle = 4;

// drawRectangle's outline, one pixel inside the right and bottom edges, holds only for a pen one
// pixel wide; every outline here uses this pen except the turned frame's.
QPen onePixelPen(document::Colour colour)
{
    QPen pen(qColour(colour));
    pen.setWidth(1);
    return pen;
}

// The label's box from (L, T - th - 4) to (L + tw + 5, T - 2), moved as
// little as needed to stay inside the window (the left and top edges win
// when the window is smaller than the box).
void drawLabel(QPainter& painter, const document::Viewport& viewport, const std::string& label, int left,
               int top)
{
    const QString text = QString::fromStdString(label);
    painter.setFont(canvasFont(8));
    const QFontMetrics metrics(painter.font());
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    const int boxWidth = tw + 5;
    const int boxHeight = th + 2;
    // Clamped to the right first, then to 0, so a box wider than the window starts at 0. With a
    // window 200 wide and a box 55 wide, left 180 gives 145 and left -10 gives 0.
    const int boxLeft = std::max(0, std::min(left, viewport.width - boxWidth));
    // Unmoved, the box ends at top - 2, two pixels above the frame's top edge.
    const int boxTop = std::max(0, std::min(top - th - 4, viewport.height - boxHeight));

    painter.setPen(onePixelPen(kBlack));
    painter.setBrush(qColour(kSilver));
    drawRectangle(painter, boxLeft, boxTop, boxLeft + boxWidth, boxTop + boxHeight);
    // Opaque mode gives the text a white background inside the silver box.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(qColour(kWhiteColour));
    drawTextAt(painter, boxLeft + 2, boxTop + 1, text);
    // Back to transparent so later text on this painter gets no white behind it.
    painter.setBackgroundMode(Qt::TransparentMode);
}

void drawFrame(QPainter& painter, const document::Collage& c, const document::Viewport& viewport,
               const Rect32& bounds, const FrameStyle& style)
{
    // Bounds go to canvas pixels through the zoom, then to window pixels by taking off the
    // viewport's left and top.
    const Rect32 onCanvas = document::ToScreenRect(bounds, viewport.zoom);
    const int L = onCanvas.Left - viewport.left;
    const int T = onCanvas.Top - viewport.top;
    const int R = onCanvas.Right - viewport.left;
    const int B = onCanvas.Bottom - viewport.top;

    // The turned case depends only on the selected object, whatever bounds are passed; a dead
    // selection leaves selected null and always takes the rectangular frame.
    const document::ScreenObject* selected = c.isLive(c.SelIndex) ? &c.object(c.SelIndex) : nullptr;
    if (selected && document::isTurned(*selected)) {
        document::Outline outline = document::turnedObjectOutline(*selected, viewport.zoom);
        // The outline stands at the object's place; the frame goes where the
        // bounds asked for (the rubber band of a drag).
        const Rect32 objectAt = document::ToScreenRect(selected->Bounds, viewport.zoom);
        QPolygon polygon;
        for (document::Point32& p : outline.points) {
            // Each point moves by the distance from the object's canvas corner to the bounds'
            // window corner, and is written back so the handles below use the moved points.
            p = {p.X + L - objectAt.Left, p.Y + T - objectAt.Top};
            polygon << QPoint(p.X, p.Y);
        }
        QPen pen(qColour(style.frameColor));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A polyline, not a polygon: the outline is closed only if its points close it.
        painter.drawPolyline(polygon);
        // Turned text gets the outline alone; other turned objects get a handle at each of corners
        // 0 to 3 and at the middle of each edge, so points 0 to 4 are read.
        if (!selected->IsText) {
            painter.setPen(onePixelPen(style.handlePen));
            painter.setBrush(qColour(style.handleFill));
            for (int i = 0; i < 4; ++i) {
                const document::Point32 p = outline.points[static_cast<std::size_t>(i)];
                const document::Point32 q = outline.points[static_cast<std::size_t>(i + 1)];
                // Corner handles hang down and right from the corner, unlike the centred midpoint
                // handles.
                drawRectangle(painter, p.X, p.Y, p.X + kHandle, p.Y + kHandle);
                // Halves truncate toward zero: p (10, 10) and q (30, 15) give (20, 12), a handle
                // from (16, 8) to (24, 16).
                const int mx = p.X + (q.X - p.X) / 2;
                const int my = p.Y + (q.Y - p.Y) / 2;
                drawRectangle(painter, mx - kHalfHandle, my - kHalfHandle, mx + kHalfHandle,
                              my + kHalfHandle);
            }
        }
        return;
    }

    // A two-pixel frame: the rectangle and the one around it.
    painter.setPen(onePixelPen(style.frameColor));
    painter.setBrush(Qt::NoBrush);
    // With the one-pixel pen the first outline covers columns L and R - 1, the second L - 1 and R,
    // so each side is two pixels thick: L 10 and R 30 give columns 9, 10, 29 and 30.
    drawRectangle(painter, L, T, R, B);
    drawRectangle(painter, L - 1, T - 1, R + 1, B + 1);

    painter.setPen(onePixelPen(style.handlePen));
    painter.setBrush(qColour(style.handleFill));
    // The centre for the edge handles and the cross: L 10 and R 31 give cx 20.
    const int cx = L + (R - L) / 2;
    const int cy = T + (B - T) / 2;
    // Each handle is 8 by 8 and starts at the frame's outer pixel, so it covers both frame pixels
    // at its corner or edge.
    drawRectangle(painter, L - 1, T - 1, L + 7, T + 7);
    drawRectangle(painter, R - 7, T - 1, R + 1, T + 7);
    drawRectangle(painter, R - 7, B - 7, R + 1, B + 1);
    drawRectangle(painter, L - 1, B - 7, L + 7, B + 1);
    drawRectangle(painter, cx - 4, T - 1, cx + 4, T + 7);
    drawRectangle(painter, cx - 4, B - 7, cx + 4, B + 1);
    drawRectangle(painter, L - 1, cy - 4, L + 7, cy + 4);
    drawRectangle(painter, R - 7, cy - 4, R + 1, cy + 4);

    // Four bars two pixels thick and eight long, pen and brush both handleFill, leaving a
    // four-pixel gap around the centre.
    if (style.showCross) {
        painter.setPen(onePixelPen(style.handleFill));
        drawRectangle(painter, cx - 10, cy - 1, cx - 2, cy + 1);
        drawRectangle(painter, cx + 2, cy - 1, cx + 10, cy + 1);
        drawRectangle(painter, cx - 1, cy - 10, cx + 1, cy - 2);
        drawRectangle(painter, cx - 1, cy + 2, cx + 1, cy + 10);
    }
}

// The window's background into target: the given one where it reaches, the
// scroll box's grey beyond it; or painted from the collage's background.
void backgroundInto(const document::Collage& collage, const document::Viewport& viewport,
                    const imaging::Bitmap* background, imaging::Bitmap& target)
{
    // No background given: the window is grey, then the collage's background is painted where it
    // reaches; a solid colour paints only the part on the canvas, so grey stays beyond it.
    if (!background) {
        target.resize(viewport.width, viewport.height, imaging::workingBytesPerPixel());
        target.fill(kGrey);
        paintBackgroundWindow(collage, viewport, target);
        return;
    }
    // A background made as the window itself is composed in place.
    if (background == &target && target.width() == viewport.width && target.height() == viewport.height)
        return;
    // The target takes the given background's bytes per pixel, not the working one.
    target.resize(viewport.width, viewport.height, background->bytesPerPixel());
    const int w = std::min(background->width(), viewport.width);
    const int h = std::min(background->height(), viewport.height);
    // Grey is needed only where the background falls short of the window, as the copy covers the
    // rest.
    if (w < viewport.width || h < viewport.height)
        target.fill(kGrey);
    // An empty background leaves the window all grey.
    if (w <= 0 || h <= 0)
        return;
    const imaging::PixelView from = background->view();
    const imaging::PixelView to = target.view();
    // The top-left w by h block, row by row through each bitmap's own stride.
    imaging::copyPixels({from.data, w, h, from.bytesPerPixel, from.stride},
                        {to.data, w, h, to.bytesPerPixel, to.stride});
}

} // namespace

std::string rubberBandZoomText(float zoom)
{
    // 0.75 and 0.4 have no exact float, so they match within 0.001; 0.5 and 0.25 are exact and
    // compared as they are.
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
    // Mode 0 at (12, 34) and zoom 0.5 gives " (X=12, Y=34)  50%"; the space is always added, so
    // the result is never empty and drawObjectFrame always draws a box for it.
    return label + " " + rubberBandZoomText(zoom);
}

void drawObjectFrame(QPainter& painter, const document::Collage& collage, const document::Viewport& viewport,
                     const Rect32& bounds, const FrameStyle& style, const std::string& label)
{
    // Save and restore leave the caller's pen, brush, font and modes as they were; aliasing is off
    // so frame edges and handles land on whole pixels.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawFrame(painter, collage, viewport, bounds, style);
    // The label goes on last: moved into the window it may lie over the
    // frame, and stays readable.
    if (!label.empty()) {
        const Rect32 onCanvas = document::ToScreenRect(bounds, viewport.zoom);
        drawLabel(painter, viewport, label, onCanvas.Left - viewport.left, onCanvas.Top - viewport.top);
    }
    painter.restore();
}

void copyObjectsBackToFront(const document::Collage& c, const document::Viewport& viewport,
                            imaging::Bitmap& target)
{
    if (c.NumSlots == 0)
        return;
    // z counts down from NumObjects - 1, so the object with z 0 is copied last and lies on top.
    for (int z = c.NumObjects - 1; z >= 0; --z) {
        const int slot = c.slotWithZOrder(z);
        // A z with no slot, or an object with no screen bitmap, is skipped.
        if (slot >= 0 && c.object(slot).ScreenPhotoStream)
            pipeline::copyObjectIntoWindow(c, viewport, slot, target);
    }
}

void paintGrid(imaging::Bitmap& target, const document::Viewport& viewport)
{
    const int width = target.width();
    const int height = target.height();
    if (width <= 0 || height <= 0)
        return;
    // The painter and the fills below both write the target's own pixels through views, with no
    // copy.
    QImage image = imageOf(target);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(canvasFont(8));
    const QFontMetrics metrics(painter.font());
    const int th = metrics.height();
    const imaging::PixelView pixels = target.view();

    // The lines are one pixel wide, straight across: filled in place, which
    // is what a one-pixel pen draws, at a fraction of the cost.
    const auto row = [&](int y, document::Colour colour) {
        // Lines off the window are skipped, as the first line can start above or left of it.
        if (y >= 0 && y < height)
            imaging::fillPixels({pixels.rowData(y), width, 1, pixels.bytesPerPixel, pixels.stride}, colour);
    };
    const auto column = [&](int x, document::Colour colour) {
        if (x >= 0 && x < width)
            imaging::fillPixels({pixels.pixel(x, 0), 1, height, pixels.bytesPerPixel, pixels.stride}, colour);
    };
    // A label is text on yellow, framed in black at height th; frameRight is the frame's right
    // edge.
    const auto label = [&](int x, int y, int frameRight, const QString& text) {
        painter.setPen(onePixelPen(kBlack));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(qColour(kYellow));
        drawTextAt(painter, x, y, text);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setBrush(Qt::NoBrush);
        drawRectangle(painter, x, y, frameRight, y + th);
    };

    // Lines every 25 window pixels from the canvas origin; those at a canvas
    // coordinate that is a multiple of 100 are black and labelled with the
    // collage coordinate.
    for (int y = -(viewport.top % kGridSpacing); y < height; y += kGridSpacing) {
        // Example: top 60 starts at y -10 (skipped), then 15, then 40 at canvas 100 (labelled),
        // then 65.
        const int canvasY = y + viewport.top;
        // y > 0 keeps a label off a line on the window's top edge.
        const bool labelled = y > 0 && canvasY % kGridLabelSpacing == 0;
        row(y, labelled ? kBlack : kGrey);
        if (labelled) {
            const QString text =
                QString::number(document::unzoomTrunc(canvasY, viewport.zoom)) + QStringLiteral(" ");
            // Row labels sit at the left, six pixels above the line, so the line runs through the
            // text.
            label(1, y - 6, metrics.horizontalAdvance(text) + 3, text);
        }
    }
    // Columns come after every row, so vertical lines and their labels are drawn over row labels
    // where they cross.
    for (int x = -(viewport.left % kGridSpacing); x < width; x += kGridSpacing) {
        const int canvasX = x + viewport.left;
        const bool labelled = x > 0 && canvasX % kGridLabelSpacing == 0;
        column(x, labelled ? kBlack : kGrey);
        if (labelled) {
            const QString text = QString::number(document::unzoomTrunc(canvasX, viewport.zoom));
            const int w = metrics.horizontalAdvance(text);
            // Column labels are centred on their line along the window's top.
            label(x - w / 2, 1, x - w / 2 + w + 2, text);
        }
    }
}

void paintBeyondCanvas(imaging::Bitmap& target, const document::Collage& collage,
                       const document::Viewport& viewport, int sw, int sh)
{
    // How far the measured right edge passes the zoomed canvas: left 100, width 800 and canvas
    // width 850 give 50, a strip from 750 to 800.
    int dx = viewport.left + sw - document::zoomedCanvasWidth(collage, viewport);
    int dy = viewport.top + sh - document::zoomedCanvasHeight(collage, viewport);
    if (dx <= 0 && dy <= 0)
        return;
    // A negative overhang on one side means no strip there.
    dx = std::max(dx, 0);
    dy = std::max(dy, 0);
    QImage image = imageOf(target);
    if (image.isNull())
        return;
    // The right strip and the bottom strip of a picture of the measured size
    // filled with the hatch from its origin: painting the strips in place
    // with the brush anchored at the window's origin gives the same pixels.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrushOrigin(0, 0);
    const QBrush hatch(qColour(kSilver), Qt::DiagCrossPattern);
    // The strips are in window pixels; where the measured size is larger than the image, the
    // painter clips them. The corner is filled twice.
    for (const QRect& strip : {QRect(sw - dx, 0, dx, sh), QRect(0, sh - dy, sw, dy)}) {
        if (strip.isEmpty())
            continue;
        // The pattern brush draws only its lines, so white goes under it first.
        painter.fillRect(strip, qColour(kWhiteColour));
        painter.fillRect(strip, hatch);
    }
}

void composeWindow(const document::Collage& c, const document::Viewport& viewport,
                   const ComposeOptions& options, imaging::Bitmap& target)
{
    // Sets target's size; a window of zero size leaves it empty and nothing more is drawn.
    backgroundInto(c, viewport, options.background, target);
    if (target.empty())
        return;

    copyObjectsBackToFront(c, viewport, target);
    if (options.selectionFrame && !c.SelectionHidden && c.NumSlots != 0 && c.isLive(c.SelIndex)) {
        // The painter ends with this block, before the stamps draw on target; any std::exception
        // from the frame comes out as FrameError under the rubber-band error text.
        try {
            QImage image = imageOf(target);
            QPainter painter(&image);
            drawObjectFrame(painter, c, viewport, c.object(c.SelIndex).Bounds, kSelectionFrame, {});
        }
        catch (const std::exception& e) {
            throw FrameError(texts::kErrorDrawingRubberband, e.what());
        }
    }
    // The stamps lie over the frame, the grid over both, and the hatch over everything beyond the
    // canvas.
    if (options.stamps && !c.Stamps.empty())
        options.stamps(target);
    if (options.grid)
        paintGrid(target, viewport);
    if (options.hatch)
        paintBeyondCanvas(target, c, viewport, options.hatchWidth > 0 ? options.hatchWidth : viewport.width,
                          options.hatchHeight > 0 ? options.hatchHeight : viewport.height);
}

} // namespace quiltara::compose
