#pragma once

// The renderer's request flags. The canvas owns them and its paint handler
// clears them; the commands and the selection code set them. Code below the
// windows (the photo pipeline, the project commands) asks through the
// collage's observer instead.

namespace quiltara::document {

struct RenderRequests {
    // The picture has changed; the repaint timer repaints while it is set.
    bool RepaintPending = false;
    // OffScreenBuf must be composed again.
    bool PaintObjects = false;
    // The stamps must be drawn again on the next composition.
    bool StampsDirty = false;
    // Wallpaper must be refilled with colour or gradient on the next
    // composition (start-up and project load set it).
    bool BgFillPending = true;
    // Wallpaper must be refilled with the texture or background photo on the
    // next composition.
    bool TexturePending = false;
    // The next paint only copies the existing OffScreenBuf to the screen.
    bool BlitOnly = false;
    // The next paint draws the selected object's rubber band over a copy of
    // OffScreenBuf.
    bool ShowRubberBand = false;
    // The grid is drawn.
    bool ShowGrid = false;
    // The full-resolution render is running: the paint does nothing.
    bool Generating = false;
    // Rubber-stamp mode is on: presses and moves stamp, the menus wait.
    bool StampMode = false;
    // Stamp mode asks for the stamps to be drawn again.
    bool StampRedraw = false;
    // The rubber band's label: 0 moving, 1 resizing, other: no coordinates.
    int MoveResizeMode = 0;
};

// The full repaint request without the invalidation, which the canvas adds.
inline void requestFullRepaint(RenderRequests& requests)
{
    requests.RepaintPending = true;
    requests.PaintObjects = true;
    requests.StampsDirty = true;
}

} // namespace quiltara::document
