#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"

#include <functional>
#include <string>

class QPainter;
class QRect;

namespace quiltara::canvas {

// Colours of the frames and overlays, 0x00BBGGRR.
inline constexpr document::Colour kYellow = 0x0000FFFF;
inline constexpr document::Colour kRed = 0x000000FF;
inline constexpr document::Colour kBlack = 0x00000000;
inline constexpr document::Colour kWhiteColour = 0x00FFFFFF;
inline constexpr document::Colour kSilver = 0x00C0C0C0;
inline constexpr document::Colour kGrey = 0x00808080;

// The grid's spacing in viewport pixels; every fourth line is labelled.
inline constexpr int kGridSpacing = 25;
inline constexpr int kGridLabelSpacing = 100;

// The zoom as the rubber band's label ends: "75%", "40%", "50%", "25%", or
// nothing (also at 100 %).
std::string rubberBandZoomText(float zoom);

// The rubber band's label: for mode 0 the position, for mode 1 the size
// (collage pixels), nothing for any other mode; then " " and the zoom text.
std::string rubberBandLabel(int mode, const document::Rect32& bounds, float zoom);

// What the renderer draws that belongs to other parts of the program.
struct RendererHooks {
    // Draws all stamps onto the bitmap (OffScreenBuf).
    std::function<void(imaging::Bitmap& bitmap)> drawStamps;
    // Rubber-stamp mode is on.
    std::function<bool()> stampMode;
};

// Composes the viewport of the collage in OffScreenBuf from Wallpaper, the
// objects' finished bitmaps, the selection frame, the stamps, the grid and
// the hatch beyond the canvas, and draws the frames and labels of the
// rubber band. Works on the collage's view state only, so it also composes
// windows of a collage that is not on the screen. Only the viewport is
// composed: the cost does not grow with the canvas.
class CollageRenderer {
public:
    explicit CollageRenderer(document::Collage& collage);

    RendererHooks& hooks() { return m_hooks; }

    // The composition steps of a full paint: refill Wallpaper when its
    // request is set, Wallpaper into OffScreenBuf, objects and selection
    // frame, stamps, grid, then the silver hatch beyond the canvas.
    // (scrollBoxWidth, scrollBoxHeight) is the scroll box's outer size,
    // clip the area of the drawing surface being painted. Clears
    // PaintObjects.
    void composeViewport(int scrollBoxWidth, int scrollBoxHeight, const QRect& clip);

    // The objects back to front onto OffScreenBuf, then the selected
    // object's frame unless the selection is hidden. canvas paints on
    // OffScreenBuf.
    void DisplaySelectionBoxes(QPainter& canvas);

    // An object frame with its handles for bounds (collage pixels), with an
    // optional label above it. With onBufferCopy the frame goes onto a copy
    // of OffScreenBuf that is then drawn on canvas (the drawing surface) at
    // the visible origin, so the screen changes in one step; otherwise
    // canvas paints on OffScreenBuf.
    void DrawRubberBand(QPainter& canvas, const std::string& label, bool onBufferCopy, bool showCross,
                        document::Colour handleFill, document::Colour handlePen, document::Colour frameColor,
                        const document::Rect32& bounds);
    // DrawRubberBand with the position or size label of the mode (0 moving,
    // 1 resizing, other: no coordinates), white handles and a yellow frame.
    void DrawRubberBandWithInfo(QPainter& canvas, bool onBufferCopy, int mode,
                                const document::Rect32& bounds);

    // The grid over (0, 0, width, height) of the viewport bitmap canvas
    // (OffScreenBuf), fixed to the canvas origin.
    void PaintGrid(imaging::Bitmap& canvas, int width, int height);

    // The silver cross hatch over the part of the viewport that lies beyond
    // the canvas. (sw, sh) is the scroll box's outer size.
    void paintBeyondCanvas(int sw, int sh);

    // The " RENDERING COLLAGE ... " notice, centred in the client area whose
    // top-left corner is at origin on canvas.
    void drawRenderingNotice(QPainter& canvas, int originX, int originY);

    // The number of full compositions so far (for the repaint machinery and
    // its tests).
    int compositions() const { return m_compositions; }

private:
    void refillWallpaper(const QRect& clip);
    void drawFrame(QPainter& painter, const std::string& label, bool showCross, document::Colour handleFill,
                   document::Colour handlePen, document::Colour frameColor, const document::Rect32& bounds);
    void drawLabel(QPainter& painter, const std::string& label, int left, int top);

    document::Collage& m_collage;
    RendererHooks m_hooks;
    // The copy of OffScreenBuf the rubber band is drawn on; kept between
    // frames of a drag so that no frame allocates.
    imaging::Bitmap m_rubberBandCopy;
    int m_compositions = 0;
};

} // namespace quiltara::canvas
