/*
 * Reads picture files and turns their bytes into either a header query or a decoded bitmap, with
 * the decoder chosen by the file name's route and, failing that, by the contents' signature.
 * signedFormat tests signatures in a fixed order, and sniffFormat adds TGA last.
 * readByNameThenContent wraps readHeader for queries and decodeFormat for decoding. decodeFormat
 * lets the JPEG, HEIF and WebP decoders fill the target themselves; the others decode into the
 * bitmap from rawPictureBitmap, which finishPicture then turns into the target.
 */
#include "imaging/picture_decoder.h"

#include "imaging/bmp_decoder.h"
#include "imaging/decoded_picture.h"
#include "imaging/gif_codec.h"
#include "imaging/heif_decoder.h"
#include "imaging/jpeg_codec.h"
#include "imaging/pcx_decoder.h"
#include "imaging/picture_error.h"
#include "imaging/png_codec.h"
#include "imaging/pnm_decoder.h"
#include "imaging/stb_decoder.h"
#include "imaging/tiff_decoder.h"
#include "imaging/webp_decoder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace quiltara::imaging {
namespace {

bool looksLikeJpeg(std::span<const std::uint8_t> file)
{
    // The JPEG start marker FF D8 followed by the FF of the next marker; files under three bytes
    // never match.
    return file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF;
}

// The format a file's signature says it is. TGA has none.
std::optional<PictureFormat> signedFormat(std::span<const std::uint8_t> file)
{
    // The first test that accepts the file wins, so this order settles any file that more than one
    // test would accept. For HEIF, heifFormat picks the exact format.
    if (looksLikePng(file))
        return PictureFormat::Png;
    if (looksLikeJpeg(file))
        return PictureFormat::Jpeg;
    if (looksLikeGif(file))
        return PictureFormat::Gif;
    if (looksLikeBmp(file))
        return PictureFormat::Bmp;
    if (looksLikeWebp(file))
        return PictureFormat::Webp;
    if (looksLikeHeif(file))
        return heifFormat(file);
    if (looksLikeTiff(file))
        return PictureFormat::Tiff;
    if (looksLikePsd(file))
        return PictureFormat::Psd;
    if (looksLikeSoftimagePic(file))
        return PictureFormat::Pic;
    if (looksLikePnm(file))
        return PictureFormat::Pnm;
    if (looksLikePcx(file))
        return PictureFormat::Pcx;
    return std::nullopt;
}

// The generic loader tells formats apart by their contents; a file without a
// known signature may still be a TGA.
PictureFormat sniffFormat(std::span<const std::uint8_t> file)
{
    if (const std::optional<PictureFormat> format = signedFormat(file))
        return *format;
    // TGA has no signature, so it is tried only after every signed format has been ruled out.
    if (looksLikeTga(file))
        return PictureFormat::Tga;
    throw PictureError(PictureFault::UnknownFormat, "Unknown picture format");
}

PictureFormat namedFormat(PictureRoute route)
{
    // Generic never gets here, because readByNameThenContent sniffs that route itself; it maps to
    // Bmp only to give the function a value.
    switch (route) {
    case PictureRoute::Jpeg:
        return PictureFormat::Jpeg;
    case PictureRoute::Gif:
        return PictureFormat::Gif;
    case PictureRoute::Bmp:
    case PictureRoute::Generic:
        break;
    }
    return PictureFormat::Bmp;
}

// Reads with the decoder the name chose. When that decoder finds that the
// data is not its format and the contents carry another format's signature
// (a PNG saved under a .jpg name), the contents decide; otherwise the named
// decoder's own message stands ("JPEG error #52" for a text file named .jpg).
template <typename Read>
auto readByNameThenContent(std::span<const std::uint8_t> file, PictureRoute route, Read&& read)
{
    // On the generic route the contents alone decide, and no retry follows.
    if (route == PictureRoute::Generic)
        return read(sniffFormat(file));
    const PictureFormat named = namedFormat(route);
    try {
        return read(named);
    }
    catch (const PictureError& error) {
        const std::optional<PictureFormat> content = signedFormat(file);
        // A fault other than WrongFormat, a missing signature, or a signature of the same format
        // as the name's is rethrown, since a retry would gain nothing.
        if (error.fault() != PictureFault::WrongFormat || !content || *content == named)
            throw;
        // For example, a PNG named .jpg: the JPEG decoder throws WrongFormat, the signature says
        // Png, and this second read decides. Its errors propagate without further retries.
        return read(*content);
    }
}

StoredPicture readHeader(std::span<const std::uint8_t> file, PictureFormat format, std::uint64_t maxPixels)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return readJpegHeader(file, maxPixels);
    case PictureFormat::Png:
        return readPngHeader(file, maxPixels);
    case PictureFormat::Gif:
        return readGifHeader(file, maxPixels);
    case PictureFormat::Bmp:
        return readBmpHeader(file, maxPixels);
    case PictureFormat::Tiff:
        return readTiffHeader(file, maxPixels);
    case PictureFormat::Pnm:
        return readPnmHeader(file, maxPixels);
    case PictureFormat::Pcx:
        return readPcxHeader(file, maxPixels);
    case PictureFormat::Heif:
    case PictureFormat::Avif:
        return readHeifHeader(file, maxPixels);
    case PictureFormat::Webp:
        return readWebpHeader(file, maxPixels);
    case PictureFormat::Tga:
    case PictureFormat::Psd:
    case PictureFormat::Pic:
        return readStbHeader(file, format, maxPixels);
    }
    // Reached only by a value outside the listed cases.
    throw PictureError(PictureFault::UnknownFormat, "Unknown picture format");
}

// The decoders of JPEG, HEIF and WebP write into the caller's bitmap
// themselves, to use the libraries' reduced decoding; the others write the
// stored picture into raw.
StoredPicture decodeRaw(std::span<const std::uint8_t> file, PictureFormat format, std::uint64_t maxPixels,
                        Bitmap& raw)
{
    switch (format) {
    case PictureFormat::Png:
        return decodePng(file, maxPixels, raw);
    case PictureFormat::Gif:
        return decodeGif(file, maxPixels, raw);
    case PictureFormat::Bmp:
        return decodeBmp(file, maxPixels, raw);
    case PictureFormat::Tiff:
        return decodeTiff(file, maxPixels, raw);
    case PictureFormat::Pnm:
        return decodePnm(file, maxPixels, raw);
    case PictureFormat::Pcx:
        return decodePcx(file, maxPixels, raw);
    case PictureFormat::Tga:
    case PictureFormat::Psd:
    case PictureFormat::Pic:
        return decodeStb(file, format, maxPixels, raw);
    case PictureFormat::Jpeg:
    case PictureFormat::Heif:
    case PictureFormat::Avif:
    case PictureFormat::Webp:
        // These formats take decodeFormat's direct path, so reaching decodeRaw with them ends in
        // the throw below.
        break;
    }
    throw PictureError(PictureFault::UnknownFormat, "Unknown picture format");
}

PictureInfo decodeFormat(std::span<const std::uint8_t> file, PictureFormat format,
                         const DecodeRequest& request, Bitmap& target)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return infoOf(decodeJpeg(file, request, target));
    case PictureFormat::Heif:
    case PictureFormat::Avif:
        return infoOf(decodeHeif(file, request, target));
    case PictureFormat::Webp:
        return infoOf(decodeWebp(file, request, target));
    default:
        break;
    }
    // The stored picture, with its alpha flag and orientation, reaches the target only through
    // finishPicture, which applies the request.
    Bitmap& raw = rawPictureBitmap();
    const StoredPicture stored = decodeRaw(file, format, request.maxPixels, raw);
    const PictureInfo info = infoOf(stored);
    finishPicture(raw.view(), stored.hasAlpha, info.orientation, request, target);
    return info;
}

void checkRequest(const DecodeRequest& request)
{
    // Only 24- and 32-bit targets are allowed; the message gives bits, so 2 bytes reads "16 bits".
    if (request.bytesPerPixel != 3 && request.bytesPerPixel != 4)
        throw ImagingError("Unsupported pixel format: " + std::to_string(request.bytesPerPixel * 8) +
                           " bits");
    // A requested size with a zero side is let through; a non-zero size for which bitmapBytes
    // gives 0 is treated as too large.
    if (request.size && bitmapBytes(request.size->width, request.size->height, request.bytesPerPixel) == 0 &&
        request.size->width != 0 && request.size->height != 0)
        throw PictureError(PictureFault::TooLarge, "Requested picture size out of range");
}

// Deleter for the unique_ptr in readPictureFile, so the file is closed on every exit, including
// throws.
struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

const char* pictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "JPEG";
    case PictureFormat::Png:
        return "PNG";
    case PictureFormat::Gif:
        return "GIF";
    case PictureFormat::Bmp:
        return "BMP";
    case PictureFormat::Tiff:
        return "TIFF";
    case PictureFormat::Tga:
        return "TGA";
    case PictureFormat::Psd:
        return "PSD";
    case PictureFormat::Pic:
        return "PIC";
    case PictureFormat::Pnm:
        return "PNM";
    case PictureFormat::Pcx:
        return "PCX";
    case PictureFormat::Heif:
        return "HEIF";
    case PictureFormat::Avif:
        return "AVIF";
    case PictureFormat::Webp:
        return "WebP";
    }
    // Reached only by a value outside the enumeration.
    return "picture";
}

PictureRoute routeForFileName(std::string_view fileName)
{
    // The names are matched anywhere in the upper-cased string, not only at the extension. For
    // example, "/photos/gifts/a.png" contains GIF and takes the GIF route, and then the content
    // fallback opens it as PNG.
    std::string upper(fileName);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // JPEG is tested first, so a name containing both JPG and GIF goes to JPEG; BMP needs the
    // leading dot.
    if (upper.find("JPG") != std::string::npos || upper.find("JPEG") != std::string::npos)
        return PictureRoute::Jpeg;
    if (upper.find("GIF") != std::string::npos)
        return PictureRoute::Gif;
    if (upper.find(".BMP") != std::string::npos)
        return PictureRoute::Bmp;
    return PictureRoute::Generic;
}

std::vector<std::uint8_t> readPictureFile(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    // errno here is the one fopen left.
    if (!file)
        throw PictureError(PictureFault::CannotRead, "Cannot open " + name + ": " + std::strerror(errno));
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw PictureError(PictureFault::CannotRead, "Cannot read " + name + ": " + error.message());
    // The size is checked before the buffer is allocated.
    if (size > kMaxPictureFileBytes)
        throw PictureError(PictureFault::TooLarge, "Picture file too large: " + name);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
    // A short read without a stream error is accepted, and the buffer is trimmed to the bytes
    // actually read.
    if (read != bytes.size() && std::ferror(file.get()))
        throw PictureError(PictureFault::CannotRead, "Cannot read " + name + ": " + std::strerror(errno));
    bytes.resize(read);
    return bytes;
}

PictureInfo queryPicture(std::span<const std::uint8_t> file, PictureRoute route, std::uint64_t maxPixels)
{
    return readByNameThenContent(
        file, route, [&](PictureFormat format) { return infoOf(readHeader(file, format, maxPixels)); });
}

PictureInfo decodePicture(std::span<const std::uint8_t> file, PictureRoute route,
                          const DecodeRequest& request, Bitmap& target)
{
    // The request is checked before any data is looked at, so a bad pixel format fails even for
    // unreadable bytes.
    checkRequest(request);
    return readByNameThenContent(
        file, route, [&](PictureFormat format) { return decodeFormat(file, format, request, target); });
}

PictureInfo queryPictureFile(const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> file = readPictureFile(path);
    // The route comes from the whole path string, so directory names count as well, not just the
    // file name.
    return queryPicture(file, routeForFileName(path.string()));
}

PictureInfo decodePictureFile(const std::filesystem::path& path, const DecodeRequest& request, Bitmap& target)
{
    const std::vector<std::uint8_t> file = readPictureFile(path);
    return decodePicture(file, routeForFileName(path.string()), request, target);
}

} // namespace quiltara::imaging
