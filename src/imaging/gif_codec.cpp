/*
 * Reads the first frame of a GIF held in memory, and writes a single-frame GIF into a byte vector,
 * both through giflib with in-memory callbacks. Reading opens the file over a Reader cursor and
 * skips records up to the first image descriptor, taking any transparent index from a graphics
 * control extension on the way. The header read and the full decode both check the canvas size
 * against maxPixels. Decoding paints the frame onto a transparent canvas of blue, green, red,
 * alpha pixels, de-interlacing as needed. Encoding lets libimagequant choose up to 256 colours,
 * maps the pixels with remapToPalette and streams the indices out.
 */
#include "imaging/gif_codec.h"

#include "imaging/palette_remap.h"
#include "imaging/picture_error.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <libimagequant.h>
#include <memory>
#include <string>

namespace quiltara::imaging {
namespace {

// The cursor that readBytes advances; giflib hands it back as UserData.
struct Reader {
    std::span<const std::uint8_t> file;
    std::size_t position = 0;
};

// Copies at most the bytes left, so a read past the end returns a short count for giflib to report
// as an error; a negative count reads nothing.
int readBytes(GifFileType* gif, GifByteType* out, int count)
{
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)),
                                                reader->file.size() - reader->position);
    if (n > 0)
        std::memcpy(out, reader->file.data() + reader->position, n);
    reader->position += n;
    return static_cast<int>(n);
}

// Lets unique_ptr close the decoder on every exit path, throws included; the close error is
// ignored.
struct GifClose {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifReader = std::unique_ptr<GifFileType, GifClose>;

// Read and early-end failures become Truncated, a bad signature WrongFormat, a failed allocation
// OutOfMemory, and any other code Corrupt.
PictureError gifFailure(int code)
{
    const char* text = GifErrorString(code);
    const std::string message = std::string("GIF error: ") + (text ? text : "unknown error");
    switch (code) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
        return PictureError(PictureFault::Truncated, message);
    case D_GIF_ERR_NOT_GIF_FILE:
        return PictureError(PictureFault::WrongFormat, message);
    case D_GIF_ERR_NOT_ENOUGH_MEM:
        return PictureError(PictureFault::OutOfMemory, message);
    default:
        return PictureError(PictureFault::Corrupt, message);
    }
}

// Opening reads the signature and screen descriptor, so a bad header throws here.
GifReader openGif(Reader& reader)
{
    int error = 0;
    GifReader gif(DGifOpen(&reader, readBytes, &error));
    if (!gif)
        throw gifFailure(error);
    return gif;
}

struct FirstFrame {
    Size screen;
    int transparent = -1; // the transparent colour index, -1 = none
};

// Reads records up to the first frame's descriptor: the frame's size and
// place are then in gif->Image.
FirstFrame findFirstFrame(GifFileType* gif)
{
    FirstFrame frame;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            throw gifFailure(gif->Error);
        if (type == TERMINATE_RECORD_TYPE)
            throw PictureError(PictureFault::NoImageData, "GIF error: the file holds no picture");
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR)
                throw gifFailure(gif->Error);
            const GifImageDesc& image = gif->Image;
            // The canvas grows when the frame reaches past the logical screen. For example, a 100
            // x 80 screen with a 50-wide frame at Left 70 becomes 120 x 80, so every frame row
            // fits the bitmap.
            frame.screen = {std::max(gif->SWidth, image.Left + image.Width),
                            std::max(gif->SHeight, image.Top + image.Height)};
            return frame;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                throw gifFailure(gif->Error);
            // Only a 4-byte graphics control block is parsed; a later one before the image
            // overrides an earlier one.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    frame.transparent = control.TransparentColor;
            }
            // The remaining sub-blocks must be consumed, or the next record type would be read
            // from inside this extension.
            while (block) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    throw gifFailure(gif->Error);
            }
        }
    }
}

struct LiqFree {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// libimagequant's speed 8 of 1 ... 10: on collages its palette costs about
// 0.7 dB against the default speed 4 and takes a tenth of the time; it is
// still some 2.5 dB better than a median cut's.
constexpr int kQuantiserSpeed = 8;

// Gives libimagequant one row as opaque RGBA. It swaps the view's blue-first bytes and steps by
// bytesPerPixel, so any fourth byte is ignored.
void rgbaRow(liq_color out[], int row, int width, void* user)
{
    const auto* pixels = static_cast<const PixelView*>(user);
    const std::uint8_t* p = pixels->rowData(row);
    for (int x = 0; x < width; ++x, p += pixels->bytesPerPixel)
        out[x] = {p[2], p[1], p[0], 255};
}

struct Writer {
    std::vector<std::uint8_t>* out;
};

// On allocation failure it returns a short count, so giflib reports a write error instead of an
// exception unwinding through its C code.
int writeBytes(GifFileType* gif, const GifByteType* data, int count)
{
    auto* writer = static_cast<Writer*>(gif->UserData);
    try {
        writer->out->insert(writer->out->end(), data, data + count);
    }
    catch (const std::bad_alloc&) {
        return 0;
    }
    return count;
}

} // namespace

// Checks only the six-byte signature of either GIF version.
bool looksLikeGif(std::span<const std::uint8_t> file)
{
    return file.size() >= 6 &&
           (std::memcmp(file.data(), "GIF87a", 6) == 0 || std::memcmp(file.data(), "GIF89a", 6) == 0);
}

// Stops at the first image descriptor, so the size is known without decoding pixels.
StoredPicture readGifHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels)
{
    Reader reader{file};
    GifReader gif = openGif(reader);
    const FirstFrame frame = findFirstFrame(gif.get());
    checkPictureSize(frame.screen, maxPixels, "GIF");
    return {PictureFormat::Gif, frame.screen, 1, true};
}

StoredPicture decodeGif(std::span<const std::uint8_t> file, std::uint64_t maxPixels, Bitmap& raw)
{
    Reader reader{file};
    GifReader gif = openGif(reader);
    const FirstFrame frame = findFirstFrame(gif.get());
    checkPictureSize(frame.screen, maxPixels, "GIF");
    const GifImageDesc image = gif->Image;
    // The frame's own colour table wins over the global one; without either, the indices cannot be
    // resolved.
    const ColorMapObject* colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!colours || !colours->Colors || colours->ColorCount <= 0)
        throw PictureError(PictureFault::Corrupt, "GIF error: the picture has no colour table");

    // The canvas starts as white with alpha 0, so area outside the frame and transparent pixels
    // stay transparent.
    raw.resize(frame.screen.width, frame.screen.height, 4);
    std::memset(raw.data(), 0xFF, raw.sizeInBytes());
    for (int y = 0; y < raw.height(); ++y) {
        std::uint8_t* row = raw.view().rowData(y);
        for (int x = 0; x < raw.width(); ++x)
            row[4 * x + 3] = 0;
    }
    // Interlaced frames store every eighth row from 0, every eighth from 4,
    // every fourth from 2, then every second from 1.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};
    std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
    const auto readRow = [&](int y) {
        if (DGifGetLine(gif.get(), line.data(), image.Width) == GIF_ERROR)
            throw gifFailure(gif->Error);
        // The frame is placed at its Left and Top offsets, which the canvas size already covers.
        std::uint8_t* out = raw.view().rowData(image.Top + y) + 4 * static_cast<std::ptrdiff_t>(image.Left);
        for (int x = 0; x < image.Width; ++x, out += 4) {
            const int index = line[x];
            if (index == frame.transparent)
                continue;
            // An index past the colour table becomes opaque black instead of a read outside the
            // table.
            if (index < colours->ColorCount) {
                const GifColorType& c = colours->Colors[index];
                out[0] = c.Blue;
                out[1] = c.Green;
                out[2] = c.Red;
            } else {
                out[0] = out[1] = out[2] = 0;
            }
            out[3] = 255;
        }
    };
    // Interlaced rows arrive out of order. For example, a 10-row frame is read as rows 0, 8, 4, 2,
    // 6, 1, 3, 5, 7, 9, and each lands on its true row.
    if (image.Interlace) {
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kPassStart[pass]; y < image.Height; y += kPassStep[pass])
                readRow(y);
    } else {
        for (int y = 0; y < image.Height; ++y)
            readRow(y);
    }
    return {PictureFormat::Gif, frame.screen, 1, true};
}

void encodeGif(const PixelView& pixels, std::vector<std::uint8_t>& out)
{
    if (pixels.empty() || !pixels.data)
        throw PictureError(PictureFault::Corrupt, "GIF error: the picture to write is empty");
    // GIF stores width and height in 16-bit fields.
    if (pixels.width > 65535 || pixels.height > 65535)
        throw PictureError(PictureFault::TooLarge, "GIF error: a GIF holds at most 65535 x 65535 pixels");
    const int width = pixels.width;
    const int height = pixels.height;

    // libimagequant chooses the palette from the whole picture, reading it
    // row by row in red, green, blue, alpha; the remapping is our own.
    const std::unique_ptr<liq_attr, LiqFree> attributes(liq_attr_create());
    if (!attributes)
        throw PictureError(PictureFault::OutOfMemory, "GIF error: out of memory");
    liq_set_max_colors(attributes.get(), 256);
    liq_set_speed(attributes.get(), kQuantiserSpeed);
    PixelView source = pixels; // the callback's argument is not const
    const std::unique_ptr<liq_image, LiqFree> image(
        liq_image_create_custom(attributes.get(), rgbaRow, &source, width, height, 0));
    liq_result* quantised = nullptr;
    // A failure to build the image or to quantise ends in a Corrupt error; the unique_ptrs free
    // whatever was made.
    if (!image || liq_image_quantize(image.get(), attributes.get(), &quantised) != LIQ_OK)
        throw PictureError(PictureFault::Corrupt, "GIF error: the colours could not be reduced");
    const std::unique_ptr<liq_result, LiqFree> result(quantised);
    const liq_palette* palette = liq_get_palette(result.get());
    std::vector<PaletteColour> colours(palette->count);
    for (unsigned int i = 0; i < palette->count; ++i)
        colours[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
    std::vector<std::uint8_t> indices;
    // The indices are read below as width bytes per row, one per pixel.
    remapToPalette(pixels, colours, indices);

    // A GIF colour table has a power-of-two size.
    int tableSize = 2;
    // Rounds the palette count up to a power of two with 2 as the least: 200 colours give 256
    // entries and 3 give 4. The padding entries are black.
    while (tableSize < static_cast<int>(palette->count))
        tableSize *= 2;
    std::vector<GifColorType> table(static_cast<std::size_t>(tableSize), GifColorType{0, 0, 0});
    for (unsigned int i = 0; i < palette->count; ++i)
        table[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};

    out.clear();
    Writer writer{&out};
    int error = 0;
    GifFileType* gif = EGifOpen(&writer, writeBytes, &error);
    if (!gif)
        throw PictureError(PictureFault::OutOfMemory, "GIF error: out of memory");
    ColorMapObject* map = GifMakeMapObject(tableSize, table.data());
    // Writes one screen with an 8-bit colour resolution and background index 0, then one
    // non-interlaced image covering it that uses the global table.
    bool ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    // Stops at the first line that fails.
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * width, width) == GIF_OK;
    GifFreeMapObject(map);
    // Read before closing because EGifCloseFile frees gif; it holds the failed write's code when
    // ok is false.
    const int failure = gif->Error;
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    if (!ok || !closed) {
        const char* text = GifErrorString(ok ? error : failure);
        throw PictureError(PictureFault::WriteFailed,
                           std::string("GIF error: ") + (text ? text : "write failed"));
    }
}

} // namespace quiltara::imaging
