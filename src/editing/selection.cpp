/*
 * Turns mouse and keyboard input on the canvas into changes to the collage: selecting, moving,
 * resizing, context menus and the re-rendering that follows. A press picks an object and hides the
 * frame while the button is held. The first move with the left button held records the drag start
 * in DragStartRect and LastMouseX/Y. Each later move runs dragStep, which changes the object and
 * draws a rubber band. A release after movement sets RenderAfterDrop, and the next move without a
 * button runs finishDrop. Hover sets SizingHandle and the cursor that the next press and drag rely
 * on.
 */
#include "editing/selection.h"

#include "base/action_log.h"
#include "document/view_geometry.h"
#include "editing/hit_test.h"
#include "editing/texts.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>

namespace quiltara::canvas {
namespace {

using document::Rect32;

int widthOf(const Rect32& r)
{
    return r.Right - r.Left;
}

int heightOf(const Rect32& r)
{
    return r.Bottom - r.Top;
}

// A float truncated toward zero; values beyond int's range (a hostile
// ratio in a project file) are held at its ends, NaN gives 0.
int truncToInt(float value)
{
    // 2147483520 is the largest float below 2^31, and -2147483648 is int's minimum exactly, so
    // every value passed to the cast fits.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483520.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool usableRatio(float r)
{
    return std::isfinite(r) && r > 0.0f;
}

// Scoped re-entry guard.
class Guard {
public:
    // The flag is set for the guard's scope and cleared on any exit, including an exception. It is
    // set back to false, not to its earlier value.
    explicit Guard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Guard() { m_flag = false; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    bool& m_flag;
};

} // namespace

Selection::Selection(document::Collage& collage, document::RenderRequests& requests, SelectionHost& host,
                     pipeline::PipelineHost& pipelineHost)
    : m_collage(collage), m_requests(requests), m_host(host), m_pipelineHost(pipelineHost)
{}

bool Selection::hasObjects() const
{
    // Both tests are needed: a positive count does not by itself make SelIndex a live slot.
    return m_collage.NumObjects > 0 && m_collage.isLive(m_collage.SelIndex);
}

void Selection::setCursor(CursorKind cursor)
{
    m_cursor = cursor;
    m_host.setCursor(cursor);
}

void Selection::rememberCursorPos()
{
    // Stores the cursor position reported by the host, not the event's canvas coordinates.
    const document::Point32 p = m_host.cursorScreenPos();
    m_collage.LastMouseX = p.X;
    m_collage.LastMouseY = p.Y;
}

void Selection::fullRepaint()
{
    document::requestFullRepaint(m_requests);
    m_host.invalidate();
}

void Selection::renderMarked()
{
    pipeline::RenderAllMarkedPhotos(m_collage, m_pipelineHost);
}

void Selection::renderResized(int slot)
{
    pipeline::renderResizedPhotoBmp(m_collage, slot, false, m_pipelineHost);
}

void Selection::MarkAffectedObjects(int a, int b, int mode, const Rect32& newRect, const Rect32& oldRect)
{
    canvas::MarkAffectedObjects(m_collage, shownViewport(), m_marks, a, b, mode, newRect, oldRect);
}

std::array<std::string, 4> objectInfoTexts(const document::Collage& collage, int slot)
{
    // A slot without a live record shows zeros in all four panels.
    std::array<int, 4> values{};
    if (collage.isLive(slot)) {
        const document::ScreenObject& o = collage.object(slot);
        const float zoom = collage.Zoom;
        values = {document::zoomTrunc(o.Left, zoom), document::zoomTrunc(o.Top, zoom),
                  document::zoomTrunc(o.Width, zoom), document::zoomTrunc(o.Height, zoom)};
    }
    return {"Left: " + std::to_string(values[0]), "Top: " + std::to_string(values[1]),
            "Width: " + std::to_string(values[2]), "Height: " + std::to_string(values[3])};
}

void Selection::ShowObjectInfo(int slot)
{
    if (!m_collage.isLive(slot))
        return;
    const auto texts = objectInfoTexts(m_collage, slot);
    for (int panel = 1; panel <= 4; ++panel)
        m_host.setStatusText(panel, texts[static_cast<std::size_t>(panel - 1)]);
}

void Selection::selectObject(int slot)
{
    const int old = m_collage.SelIndex;
    // The old rectangle is taken before selectSlot changes SelIndex; when the old slot has no live
    // record, the current SelRect stands in for it.
    const Rect32 oldRect = m_collage.isLive(old)
                               ? document::ToScreenRect(m_collage.object(old).Bounds, m_collage.Zoom)
                               : m_collage.SelRect;
    document::selectSlot(m_collage, slot);
    rememberCursorPos();
    document::UpdateSelRect(m_collage, slot);
    MarkAffectedObjects(old, slot, kSelectionChanged, m_collage.SelRect, oldRect);
    document::ScreenObject& o = m_collage.object(slot);
    // PrevBounds is reset to the current bounds on each new selection.
    o.PrevBounds = o.Bounds;
    fullRepaint();
    m_collage.observer().objectMenuSelected(slot);
}

int Selection::objectAt(int x, int y, bool keepCurrent) const
{
    // Scans layers from 0 (front) to NumObjects - 1, so the first hit is the topmost object;
    // layers with no slot are skipped. keepCurrent limits the scan to the selected slot.
    for (int z = 0; z < m_collage.NumObjects; ++z) {
        const int slot = m_collage.slotWithZOrder(z);
        if (slot < 0)
            continue;
        if (keepCurrent && slot != m_collage.SelIndex)
            continue;
        if (HitTest(m_collage, slot, x, y, m_collage.Zoom, 0))
            return slot;
    }
    return -1;
}

void Selection::afterSelectionShown(int slot)
{
    m_collage.SelectionHidden = 0;
    m_collage.observer().photoMenuChanged();
    ShowObjectInfo(slot);
}

void Selection::PaintBoxCollageMouseDown(MouseButton button, int x, int y)
{
    app::LogAction("PaintBoxCollageMouseDown", "Mouse Pressed");
    // Presses during a render are ignored outright.
    if (m_collage.Rendering)
        return;
    if (m_host.stampMode()) {
        if (button == MouseButton::Left && !m_requests.BlitOnly)
            m_host.stampPress(x, y);
        return;
    }
    const bool left = button == MouseButton::Left;
    const bool right = button == MouseButton::Right;
    if (m_collage.NumObjects <= 0) {
        if (right) {
            rememberCursorPos();
            m_host.popupMenu(PopupKind::Collage);
        }
        return;
    }
    // A press on an edge handle (or a turned corner without a handle)
    // starts a handle drag; the moves do the rest.
    if (m_cursor == CursorKind::SizeNS || m_cursor == CursorKind::SizeWE || m_cursor == CursorKind::SizeAll)
        return;

    // The frame is hidden while the button is held. m_frameShownAtPress remembers whether it was
    // shown so that the release can decide on a repaint.
    const bool wasHidden = m_collage.SelectionHidden != 0;
    m_frameShownAtPress = !wasHidden;
    m_collage.SelectionHidden = 1;
    if (left) {
        LeftDown = true;
        LeftDownPos = {x, y};
    }
    // A press inside the selected object keeps it selected even where other
    // objects lie in front of it, so that it can be dragged.
    const int selected = m_collage.SelIndex;
    // Only left and right presses can keep the current object; a Missing object is never kept, so
    // a press on it picks whatever lies on top.
    const bool keepCurrent = (left || right) && m_collage.isLive(selected) &&
                             HitTest(m_collage, selected, x, y, m_collage.Zoom, 0) &&
                             !m_collage.object(selected).Missing;
    const int hit = objectAt(x, y, keepCurrent);
    if (hit >= 0) {
        if (hit == selected) {
            if (wasHidden)
                fullRepaint();
        } else {
            selectObject(hit);
        }
        // Shows the frame again, which undoes the hiding above for a press on an object.
        afterSelectionShown(hit);
        if (right) {
            setCursor(CursorKind::Default);
            // Pending events are processed before the popup, so the cursor change takes effect
            // before the menu opens.
            m_host.processEvents();
            rememberCursorPos();
            m_host.popupMenu(m_collage.object(hit).Locked ? PopupKind::Lock : PopupKind::Object);
        }
        return;
    }
    if (right) {
        rememberCursorPos();
        m_host.popupMenu(PopupKind::Collage);
    }
    // The frame was already hidden, so there is nothing to clear.
    if (wasHidden)
        return;
    // A press on empty canvas while the frame was shown: the frame goes.
    if (m_collage.isLive(selected))
        MarkAffectedObjects(selected, selected, kSelectionChanged, m_collage.SelRect, m_collage.SelRect);
    m_collage.SelBoxesDirty = 1;
    fullRepaint();
    m_collage.observer().objectMenusEnabled(false, false);
    m_collage.observer().photoCommandsEnabled(false);
}

void Selection::rubberBand(int moveResizeMode)
{
    // repaintNow draws the band immediately, and then the rectangle just drawn is recorded.
    m_requests.ShowRubberBand = true;
    m_requests.RepaintPending = true;
    m_requests.MoveResizeMode = moveResizeMode;
    m_host.repaintNow();
    m_collage.LastRubberRect = m_collage.SelRect;
}

void Selection::KeepAspectWhileSizing(int slot, SizingKind kind)
{
    // A DragStartRect with Left -1 means no drag start has been recorded, and nothing is adjusted.
    if (!m_collage.isLive(slot) || m_collage.DragStartRect.Left == -1)
        return;
    const Rect32& now = m_collage.SelRect;
    const Rect32& start = m_collage.DragStartRect;
    if (widthOf(now) == widthOf(start) && heightOf(now) == heightOf(start))
        return;
    document::ScreenObject& o = m_collage.object(slot);
    const bool rotatedPhoto = o.IsPhoto && o.Rotated;
    const float r = rotatedPhoto ? o.RotatedAspect : o.AspectRatio;
    if (!usableRatio(r))
        return;
    bool heightFollows = kind == SizingKind::Horizontal;
    if (kind == SizingKind::Corner)
        heightFollows = std::abs(heightOf(now) - heightOf(start)) < std::abs(widthOf(now) - widthOf(start));
    if (heightFollows)
        o.Height = truncToInt(static_cast<float>(o.Width) / r);
    else
        o.Width = truncToInt(r * static_cast<float>(o.Height));
    // A rotated photo's unrotated size is rescaled from the new turned size.
    if (rotatedPhoto) {
        o.UnrotatedWidth = truncToInt(static_cast<float>(o.Width) * o.RotationWidthRatio);
        o.UnrotatedHeight = truncToInt(static_cast<float>(o.Height) * o.RotationHeightRatio);
    }
}

void Selection::dragStep(int x, int y)
{
    const int slot = m_collage.SelIndex;
    document::ScreenObject& o = m_collage.object(slot);
    const int handle = m_collage.SizingHandle;
    // Only moves are protected against re-entry; a resize step runs even when one is in progress.
    if (handle == kMoveHandle && m_inMoveStep)
        return;
    Guard moveGuard(m_inMoveStep);

    const float zoom = m_collage.Zoom;
    // dx and dy are last minus current, so a move right gives a negative dx. At zoom 1, dragging
    // the bottom-right handle 10 pixels right gives dx = -10, and width -= -10 adds 10.
    const int dx = document::unzoomTrunc(m_collage.LastMouseX - x, zoom);
    const int dy = document::unzoomTrunc(m_collage.LastMouseY - y, zoom);
    const int w0 = o.Width;
    const int h0 = o.Height;
    // -1 in quadrants 1 and 3, where the turn swaps which way a drag grows the object.
    const int s = mirrorFactor(o.RotationAngle);

    int width = o.Width;
    int height = o.Height;
    bool sized = false;
    SizingKind kind = SizingKind::Corner;
    switch (handle) {
    case kTopLeft:
        width += dx * s;
        height += dy * s;
        break;
    case kTopRight:
        width -= dx * s;
        height += dy * s;
        break;
    case kBottomLeft:
        width += dx * s;
        height -= dy * s;
        break;
    case kBottomRight:
        width -= dx * s;
        height -= dy * s;
        break;
    case kTopEdge:
    case kBottomEdge:
        height += (handle == kTopEdge ? dy : -dy) * s;
        kind = SizingKind::Vertical;
        break;
    case kLeftEdge:
    case kRightEdge:
        width += (handle == kLeftEdge ? dx : -dx) * s;
        kind = SizingKind::Horizontal;
        break;
    case kMoveHandle:
        o.Left -= dx;
        o.Top -= dy;
        break;
    default:
        break;
    }
    // Resizing never makes a side 10 collage pixels or smaller: such a step
    // is skipped.
    if (handle >= kTopLeft && handle <= kRightEdge && width > 10 && height > 10) {
        // A top or left edge drag also shifts the origin by the size change, so the opposite edge
        // stays put.
        if (handle == kTopEdge)
            o.Top -= dy * s;
        if (handle == kLeftEdge)
            o.Left -= dx * s;
        o.Width = width;
        o.Height = height;
        sized = true;
    }

    // The mouse position is recorded even when a too-small step was skipped, so the skipped
    // movement is lost rather than applied later.
    m_collage.LastMouseX = x;
    m_collage.LastMouseY = y;
    document::UpdateSelRect(m_collage, slot);
    if (sized) {
        KeepAspectWhileSizing(slot, kind);
        // The corner opposite the dragged one stays where it was.
        if (handle == kTopLeft || handle == kBottomLeft)
            o.Left += w0 - o.Width;
        if (handle == kTopLeft || handle == kTopRight)
            o.Top += h0 - o.Height;
        document::UpdateSelRect(m_collage, slot);
    }
    // Mode 1 for any resize handle, 0 for a move or no handle.
    rubberBand(handle == kMoveHandle ? 0 : (handle >= kTopLeft && handle <= kRightEdge ? 1 : 0));
}

// Runs on the first move after a drag ends. A photo with MaintainAspect is first brought back to
// its ratio from SelRect in collage units. At zoom 0.5, a selection 300 wide with ratio 1.5 gives
// a height of 300 / 0.5 / 1.5 = 400. Any other drag is re-rendered only if the release set
// RenderAfterDrop.
void Selection::finishDrop()
{
    const int slot = m_collage.SelIndex;
    if (m_collage.isLive(slot)) {
        document::ScreenObject& o = m_collage.object(slot);
        const Rect32 now = m_collage.SelRect;
        const Rect32 start = m_collage.DragStartRect;
        const int dw = widthOf(now) - widthOf(start);
        const int dh = heightOf(now) - heightOf(start);
        const float zoom = m_collage.Zoom;
        if (o.IsPhoto && o.MaintainAspect && (dw != 0 || dh != 0) && usableRatio(o.AspectRatio)) {
            if (std::abs(dw) > std::abs(dh))
                o.Height = truncToInt(static_cast<float>(widthOf(now)) / zoom / o.AspectRatio);
            else
                o.Width = truncToInt(static_cast<float>(heightOf(now)) / zoom * o.AspectRatio);
            document::UpdateSelRect(m_collage, slot);
            renderResized(slot);
            m_requests.MoveResizeMode = 1;
            RenderAfterDrop = false;
            MarkAffectedObjects(slot, slot, kGeometryAndSelection, m_collage.SelRect, start);
            renderMarked();
            fullRepaint();
        } else if (RenderAfterDrop) {
            RenderAfterDrop = false;
            MarkAffectedObjects(slot, slot, kGeometryAndSelection, m_collage.SelRect, start);
            renderMarked();
            // The repaint timer paints.
            m_requests.RepaintPending = true;
            m_requests.PaintObjects = true;
            m_requests.StampsDirty = true;
        }
    }
    // The drag rectangles are reset to the current one, so the next drag starts from here.
    m_collage.DragStartRect = m_collage.SelRect;
    m_collage.LastRubberRect = m_collage.SelRect;
    m_collage.Dragging = 0;
}

void Selection::hover(int x, int y)
{
    const HandleHit hit = hoverHandle(m_collage, m_collage.SelIndex, x, y);
    // kKeepHandle leaves SizingHandle as it was; every other result, kNoHandle included,
    // overwrites it.
    if (hit.handle != kKeepHandle)
        m_collage.SizingHandle = hit.handle;
    if (hit.handle == kNoHandle) {
        // With no handle, the last mouse position is zeroed.
        m_collage.LastMouseX = 0;
        m_collage.LastMouseY = 0;
    }
    setCursor(hit.cursor);
}

void Selection::PaintBoxCollageMouseMove(bool leftHeld, int x, int y)
{
    // A move during a render or a busy draw timer, or one that re-enters this method, is dropped.
    if (m_collage.Rendering || DrawTimerBusy || m_inMouseMove)
        return;
    Guard guard(m_inMouseMove);
    try {
        if (m_host.stampMode()) {
            setCursor(CursorKind::Stamp);
            m_host.setStatusText(7, texts::kStampModeMoveStatus);
            m_host.stampMove(x, y, leftHeld);
            return;
        }
        const float zoom = m_collage.Zoom;
        // Status panel 0 shows the position in collage units.
        m_host.setStatusText(0, "X: " + std::to_string(document::unzoomTrunc(x, zoom)) +
                                    " ,Y: " + std::to_string(document::unzoomTrunc(y, zoom)));
        if (!hasObjects() || m_collage.object(m_collage.SelIndex).Locked)
            return;
        if (leftHeld) {
            if (OpeningFile && !m_collage.Dragging) {
                // The press belonged to the dialog that opened the collage:
                // no drag starts from it.
                OpeningFile = false;
                return;
            }
            OpeningFile = false;
            // The first move with the button held only records the drag start; the object moves
            // from the second move on.
            if (!m_collage.Dragging) {
                const document::ScreenObject& o = m_collage.object(m_collage.SelIndex);
                m_collage.LastMouseX = x;
                m_collage.LastMouseY = y;
                m_collage.DragStartUnrotatedWidth = o.UnrotatedWidth;
                m_collage.DragStartUnrotatedHeight = o.UnrotatedHeight;
                m_collage.DragStartRect = m_collage.SelRect;
                m_collage.LastRubberRect = m_collage.SelRect;
                m_collage.Dragging = 1;
                return;
            }
            dragStep(x, y);
            return;
        }
        if (m_collage.Dragging)
            finishDrop();
        hover(x, y);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kMouseErrorText);
        m_host.showError(texts::kMouseErrorText);
    }
}

void Selection::PaintBoxCollageMouseUp(MouseButton button, int x, int y)
{
    app::LogAction("PaintBoxMouseUp", "Mouse Released");
    if (m_collage.Rendering || m_host.stampMode() || m_collage.NumObjects <= 0)
        return;
    // A release at the press position counts as a click without movement.
    const bool atPress = LeftDownPos.X == x && LeftDownPos.Y == y;
    if (m_collage.SelectionHidden || atPress) {
        bool selectedOther = false;
        const bool firstCase = !m_collage.SelectionHidden && LeftDown;
        if (firstCase) {
            m_collage.observer().objectMenuSelected(m_collage.SelIndex);
            // A click without movement selects the topmost object, also where
            // the press kept the one behind it.
            const int hit = objectAt(x, y, false);
            if (hit >= 0 && hit != m_collage.SelIndex) {
                selectObject(hit);
                selectedOther = true;
            }
            afterSelectionShown(m_collage.SelIndex);
        }
        // Repaints after a click picked another object, or after any other click-type release
        // where the frame was shown at the press.
        if (selectedOther || (!firstCase && m_frameShownAtPress)) {
            m_requests.RepaintPending = true;
            m_requests.StampsDirty = true;
            m_requests.PaintObjects = true;
        }
        LeftDown = false;
        return;
    }
    if (button != MouseButton::Left)
        return;
    LeftDown = false;
    // The mouse moved while pressed: the next move finishes the drag.
    RenderAfterDrop = true;
    if (m_collage.isLive(m_collage.SelIndex))
        MarkAffectedObjects(m_collage.SelIndex, m_collage.SelIndex, kGeometryAndSelection, m_collage.SelRect,
                            m_collage.DragStartRect);
}

void Selection::PaintBoxCollageDragOver()
{
    // Only sets the cursor.
    setCursor(CursorKind::Drag);
}

} // namespace quiltara::canvas
