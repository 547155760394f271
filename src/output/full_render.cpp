/*
 * Turns a collage into one picture or a tile matrix by walking a tile grid row by row and handing
 * each window to a caller-supplied composer. renderFullCollage gives the composer a view straight
 * into the full bitmap, while renderFullCollageTiles composes into one reused bitmap and stores
 * each result as a tile; both report progress after every window.
 */
#include "output/full_render.h"

namespace quiltara::output {
namespace {

// Calls each(window, column, row) for the windows of the grid, row by row.
template <typename Each>
void forEachWindow(const imaging::TileGrid& grid, const RenderProgress& progress, Each each)
{
    // The total is fixed before the loop, so progress runs from 1 to columns times rows; a window
    // whose compose throws is never counted.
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
    const imaging::PixelView whole = target.view();
    // A window at left 100, top 50 with 4 bytes per pixel starts 50 strides plus 400 bytes into
    // the picture and keeps the picture's stride, so each of its rows lands in place.
    forEachWindow(imaging::tileGridFor(collage, window), progress, [&](const CollageWindow& w, int, int) {
        // Each window straight into its place: no window-sized copy beside
        // the picture.
        compose(w, {whole.data + w.top * whole.stride + static_cast<std::ptrdiff_t>(w.left) * bytesPerPixel,
                    w.width, w.height, bytesPerPixel, whole.stride});
    });
}

void renderFullCollageTiles(imaging::Size collage, imaging::Size window, int bytesPerPixel,
                            const ComposeWindow& compose, imaging::TileMatrix& matrix,
                            const RenderProgress& progress)
{
    imaging::ClearTileMatrix(matrix);
    const imaging::TileGrid grid = imaging::tileGridFor(collage, window);
    matrix.setGrid(grid);
    // One bitmap serves every tile, resized to each window.
    imaging::Bitmap part;
    forEachWindow(grid, progress, [&](const CollageWindow& w, int column, int row) {
        part.resize(w.width, w.height, bytesPerPixel);
        compose(w, part.view());
        matrix.store(column, row, part.view());
    });
}

} // namespace quiltara::output
