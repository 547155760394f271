// The commands on the selected object, the layer operations and the keys.
#include "base/action_log.h"
#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "editing/selection.h"
#include "editing/texts.h"

#include <algorithm>
#include <cmath>

namespace quiltara::canvas {
namespace {

// The largest ZOrder in use, or -1.
int backLayer(const document::Collage& collage)
{
    // -1 when no slot has a live record.
    int back = -1;
    for (int i = 0; i < collage.NumSlots; ++i)
        if (collage.isLive(i))
            back = std::max(back, collage.object(i).ZOrder);
    return back;
}

// Where a scroll bar goes to show a position: 5 pixels before it, the start
// when that is near it, and never so far that the view passes the surface.
int scrollPositionFor(int canvasPosition, int surface, int client)
{
    // A position of 30 becomes 25 and, being under 40, becomes 0; a position of 500 with surface
    // 800 and client 600 becomes 495, then is clamped to 200. If the surface is smaller than the
    // client, the result is 0.
    int position = canvasPosition - 5;
    if (position < 40)
        position = 0;
    return std::max(0, std::min(position, surface - client));
}

} // namespace

// ZOrder 0 is the front: objectAt scans from 0 upward and takes the first hit.
void BringToFront(document::Collage& collage, int slot)
{
    if (!collage.isLive(slot))
        return;
    document::selectSlot(collage, slot);
    const int layer = collage.object(slot).ZOrder;
    // Every object that was in front of the slot moves one layer back. Layers that were distinct
    // stay distinct, and the slot's old layer is freed.
    for (int i = 0; i < collage.NumSlots; ++i)
        if (i != slot && collage.isLive(i) && collage.object(i).ZOrder < layer)
            ++collage.object(i).ZOrder;
    // Assigned after the loop, which skips the slot itself, so its own ZOrder is not bumped.
    collage.object(slot).ZOrder = 0;
    document::UpdateSelRect(collage, slot);
}

// The mirror of BringToFront: objects behind the slot move one layer forward and the slot takes
// the backmost layer.
void SendToBack(document::Collage& collage, const document::Viewport& viewport, FrameMarks& marks, int slot)
{
    if (!collage.isLive(slot))
        return;
    const int back = backLayer(collage);
    const int layer = collage.object(slot).ZOrder;
    // Already at the back: nothing is shifted and nothing is marked.
    if (layer == back)
        return;
    for (int i = 0; i < collage.NumSlots; ++i)
        if (i != slot && collage.isLive(i) && collage.object(i).ZOrder > layer)
            --collage.object(i).ZOrder;
    collage.object(slot).ZOrder = back;
    document::UpdateSelRect(collage, slot);
    const document::Rect32 r = document::ToScreenRect(collage.object(slot).Bounds, collage.Zoom);
    // Old and new rectangles are the same, since only the stacking changed.
    MarkAffectedObjects(collage, viewport, marks, slot, slot, kGeometryAndSelection, r, r);
}

// Steps one layer back from the selected object. Past the backmost layer, or with no live
// selection, it wraps to layer 0. slotWithZOrder's result is checked for -1 as "no such layer".
int nextObjectSlot(const document::Collage& collage)
{
    if (collage.NumObjects <= 0)
        return -1;
    if (collage.isLive(collage.SelIndex)) {
        const int next = collage.slotWithZOrder(collage.object(collage.SelIndex).ZOrder + 1);
        if (next >= 0)
            return next;
    }
    return collage.slotWithZOrder(0);
}

int previousObjectSlot(const document::Collage& collage)
{
    if (collage.NumObjects <= 0)
        return -1;
    if (collage.isLive(collage.SelIndex)) {
        const int layer = collage.object(collage.SelIndex).ZOrder;
        // Layer 0 has no layer in front of it, so the search wraps.
        const int previous = layer > 0 ? collage.slotWithZOrder(layer - 1) : -1;
        if (previous >= 0)
            return previous;
    }
    // From the front, or with no live selection, it wraps to the backmost layer in use.
    return collage.slotWithZOrder(backLayer(collage));
}

// The object fills the canvas along one axis and is centred along the other. On a 1000 by 800
// canvas, ratio 2 gives 1000 by 500 at top 150. Ratio 0.5 first gives a height of 2000; that
// overflows, so the result is 800 high and 400 wide at left 300.
void enlargeToFitCanvas(document::Collage& collage, int slot)
{
    if (!collage.isLive(slot))
        return;
    document::ScreenObject& o = collage.object(slot);
    const float r = o.AspectRatio;
    // A zero, negative or non-finite ratio would divide by zero or give nonsense, so the object is
    // left unchanged.
    if (!std::isfinite(r) || r <= 0.0f)
        return;
    const int canvasWidth = collage.CanvasWidth;
    const int canvasHeight = collage.CanvasHeight;
    o.Width = canvasWidth;
    // The cap keeps the float-to-int conversion in range for very small ratios.
    o.Height = static_cast<int>(std::min(static_cast<float>(canvasWidth) / r, 2.0e9f));
    o.Left = 0;
    o.Top = (canvasHeight - o.Height) / 2;
    if (o.Height > canvasHeight) {
        o.Height = canvasHeight;
        o.Width = static_cast<int>(std::min(static_cast<float>(canvasHeight) * r, 2.0e9f));
        o.Top = 0;
        o.Left = (canvasWidth - o.Width) / 2;
    }
}

// With no shown window, a default-constructed view state is returned.
document::ViewportState Selection::viewState() const
{
    const document::ShownWindow* window = m_pipelineHost.shownWindow();
    return window ? window->View : document::ViewportState{};
}

document::Viewport Selection::shownViewport() const
{
    return pipeline::renderViewport(m_collage, m_pipelineHost);
}

void Selection::bringToFrontCommand()
{
    app::LogAction("BringToFront", "SelIndex " + std::to_string(m_collage.SelIndex));
    if (!hasObjects())
        return;
    // All on-screen objects are marked before the reorder, so everything re-renders with the new
    // stacking.
    document::MarkToRefreshAllOnScreenObjects(m_collage, shownViewport());
    BringToFront(m_collage, m_collage.SelIndex);
    m_collage.observer().objectMenuSelected(m_collage.SelIndex);
    renderMarked();
    fullRepaint();
}

void Selection::sendToBackCommand()
{
    app::LogAction("SendToBack", "SelIndex " + std::to_string(m_collage.SelIndex));
    if (!hasObjects())
        return;
    document::MarkToRefreshAllOnScreenObjects(m_collage, shownViewport());
    SendToBack(m_collage, shownViewport(), m_marks, m_collage.SelIndex);
    m_collage.observer().objectMenuSelected(m_collage.SelIndex);
    renderMarked();
    fullRepaint();
}

// A slot of -1 (no objects) does nothing. Otherwise the slot is selected, its frame shown and its
// info displayed. If it is off screen, the view scrolls to bring its top-left corner near the
// view's top-left.
void Selection::selectNeighbour(int slot)
{
    if (slot < 0)
        return;
    document::selectSlot(m_collage, slot);
    document::UpdateSelRect(m_collage, slot);
    m_collage.SelectionHidden = 0;
    m_collage.SelBoxesDirty = 1;
    m_collage.observer().objectMenuSelected(slot);
    m_collage.observer().photoMenuChanged();
    ShowObjectInfo(slot);
    if (!document::IsObjectOnScreen(m_collage, shownViewport(), slot)) {
        const document::ScreenObject& o = m_collage.object(slot);
        const document::ViewportState view = viewState();
        // The surface is at least the client size, so scrollPositionFor never sees a negative
        // range.
        const int surfaceWidth = std::max(m_collage.ZoomedWidth, view.ClientWidth);
        const int surfaceHeight = std::max(m_collage.ZoomedHeight, view.ClientHeight);
        m_host.scrollTo(
            scrollPositionFor(document::zoomTrunc(o.Left, m_collage.Zoom), surfaceWidth, view.ClientWidth),
            scrollPositionFor(document::zoomTrunc(o.Top, m_collage.Zoom), surfaceHeight, view.ClientHeight));
        // After scrolling, the background is repainted and every object now on screen is
        // re-rendered.
        m_host.paintBackground();
        document::MarkToRefreshAllOnScreenObjects(m_collage, shownViewport());
        renderMarked();
    }
    fullRepaint();
}

void Selection::nextObjectCommand()
{
    app::LogAction("menuNextObjectClick");
    selectNeighbour(nextObjectSlot(m_collage));
}

void Selection::previousObjectCommand()
{
    app::LogAction("menuPreviousObjectClick");
    selectNeighbour(previousObjectSlot(m_collage));
}

void Selection::lockCommand()
{
    app::LogAction("photoMenuLockClick", "SelIndex " + std::to_string(m_collage.SelIndex));
    if (!hasObjects())
        return;
    m_collage.object(m_collage.SelIndex).Locked = 1;
    document::markModified(m_collage);
    // Resets the cursor, since mouse moves ignore a locked object and no handle cursor would
    // appear for it.
    setCursor(CursorKind::Default);
}

void Selection::unlockCommand()
{
    app::LogAction("lockMenuUnlockClick", "SelIndex " + std::to_string(m_collage.SelIndex));
    if (!hasObjects())
        return;
    m_collage.object(m_collage.SelIndex).Locked = 0;
    document::markModified(m_collage);
}

void Selection::enlargeToFitCommand()
{
    app::LogAction("photoMenuEnlargeClick", "SelIndex " + std::to_string(m_collage.SelIndex));
    const int slot = m_collage.SelIndex;
    if (!hasObjects() || m_collage.object(slot).IsText)
        return;
    // Order matters: geometry first, then the selection rectangle, then the rubber band. Aspect is
    // then kept against DragStartRect, and KeepAspectWhileSizing does nothing when that
    // rectangle's Left is -1 or the size did not change. The selection rectangle is updated again,
    // and only then is the bitmap re-rendered.
    enlargeToFitCanvas(m_collage, slot);
    document::UpdateSelRect(m_collage, slot);
    rubberBand(1);
    KeepAspectWhileSizing(slot, SizingKind::Corner);
    document::UpdateSelRect(m_collage, slot);
    renderResized(slot);
    m_host.paintBackground();
    document::MarkToRefreshAllOnScreenObjects(m_collage, shownViewport());
    renderMarked();
    fullRepaint();
    ShowObjectInfo(slot);
}

void Selection::afterRemoval()
{
    // Every object is marked, since any of them may have been uncovered by the removal.
    document::MarkToRefreshAllObjects(m_collage);
    renderMarked();
    fullRepaint();
    if (hasObjects()) {
        m_collage.observer().objectMenuSelected(m_collage.SelIndex);
        m_collage.observer().photoMenuChanged();
        ShowObjectInfo(m_collage.SelIndex);
    } else {
        m_collage.observer().objectMenusEnabled(false, false);
        m_collage.observer().photoCommandsEnabled(false);
    }
}

void Selection::removeSelectedCommand()
{
    const int slot = m_collage.SelIndex;
    if (!hasObjects())
        return;
    // The objects it covered are re-rendered.
    const document::Rect32 r = document::ToScreenRect(m_collage.object(slot).Bounds, m_collage.Zoom);
    MarkAffectedObjects(slot, slot, kGeometryChanged, r, r);
    // Deleted only after marking, because the marking reads the object's rectangle.
    document::deletePhoto(m_collage, slot);
    document::markModified(m_collage);
    afterRemoval();
}

void Selection::removeAllObjectsCommand(bool ask)
{
    app::LogAction("menuRemoveAllObjectsClick");
    if (m_collage.NumObjects <= 0)
        return;
    if (ask && !m_host.confirm(texts::kRemoveAllQuestion))
        return;
    // Walks down from the highest slot and deletes every live record; with ask false no
    // confirmation is asked.
    for (int slot = m_collage.NumSlots - 1; slot >= 0; --slot)
        if (m_collage.isLive(slot))
            document::deletePhoto(m_collage, slot);
    document::markModified(m_collage);
    m_collage.observer().objectMenusEnabled(false, false);
    m_collage.observer().photoCommandsEnabled(false);
    m_host.refresh();
    m_host.setStatusText(7, texts::kAllRemovedStatus);
}

void Selection::clearSelectionBoxCommand()
{
    app::LogAction("menuClearSelectionBoxClick");
    // SelBoxesDirty makes the frame drawing pick up the hidden state on the next repaint.
    m_collage.SelectionHidden = 1;
    m_collage.SelBoxesDirty = 1;
    m_collage.observer().photoCommandsEnabled(false);
    fullRepaint();
}

void Selection::showSelectionBoxCommand()
{
    app::LogAction("menuShowSelectionBoxClick");
    if (!hasObjects())
        return;
    m_collage.SelectionHidden = 0;
    m_collage.observer().photoCommandsEnabled(true);
    fullRepaint();
}

void Selection::selectFromObjectsMenu(int slot)
{
    app::LogAction("ObjectMenuClick", "SelIndex " + std::to_string(slot));
    if (!m_collage.isLive(slot))
        return;
    // selectObject runs only for a different slot, so re-picking the current object marks nothing.
    const bool changed = slot != m_collage.SelIndex;
    if (changed)
        selectObject(slot);
    m_collage.SelectionHidden = 0;
    m_collage.SelBoxesDirty = 1;
    const document::ScreenObject& o = m_collage.object(slot);
    m_collage.observer().objectMenuSelected(slot);
    m_collage.observer().photoMenuChanged();
    m_collage.observer().objectMenusEnabled(!o.IsText, o.IsText);
    m_collage.observer().photoCommandsEnabled(o.IsPhoto);
    ShowObjectInfo(slot);
    m_host.bestView();
}

void Selection::nudge(EditKey key, bool ctrl, bool shift)
{
    // Steps are in collage units: 10 with Ctrl, 20 with Shift, 1 otherwise; Ctrl wins when both
    // are held.
    const int step = ctrl ? 10 : (shift ? 20 : 1);
    const int slot = m_collage.SelIndex;
    document::ScreenObject& o = m_collage.object(slot);
    // Objects in front that held the old place are re-rendered too.
    const document::Rect32 before = document::ToScreenRect(o.Bounds, m_collage.Zoom);
    switch (key) {
    case EditKey::Right:
        o.Left += step;
        break;
    case EditKey::Left:
        o.Left -= step;
        break;
    case EditKey::Down:
        o.Top += step;
        break;
    case EditKey::Up:
        o.Top -= step;
        break;
    // Any non-arrow key returns here before anything is modified, marked or repainted.
    default:
        return;
    }
    document::markModified(m_collage);
    document::UpdateSelRect(m_collage, slot);
    MarkAffectedObjects(slot, slot, kGeometryChanged, m_collage.SelRect, before);
    renderMarked();
    fullRepaint();
    ShowObjectInfo(slot);
}

// Returns whether the key was handled. F8 and Escape work even with no objects; every other key
// needs a live selection.
bool Selection::FormKeyDown(EditKey key, bool ctrl, bool shift)
{
    switch (key) {
    case EditKey::F8:
        app::LogAction("FormKeyDown", "F8");
        m_host.endStampMode();
        m_collage.SelectionHidden = 1;
        setCursor(CursorKind::Default);
        m_host.setStatusText(7, texts::kStampModeFinishedStatus);
        m_collage.observer().photoMenuChanged();
        m_collage.observer().photoCommandsEnabled(false);
        return true;
    case EditKey::Escape:
        // Escape is handled only in stamp mode, where it undoes the last stamp.
        if (!m_host.stampMode())
            return false;
        m_host.undoLastStamp();
        return true;
    default:
        break;
    }
    if (!hasObjects())
        return false;
    switch (key) {
    case EditKey::PageDown:
        nextObjectCommand();
        return true;
    case EditKey::PageUp:
        previousObjectCommand();
        return true;
    case EditKey::Delete:
        // With the frame hidden, Delete is swallowed, so an object that is not shown as selected
        // is not removed.
        if (m_collage.SelectionHidden)
            return true;
        removeSelectedCommand();
        return true;
    case EditKey::F5:
        m_host.refresh();
        return true;
    default:
        // Any remaining key is reported as handled, even though nudge ignores non-arrow keys.
        nudge(key, ctrl, shift);
        return true;
    }
}

} // namespace quiltara::canvas
