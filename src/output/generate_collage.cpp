/*
 * Wires a CollageRender into the window-by-window renderers, so the same zoom, stamps, window size
 * and progress drive both the single-picture and the tile-matrix output.
 */
#include "output/generate_collage.h"

#include "imaging/pixel_format.h"

namespace quiltara::output {

void renderCollagePicture(document::Collage& collage, const GenerateOptions& options, imaging::Bitmap& target)
{
    // Lives for the whole render; the lent photo streams go back to the collage when it leaves
    // scope, even when a window throws.
    CollageRender render(collage, options.zoom, options.stamps);
    renderFullCollage(
        render.canvas(), options.window, imaging::workingBytesPerPixel(),
        [&](const CollageWindow& window, const imaging::PixelView& part) {
            render.composeWindow(window, part);
        },
        target, options.progress);
}

void renderCollageTiles(document::Collage& collage, const GenerateOptions& options,
                        imaging::TileMatrix& matrix)
{
    CollageRender render(collage, options.zoom, options.stamps);
    renderFullCollageTiles(
        render.canvas(), options.window, imaging::workingBytesPerPixel(),
        [&](const CollageWindow& window, const imaging::PixelView& part) {
            render.composeWindow(window, part);
        },
        matrix, options.progress);
}

} // namespace quiltara::output
