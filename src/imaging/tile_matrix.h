#pragma once

#include "imaging/bmp_stream.h"
#include "imaging/geometry.h"

#include <array>
#include <memory>

namespace quiltara::imaging {

// The full-resolution picture kept as 20 x 20 tiles, each an in-memory BMP
// stream, for consumers that only need a reduced or partial picture and so
// never hold the whole bitmap: they load, scale and release one tile at a
// time.
inline constexpr int kTileMatrixSide = 20;

// How a collage is cut into tiles. Tile (c, r) covers the collage pixels from
// (c * tileWidth, r * tileHeight); the tiles of the last column and row are
// cut at the collage's right and bottom edges.
struct TileGrid {
    Size collage;
    int tileWidth = 0;
    int tileHeight = 0;
    int columns = 0;
    int rows = 0;

    // The collage pixels tile (c, r) covers: left, top, width, height.
    struct Area {
        int left, top, width, height;
        friend bool operator==(const Area&, const Area&) = default;
    };
    Area area(int column, int row) const;

    friend bool operator==(const TileGrid&, const TileGrid&) = default;
};

// The grid for a collage rendered in windows of the given size: a tile is
// the window, made larger where 20 tiles of it would not reach across the
// collage (a side is at least the collage's side / 20, rounded up) and at
// least one pixel, so no part of the collage is ever left out.
TileGrid tileGridFor(Size collage, Size window);

class TileMatrix {
public:
    // Slots are column-major: the 20 rows of column 0 come first.
    static constexpr int slotOf(int column, int row) { return column * kTileMatrixSide + row; }

    // The tile in slot (c, r); null while the slot is empty.
    const BmpStream* tile(int column, int row) const;
    // Writes the pixels as a BMP file into slot (c, r), creating its stream
    // when the slot is empty and emptying it first otherwise.
    void store(int column, int row, const PixelView& pixels);

    const TileGrid& grid() const { return m_grid; }
    void setGrid(const TileGrid& grid) { m_grid = grid; }

    // Set while the tiles hold the collage turned by a quarter turn.
    bool MatrixRotated = false;

private:
    friend void ClearTileMatrix(TileMatrix& matrix);

    std::array<std::unique_ptr<BmpStream>, kTileMatrixSide * kTileMatrixSide> m_slots;
    TileGrid m_grid;
};

// Frees every stream, empties all 400 slots, forgets the grid and clears
// MatrixRotated.
void ClearTileMatrix(TileMatrix& matrix);

} // namespace quiltara::imaging
