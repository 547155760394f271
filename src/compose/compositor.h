#pragma once

#include "document/collage.h"
#include "document/viewport.h"
#include "imaging/bitmap.h"

#include <functional>
#include <stdexcept>
#include <string>

class QPainter;

namespace quiltara::compose {

// Colours of the frames and overlays, 0x00BBGGRR.
inline constexpr document::Colour kYellow = 0x0000FFFF;
inline constexpr document::Colour kRed = 0x000000FF;
inline constexpr document::Colour kBlack = 0x00000000;
inline constexpr document::Colour kWhiteColour = 0x00FFFFFF;
inline constexpr document::Colour kSilver = 0x00C0C0C0;
inline constexpr document::Colour kGrey = 0x00808080;

// The grid's spacing in window pixels; every fourth line is labelled.
inline constexpr int kGridSpacing = 25;
inline constexpr int kGridLabelSpacing = 100;

// The colours of an object frame and whether its centre is marked.
struct FrameStyle {
    document::Colour handleFill = kYellow;
    document::Colour handlePen = kBlack;
    document::Colour frameColor = kRed;
    bool showCross = false;
};
// The selected object's frame, and the rubber band of a drag.
inline constexpr FrameStyle kSelectionFrame{kYellow, kBlack, kRed, false};
inline constexpr FrameStyle kRubberBandFrame{kWhiteColour, kBlack, kYellow, true};

// The zoom as the rubber band's label ends: "75%", "40%", "50%", "25%", or
// nothing (also at 100 %).
std::string rubberBandZoomText(float zoom);

// The rubber band's label: for mode 0 the position, for mode 1 the size
// (collage pixels), nothing for any other mode; then " " and the zoom text.
std::string rubberBandLabel(int mode, const document::Rect32& bounds, float zoom);

// An object frame with its handles around bounds (collage pixels), drawn by
// painter on a bitmap of the window, with the label above it unless the
// label is empty; the label's box is kept inside the window. The frame
// turns with the selected object when that is a rotated photo or turned
// text.
void drawObjectFrame(QPainter& painter, const document::Collage& collage, const document::Viewport& viewport,
                     const document::Rect32& bounds, const FrameStyle& style, const std::string& label);

// Every object's finished bitmap, back to front, copied into target (a
// bitmap of the window) where the object shows in the window.
void copyObjectsBackToFront(const document::Collage& collage, const document::Viewport& viewport,
                            imaging::Bitmap& target);

// The grid over target, fixed to the canvas origin, labelled with collage
// coordinates.
void paintGrid(imaging::Bitmap& target, const document::Viewport& viewport);

// The silver cross hatch over the part of target that lies beyond the
// canvas, measured with (outerWidth, outerHeight) for the window's size (the
// scroll box measures with its outer size, scroll bars included).
void paintBeyondCanvas(imaging::Bitmap& target, const document::Collage& collage,
                       const document::Viewport& viewport, int outerWidth, int outerHeight);

// What composeWindow draws besides the background and the objects.
struct ComposeOptions {
    // The selected object's frame (never while the selection is hidden).
    bool selectionFrame = true;
    // The grid.
    bool grid = false;
    // The hatch beyond the canvas; hatchWidth and hatchHeight are the size
    // it is measured with, 0 for the window's own.
    bool hatch = true;
    int hatchWidth = 0;
    int hatchHeight = 0;
    // Draws the stamps onto the composed window; empty: no stamps.
    std::function<void(imaging::Bitmap& window)> stamps;
    // The window's background, painted already (the screen keeps it between
    // paints), or the target itself holding it; null: composeWindow paints
    // the background the collage has.
    const imaging::Bitmap* background = nullptr;
};

// A failure while drawing the selection frame; context is the text under
// which it is logged and shown.
class FrameError : public std::runtime_error {
public:
    FrameError(const char* context, const std::string& what) : std::runtime_error(what), context(context) {}
    const char* context;
};

// Composes a window of the collage into target, which takes the window's
// size: the background, every object's finished bitmap back to front (as the
// photo pipeline made them for this window), the selection frame, the
// stamps, the grid, then the hatch beyond the canvas. Needs no window
// system; throws on failure (FrameError for the frame).
void composeWindow(const document::Collage& collage, const document::Viewport& viewport,
                   const ComposeOptions& options, imaging::Bitmap& target);

} // namespace quiltara::compose
