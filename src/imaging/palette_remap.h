#pragma once

#include "imaging/pixel_view.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quiltara::imaging {

struct PaletteColour {
    std::uint8_t red, green, blue;
};

// Finds the palette colour nearest to a colour: the smallest squared
// distance in red, green and blue, the lowest index among equals. The
// colour cube is cut into cells, and each cell keeps the few palette colours
// that can be nearest to some colour inside it, so a look-up measures a
// handful of colours instead of all of them. Finer cells (cellBits 4 ... 6
// per channel) take longer to set up and make look-ups quicker.
class NearestColour {
public:
    NearestColour(std::span<const PaletteColour> palette, int cellBits);

    std::uint8_t operator()(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;

    // The cells and their candidates, palette indices ascending within a cell.
    struct Cells {
        int bits = 0;
        std::vector<std::uint32_t> start; // candidates of cell c: start[c] ... start[c + 1]
        std::vector<std::uint8_t> candidates;
    };

private:
    std::vector<PaletteColour> m_palette;
    Cells m_cells;
};

// The same by measuring every palette colour; tests hold the fast one to it.
std::uint8_t nearestColourPlain(std::span<const PaletteColour> palette, std::uint8_t red, std::uint8_t green,
                                std::uint8_t blue);

// The palette index of every pixel, row after row without gaps, the rows
// shared between the cores. The palette holds 1 ... 256 colours.
void remapToPalette(const PixelView& pixels, std::span<const PaletteColour> palette,
                    std::vector<std::uint8_t>& indices);

} // namespace quiltara::imaging
