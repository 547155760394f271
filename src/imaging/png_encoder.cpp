// The PNG writer: 24-bit RGB rows, each filtered as png_filters.h says (the
// rows are split between the cores), then one zlib stream made by libdeflate
// in a single call, which compresses faster and smaller than zlib at its
// usual level. The stream is cut into IDAT chunks of at most kIdatBytes.
#include "imaging/png_codec.h"

#include "imaging/parallel_rows.h"
#include "imaging/picture_error.h"
#include "imaging/png_filters.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace quiltara::imaging {
namespace {

// libdeflate's level 6: on collage pictures smaller files than zlib's level 6
// (what other writers use) in a third of its time; higher levels cost far
// more time for a percent or two.
constexpr int kDeflateLevel = 6;
constexpr std::size_t kIdatBytes = 1 << 20;
// Zero bytes before each converted row: the left neighbours of its first pixel.
constexpr std::size_t kLeftPad = 16;

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size)
{
    putU32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putU32(out, static_cast<std::uint32_t>(libdeflate_crc32(0, out.data() + start, size + 4)));
}

// Blue, green, red (, unused) to red, green, blue.
void toRgb(const std::uint8_t* source, int width, int bytesPerPixel, std::uint8_t* rgb)
{
    for (int x = 0; x < width; ++x, source += bytesPerPixel, rgb += 3) {
        rgb[0] = source[2];
        rgb[1] = source[1];
        rgb[2] = source[0];
    }
}

// The filtered rows, each a filter type byte and its samples.
std::vector<std::uint8_t> filteredRows(const PixelView& pixels)
{
    const std::size_t length = static_cast<std::size_t>(pixels.width) * 3;
    std::vector<std::uint8_t> rows((length + 1) * static_cast<std::size_t>(pixels.height));
    parallelRows(pixels.height, 64, [&](int, int first, int last) {
        // Two converted rows, each after its zero padding, taking turns as
        // the row and the one above it.
        std::vector<std::uint8_t> buffers(2 * (kLeftPad + length + 16), 0);
        std::uint8_t* current = buffers.data() + kLeftPad;
        std::uint8_t* above = current + length + 16 + kLeftPad;
        if (first > 0)
            toRgb(pixels.rowData(first - 1), pixels.width, pixels.bytesPerPixel, above);
        for (int y = first; y < last; ++y) {
            toRgb(pixels.rowData(y), pixels.width, pixels.bytesPerPixel, current);
            filterPngRow(current, above, length, rows.data() + (length + 1) * static_cast<std::size_t>(y));
            std::swap(current, above);
        }
    });
    return rows;
}

} // namespace

void encodePng24(const PixelView& pixels, std::vector<std::uint8_t>& out)
{
    if (pixels.empty() || !pixels.data)
        throw PictureError(PictureFault::Corrupt, "PNG error: the picture to write is empty");
    try {
        const std::vector<std::uint8_t> rows = filteredRows(pixels);
        const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
            libdeflate_alloc_compressor(kDeflateLevel));
        if (!compressor)
            throw std::bad_alloc();
        std::vector<std::uint8_t> stream(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
        stream.resize(libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), stream.data(),
                                               stream.size()));

        out.clear();
        out.reserve(stream.size() + stream.size() / kIdatBytes * 12 + 64);
        static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        out.insert(out.end(), kSignature, kSignature + 8);
        std::vector<std::uint8_t> header;
        putU32(header, static_cast<std::uint32_t>(pixels.width));
        putU32(header, static_cast<std::uint32_t>(pixels.height));
        // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filters, not interlaced.
        header.insert(header.end(), {8, 2, 0, 0, 0});
        putChunk(out, "IHDR", header.data(), header.size());
        for (std::size_t at = 0; at < stream.size(); at += kIdatBytes)
            putChunk(out, "IDAT", stream.data() + at, std::min(kIdatBytes, stream.size() - at));
        putChunk(out, "IEND", nullptr, 0);
    }
    catch (const std::bad_alloc&) {
        throw PictureError(PictureFault::OutOfMemory, "PNG error: out of memory");
    }
}

} // namespace quiltara::imaging
