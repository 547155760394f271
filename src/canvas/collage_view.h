#pragma once

#include "canvas/renderer.h"

#include <QAbstractScrollArea>
#include <QWidget>

class QTimer;
class QTransform;

namespace quiltara::document {
struct Collage;
}

namespace quiltara::pipeline {
class PipelineHost;
}

namespace quiltara::canvas {

// Where the drawing surface's mouse goes: the selection and manipulation
// code implements it. Coordinates are the drawing surface's device pixels
// (at 100 % one collage pixel each). Moves are not passed on while the
// surface paints.
class CanvasMouseHandler {
public:
    virtual ~CanvasMouseHandler() = default;
    virtual void mouseDown(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {}
    virtual void mouseMove(Qt::MouseButtons buttons, int x, int y) {}
    // Also a release over the scroll box beside the surface.
    virtual void mouseUp(Qt::MouseButton button, int x, int y) {}
    // A drag over the surface: true accepts it and shows the drag cursor.
    virtual bool dragOver(int x, int y) { return false; }
};

// What the view tells the window it stands in; the window implements it.
class CanvasObserver {
public:
    virtual ~CanvasObserver() = default;
    // The zoom was set (also when setting it failed): the caption and the
    // zoom menu show the collage's zoom now.
    virtual void zoomChanged() {}
    // A full composition reached the screen (the status panels follow).
    virtual void composed() {}
    // The view scrolled sideways: the status bar repaints now.
    virtual void scrolledSideways() {}
    // True while the Welcome dialog is open: the surface paints nothing.
    virtual bool welcomeShowing() const { return false; }
    // The view outgrew its viewport buffers (false while a collage is being
    // reloaded); the window's timer repaints the background later.
    virtual void viewGrown(bool grown) {}
};

// The five zoom levels from close to far, and the level steps closer
// (positive) or farther from zoom, held at the ends.
inline constexpr float kZoomLevels[] = {1.0f, 0.76f, 0.5f, 0.4f, 0.25f};
float zoomLevelAfter(float zoom, int steps);
// The scroll position after a zoom change that keeps the collage point
// under the cursor in place: canvasPoint is the cursor on the surface before
// the change, cursor the same point in the viewport. The scroll bar holds
// the result within its range.
int scrollKeepingPoint(int canvasPoint, int cursor, float oldZoom, float newZoom);

class ScrollBoxCollage;

// MarkToRefreshAllOnScreenObjects for a change of the view only (scrolling,
// resizing, the grid): the objects that came into view are marked, and the
// collage's modified flag stays as it was, since the document did not
// change.
void markOnScreenObjectsForView(document::Collage& collage, const document::Viewport& viewport);

// The drawing surface: sized to the zoomed canvas, never smaller than the
// scroll box's client area. Scrolling moves it, so its position is the
// negated scroll position. Its paint and mouse events go to the scroll box,
// which turns their logical units into device pixels.
class PaintBoxCollage : public QWidget {
    Q_OBJECT

public:
    PaintBoxCollage(ScrollBoxCollage& owner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;

private:
    ScrollBoxCollage& m_owner;
};

// The scrolling collage view beside the tool panel: grey around the canvas,
// holding the drawing surface at (0, 0). It owns the renderer and the
// request flags, paints the surface from the renderer's viewport buffers and
// turns requests into repaints.
//
// Everything the collage code sees of the view is in device pixels: the
// client size, the viewport buffers, the scroll positions and ranges (the
// scroll bars count device pixels) and the mouse. The surface widget stands
// at the logical position nearest before the scroll position; the paint
// draws the buffers 1:1 at the viewport's corner whatever that rounding.
class ScrollBoxCollage : public QAbstractScrollArea {
    Q_OBJECT

public:
    ScrollBoxCollage(document::Collage& collage, QWidget* parent = nullptr);

    PaintBoxCollage* paintBox() const { return m_paintBox; }
    document::Collage& collage() { return m_collage; }
    CollageRenderer& renderer() { return m_renderer; }
    // Where the canvas stands in the scroll box (device pixels): the
    // renderer's window's view, kept current on every scroll and resize.
    const document::ViewportState& view() const { return m_renderer.window().View; }
    // The request flags: commands set them, the paint clears them.
    document::RenderRequests& requests() { return m_requests; }

    // Who is told what the view did (null: nobody).
    void setObserver(CanvasObserver* observer) { m_observer = observer; }
    CanvasObserver* observer() const { return m_observer; }
    // The host of the photo pipeline's passes the view runs (the render of
    // the objects that came into view, the objects' bitmaps at a new zoom).
    // Null: a view without the pipeline, which runs neither.
    void setPipelineHost(pipeline::PipelineHost* host) { m_pipelineHost = host; }
    pipeline::PipelineHost* pipelineHost() const { return m_pipelineHost; }

    // The selection code's mouse handler (null: none).
    void setMouseHandler(CanvasMouseHandler* handler) { m_mouseHandler = handler; }
    CanvasMouseHandler* mouseHandler() const { return m_mouseHandler; }
    // Moves go to the handler only while attached; the paint detaches them.
    bool mouseMoveAttached() const { return m_mouseMoveAttached; }

    // The device pixel ratio the view's geometry was made for.
    double deviceRatio() const { return m_ratio; }
    // The surface's device pixel under a position on the surface widget, or
    // under a position in the viewport (logical units both).
    QPoint surfacePoint(QPointF onSurfaceWidget) const;
    QPoint surfacePointInViewport(QPointF inViewport) const;
    // The mouse cursor's global position in device pixels.
    QPoint cursorDevicePos() const;
    // Maps the surface's device pixels onto the surface widget's logical
    // units: the paint draws through it, so one pixel of a buffer is one
    // pixel of the screen.
    QTransform surfaceToWidget() const;
    // The window moved to a screen of another ratio: the buffers take the
    // new device size and the view is drawn again.
    void followDeviceRatio();

    // Connects and starts the repaint timer (DrawTimer).
    void setDrawTimer(QTimer* timer);
    // One tick of the repaint timer: a synchronous repaint when a request is
    // pending and no tick's repaint is running.
    void DrawTimerTimer();
    // True while the timer's repaint runs.
    bool drawTimerRepainting() const { return m_drawTimerRepainting; }

    // The full repaint request: RepaintPending, PaintObjects and StampsDirty,
    // then the surface is invalidated.
    void requestFullRepaint();
    // Repaints the surface now (synchronously), with the flags as they are.
    void repaintNow();

    // Sizes the drawing surface for the collage's zoomed size and the view's
    // client area, and records where it stands in the collage's view state.
    void updateSurfaceGeometry();
    // Sets both scroll positions (device pixels) without running the scroll
    // handlers.
    void scrollTo(int horizontal, int vertical);

    // The zoom: sets it, scrolls to the origin, sizes the surface, rebuilds
    // the objects' screen bitmaps and the background and requests a full
    // repaint; with refresh the marked objects are rendered and the surface
    // invalidated. The caption follows in every case.
    void setZoomFactor(bool refresh, float factor);
    // Scrolls the selected object into the middle of the view.
    void menuBestViewClick();
    // PaintBackground into the renderer's Wallpaper.
    void paintBackground();
    // Ctrl+wheel: steps zoom levels closer (positive) or farther, keeping the
    // collage point under viewportPoint (device pixels) where it is.
    void zoomStep(int steps, QPoint viewportPoint);

    // The scroll box's events, also callable directly.
    void ScrollBoxCollageVertScroll();
    void ScrollBoxCollageHorzScroll();
    void ScrollBoxCollageResize();

    // The paint handler of the drawing surface; clip is the area to paint in
    // the surface's device pixels, and painter draws in them.
    void PaintBoxCollagePaint(QPainter& painter, const QRect& clip);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Ctrl+wheel zooms; Shift+wheel and a sideways wheel scroll sideways.
    void wheelEvent(QWheelEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The background, the objects in view and the repaint after a scroll.
    void redrawAfterScroll();
    // The pipeline's render pass over the marked objects, and its bitmaps of
    // every object at the current zoom.
    void renderAllMarkedPhotos();
    void zoomObjects();
    friend class PaintBoxCollage;
    // Scroll bar ranges for the surface and the client area, in device
    // pixels.
    void setScrollRanges(int clientWidth, int clientHeight, int surfaceWidth, int surfaceHeight);
    // Moves the surface widget to the scroll position and records it in the
    // collage's view state.
    void placeSurface();
    void syncViewPosition();
    void drawOffScreenBuf(QPainter& painter, const QRect& viewportArea);
    void paintSteps(QPainter& painter, const QRect& clip);

    document::Collage& m_collage;
    document::RenderRequests m_requests;
    CollageRenderer m_renderer;
    CanvasObserver* m_observer = nullptr;
    pipeline::PipelineHost* m_pipelineHost = nullptr;
    PaintBoxCollage* m_paintBox = nullptr;
    CanvasMouseHandler* m_mouseHandler = nullptr;
    QTimer* m_drawTimer = nullptr;

    double m_ratio = 1.0;
    // Where the surface stood at the previous paint, to notice scrolling.
    int m_lastLeft = 0;
    int m_lastTop = 0;
    // Re-entry guards: rendering lets window messages run.
    bool m_painting = false;
    bool m_rubberBanding = false;
    bool m_drawTimerRepainting = false;
    bool m_inVertScroll = false;
    bool m_inHorzScroll = false;
    bool m_scrollingQuietly = false;
    bool m_layingOut = false;
    bool m_mouseMoveAttached = true;
    // Wheel turns not yet a whole notch (touch pads send small ones).
    int m_zoomWheel = 0;
};

} // namespace quiltara::canvas
