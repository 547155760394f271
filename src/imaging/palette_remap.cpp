#include "imaging/palette_remap.h"

#include "imaging/parallel_rows.h"

#include <algorithm>
#include <limits>

namespace quiltara::imaging {
namespace {

// Pictures of fewer pixels than this get the coarsest cells.
constexpr std::size_t kFineCellPixels = 1 << 18;

int squared(int v)
{
    return v * v;
}

int distance(const PaletteColour& c, int red, int green, int blue)
{
    return squared(c.red - red) + squared(c.green - green) + squared(c.blue - blue);
}

// The smallest and largest distance along one axis from a value to the cell
// [low, low + side - 1].
int nearestAlong(int value, int low, int side)
{
    const int high = low + side - 1;
    return value < low ? low - value : value > high ? value - high : 0;
}

int farthestAlong(int value, int low, int side)
{
    return std::max(std::abs(value - low), std::abs(value - (low + side - 1)));
}

int cellOf(int bits, int red, int green, int blue)
{
    const int shift = 8 - bits;
    return ((red >> shift) << (2 * bits)) | ((green >> shift) << bits) | (blue >> shift);
}

// The candidates of every cell of `bits`, chosen among those of the
// enclosing coarser cell (all palette colours without one): a colour that
// cannot be nearest anywhere in a cell cannot be in a part of it either.
NearestColour::Cells cellsOf(std::span<const PaletteColour> palette, int bits,
                             const NearestColour::Cells* coarser)
{
    NearestColour::Cells cells;
    cells.bits = bits;
    const int side = 1 << (8 - bits);
    const int perAxis = 1 << bits;
    cells.start.reserve(static_cast<std::size_t>(perAxis) * perAxis * perAxis + 1);
    cells.start.push_back(0);
    std::vector<std::uint8_t> all(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i);
    std::vector<int> nearest(palette.size());
    for (int r = 0; r < 256; r += side)
        for (int g = 0; g < 256; g += side)
            for (int b = 0; b < 256; b += side) {
                std::span<const std::uint8_t> choice = all;
                if (coarser) {
                    const int c = cellOf(coarser->bits, r, g, b);
                    choice = std::span(coarser->candidates)
                                 .subspan(coarser->start[c], coarser->start[c + 1] - coarser->start[c]);
                }
                // Every colour of the cell is within `bound` of some palette
                // colour, so one farther than that from the whole cell is
                // never the nearest (nor an equal) for any of them.
                int bound = std::numeric_limits<int>::max();
                for (std::size_t k = 0; k < choice.size(); ++k) {
                    const PaletteColour& c = palette[choice[k]];
                    bound = std::min(bound, squared(farthestAlong(c.red, r, side)) +
                                                squared(farthestAlong(c.green, g, side)) +
                                                squared(farthestAlong(c.blue, b, side)));
                    nearest[k] = squared(nearestAlong(c.red, r, side)) +
                                 squared(nearestAlong(c.green, g, side)) +
                                 squared(nearestAlong(c.blue, b, side));
                }
                for (std::size_t k = 0; k < choice.size(); ++k)
                    if (nearest[k] <= bound)
                        cells.candidates.push_back(choice[k]);
                cells.start.push_back(static_cast<std::uint32_t>(cells.candidates.size()));
            }
    return cells;
}

} // namespace

NearestColour::NearestColour(std::span<const PaletteColour> palette, int cellBits)
    : m_palette(palette.begin(), palette.end())
{
    m_cells = cellsOf(m_palette, std::min(cellBits, 4), nullptr);
    for (int bits = 5; bits <= cellBits; ++bits)
        m_cells = cellsOf(m_palette, bits, &m_cells);
}

std::uint8_t NearestColour::operator()(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const
{
    const int cell = cellOf(m_cells.bits, red, green, blue);
    int best = std::numeric_limits<int>::max();
    std::uint8_t index = 0;
    for (std::uint32_t k = m_cells.start[cell]; k < m_cells.start[cell + 1]; ++k) {
        const std::uint8_t i = m_cells.candidates[k];
        const int d = distance(m_palette[i], red, green, blue);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}

std::uint8_t nearestColourPlain(std::span<const PaletteColour> palette, std::uint8_t red, std::uint8_t green,
                                std::uint8_t blue)
{
    int best = std::numeric_limits<int>::max();
    std::uint8_t index = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int d = distance(palette[i], red, green, blue);
        if (d < best) {
            best = d;
            index = static_cast<std::uint8_t>(i);
        }
    }
    return index;
}

void remapToPalette(const PixelView& pixels, std::span<const PaletteColour> palette,
                    std::vector<std::uint8_t>& indices)
{
    const auto width = static_cast<std::size_t>(pixels.width);
    const bool many = width * static_cast<std::size_t>(pixels.height) >= kFineCellPixels;
    const NearestColour nearest(palette, many ? 6 : 4);
    indices.resize(width * static_cast<std::size_t>(pixels.height));
    parallelRows(pixels.height, 16, [&](int, int first, int last) {
        for (int y = first; y < last; ++y) {
            const std::uint8_t* p = pixels.rowData(y);
            std::uint8_t* out = indices.data() + width * static_cast<std::size_t>(y);
            // Neighbours often share a colour: the last answer is kept.
            std::uint32_t lastColour = 0xFFFFFFFF;
            std::uint8_t lastIndex = 0;
            for (std::size_t x = 0; x < width; ++x, p += pixels.bytesPerPixel) {
                const std::uint32_t colour = p[0] | p[1] << 8 | p[2] << 16;
                if (colour != lastColour) {
                    lastColour = colour;
                    lastIndex = nearest(p[2], p[1], p[0]);
                }
                out[x] = lastIndex;
            }
        }
    });
}

} // namespace quiltara::imaging
