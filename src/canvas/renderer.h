#pragma once

#include "compose/compositor.h"
#include "document/collage.h"
#include "document/render_requests.h"
#include "document/viewport.h"
#include "imaging/bitmap.h"

#include <string>

class QPainter;
class QRect;

namespace quiltara::canvas {

// The screen's side of the composition: owns the screen's window (the view
// and its buffers),
// turns the request flags into a composition of the visible window by the
// compositor (Wallpaper refilled first when a request asks), and draws the
// rubber band of a drag and the reloading notice on the drawing surface.
class CollageRenderer {
public:
    // requests: the flags the composition reads and clears.
    CollageRenderer(document::Collage& collage, document::RenderRequests& requests);

    // The screen's window: View, where the canvas stands in the scroll box
    // (the scroll box keeps it current); Wallpaper, the background painted
    // for it; and OffScreenBuf, the composed window.
    document::ShownWindow& window() { return m_window; }
    const document::ShownWindow& window() const { return m_window; }
    // The window the view shows, at the collage's zoom.
    document::Viewport viewport() const;
    // Makes both buffers anew (their content undefined until painted), each
    // as large as the view's client area and at least width x height.
    void makeBuffers(int width, int height);
    // Lets both buffers go.
    void releaseBuffers();
    // Makes Wallpaper at the client size when it holds nothing.
    void makeWallpaperIfEmpty();

    // The composition steps of a full paint: refill Wallpaper when its
    // request is set, then composeWindow of the visible window into
    // OffScreenBuf with the selection frame, the grid when it is shown and the hatch beyond the canvas
    // measured with the scroll box's outer size (scrollBoxWidth, scrollBoxHeight). clip is the area of the
    // drawing surface being painted. Clears PaintObjects.
    void composeViewport(int scrollBoxWidth, int scrollBoxHeight, const QRect& clip);

    // An object frame with its handles for bounds (collage pixels), with an
    // optional label above it. With onBufferCopy the frame goes onto a copy
    // of OffScreenBuf that is then drawn on canvas (the drawing surface) at
    // the visible origin, so the screen changes in one step; otherwise
    // canvas paints on OffScreenBuf. A failure is logged and shown as
    // "Error drawing rubberband".
    void DrawRubberBand(QPainter& canvas, const std::string& label, bool onBufferCopy, bool showCross,
                        document::Colour handleFill, document::Colour handlePen, document::Colour frameColor,
                        const document::Rect32& bounds);
    // DrawRubberBand with the position or size label of the mode (0 moving,
    // 1 resizing, other: no coordinates), white handles and a yellow frame.
    void DrawRubberBandWithInfo(QPainter& canvas, bool onBufferCopy, int mode,
                                const document::Rect32& bounds);

    // The " RENDERING COLLAGE ... " notice, centred in the client area whose
    // top-left corner is at origin on canvas.
    void drawRenderingNotice(QPainter& canvas, int originX, int originY);

    // The number of full compositions so far (for the repaint machinery and
    // its tests).
    int compositions() const { return m_compositions; }

private:
    void refillWallpaper(const QRect& clip);

    document::Collage& m_collage;
    document::RenderRequests& m_requests;
    document::ShownWindow m_window;
    // The copy of OffScreenBuf the rubber band is drawn on; kept between
    // frames of a drag so that no frame allocates.
    imaging::Bitmap m_rubberBandCopy;
    int m_compositions = 0;
};

} // namespace quiltara::canvas
