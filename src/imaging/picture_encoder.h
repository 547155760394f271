#pragma once

#include "imaging/pixel_view.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quiltara::imaging {

// WebP is lossy at the JPEG quality; WebpLossless is asked for by the
// caller, never by a name.
enum class GraphicFormat { Jpeg, Gif, Png, Bmp, Webp, WebpLossless };

// One picture writer and a file name extension that asks for it. The first
// entry of a format gives the extension a name without a known one gets.
struct GraphicWriter {
    std::string_view extension; // lower case, with its dot: ".jpg"
    GraphicFormat format;
    // Encodes the view's pixels, replacing out; jpegQuality is 0 ... 100.
    void (*encode)(const PixelView& pixels, int jpegQuality, std::vector<std::uint8_t>& out);
};

// Every writer by extension: JPEG at the given quality, GIF with a palette
// optimised for the picture, PNG at 24 bits, BMP in the view's own format,
// WebP lossy at the JPEG quality. A lossless WebP has no writer of its own:
// it is a WebP by name.
std::span<const GraphicWriter> graphicWriters();

// The writer a file name asks for by its last extension, without regard to
// letter case: "photo.jpg.png" is a PNG. Nothing for a name whose last
// extension no writer has ("a.tif", "jpg").
std::optional<GraphicFormat> graphicFormatForFileName(std::string_view fileName);

// The extension a format's files get: ".jpg", ".gif", ".png", ".bmp".
std::string_view graphicExtension(GraphicFormat format);

// The name unchanged when its last extension names a writer, else with the
// selected format's extension added: "collage" -> "collage.png".
std::string withGraphicExtension(std::string_view fileName, GraphicFormat selected);

void encodeGraphic(const PixelView& pixels, GraphicFormat format, int jpegQuality,
                   std::vector<std::uint8_t>& out);

// Replaces the file at path with the bytes, through a temporary file in the
// same folder that is renamed over it only when complete
// (app::replaceFileContents): a failure leaves
// the old file as it was. Throws PictureError (WriteFailed); for a JPEG its
// text is "JPEG error #36", otherwise it names the file and the cause.
void writeGraphicFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                      GraphicFormat format);

// Encodes and writes in one step.
void saveGraphicFile(const std::filesystem::path& path, const PixelView& pixels, GraphicFormat format,
                     int jpegQuality);

} // namespace quiltara::imaging
