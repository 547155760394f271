#pragma once

#include "document/records.h"
#include "imaging/bitmap.h"

namespace quiltara::document {

struct Collage;

// A window of the canvas: where its top-left corner lies on the canvas and
// how large it is (canvas pixels), and the zoom the canvas is drawn at. On
// the screen it is the scroll box's client area at the scroll position; the
// full-resolution render moves one over the canvas at zoom 1.0.
struct Viewport {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    float zoom = 1.0f;

    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// Where the drawing surface stands in its scrolling view, in device pixels:
// the viewport is the view's client area; the surface's Left and Top are the
// negated scroll positions.
struct ViewportState {
    int PaintBoxLeft = 0;
    int PaintBoxTop = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;

    friend bool operator==(const ViewportState&, const ViewportState&) = default;
};

// A window the collage is shown in: where it stands over the canvas and its
// two buffers in the working pixel format, the painted background the
// objects are blended over and the composed picture. The canvas's renderer
// owns the screen's; a full render and the command-line tool have their own.
struct ShownWindow {
    ViewportState View;
    imaging::Bitmap Wallpaper;
    imaging::Bitmap OffScreenBuf;
};

// The window a view shows, at the collage's zoom.
Viewport shownViewport(const Collage& collage, const ViewportState& view);

// The window as a canvas rectangle.
Rect32 canvasRect(const Viewport& viewport);

// The canvas size at the viewport's zoom: ZoomedWidth and ZoomedHeight at the
// collage's own zoom, else the canvas size times the zoom.
int zoomedCanvasWidth(const Collage& collage, const Viewport& viewport);
int zoomedCanvasHeight(const Collage& collage, const Viewport& viewport);

} // namespace quiltara::document
