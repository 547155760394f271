#pragma once

#include "document/collage.h"
#include "document/render_requests.h"
#include "editing/affected_objects.h"
#include "editing/handles.h"
#include "editing/selection_host.h"
#include "pipeline/pipeline_host.h"

#include <array>
#include <string>

namespace quiltara::canvas {

enum class MouseButton { Left, Right, Middle };

// The keys the main window hands on (it sees every key first).
enum class EditKey { PageDown, PageUp, Delete, F5, F8, Escape, Left, Right, Up, Down };

// Which proportion rule KeepAspectWhileSizing applies.
enum class SizingKind {
    Corner,     // the side that changed more drives
    Vertical,   // top or bottom edge: the height drives
    Horizontal, // left or right edge: the width drives
};

// The texts of status panels 1 to 4 for an object: its position and size
// at the collage's zoom ("Left: 0" ... for a slot without a live object).
std::array<std::string, 4> objectInfoTexts(const document::Collage& collage, int slot);

// Selection and direct manipulation of the open collage: the mouse's
// press, move and release on the drawing surface (canvas pixels), the keys,
// and the commands on the selected object. It renders through the photo
// pipeline itself (with the pipeline host it is given); everything else it
// shows goes out through the selection host.
//
// A left-button interaction runs idle -> pressed -> drag started ->
// dragging -> dropped -> idle. While dragging only the object's numbers
// change and the rubber band is drawn; the object's bitmaps are rebuilt
// once, on the first mouse move after the release.
class Selection {
public:
    // requests: the canvas's request flags; pipelineHost: what the render
    // pass shows while it works and the window it renders for.
    Selection(document::Collage& collage, document::RenderRequests& requests, SelectionHost& host,
              pipeline::PipelineHost& pipelineHost);

    // Mouse events of PaintBoxCollage, in canvas pixels.
    void PaintBoxCollageMouseDown(MouseButton button, int x, int y);
    void PaintBoxCollageMouseMove(bool leftHeld, int x, int y);
    void PaintBoxCollageMouseUp(MouseButton button, int x, int y);
    // Something is dragged over the canvas: nothing can be dropped there.
    void PaintBoxCollageDragOver();

    // FormKeyDown: true when the key was used.
    bool FormKeyDown(EditKey key, bool ctrl, bool shift);

    // The commands.
    void bringToFrontCommand();
    void sendToBackCommand();
    void nextObjectCommand();
    void previousObjectCommand();
    void lockCommand();
    void unlockCommand();
    void enlargeToFitCommand();
    // "&Remove Photo", "&Remove Text", the tool button "Delete".
    void removeSelectedCommand();
    // "Remove All Objects"; asks first when ask is set (the main menu).
    void removeAllObjectsCommand(bool ask);
    void clearSelectionBoxCommand();
    void showSelectionBoxCommand();
    // An entry of the Objects menu.
    void selectFromObjectsMenu(int slot);

    // Status panels 1 to 4: the object's position and size at the zoom.
    void ShowObjectInfo(int slot);
    // Corrects the selected object's size to its proportions after a resize
    // step (see the rules in selection.cpp).
    void KeepAspectWhileSizing(int slot, SizingKind kind);
    // Decides what to re-render after a change (see affected_objects.h).
    void MarkAffectedObjects(int a, int b, int mode, const document::Rect32& newRect,
                             const document::Rect32& oldRect);

    const FrameMarks& frameMarks() const { return m_marks; }
    CursorKind cursor() const { return m_cursor; }

    // Interaction state beside the document.
    bool LeftDown = false;
    document::Point32 LeftDownPos;
    bool RenderAfterDrop = false;
    // Set while a collage is being opened and after a project load; the
    // next left-button move clears it and starts nothing.
    bool OpeningFile = false;
    // The canvas repaint timer is repainting: mouse moves are ignored.
    bool DrawTimerBusy = false;

private:
    bool hasObjects() const;
    void setCursor(CursorKind cursor);
    void rememberCursorPos();
    void fullRepaint();
    // RenderAllMarkedPhotos, and renderResizedPhotoBmp (no crop) after the
    // photo's size changed.
    void renderMarked();
    void renderResized(int slot);
    // The selection moves to slot: SelRect, the affected frames, PrevBounds,
    // a full repaint and the Objects menu's check marks.
    void selectObject(int slot);
    // The front-most object under the point, skipping all but the selected
    // one when keepCurrent; -1 when none.
    int objectAt(int x, int y, bool keepCurrent) const;
    void afterSelectionShown(int slot);
    void rubberBand(int moveResizeMode);
    void dragStep(int x, int y);
    void finishDrop();
    void hover(int x, int y);
    void nudge(EditKey key, bool ctrl, bool shift);
    void selectNeighbour(int slot);
    void afterRemoval();
    // Where the canvas stands in the window the pipeline renders for, and
    // that window at the collage's zoom.
    document::ViewportState viewState() const;
    document::Viewport shownViewport() const;

    document::Collage& m_collage;
    document::RenderRequests& m_requests;
    SelectionHost& m_host;
    pipeline::PipelineHost& m_pipelineHost;
    FrameMarks m_marks;
    CursorKind m_cursor = CursorKind::Default;
    bool m_frameShownAtPress = false;
    bool m_inMouseMove = false;
    bool m_inMoveStep = false;
};

// The layer operations. BringToFront selects the object and puts it in
// front, moving the ones that were before it one layer back. SendToBack
// puts it behind all others and marks what it uncovered in the viewport.
void BringToFront(document::Collage& collage, int slot);
void SendToBack(document::Collage& collage, const document::Viewport& viewport, FrameMarks& marks, int slot);

// The object one layer further back than the selected one, wrapping to the
// front; and one layer further forward, wrapping to the back. -1 without
// objects.
int nextObjectSlot(const document::Collage& collage);
int previousObjectSlot(const document::Collage& collage);

// The selected photo's geometry when it fills the canvas's width (or its
// height, when it would be taller than the canvas) at its proportions.
void enlargeToFitCanvas(document::Collage& collage, int slot);

} // namespace quiltara::canvas
