#include "output/full_render.h"

#include "imaging/imaging_error.h"

#include <string>

namespace quiltara::output {
namespace {

void composeChecked(const ComposeWindow& compose, const CollageWindow& window, imaging::Bitmap& part)
{
    compose(window, part);
    if (part.width() != window.width || part.height() != window.height)
        throw imaging::ImagingError("The window at " + std::to_string(window.left) + ", " +
                                    std::to_string(window.top) + " was composed at the wrong size");
}

// Calls each(window, column, row) for the windows of the grid, row by row.
template <typename Each>
void forEachWindow(const imaging::TileGrid& grid, const RenderProgress& progress, Each each)
{
    const int total = grid.columns * grid.rows;
    int done = 0;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const imaging::TileGrid::Area area = grid.area(column, row);
            each(CollageWindow{area.left, area.top, area.width, area.height}, column, row);
            if (progress)
                progress(++done, total);
        }
}

} // namespace

void renderFullCollage(imaging::Size collage, imaging::Size window, int bytesPerPixel,
                       const ComposeWindow& compose, imaging::Bitmap& target, const RenderProgress& progress)
{
    target.resize(collage.width, collage.height, bytesPerPixel);
    imaging::Bitmap part;
    const imaging::PixelView whole = target.view();
    forEachWindow(imaging::tileGridFor(collage, window), progress, [&](const CollageWindow& w, int, int) {
        composeChecked(compose, w, part);
        const imaging::PixelView place{whole.data + w.top * whole.stride +
                                           static_cast<std::ptrdiff_t>(w.left) * bytesPerPixel,
                                       w.width, w.height, bytesPerPixel, whole.stride};
        imaging::copyPixels(part.view(), place);
    });
}

void renderFullCollageTiles(imaging::Size collage, imaging::Size window, const ComposeWindow& compose,
                            imaging::TileMatrix& matrix, const RenderProgress& progress)
{
    imaging::ClearTileMatrix(matrix);
    const imaging::TileGrid grid = imaging::tileGridFor(collage, window);
    matrix.setGrid(grid);
    imaging::Bitmap part;
    forEachWindow(grid, progress, [&](const CollageWindow& w, int column, int row) {
        composeChecked(compose, w, part);
        matrix.store(column, row, part.view());
    });
}

} // namespace quiltara::output
