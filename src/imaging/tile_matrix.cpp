/*
 * Works out how a collage is cut into tiles and keeps each tile's pixels as a BMP stream in a
 * fixed array of slots. tileGridFor fills a TileGrid from the collage and window sizes, and
 * TileGrid::area gives one tile's pixel rectangle. TileMatrix checks each coordinate against the
 * 20 x 20 bounds before it reads or writes a slot. ClearTileMatrix resets the slots, the grid and
 * the rotation flag together.
 */
#include "imaging/tile_matrix.h"

#include "imaging/imaging_error.h"

#include <algorithm>
#include <string>

namespace quiltara::imaging {
namespace {

int tileSide(int collageSide, int windowSide)
{
    // Ceiling division: a side of 1001 gives 1001 / 20 = 50, plus 1 for the remainder, so 51; 20
    // tiles of 51 reach 1020 pixels, which covers 1001.
    const int covering = collageSide / kTileMatrixSide + (collageSide % kTileMatrixSide != 0);
    return std::max({windowSide, covering, 1});
}

int tilesAcross(int collageSide, int tileSide)
{
    // Also ceiling division. A side of 0 or less yields no tiles; tileSide never returns below 1,
    // so the divisor is never zero.
    return collageSide <= 0 ? 0 : collageSide / tileSide + (collageSide % tileSide != 0);
}

void checkSlot(int column, int row)
{
    if (column < 0 || column >= kTileMatrixSide || row < 0 || row >= kTileMatrixSide)
        throw ImagingError("No tile (" + std::to_string(column) + ", " + std::to_string(row) + ")");
}

} // namespace

TileGrid::Area TileGrid::area(int column, int row) const
{
    const int left = column * tileWidth;
    const int top = row * tileHeight;
    // Clipped at the collage edge: with a width of 1001 and tiles of 51, column 19 starts at 969
    // and keeps 32 pixels.
    return {left, top, std::min(tileWidth, collage.width - left), std::min(tileHeight, collage.height - top)};
}

TileGrid tileGridFor(Size collage, Size window)
{
    TileGrid grid;
    grid.collage = collage;
    grid.tileWidth = tileSide(collage.width, window.width);
    grid.tileHeight = tileSide(collage.height, window.height);
    grid.columns = tilesAcross(collage.width, grid.tileWidth);
    grid.rows = tilesAcross(collage.height, grid.tileHeight);
    return grid;
}

const BmpStream* TileMatrix::tile(int column, int row) const
{
    checkSlot(column, row);
    return m_slots[slotOf(column, row)].get();
}

void TileMatrix::store(int column, int row, const PixelView& pixels)
{
    checkSlot(column, row);
    auto& slot = m_slots[slotOf(column, row)];
    // The stream is made on the first store and reused afterwards, so tile() returns null only for
    // slots never stored into.
    if (!slot)
        slot = std::make_unique<BmpStream>();
    // Emptied first so the slot holds only the new pixels.
    slot->clear();
    slot->store(pixels);
}

void ClearTileMatrix(TileMatrix& matrix)
{
    for (auto& slot : matrix.m_slots)
        slot.reset();
    matrix.m_grid = {};
    matrix.MatrixRotated = false;
}

} // namespace quiltara::imaging
