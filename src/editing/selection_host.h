#pragma once

#include "document/records.h"
#include "document/viewport.h"
#include "editing/handles.h"

#include <string>

namespace quiltara::canvas {

// The pop-up menus the canvas opens at the cursor.
enum class PopupKind {
    Collage, // over empty canvas
    Object,  // over an object
    Lock,    // over a locked object: only "&Unlock Object"
};

// What selection and direct manipulation need from the window and the
// canvas. The main window implements it; tests use a recording one. The
// defaults do nothing. The selection renders through the photo pipeline
// itself, and the menus that follow it learn of it through the collage's
// observer.
class SelectionHost {
public:
    virtual ~SelectionHost() = default;

    virtual void setCursor(CursorKind cursor) {}
    // Status bar panels 0 ... 7.
    virtual void setStatusText(int panel, const std::string& text) {}
    // The mouse cursor's position on the screen.
    virtual document::Point32 cursorScreenPos() const { return {}; }
    // Lets pending window messages run.
    virtual void processEvents() {}
    // Opens a pop-up menu at the cursor; returns at once.
    virtual void popupMenu(PopupKind kind) {}

    // Invalidates the drawing surface (the request flags say what to paint).
    virtual void invalidate() {}
    // Paints the drawing surface at once (the rubber band).
    virtual void repaintNow() {}
    // PaintBackground: refills Wallpaper for the current view.
    virtual void paintBackground() {}
    // "&Refresh".
    virtual void refresh() {}
    // "&Best View (Center)" for the selected object.
    virtual void bestView() {}
    // Scrolls the view to these canvas positions.
    virtual void scrollTo(int x, int y) {}

    // An error box with an OK button.
    virtual void showError(const std::string& text) {}
    // A confirmation box with Yes and No; true for Yes.
    virtual bool confirm(const std::string& text) { return false; }

    // Rubber-stamp mode (its own code handles presses and moves then).
    virtual bool stampMode() const { return false; }
    virtual void stampPress(int x, int y) {}
    virtual void stampMove(int x, int y, bool leftHeld) {}
    // F8 and Escape.
    virtual void endStampMode() {}
    virtual void undoLastStamp() {}
};

} // namespace quiltara::canvas
