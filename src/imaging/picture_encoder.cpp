/*
 * Maps output file extensions and formats to encoders through one table, kWriters, and writes
 * encoded bytes to disk. Both the extension look-up and the format look-up search that table.
 * encodeGraphic runs the entry's encoder, with lossless WebP handled outside the table.
 * writeGraphicFile replaces the file's contents and turns a write failure into a PictureError.
 */
#include "imaging/picture_encoder.h"

#include "base/file_replace.h"
#include "imaging/bmp_stream.h"
#include "imaging/gif_codec.h"
#include "imaging/jpeg_codec.h"
#include "imaging/picture_error.h"
#include "imaging/png_codec.h"
#include "imaging/webp_encoder.h"

#include <algorithm>
#include <cctype>

namespace quiltara::imaging {
namespace {

// The adapters give the GIF, PNG and BMP encoders the table's signature and ignore the quality
// argument, which only WebP and JPEG use.
void writeGif(const PixelView& pixels, int, std::vector<std::uint8_t>& out)
{
    encodeGif(pixels, out);
}

void writePng(const PixelView& pixels, int, std::vector<std::uint8_t>& out)
{
    encodePng24(pixels, out);
}

void writeBmp(const PixelView& pixels, int, std::vector<std::uint8_t>& out)
{
    out = encodeBmp(pixels);
}

void writeWebp(const PixelView& pixels, int quality, std::vector<std::uint8_t>& out)
{
    encodeWebp(pixels, quality, false, out);
}

// clang-format off
constexpr GraphicWriter kWriters[] = {
    {".jpg",  GraphicFormat::Jpeg, &encodeJpeg},
    {".jpeg", GraphicFormat::Jpeg, &encodeJpeg},
    {".jpe",  GraphicFormat::Jpeg, &encodeJpeg},
    {".jfif", GraphicFormat::Jpeg, &encodeJpeg},
    {".png",  GraphicFormat::Png,  &writePng},
    {".gif",  GraphicFormat::Gif,  &writeGif},
    {".bmp",  GraphicFormat::Bmp,  &writeBmp},
    {".webp", GraphicFormat::Webp, &writeWebp},
};
// clang-format on

const GraphicWriter* writerForExtension(std::string_view fileName)
{
    // Only '/' counts as a separator, and the extension starts at the last dot after it. For
    // example, "a.b/c" has none, and "Photo.JPG" gives ".jpg".
    const auto slash = fileName.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos)
        return nullptr;
    std::string extension(name.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = std::find_if(std::begin(kWriters), std::end(kWriters),
                                    [&](const GraphicWriter& w) { return w.extension == extension; });
    // An unknown extension gives nullptr.
    return found == std::end(kWriters) ? nullptr : found;
}

// A lossless WebP is a WebP by name; only its encoding differs.
const GraphicWriter& writerFor(GraphicFormat format)
{
    // WebpLossless has no entry of its own and shares ".webp". The result of find_if is
    // dereferenced unchecked, so every other format must have a table entry. For Jpeg the first
    // entry, ".jpg", is the one found.
    const GraphicFormat named = format == GraphicFormat::WebpLossless ? GraphicFormat::Webp : format;
    return *std::find_if(std::begin(kWriters), std::end(kWriters),
                         [&](const GraphicWriter& w) { return w.format == named; });
}

} // namespace

std::span<const GraphicWriter> graphicWriters()
{
    return kWriters;
}

std::optional<GraphicFormat> graphicFormatForFileName(std::string_view fileName)
{
    if (const GraphicWriter* writer = writerForExtension(fileName))
        return writer->format;
    return std::nullopt;
}

std::string_view graphicExtension(GraphicFormat format)
{
    return writerFor(format).extension;
}

std::string withGraphicExtension(std::string_view fileName, GraphicFormat selected)
{
    std::string name(fileName);
    // The selected extension is added only when no known one is present. For example, with Png
    // selected, "shot" becomes "shot.png", "shot.txt" becomes "shot.txt.png", and "shot.JPG" stays
    // as it is.
    if (!writerForExtension(fileName))
        name += graphicExtension(selected);
    return name;
}

void encodeGraphic(const PixelView& pixels, GraphicFormat format, int jpegQuality,
                   std::vector<std::uint8_t>& out)
{
    // Lossless WebP passes quality 0 and the lossless flag, ignoring jpegQuality.
    if (format == GraphicFormat::WebpLossless)
        encodeWebp(pixels, 0, true, out);
    else
        writerFor(format).encode(pixels, jpegQuality, out);
}

void writeGraphicFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                      GraphicFormat format)
{
    try {
        app::replaceFileContents(path.string(), bytes);
    }
    catch (const app::FileReplaceError& e) {
        std::string cause = "Cannot write " + path.filename().string() + ": " + e.what();
        // For JPEG the fixed message comes first, with the cause as extra detail; other formats
        // use the cause as the message.
        if (format == GraphicFormat::Jpeg)
            throw PictureError(PictureFault::WriteFailed, "JPEG error #36", std::move(cause));
        throw PictureError(PictureFault::WriteFailed, cause);
    }
}

void saveGraphicFile(const std::filesystem::path& path, const PixelView& pixels, GraphicFormat format,
                     int jpegQuality)
{
    // The whole file is encoded in memory before writing, so an encoding failure never touches the
    // file.
    std::vector<std::uint8_t> bytes;
    encodeGraphic(pixels, format, jpegQuality, bytes);
    writeGraphicFile(path, bytes, format);
}

} // namespace quiltara::imaging
