/*
 * Composes the visible part of the collage into the window's off-screen buffer over its wallpaper
 * buffer, refilling the wallpaper first when a colour fill or texture is pending. The renderer
 * holds the collage and the request flags by reference and clears flags as it handles them: the
 * fill flags in refillWallpaper, PaintObjects after a composition. Rubber-band frames go straight
 * onto the painter or onto a framed copy of the off-screen buffer, and drawing failures are logged
 * and shown after the paint has ended. The rendering notice is a yellow box centred in the client
 * area.
 */
#include "canvas/renderer.h"

#include "base/action_log.h"
#include "canvas/background.h"
#include "canvas/render_texts.h"
#include "compose/bitmap_image.h"
#include "compose/texts.h"
#include "document/object_geometry.h"
#include "document/text_field.h"
#include "imaging/pixel_format.h"
#include "ui/prompter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace quiltara::canvas {
namespace {

using compose::qColour;
using document::Rect32;

// A view of a rectangle of the bitmap without copying: it starts area.top() rows and area.left()
// pixels in and keeps the whole bitmap's stride, so with stride 4000 and 4 bytes per pixel, area
// (10, 2) starts 8000 + 40 = 8040 bytes in. The caller keeps area inside the bitmap.
imaging::PixelView part(const imaging::Bitmap& bitmap, const QRect& area)
{
    const imaging::PixelView whole = bitmap.view();
    return {whole.data + area.top() * whole.stride +
                static_cast<std::ptrdiff_t>(area.left()) * whole.bytesPerPixel,
            area.width(), area.height(), whole.bytesPerPixel, whole.stride};
}

// Logs a failure of drawing a frame and shows it once the running paint has
// ended: a modal box inside a paint would paint into a surface that is still
// being painted.
void reportFrameFailure(const std::exception& error)
{
    app::LogError(error, compose::texts::kErrorDrawingRubberband);
    QTimer::singleShot(0, [] {
        app::prompter().message(nullptr, app::BoxKind::Error,
                                QString::fromUtf8(compose::texts::kErrorDrawingRubberband));
    });
}

} // namespace

CollageRenderer::CollageRenderer(document::Collage& collage, document::RenderRequests& requests)
    : m_collage(collage), m_requests(requests)
{}

document::Viewport CollageRenderer::viewport() const
{
    return document::shownViewport(m_collage, m_window.View);
}

void CollageRenderer::makeBuffers(int width, int height)
{
    const int bpp = imaging::workingBytesPerPixel();
    // The buffers never fall below the client area: a request of 800 x 600 with a 1024 x 768
    // client area makes 1024 x 768 buffers.
    const int bufferWidth = std::max(width, m_window.View.ClientWidth);
    const int bufferHeight = std::max(height, m_window.View.ClientHeight);
    m_window.Wallpaper.resize(bufferWidth, bufferHeight, bpp);
    m_window.OffScreenBuf.resize(bufferWidth, bufferHeight, bpp);
}

void CollageRenderer::releaseBuffers()
{
    m_window.Wallpaper.release();
    m_window.OffScreenBuf.release();
}

void CollageRenderer::makeWallpaperIfEmpty()
{
    // Unlike makeBuffers, a wallpaper that already has pixels keeps its size and content.
    if (m_window.Wallpaper.empty())
        m_window.Wallpaper.resize(m_window.View.ClientWidth, m_window.View.ClientHeight,
                                  imaging::workingBytesPerPixel());
}

void CollageRenderer::composeViewport(int scrollBoxWidth, int scrollBoxHeight, const QRect& clip)
{
    document::Collage& c = m_collage;
    document::RenderRequests& requests = m_requests;
    ++m_compositions;

    // The wallpaper is refilled before composing because composeWindow reads it as the background.
    refillWallpaper(clip);

    compose::ComposeOptions options;
    options.background = &m_window.Wallpaper;
    options.grid = requests.ShowGrid;
    options.hatchWidth = scrollBoxWidth;
    options.hatchHeight = scrollBoxHeight;
    const document::Viewport viewport = this->viewport();
    try {
        compose::composeWindow(c, viewport, options, m_window.OffScreenBuf);
    }
    catch (const compose::FrameError& e) {
        // The picture is shown without the frame, stamps, grid and hatch
        // included.
        reportFrameFailure(e);
        // A second composition without the selection frame; should it throw as well, the exception
        // leaves this method and PaintObjects stays set.
        options.selectionFrame = false;
        compose::composeWindow(c, viewport, options, m_window.OffScreenBuf);
    }
    // Cleared only once a composition has completed.
    requests.PaintObjects = false;
}

void CollageRenderer::refillWallpaper(const QRect& clip)
{
    document::Collage& c = m_collage;
    document::RenderRequests& requests = m_requests;
    const document::BackgroundState& bg = c.Background;
    // Rect32 takes exclusive right and bottom edges: clip (10, 20) sized 100 x 50 becomes 10, 20,
    // 110, 70.
    const Rect32 clipRect{clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height()};
    // Kinds 0 and 2 take the palette fill, kind 1 the texture; each runs only while its pending
    // flag is set, clears it and sets StampsDirty, since a new background is drawn without the
    // stamps.
    if ((bg.BackgroundKind == 0 || bg.BackgroundKind == 2) && requests.BgFillPending) {
        ChangeBackgroundColor(c, m_window, bg.PaletteColor, bg.PaletteFillType, bg.PaletteEndColor, clipRect);
        requests.BgFillPending = false;
        requests.StampsDirty = true;
    }
    if (bg.BackgroundKind == 1 && requests.TexturePending) {
        const std::string file = document::textOf(c.BgTextureFile);
        // Centring wins over stretching; only the tiled texture is limited to the clip.
        if (c.BgCenter)
            PaintPhotoBackground(c, file, m_window);
        else if (c.BgStretch)
            PaintStretchedPhotoBackground(c, file, m_window);
        else
            PaintTexture(c, file, m_window, clipRect);
        requests.TexturePending = false;
        requests.StampsDirty = true;
    }
}

void CollageRenderer::DrawRubberBand(QPainter& canvas, const std::string& label, bool onBufferCopy,
                                     bool showCross, document::Colour handleFill, document::Colour handlePen,
                                     document::Colour frameColor, const Rect32& bounds)
{
    document::Collage& c = m_collage;
    const compose::FrameStyle style{handleFill, handlePen, frameColor, showCross};
    const document::Viewport viewport = this->viewport();
    try {
        // Without the buffer copy the frame is drawn directly on the painter, over whatever it
        // already shows.
        if (!onBufferCopy) {
            compose::drawObjectFrame(canvas, c, viewport, bounds, style, label);
            return;
        }
        const imaging::Bitmap& offScreenBuf = m_window.OffScreenBuf;
        // The part of the buffer the viewport covers, from the buffer's origin: a 1200 x 900
        // buffer under a 1000 x 1000 viewport gives 1000 x 900.
        const QRect shared(0, 0, std::min(offScreenBuf.width(), viewport.width),
                           std::min(offScreenBuf.height(), viewport.height));
        if (shared.isEmpty())
            return;
        // The copy is kept between calls and only resized, so the buffer itself never carries the
        // frame.
        m_rubberBandCopy.resize(shared.width(), shared.height(), offScreenBuf.bytesPerPixel());
        imaging::copyPixels(part(offScreenBuf, shared), m_rubberBandCopy.view());
        QImage copy = compose::imageOf(m_rubberBandCopy);
        {
            QPainter painter(&copy);
            compose::drawObjectFrame(painter, c, viewport, bounds, style, label);
        }
        // Drawn at the viewport's corner, so the framed copy covers exactly where the buffer is
        // shown.
        canvas.drawImage(QPoint(viewport.left, viewport.top), copy);
    }
    catch (const std::exception& e) {
        reportFrameFailure(e);
    }
}

void CollageRenderer::DrawRubberBandWithInfo(QPainter& canvas, bool onBufferCopy, int mode,
                                             const Rect32& bounds)
{
    const compose::FrameStyle& style = compose::kRubberBandFrame;
    DrawRubberBand(canvas, compose::rubberBandLabel(mode, bounds, m_collage.Zoom), onBufferCopy,
                   style.showCross, style.handleFill, style.handlePen, style.frameColor, bounds);
}

void CollageRenderer::drawRenderingNotice(QPainter& canvas, int originX, int originY)
{
    const QString text = QString::fromUtf8(render_texts::kRenderingNotice);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setFont(compose::canvasFont(18));
    const QFontMetrics metrics(canvas.font());
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    // Centred in the client area and shifted by the origin: a client width of 1000, text 200 wide
    // and origin 0 give cx 400.
    const int cx = originX + (m_window.View.ClientWidth - tw) / 2;
    const int cy = originY + (m_window.View.ClientHeight - th) / 2;
    QPen pen(qColour(compose::kBlack));
    pen.setWidth(2);
    canvas.setPen(pen);
    canvas.setBrush(qColour(compose::kYellow));
    // The box reaches 5 pixels beyond the text on each side: from cx - 5 to cx + tw + 4.
    canvas.drawRect(QRect(cx - 5, cy - 5, tw + 10 - 1, th + 10 - 1));
    QPen thin(qColour(compose::kBlack));
    thin.setWidth(1);
    canvas.setPen(thin);
    compose::drawTextAt(canvas, cx, cy, text);
    canvas.restore();
}

} // namespace quiltara::canvas
