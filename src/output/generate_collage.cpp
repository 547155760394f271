#include "output/generate_collage.h"

#include "imaging/pixel_format.h"

namespace quiltara::output {
namespace {

imaging::Size canvasOf(const document::Collage& collage)
{
    return {collage.CanvasWidth, collage.CanvasHeight};
}

} // namespace

void renderCollagePicture(document::Collage& collage, const GenerateOptions& options, imaging::Bitmap& target)
{
    CollageRender render(collage, options.stamps);
    renderFullCollage(
        canvasOf(collage), options.window, imaging::workingBytesPerPixel(),
        [&](const CollageWindow& window, imaging::Bitmap& part) { render.composeWindow(window, part); },
        target, options.progress);
}

void renderCollageTiles(document::Collage& collage, const GenerateOptions& options,
                        imaging::TileMatrix& matrix)
{
    CollageRender render(collage, options.stamps);
    renderFullCollageTiles(
        canvasOf(collage), options.window,
        [&](const CollageWindow& window, imaging::Bitmap& part) { render.composeWindow(window, part); },
        matrix, options.progress);
}

} // namespace quiltara::output
