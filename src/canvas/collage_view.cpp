#include "canvas/collage_view.h"

#include "base/action_log.h"
#include "canvas/background.h"
#include "canvas/render_texts.h"
#include "compose/bitmap_image.h"
#include "document/collage.h"
#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "imaging/pixel_format.h"
#include "ui/command_boundary.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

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
    const int bpp = imaging::workingBytesPerPixel();
    if (bitmap.width() == width && bitmap.height() == height && bitmap.bytesPerPixel() == bpp)
        return;
    imaging::Bitmap resized(width, height, bpp);
    // What the old picture does not cover shows the scroll box's grey until
    // it is painted, never stale memory.
    resized.fill(kGrey);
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
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// Accepts a drag over the surface, with the drag cursor, when the mouse
// handler takes it at that point. A drag entering is a drag moving.
void offerDrag(CanvasMouseHandler* handler, QDragMoveEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (handler && handler->dragOver(at.x(), at.y()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace

float zoomLevelAfter(float zoom, int steps)
{
    constexpr int last = static_cast<int>(std::size(kZoomLevels)) - 1;
    int index = 0;
    while (index < last && kZoomLevels[index] > zoom)
        ++index;
    return kZoomLevels[std::clamp(index - steps, 0, last)];
}

int scrollKeepingPoint(int canvasPoint, int cursor, float oldZoom, float newZoom)
{
    const int collagePoint = document::unzoomTrunc(canvasPoint, oldZoom);
    return std::max(document::zoomTrunc(collagePoint, newZoom) - cursor, 0);
}

void markOnScreenObjectsForView(document::Collage& collage)
{
    const bool modified = collage.CollageModified;
    document::MarkToRefreshAllOnScreenObjects(collage);
    if (!modified)
        document::clearModified(collage);
}

PaintBoxCollage::PaintBoxCollage(ScrollBoxCollage& owner, QWidget* parent) : QWidget(parent), m_owner(owner)
{
    // The paint covers the whole visible area from OffScreenBuf.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setAcceptDrops(true);
}

void PaintBoxCollage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_owner.PaintBoxCollagePaint(painter, event->rect());
}

void PaintBoxCollage::mousePressEvent(QMouseEvent* event)
{
    if (CanvasMouseHandler* handler = m_owner.mouseHandler()) {
        const QPoint at = event->position().toPoint();
        handler->mouseDown(event->button(), at.x(), at.y(), event->modifiers());
    }
}

void PaintBoxCollage::mouseMoveEvent(QMouseEvent* event)
{
    CanvasMouseHandler* handler = m_owner.mouseHandler();
    if (handler && m_owner.mouseMoveAttached()) {
        const QPoint at = event->position().toPoint();
        handler->mouseMove(event->buttons(), at.x(), at.y());
    }
}

void PaintBoxCollage::mouseReleaseEvent(QMouseEvent* event)
{
    if (CanvasMouseHandler* handler = m_owner.mouseHandler()) {
        const QPoint at = event->position().toPoint();
        handler->mouseUp(event->button(), at.x(), at.y());
    }
}

void PaintBoxCollage::dragEnterEvent(QDragEnterEvent* event)
{
    offerDrag(m_owner.mouseHandler(), event);
}

void PaintBoxCollage::dragMoveEvent(QDragMoveEvent* event)
{
    offerDrag(m_owner.mouseHandler(), event);
}

ScrollBoxCollage::ScrollBoxCollage(document::Collage& collage, QWidget* parent)
    : QScrollArea(parent), m_collage(collage), m_renderer(collage, m_requests)
{
    setObjectName(QStringLiteral("ScrollBoxCollage"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, qColour(kGrey));
    setPalette(grey);
    setBackgroundRole(QPalette::Window);
    m_paintBox = new PaintBoxCollage(*this, this);
    m_paintBox->setObjectName(QStringLiteral("PaintBoxCollage"));
    setWidget(m_paintBox);
    updateSurfaceGeometry();
    // The first paint composes the viewport: the buffers hold nothing yet.
    document::requestFullRepaint(m_requests);
}

void ScrollBoxCollage::syncViewPosition()
{
    m_collage.View.PaintBoxLeft = m_paintBox->x();
    m_collage.View.PaintBoxTop = m_paintBox->y();
}

void ScrollBoxCollage::updateSurfaceGeometry()
{
    const QSize client = viewport()->size();
    m_paintBox->resize(std::max(m_collage.ZoomedWidth, client.width()),
                       std::max(m_collage.ZoomedHeight, client.height()));
    m_collage.View.ClientWidth = client.width();
    m_collage.View.ClientHeight = client.height();
    syncViewPosition();
}

void ScrollBoxCollage::scrollTo(int horizontal, int vertical)
{
    FlagScope quiet(m_scrollingQuietly);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
    syncViewPosition();
}

void ScrollBoxCollage::setDrawTimer(QTimer* timer)
{
    m_drawTimer = timer;
    connect(timer, &QTimer::timeout, this, &ScrollBoxCollage::DrawTimerTimer);
    timer->start();
}

void ScrollBoxCollage::DrawTimerTimer()
{
    if (m_drawTimerRepainting || !m_requests.RepaintPending)
        return;
    FlagScope running(m_drawTimerRepainting);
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
    const imaging::Bitmap& buffer = m_renderer.buffers().OffScreenBuf;
    const QRect source =
        viewportArea.intersected(QRect(0, 0, std::min(buffer.width(), m_collage.View.ClientWidth),
                                       std::min(buffer.height(), m_collage.View.ClientHeight)));
    if (source.isEmpty())
        return;
    // Viewport pixels are the surface's minus its position.
    painter.drawImage(source.topLeft() - m_paintBox->pos(), imageOf(buffer), source);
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
    const bool wasPending = requests.RepaintPending;
    syncViewPosition();

    if (requests.Generating)
        return;
    if (m_collage.Rendering) {
        m_renderer.drawRenderingNotice(painter, -m_paintBox->x(), -m_paintBox->y());
        return;
    }
    if (m_hooks.welcomeShowing && m_hooks.welcomeShowing()) {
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
        if (!requests.PaintObjects)
            requests.ShowRubberBand = false;
        requests.RepaintPending = false;
        return;
    }

    const int left = m_paintBox->x();
    const int top = m_paintBox->y();
    const bool scrolled = left != m_lastLeft || top != m_lastTop;
    m_lastLeft = left;
    m_lastTop = top;

    // Re-exposure: the composed picture again, for the area asked.
    if (!scrolled)
        drawOffScreenBuf(painter, clip.translated(left, top));
    if (!wasPending && !scrolled)
        return;
    if (!wasPending && scrolled)
        requests.PaintObjects = true;

    const QRect visible(0, 0, m_collage.View.ClientWidth, m_collage.View.ClientHeight);
    if (requests.BlitOnly) {
        drawOffScreenBuf(painter, visible);
        requests.BlitOnly = false;
        requests.RepaintPending = false;
        return;
    }

    m_renderer.composeViewport(width(), height(), clip);
    drawOffScreenBuf(painter, visible);
    if (m_hooks.painted)
        m_hooks.painted();
    requests.RepaintPending = false;
}

void ScrollBoxCollage::wheelEvent(QWheelEvent* event)
{
    constexpr int kNotch = 120;
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        m_zoomWheel += delta.y();
        const int steps = m_zoomWheel / kNotch;
        m_zoomWheel -= steps * kNotch;
        if (steps != 0 && m_hooks.zoomStep)
            m_hooks.zoomStep(steps, event->position().toPoint());
        event->accept();
        return;
    }
    const bool sideways =
        (event->modifiers() & Qt::ShiftModifier) || std::abs(delta.x()) > std::abs(delta.y());
    if (!sideways) {
        QScrollArea::wheelEvent(event);
        return;
    }
    const int turn = delta.x() != 0 ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() - turn * QApplication::wheelScrollLines() * bar->singleStep() / kNotch);
    event->accept();
}

void ScrollBoxCollage::setZoomFactor(bool refresh, float factor)
{
    app::LogAction("setZoomFactor", std::to_string(factor));
    app::runCommand(this, "setZoomFactor", QString::fromUtf8(render_texts::kSetZoomFactorFailed), [&] {
        m_collage.Zoom = factor;
        document::SetCanvasSize(m_collage, m_collage.CanvasWidth, m_collage.CanvasHeight);
        scrollTo(0, 0);
        updateSurfaceGeometry();
        if (m_hooks.zoomObjects)
            m_hooks.zoomObjects();
        paintBackground();
        document::requestFullRepaint(m_requests);
        if (refresh) {
            if (m_hooks.renderAllMarkedPhotos)
                m_hooks.renderAllMarkedPhotos();
            m_paintBox->update();
        }
    });
    if (m_hooks.updateCaption)
        m_hooks.updateCaption();
}

void ScrollBoxCollage::menuBestViewClick()
{
    app::LogAction("menuBestViewClick");
    document::Collage& c = m_collage;
    if (!c.isLive(c.SelIndex))
        return;
    const document::ScreenObject& o = c.object(c.SelIndex);
    // The view stays still on the screen until it stands at its new place.
    setUpdatesEnabled(false);
    struct ShowAgain {
        ScrollBoxCollage& view;
        ~ShowAgain() { view.setUpdatesEnabled(true); }
    } showAgain{*this};

    const int clientWidth = c.View.ClientWidth;
    const int clientHeight = c.View.ClientHeight;
    const int w = document::zoomTrunc(o.Width, c.Zoom);
    const int h = document::zoomTrunc(o.Height, c.Zoom);
    const int mx = clientWidth > w ? (clientWidth - w) / 2 : 0;
    const int my = clientHeight > h ? (clientHeight - h) / 2 : 0;
    // The horizontal margin is taken before the 40-pixel test, the vertical
    // one after it.
    int hx = document::zoomTrunc(o.Left, c.Zoom) - 5 - mx;
    if (hx < 40)
        hx = 0;
    if (hx + clientWidth > m_paintBox->width())
        hx = m_paintBox->width() - clientWidth;
    int hy = document::zoomTrunc(o.Top, c.Zoom) - 5;
    if (hy < 40)
        hy = 0;
    hy -= my;
    if (hy + clientHeight > m_paintBox->height())
        hy = m_paintBox->height() - clientHeight;
    scrollTo(hx, hy);

    paintBackground();
    markOnScreenObjectsForView(c);
    if (m_hooks.renderAllMarkedPhotos)
        m_hooks.renderAllMarkedPhotos();
    requestFullRepaint();
}

void ScrollBoxCollage::paintBackground()
{
    PaintBackground(m_collage, m_renderer.buffers().Wallpaper);
}

void ScrollBoxCollage::redrawAfterScroll()
{
    paintBackground();
    if (m_collage.NumObjects > 0) {
        markOnScreenObjectsForView(m_collage);
        if (m_hooks.renderAllMarkedPhotos)
            m_hooks.renderAllMarkedPhotos();
    }
    if (m_renderer.hooks().stampMode && m_renderer.hooks().stampMode())
        m_requests.StampRedraw = true;
    requestFullRepaint();
}

void ScrollBoxCollage::ScrollBoxCollageVertScroll()
{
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
        if (m_hooks.statusBarRepaint)
            m_hooks.statusBarRepaint();
        if (isHidden())
            show();
    }
    catch (const std::exception& e) {
        app::LogError(e, render_texts::kErrorProcessingHorizScroll);
        app::prompter().message(this, app::BoxKind::Error,
                                QString::fromUtf8(render_texts::kErrorProcessingHorizScroll));
    }
}

void ScrollBoxCollage::ScrollBoxCollageResize()
{
    const QSize client = viewport()->size();
    document::ViewportBuffers& buffers = m_renderer.buffers();
    resizeKeeping(buffers.OffScreenBuf, client.width(), client.height());
    if (buffers.Wallpaper.width() < client.width() || buffers.Wallpaper.height() < client.height()) {
        if (m_hooks.windowGrown)
            m_hooks.windowGrown(!m_collage.Rendering);
    }
    resizeKeeping(buffers.Wallpaper, client.width(), client.height());
    updateSurfaceGeometry();
    markOnScreenObjectsForView(m_collage);
}

void ScrollBoxCollage::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    ScrollBoxCollageResize();
}

void ScrollBoxCollage::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    syncViewPosition();
    if (m_scrollingQuietly)
        return;
    if (dy != 0)
        ScrollBoxCollageVertScroll();
    if (dx != 0)
        ScrollBoxCollageHorzScroll();
}

void ScrollBoxCollage::mouseReleaseEvent(QMouseEvent* event)
{
    // A release beside the surface is the surface's release.
    if (m_mouseHandler) {
        const QPoint at = m_paintBox->mapFrom(viewport(), event->position().toPoint());
        m_mouseHandler->mouseUp(event->button(), at.x(), at.y());
    }
}

} // namespace quiltara::canvas
