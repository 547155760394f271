/*
 * Owns the pixel memory of 24- and 32-bit bitmaps, and copies or fills pixels through PixelView,
 * which gives each row's address from a stride. A Bitmap's buffer only grows: resize reuses it
 * when the new size fits, so assigning into a bitmap at least as large allocates nothing. Large
 * copies are cut into bands of about a megabyte and handed to parallelRows, each band copied by
 * one call. Overlapping views of one bitmap are copied as a single band. fillPixels and copyPixels
 * work on any view, including parts of a bitmap.
 */
#include "imaging/bitmap.h"

#include "imaging/imaging_error.h"
#include "imaging/parallel_rows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace quiltara::imaging {
namespace {

// A copy of several megabytes is held back by how many cache lines one core
// can fetch at once; from this size on each core copies a part of its own.
constexpr std::size_t kBytesPerCopyBand = std::size_t{1} << 20;

void copyBytes(std::uint8_t* target, const std::uint8_t* source, std::size_t bytes)
{
    // Parts of a megabyte or more, as many as there are cores at most.
    const int parts = static_cast<int>(std::clamp<std::size_t>(bytes / kBytesPerCopyBand, 1, 64));
    // Here parallelRows runs over parts rather than rows, one part per band. Part k covers bytes
    // [bytes * k / parts, bytes * (k + 1) / parts), so the bands meet without gaps. For 3.5 MB,
    // parts = 3 and each band is about 1.17 MB.
    parallelRows(parts, 1, [&](int, int first, int last) {
        const std::size_t from = bytes * first / parts, to = bytes * last / parts;
        std::memcpy(target + from, source + from, to - from);
    });
}

// Whether the first rows of two views share memory.
bool overlaps(const PixelView& a, const PixelView& b, int rows, std::size_t rowBytes)
{
    // Rows may lie in memory top-down or bottom-up. The span therefore runs from the lower of the
    // first and last row addresses to the higher one plus one row's bytes.
    const auto span = [&](const PixelView& v) {
        const std::uint8_t* first = v.rowData(0);
        const std::uint8_t* last = v.rowData(rows - 1);
        return std::pair{std::min(first, last), std::max(first, last) + rowBytes};
    };
    const auto [a0, a1] = span(a);
    const auto [b0, b1] = span(b);
    // Two half-open spans meet when each starts before the other ends. std::less<> also orders
    // pointers into unrelated arrays.
    return std::less<>{}(a0, b1) && std::less<>{}(b0, a1);
}

} // namespace

std::size_t bitmapBytes(int width, int height, int bytesPerPixel)
{
    // Zero means invalid or too large; resize tells this apart from a real empty size by the width
    // and height.
    if (width < 0 || height < 0 || (bytesPerPixel != 3 && bytesPerPixel != 4))
        return 0;
    // The product is taken in 64 bits, so a large stride times height cannot wrap before the
    // kMaxBitmapBytes check.
    const auto bytes = static_cast<unsigned long long>(paddedStride(width, bytesPerPixel)) *
                       static_cast<unsigned long long>(height);
    return bytes > kMaxBitmapBytes ? 0 : static_cast<std::size_t>(bytes);
}

Bitmap::Bitmap(int width, int height, int bytesPerPixel)
{
    resize(width, height, bytesPerPixel);
}

Bitmap::Bitmap(const Bitmap& other)
{
    *this = other;
}

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this != &other) {
        // resize reuses this bitmap's buffer when other fits in it, so a copy never shrinks the
        // allocation.
        resize(other.m_width, other.m_height, other.m_bytesPerPixel);
        if (sizeInBytes() > 0)
            copyBytes(m_pixels.get(), other.m_pixels.get(), sizeInBytes());
    }
    return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
{
    *this = std::move(other);
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    if (this != &other) {
        // The moved-from bitmap keeps its bytes per pixel but is left with no buffer and zero
        // size, as after release.
        m_pixels = std::move(other.m_pixels);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_bytesPerPixel = other.m_bytesPerPixel;
        m_stride = std::exchange(other.m_stride, 0);
    }
    return *this;
}

void Bitmap::resize(int width, int height, int bytesPerPixel)
{
    if (bytesPerPixel != 3 && bytesPerPixel != 4)
        throw ImagingError("Unsupported pixel format: " + std::to_string(bytesPerPixel * 8) + " bits");
    const std::size_t bytes = bitmapBytes(width, height, bytesPerPixel);
    // A zero width or height is allowed and gives an empty bitmap; a non-zero size that
    // bitmapBytes rejects throws.
    if (bytes == 0 && width != 0 && height != 0)
        throw ImagingError("Bitmap size out of range: " + std::to_string(width) + " x " +
                           std::to_string(height));
    // Growing replaces the buffer without copying, so old pixels are lost and the new bytes stay
    // uninitialised until written. Shrinking keeps the larger buffer and its capacity.
    if (bytes > m_capacity) {
        m_pixels = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
        m_capacity = bytes;
    }
    m_width = width;
    m_height = height;
    m_bytesPerPixel = bytesPerPixel;
    m_stride = paddedStride(width, bytesPerPixel);
}

void Bitmap::release()
{
    // Unlike resizing to zero, this frees the buffer; the bytes per pixel stay.
    m_pixels.reset();
    m_capacity = 0;
    m_width = 0;
    m_height = 0;
    m_stride = 0;
}

void Bitmap::fill(std::uint32_t colour)
{
    fillPixels(view(), colour);
}

void fillPixels(const PixelView& target, std::uint32_t colour)
{
    // Red is the low byte of colour and blue is bits 16 to 23, while pixels store blue first. For
    // example, 0x00FF8000 writes blue 0xFF, green 0x80 and red 0x00.
    const auto red = static_cast<std::uint8_t>(colour & 0xFF);
    const auto green = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    const auto blue = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
    if (target.empty())
        return;
    // Build one row, then copy it to the others.
    std::uint8_t* first = target.rowData(0);
    const int bpp = target.bytesPerPixel;
    for (int x = 0; x < target.width; ++x) {
        std::uint8_t* p = first + static_cast<std::ptrdiff_t>(x) * bpp;
        p[0] = blue;
        p[1] = green;
        p[2] = red;
        if (bpp == 4)
            p[3] = 0;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(target.width) * bpp;
    for (int y = 1; y < target.height; ++y)
        std::memcpy(target.rowData(y), first, rowBytes);
}

void copyPixels(const PixelView& source, const PixelView& target)
{
    // Only the width and height the two views share are copied.
    const int width = std::min(source.width, target.width);
    const int height = std::min(source.height, target.height);
    if (width <= 0 || height <= 0)
        return;
    if (source.bytesPerPixel == target.bytesPerPixel) {
        const std::size_t rowBytes = static_cast<std::size_t>(width) * source.bytesPerPixel;
        // Views of one bitmap may overlap: those are copied row by row, in
        // order, on one thread.
        const int rowsPerBand =
            overlaps(source, target, height, rowBytes)
                ? height
                : static_cast<int>(std::clamp<std::size_t>(kBytesPerCopyBand / rowBytes, 1, height));
        // Without overlap, a band holds about a megabyte of rows: rows of 4000 bytes give 262 rows
        // per band. With overlap, one band of all rows keeps the row order.
        parallelRows(height, rowsPerBand, [&](int, int first, int last) {
            for (int y = first; y < last; ++y)
                std::memmove(target.rowData(y), source.rowData(y), rowBytes);
        });
        return;
    }
    // Between formats, the three colour bytes are copied one pixel at a time. A 32-bit source's
    // fourth byte is dropped, and a 32-bit target's fourth byte is set to 0.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = source.rowData(y);
        std::uint8_t* t = target.rowData(y);
        for (int x = 0; x < width; ++x) {
            t[0] = s[0];
            t[1] = s[1];
            t[2] = s[2];
            if (target.bytesPerPixel == 4)
                t[3] = 0;
            s += source.bytesPerPixel;
            t += target.bytesPerPixel;
        }
    }
}

} // namespace quiltara::imaging
