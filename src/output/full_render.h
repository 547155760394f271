#pragma once

#include "imaging/bitmap.h"
#include "imaging/tile_matrix.h"

#include <functional>

namespace quiltara::output {

// A window of the collage in collage pixels.
struct CollageWindow {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Composes one window of the collage at zoom 1.0 into target, a view of the
// window's size in the pixel format the render was asked for (the window's
// place in the picture, or a tile). Throws on failure.
using ComposeWindow = std::function<void(const CollageWindow& window, const imaging::PixelView& target)>;

// Told after each window: how many are done of how many.
using RenderProgress = std::function<void(int done, int total)>;

// The collage at its full size into target (resized to the collage in the
// given pixel format), composed window by window in windows of the grid
// tileGridFor(collage, window) makes: the window's size, larger where the
// collage is more than 20 windows wide or high, so a view of any size, even
// none, takes at most 400 windows. Throws what the composer throws; target's
// contents are undefined then.
void renderFullCollage(imaging::Size collage, imaging::Size window, int bytesPerPixel,
                       const ComposeWindow& compose, imaging::Bitmap& target,
                       const RenderProgress& progress = {});

// The collage into the TileMatrix instead, one tile per window: the matrix is
// cleared first and keeps the grid. Throws what the composer throws.
void renderFullCollageTiles(imaging::Size collage, imaging::Size window, int bytesPerPixel,
                            const ComposeWindow& compose, imaging::TileMatrix& matrix,
                            const RenderProgress& progress = {});

} // namespace quiltara::output
