/*
 * A Qt scroll area that shows the collage. ScrollBoxCollage owns the render requests and the
 * renderer, plus a child PaintBoxCollage widget that is as large as the zoomed canvas (and never
 * smaller than the viewport) and is moved, not scrolled, as the scroll bars change. Surface
 * positions are device pixels, converted with m_ratio taken from devicePixelRatio. A paint event
 * goes through PaintBoxCollagePaint to paintSteps, which reads the RenderRequests flags to draw
 * the rubber band, copy OffScreenBuf, or compose the viewport again. Scrolling, zooming, resizing
 * and screen changes repaint the Wallpaper, mark the on-screen objects, render the marked photos
 * and request a full repaint, with FlagScope flags blocking re-entry.
 */
#include "canvas/collage_view.h"

#include "base/action_log.h"
#include "canvas/background.h"
#include "canvas/device_pixels.h"
#include "canvas/render_texts.h"
#include "compose/bitmap_image.h"
#include "document/collage.h"
#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "imaging/pixel_format.h"
#include "pipeline/render_pass.h"
#include "ui/command_boundary.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QTransform>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iterator>

namespace quiltara::canvas {
namespace {

using compose::imageOf;
using compose::kGrey;
using compose::qColour;

// Gives a viewport buffer a new size and keeps what it showed in the part
// both sizes share, so a view that shrank still shows its picture.
void resizeKeeping(imaging::Bitmap& bitmap, int width, int height)
{
    // When the working pixel size differs from the buffer's, the buffer is rebuilt even at the
    // same size, and the copy below is skipped, so the old pixels are dropped.
    const int bpp = imaging::workingBytesPerPixel();
    if (bitmap.width() == width && bitmap.height() == height && bitmap.bytesPerPixel() == bpp)
        return;
    imaging::Bitmap resized(width, height, bpp);
    // What the old picture does not cover shows the scroll box's grey until
    // it is painted, never stale memory.
    resized.fill(kGrey);
    // Only the shared top-left rectangle is copied. For example, going from 800x600 to 640x700
    // copies 640x600 and leaves the bottom 100 rows grey.
    const int w = std::min(width, bitmap.width());
    const int h = std::min(height, bitmap.height());
    if (w > 0 && h > 0 && bitmap.bytesPerPixel() == bpp) {
        const imaging::PixelView from = bitmap.view();
        const imaging::PixelView to = resized.view();
        imaging::copyPixels({from.data, w, h, from.bytesPerPixel, from.stride},
                            {to.data, w, h, to.bytesPerPixel, to.stride});
    }
    bitmap = std::move(resized);
}

// Runs a function with a flag set, clearing it however the function ends.
class FlagScope {
public:
    // The destructor sets the flag to false rather than restoring its earlier value. Callers that
    // must not nest test the flag before making a scope.
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// Accepts a drag over the surface, with the drag cursor, when the mouse
// handler takes it at that point. A drag entering is a drag moving.
void offerDrag(const ScrollBoxCollage& view, QDragMoveEvent* event)
{
    // With no mouse handler the drag is ignored.
    CanvasMouseHandler* handler = view.mouseHandler();
    const QPoint at = view.surfacePoint(event->position());
    if (handler && handler->dragOver(at.x(), at.y()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace

float zoomLevelAfter(float zoom, int steps)
{
    // The index ends at the first level not greater than zoom, or at the last level. Positive
    // steps then move toward index 0, and the result is clamped to the table, so a zoom between
    // two levels snaps to a neighbour before stepping and stepping past either end stays at that
    // end.
    constexpr int last = static_cast<int>(std::size(kZoomLevels)) - 1;
    int index = 0;
    while (index < last && kZoomLevels[index] > zoom)
        ++index;
    return kZoomLevels[std::clamp(index - steps, 0, last)];
}

int scrollKeepingPoint(int canvasPoint, int cursor, float oldZoom, float newZoom)
{
    // The surface point goes back to collage coordinates at the old zoom and forward at the new
    // one. Subtracting the cursor's viewport offset keeps that collage point under the cursor, and
    // a negative result is clamped to 0.
    const int collagePoint = document::unzoomTrunc(canvasPoint, oldZoom);
    return std::max(document::zoomTrunc(collagePoint, newZoom) - cursor, 0);
}

void markOnScreenObjectsForView(document::Collage& collage, const document::Viewport& viewport)
{
    // Marking objects for a new view may set the modified flag. Saving the flag and clearing it
    // afterwards keeps a mere view change from marking an unmodified collage as changed.
    const bool modified = collage.CollageModified;
    document::MarkToRefreshAllOnScreenObjects(collage, viewport);
    if (!modified)
        document::clearModified(collage);
}

PaintBoxCollage::PaintBoxCollage(ScrollBoxCollage& owner, QWidget* parent) : QWidget(parent), m_owner(owner)
{
    // The paint covers the whole visible area from OffScreenBuf.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Tracking delivers moves without a pressed button, so the handler also sees hovering.
    setMouseTracking(true);
    setAcceptDrops(true);
}

void PaintBoxCollage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The paint rectangle is in widget pixels. The inverted transform turns it into surface device
    // pixels, and toAlignedRect rounds outward so partly covered device pixels are painted too.
    const QTransform toWidget = m_owner.surfaceToWidget();
    painter.setTransform(toWidget);
    m_owner.PaintBoxCollagePaint(painter, toWidget.inverted().mapRect(QRectF(event->rect())).toAlignedRect());
}

void PaintBoxCollage::mousePressEvent(QMouseEvent* event)
{
    if (CanvasMouseHandler* handler = m_owner.mouseHandler()) {
        const QPoint at = m_owner.surfacePoint(event->position());
        handler->mouseDown(event->button(), at.x(), at.y(), event->modifiers());
    }
}

void PaintBoxCollage::mouseMoveEvent(QMouseEvent* event)
{
    CanvasMouseHandler* handler = m_owner.mouseHandler();
    // Moves are dropped while a paint runs, because PaintBoxCollagePaint detaches them until it
    // ends.
    if (handler && m_owner.mouseMoveAttached()) {
        const QPoint at = m_owner.surfacePoint(event->position());
        handler->mouseMove(event->buttons(), at.x(), at.y());
    }
}

void PaintBoxCollage::mouseReleaseEvent(QMouseEvent* event)
{
    if (CanvasMouseHandler* handler = m_owner.mouseHandler()) {
        const QPoint at = m_owner.surfacePoint(event->position());
        handler->mouseUp(event->button(), at.x(), at.y());
    }
}

void PaintBoxCollage::dragEnterEvent(QDragEnterEvent* event)
{
    offerDrag(m_owner, event);
}

void PaintBoxCollage::dragMoveEvent(QDragMoveEvent* event)
{
    offerDrag(m_owner, event);
}

ScrollBoxCollage::ScrollBoxCollage(document::Collage& collage, QWidget* parent)
    : QAbstractScrollArea(parent), m_collage(collage), m_renderer(collage, m_requests)
{
    setObjectName(QStringLiteral("ScrollBoxCollage"));
    setFrameShape(QFrame::NoFrame);
    // The grey palette makes any viewport area the surface leaves uncovered show grey.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, qColour(kGrey));
    setPalette(grey);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    // The paint box is a child of the viewport, so Qt owns it and it moves inside the viewport.
    m_paintBox = new PaintBoxCollage(*this, viewport());
    m_paintBox->setObjectName(QStringLiteral("PaintBoxCollage"));
    // The surface and scroll ranges are sized before the first show, from the collage's current
    // zoomed size.
    updateSurfaceGeometry();
    // The first paint composes the viewport: the buffers hold nothing yet.
    document::requestFullRepaint(m_requests);
}

QPoint ScrollBoxCollage::surfacePoint(QPointF onSurfaceWidget) const
{
    // The widget point plus the widget's position gives a point in the viewport, which
    // surfacePointInViewport turns into device pixels and shifts by the scroll.
    return surfacePointInViewport(onSurfaceWidget + QPointF(m_paintBox->pos()));
}

QPoint ScrollBoxCollage::surfacePointInViewport(QPointF inViewport) const
{
    return {devicePosition(inViewport.x(), m_ratio) + horizontalScrollBar()->value(),
            devicePosition(inViewport.y(), m_ratio) + verticalScrollBar()->value()};
}

QPoint ScrollBoxCollage::cursorDevicePos() const
{
    // The global cursor position is converted by this view's ratio with no offset, so the result
    // is a global device position, not a surface point.
    const QPointF global = QCursor::pos();
    return {devicePosition(global.x(), m_ratio), devicePosition(global.y(), m_ratio)};
}

QTransform ScrollBoxCollage::surfaceToWidget() const
{
    // Surface pixel p is viewport device pixel p - scroll, which is logical
    // (p - scroll) / ratio in the viewport, minus where the widget stands.
    return QTransform()
        .translate(-m_paintBox->x(), -m_paintBox->y())
        .scale(1.0 / m_ratio, 1.0 / m_ratio)
        .translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void ScrollBoxCollage::syncViewPosition()
{
    // The renderer's view stores the scroll as negative offsets, the form viewClipRect and
    // paintSteps expect.
    m_renderer.window().View.PaintBoxLeft = -horizontalScrollBar()->value();
    m_renderer.window().View.PaintBoxTop = -verticalScrollBar()->value();
}

void ScrollBoxCollage::placeSurface()
{
    // The scroll values are device pixels, and the widget moves by their logical length.
    m_paintBox->move(-logicalOffset(horizontalScrollBar()->value(), m_ratio),
                     -logicalOffset(verticalScrollBar()->value(), m_ratio));
    syncViewPosition();
}

void ScrollBoxCollage::setScrollRanges(int clientWidth, int clientHeight, int surfaceWidth, int surfaceHeight)
{
    // A scroll step is as long on the screen at every ratio.
    constexpr int kLogicalStep = 20;
    // At ratio 2 the step spans twice as many device pixels as at ratio 1.
    const int step = deviceLength(kLogicalStep, m_ratio);
    QScrollBar* across = horizontalScrollBar();
    // The range ends at surface minus client. Since the surface is never smaller than the client,
    // a canvas that fits gives a range of 0 and no scrolling.
    across->setRange(0, surfaceWidth - clientWidth);
    across->setPageStep(clientWidth);
    across->setSingleStep(step);
    QScrollBar* down = verticalScrollBar();
    down->setRange(0, surfaceHeight - clientHeight);
    down->setPageStep(clientHeight);
    down->setSingleStep(step);
}

void ScrollBoxCollage::updateSurfaceGeometry()
{
    // Showing or hiding a scroll bar resizes the viewport, which comes back
    // here through the resize handler: the outer call measures again until
    // the viewport stays as it is.
    if (m_layingOut)
        return;
    FlagScope layingOut(m_layingOut);
    // The ratio is read again at each layout, so a screen change takes effect here.
    m_ratio = devicePixelRatio();
    // At most three passes; a pass that leaves the viewport's size unchanged ends the loop,
    // otherwise the third pass's values stand.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize client = viewport()->size();
        const int clientWidth = deviceLength(client.width(), m_ratio);
        const int clientHeight = deviceLength(client.height(), m_ratio);
        // Keeping the surface at least as large as the client means the opaque paint box always
        // covers the whole viewport.
        const int surfaceWidth = std::max(m_collage.ZoomedWidth, clientWidth);
        const int surfaceHeight = std::max(m_collage.ZoomedHeight, clientHeight);
        m_renderer.window().View.ClientWidth = clientWidth;
        m_renderer.window().View.ClientHeight = clientHeight;
        m_paintBox->resize(logicalLength(surfaceWidth, m_ratio), logicalLength(surfaceHeight, m_ratio));
        setScrollRanges(clientWidth, clientHeight, surfaceWidth, surfaceHeight);
        if (viewport()->size() == client)
            break;
    }
    // The surface is placed after the loop, because setting the ranges may have clamped the scroll
    // values.
    placeSurface();
}

void ScrollBoxCollage::scrollTo(int horizontal, int vertical)
{
    // While this flag is set, scrollContentsBy only places the surface and skips the redraw.
    FlagScope quiet(m_scrollingQuietly);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
    // This also places the surface when neither value changed, so no scroll notification came.
    placeSurface();
}

void ScrollBoxCollage::setDrawTimer(QTimer* timer)
{
    // The timer is stored but not owned, and it starts at once.
    m_drawTimer = timer;
    connect(timer, &QTimer::timeout, this, &ScrollBoxCollage::DrawTimerTimer);
    timer->start();
}

void ScrollBoxCollage::DrawTimerTimer()
{
    // A tick repaints only when a repaint is pending and none is already running from a tick.
    if (m_drawTimerRepainting || !m_requests.RepaintPending)
        return;
    FlagScope running(m_drawTimerRepainting);
    // repaint paints at once, unlike update, which only schedules.
    m_paintBox->repaint();
}

void ScrollBoxCollage::requestFullRepaint()
{
    document::requestFullRepaint(m_requests);
    m_paintBox->update();
}

void ScrollBoxCollage::repaintNow()
{
    m_paintBox->repaint();
}

void ScrollBoxCollage::drawOffScreenBuf(QPainter& painter, const QRect& viewportArea)
{
    const imaging::Bitmap& buffer = m_renderer.window().OffScreenBuf;
    // The source is clipped to both the buffer and the client size, so a buffer smaller than the
    // view after a resize draws only what it holds.
    const QRect source = viewportArea.intersected(QRect(0, 0, std::min(buffer.width(), view().ClientWidth),
                                                        std::min(buffer.height(), view().ClientHeight)));
    if (source.isEmpty())
        return;
    // Viewport pixels are the surface's minus its position.
    const QPoint scroll(-view().PaintBoxLeft, -view().PaintBoxTop);
    // The painter maps surface pixels to the widget, so the viewport rectangle is shifted back by
    // the scroll to surface coordinates.
    painter.drawImage(source.topLeft() + scroll, imageOf(buffer), source);
}

void ScrollBoxCollage::PaintBoxCollagePaint(QPainter& painter, const QRect& clip)
{
    // A paint that starts while one runs (window messages pumped by the
    // rendering) leaves the surface to the running one.
    if (m_painting)
        return;
    FlagScope painting(m_painting);

    // Step 1 and its clean-up, which runs however the paint ends.
    const bool timerWasActive = m_drawTimer && m_drawTimer->isActive();
    if (m_drawTimer)
        m_drawTimer->stop();
    m_mouseMoveAttached = false;
    struct CleanUp {
        ScrollBoxCollage& view;
        bool restartTimer;
        ~CleanUp()
        {
            // Every override cursor is popped, so a busy cursor set during rendering goes away
            // even when the paint threw.
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
            view.m_mouseMoveAttached = true;
            if (view.m_drawTimer && restartTimer)
                view.m_drawTimer->start();
        }
    } cleanUp{*this, timerWasActive};

    try {
        paintSteps(painter, clip);
    }
    catch (const std::exception& e) {
        app::LogError(e, render_texts::kUnableToPaintCollage);
        // The box opens once the paint has ended: a modal loop inside a
        // paint event would paint into a surface that is still being painted.
        QTimer::singleShot(0, this, [this] {
            app::prompter().message(this, app::BoxKind::Error,
                                    QString::fromUtf8(render_texts::kUnableToPaintCollage));
        });
    }
}

void ScrollBoxCollage::paintSteps(QPainter& painter, const QRect& clip)
{
    document::RenderRequests& requests = m_requests;
    // Read before any step clears it; the later decisions depend on the state at entry.
    const bool wasPending = requests.RepaintPending;
    syncViewPosition();

    // While generating, nothing is drawn and no flag is cleared, so the pending repaint waits for
    // a later paint.
    if (requests.Generating)
        return;
    // The notice is drawn at the scroll position, the visible top-left of the surface.
    if (m_collage.Rendering) {
        m_renderer.drawRenderingNotice(painter, -view().PaintBoxLeft, -view().PaintBoxTop);
        return;
    }
    if (m_observer && m_observer->welcomeShowing()) {
        // Nothing of the collage yet: the surface shows the scroll box's grey.
        painter.fillRect(clip, qColour(kGrey));
        return;
    }

    // The rubber band of a drag over a copy of the composed picture.
    if (!m_rubberBanding && requests.RepaintPending && !requests.PaintObjects && requests.ShowRubberBand) {
        FlagScope rubberBanding(m_rubberBanding);
        if (m_collage.isLive(m_collage.SelIndex))
            m_renderer.DrawRubberBandWithInfo(painter, true, requests.MoveResizeMode,
                                              m_collage.object(m_collage.SelIndex).Bounds);
        // Tested again after drawing: when the rubber band drawing asked for objects to be
        // painted, ShowRubberBand stays set for the next paint.
        if (!requests.PaintObjects)
            requests.ShowRubberBand = false;
        requests.RepaintPending = false;
        return;
    }

    const int left = view().PaintBoxLeft;
    const int top = view().PaintBoxTop;
    // A scroll is detected by comparing with the offsets of the last paint that got this far.
    const bool scrolled = left != m_lastLeft || top != m_lastTop;
    m_lastLeft = left;
    m_lastTop = top;

    // Re-exposure: the composed picture again, for the area asked.
    if (!scrolled)
        drawOffScreenBuf(painter, clip.translated(left, top));
    // With nothing pending and no scroll, this paint was only a re-exposure.
    if (!wasPending && !scrolled)
        return;
    // A scroll without a request still needs the objects painted at their new place.
    if (!wasPending && scrolled)
        requests.PaintObjects = true;

    const QRect visible(0, 0, view().ClientWidth, view().ClientHeight);
    // BlitOnly means the buffer is already composed and is only copied to the screen.
    if (requests.BlitOnly) {
        drawOffScreenBuf(painter, visible);
        requests.BlitOnly = false;
        requests.RepaintPending = false;
        return;
    }

    // The compose size is the scroll box's own size in device pixels.
    m_renderer.composeViewport(deviceLength(width(), m_ratio), deviceLength(height(), m_ratio), clip);
    drawOffScreenBuf(painter, visible);
    if (m_observer)
        m_observer->composed();
    // The pending flag is cleared only when every step succeeded. An exception leaves it set, so
    // the next timer tick tries again.
    requests.RepaintPending = false;
}

void ScrollBoxCollage::wheelEvent(QWheelEvent* event)
{
    constexpr int kNotch = 120;
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Wheel movement is accumulated so small deltas from fine-grained wheels add up. For
        // example, 60 plus 60 makes one step with nothing left, and -130 gives -1 step and keeps
        // -10.
        m_zoomWheel += delta.y();
        const int steps = m_zoomWheel / kNotch;
        m_zoomWheel -= steps * kNotch;
        if (steps != 0) {
            const QPointF at = event->position();
            // Turning the wheel away gives positive steps, which zoomLevelAfter moves toward the
            // start of the table.
            zoomStep(steps, {devicePosition(at.x(), m_ratio), devicePosition(at.y(), m_ratio)});
        }
        event->accept();
        return;
    }
    // Shift, or movement that is more sideways than vertical, scrolls horizontally.
    const bool sideways =
        (event->modifiers() & Qt::ShiftModifier) || std::abs(delta.x()) > std::abs(delta.y());
    if (!sideways) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // The vertical delta stands in when there is no sideways one, as with Shift and a plain wheel.
    const int turn = delta.x() != 0 ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    // For example, a 120 delta with 3 wheel lines and a step of 20 moves the bar 60 toward its
    // start.
    bar->setValue(bar->value() - turn * QApplication::wheelScrollLines() * bar->singleStep() / kNotch);
    event->accept();
}

void ScrollBoxCollage::setZoomFactor(bool refresh, float factor)
{
    app::LogAction("setZoomFactor", std::to_string(factor));
    app::runCommand(this, "setZoomFactor", QString::fromUtf8(render_texts::kSetZoomFactorFailed), [&] {
        // The order matters: the new zoom sets the canvas size, a quiet scroll to the origin
        // avoids redrawing at old positions, and the geometry then uses the new zoomed size before
        // the objects and background are redrawn.
        m_collage.Zoom = factor;
        document::SetCanvasSize(m_collage, m_collage.CanvasWidth, m_collage.CanvasHeight);
        scrollTo(0, 0);
        updateSurfaceGeometry();
        zoomObjects();
        paintBackground();
        document::requestFullRepaint(m_requests);
        // Without refresh, no photo is rendered and no paint is scheduled; only the full repaint
        // request is left.
        if (refresh) {
            renderAllMarkedPhotos();
            m_paintBox->update();
        }
    });
    // The observer is told after runCommand returns.
    if (m_observer)
        m_observer->zoomChanged();
}

void ScrollBoxCollage::menuBestViewClick()
{
    app::LogAction("menuBestViewClick");
    document::Collage& c = m_collage;
    // With no live selection, the view stays where it is.
    if (!c.isLive(c.SelIndex))
        return;
    const document::ScreenObject& o = c.object(c.SelIndex);
    // The view stays still on the screen until it stands at its new place.
    setUpdatesEnabled(false);
    struct ShowAgain {
        ScrollBoxCollage& view;
        ~ShowAgain() { view.setUpdatesEnabled(true); }
    } showAgain{*this};

    const int clientWidth = view().ClientWidth;
    const int clientHeight = view().ClientHeight;
    const int w = document::zoomTrunc(o.Width, c.Zoom);
    const int h = document::zoomTrunc(o.Height, c.Zoom);
    // Each margin is half of the free space when the object is smaller than the client, which
    // centres it.
    const int mx = clientWidth > w ? (clientWidth - w) / 2 : 0;
    const int my = clientHeight > h ? (clientHeight - h) / 2 : 0;
    // The horizontal margin is taken before the 40-pixel test, the vertical
    // one after it.
    int hx = document::zoomTrunc(o.Left, c.Zoom) - 5 - mx;
    if (hx < 40)
        hx = 0;
    const int surfaceWidth = std::max(c.ZoomedWidth, clientWidth);
    const int surfaceHeight = std::max(c.ZoomedHeight, clientHeight);
    // This clamps at the right end so the view never shows beyond the surface.
    if (hx + clientWidth > surfaceWidth)
        hx = surfaceWidth - clientWidth;
    int hy = document::zoomTrunc(o.Top, c.Zoom) - 5;
    if (hy < 40)
        hy = 0;
    hy -= my;
    if (hy + clientHeight > surfaceHeight)
        hy = surfaceHeight - clientHeight;
    scrollTo(hx, hy);

    // At the new place the background, the on-screen marks and the photos are redone before the
    // repaint.
    paintBackground();
    markOnScreenObjectsForView(c, m_renderer.viewport());
    renderAllMarkedPhotos();
    requestFullRepaint();
}

void ScrollBoxCollage::paintBackground()
{
    PaintBackground(m_collage, m_renderer.window());
}

void ScrollBoxCollage::zoomStep(int steps, QPoint viewportPoint)
{
    const float oldZoom = m_collage.Zoom;
    const float newZoom = zoomLevelAfter(oldZoom, steps);
    // At either end of the zoom table nothing changes.
    if (newZoom == oldZoom)
        return;
    // The point under the cursor is taken before setZoomFactor scrolls to the origin.
    const QPoint onSurface =
        viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    setZoomFactor(true, newZoom);
    // The scroll handlers bring the objects newly in view.
    horizontalScrollBar()->setValue(scrollKeepingPoint(onSurface.x(), viewportPoint.x(), oldZoom, newZoom));
    verticalScrollBar()->setValue(scrollKeepingPoint(onSurface.y(), viewportPoint.y(), oldZoom, newZoom));
}

void ScrollBoxCollage::renderAllMarkedPhotos()
{
    // Without a pipeline host no photo is rendered.
    if (m_pipelineHost)
        pipeline::RenderAllMarkedPhotos(m_collage, *m_pipelineHost);
}

void ScrollBoxCollage::zoomObjects()
{
    if (m_pipelineHost)
        pipeline::zoomObjects(m_collage, *m_pipelineHost);
}

void ScrollBoxCollage::redrawAfterScroll()
{
    paintBackground();
    // With no objects there is nothing to mark or render.
    if (m_collage.NumObjects > 0) {
        markOnScreenObjectsForView(m_collage, m_renderer.viewport());
        renderAllMarkedPhotos();
    }
    if (m_requests.StampMode)
        m_requests.StampRedraw = true;
    requestFullRepaint();
}

void ScrollBoxCollage::ScrollBoxCollageVertScroll()
{
    // This guard blocks a scroll caused by the redraw from re-entering.
    if (m_inVertScroll)
        return;
    FlagScope running(m_inVertScroll);
    try {
        redrawAfterScroll();
    }
    catch (const std::exception& e) {
        app::LogError(e, "ScrollBoxCollageVertScroll");
    }
}

void ScrollBoxCollage::ScrollBoxCollageHorzScroll()
{
    if (m_inHorzScroll)
        return;
    FlagScope running(m_inHorzScroll);
    try {
        redrawAfterScroll();
        // After a horizontal scroll the observer is told, and the view shows itself if it was
        // hidden.
        if (m_observer)
            m_observer->scrolledSideways();
        if (isHidden())
            show();
    }
    catch (const std::exception& e) {
        // Unlike a vertical scroll, a horizontal scroll failure also opens an error box.
        app::LogError(e, render_texts::kErrorProcessingHorizScroll);
        app::prompter().message(this, app::BoxKind::Error,
                                QString::fromUtf8(render_texts::kErrorProcessingHorizScroll));
    }
}

void ScrollBoxCollage::ScrollBoxCollageResize()
{
    // The ratio is read fresh, because m_ratio changes only in updateSurfaceGeometry below.
    const double ratio = devicePixelRatio();
    const QSize client = viewport()->size();
    const int width = deviceLength(client.width(), ratio);
    const int height = deviceLength(client.height(), ratio);
    document::ShownWindow& buffers = m_renderer.window();
    resizeKeeping(buffers.OffScreenBuf, width, height);
    // The observer hears of growth in either dimension before the Wallpaper is resized, along with
    // whether no rendering is running.
    if (buffers.Wallpaper.width() < width || buffers.Wallpaper.height() < height) {
        if (m_observer)
            m_observer->viewGrown(!m_collage.Rendering);
    }
    resizeKeeping(buffers.Wallpaper, width, height);
    updateSurfaceGeometry();
    // The marks are made after the geometry update, so the viewport has its new size.
    markOnScreenObjectsForView(m_collage, m_renderer.viewport());
}

void ScrollBoxCollage::followDeviceRatio()
{
    // An unchanged ratio leaves everything as it is.
    if (devicePixelRatio() == m_ratio)
        return;
    ScrollBoxCollageResize();
    redrawAfterScroll();
}

void ScrollBoxCollage::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A move to a screen of another ratio may arrive as a resize first.
    const bool ratioChanged = devicePixelRatio() != m_ratio;
    ScrollBoxCollageResize();
    if (ratioChanged)
        redrawAfterScroll();
}

void ScrollBoxCollage::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // The connection is made on every show, and UniqueConnection stops duplicates.
    if (QWindow* shown = window()->windowHandle())
        connect(shown, &QWindow::screenChanged, this, &ScrollBoxCollage::followDeviceRatio,
                Qt::UniqueConnection);
    // This catches a ratio change that happened while the view was hidden.
    followDeviceRatio();
}

void ScrollBoxCollage::scrollContentsBy(int dx, int dy)
{
    // The surface is placed for every scroll, quiet ones included.
    placeSurface();
    if (m_scrollingQuietly)
        return;
    // A diagonal scroll runs both handlers, each of which redraws.
    if (dy != 0)
        ScrollBoxCollageVertScroll();
    if (dx != 0)
        ScrollBoxCollageHorzScroll();
}

void ScrollBoxCollage::mouseReleaseEvent(QMouseEvent* event)
{
    // A release beside the surface is the surface's release.
    if (m_mouseHandler) {
        // The area passes viewport releases here in viewport coordinates, so they convert straight
        // to surface points.
        const QPoint at = surfacePointInViewport(event->position());
        m_mouseHandler->mouseUp(event->button(), at.x(), at.y());
    }
}

} // namespace quiltara::canvas
