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

// The two buffers of a window the collage is shown in, in the working pixel
// format: the painted background the objects are blended over, and the
// composed picture. The canvas's renderer owns the screen's; a full render
// has its own.
struct ViewportBuffers {
    imaging::Bitmap Wallpaper;
    imaging::Bitmap OffScreenBuf;
};

// The window the screen shows: the view's scroll position and client size at
// the collage's zoom.
Viewport screenViewport(const Collage& collage);

// The window as a canvas rectangle.
Rect32 canvasRect(const Viewport& viewport);

// The canvas size at the viewport's zoom: ZoomedWidth and ZoomedHeight at the
// collage's own zoom, else the canvas size times the zoom.
int zoomedCanvasWidth(const Collage& collage, const Viewport& viewport);
int zoomedCanvasHeight(const Collage& collage, const Viewport& viewport);

} // namespace quiltara::document
