/*
 * Builds encoded test pictures in memory from a PixelView: HEIF or AVIF through libheif, still
 * WebP through libwebp, and a two-frame animated WebP. Pixels are read as B, G, R (, A) bytes and
 * are reordered or imported to suit each library. A still WebP with an orientation is rebuilt in
 * the extended RIFF layout with an EXIF chunk from tiffOrientationBlock. Failures reported by the
 * libraries end in std::runtime_error.
 */
#include "photo_fixtures.h"

#include "picture_fixtures.h"

#include <libheif/heif.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace quiltara::imaging::testing {
namespace {

// Turns a failed libheif result into an exception carrying libheif's message, so each call below
// can simply be wrapped.
void check(const heif_error& error)
{
    if (error.code != heif_error_Ok)
        throw std::runtime_error(std::string("libheif: ") + error.message);
}

// The heif_writer callback: it appends each block libheif writes to the vector passed as the user
// pointer and reports success.
heif_error appendTo(heif_context*, const void* data, std::size_t size, void* out)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(out);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// The view's pixels as libheif wants them: R, G, B (, A) interleaved.
heif_image* heifImage(const PixelView& pixels, bool alpha)
{
    heif_image* image = nullptr;
    check(heif_image_create(pixels.width, pixels.height, heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image));
    check(heif_image_add_plane(image, heif_channel_interleaved, pixels.width, pixels.height, 8));
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const int bpp = alpha ? 4 : 3;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t* s = pixels.pixel(x, y);
            std::uint8_t* d = plane + y * stride + x * bpp;
            // The view holds B, G, R, but libheif wants R, G, B, so bytes 0 and 2 swap. Alpha is
            // copied as it is, which needs a 4-byte view whenever alpha is set.
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            if (alpha)
                d[3] = s[3];
        }
    return image;
}

// Writes the low byte first: value 0x0102 written as 2 bytes gives 02 01.
void appendLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Appends a RIFF chunk: the four-letter code, a 4-byte little-endian size that does not count
// padding, the data, and a zero pad byte when the size is odd.
void appendChunk(std::vector<std::uint8_t>& out, const char* fourcc, const std::uint8_t* data,
                 std::size_t size)
{
    out.insert(out.end(), fourcc, fourcc + 4);
    appendLe(out, static_cast<std::uint32_t>(size), 4);
    out.insert(out.end(), data, data + size);
    if (size % 2)
        out.push_back(0);
}

// A simple-format WebP rewritten in the extended format with an EXIF chunk
// after the picture's own chunks.
std::vector<std::uint8_t> withExif(const std::vector<std::uint8_t>& simple, int width, int height, bool alpha,
                                   int orientation)
{
    // In the WebP extended header, flag 0x08 marks EXIF and 0x10 marks alpha; three reserved bytes
    // follow the flags.
    std::vector<std::uint8_t> vp8x = {static_cast<std::uint8_t>(0x08 | (alpha ? 0x10 : 0)), 0, 0, 0};
    // Canvas width and height are stored minus one in 24 bits each.
    appendLe(vp8x, static_cast<std::uint32_t>(width - 1), 3);
    appendLe(vp8x, static_cast<std::uint32_t>(height - 1), 3);
    std::vector<std::uint8_t> body = {'W', 'E', 'B', 'P'};
    appendChunk(body, "VP8X", vp8x.data(), vp8x.size());
    // Starts at 12, past "RIFF", the file size and "WEBP", and walks chunk by chunk using the
    // 8-byte header plus the padded size. It stops once fewer than 8 bytes remain.
    for (std::size_t offset = 12; offset + 8 <= simple.size();) {
        const std::uint32_t size = simple[offset + 4] | simple[offset + 5] << 8 | simple[offset + 6] << 16 |
                                   static_cast<std::uint32_t>(simple[offset + 7]) << 24;
        // Any existing VP8X chunk is dropped so only the new header leads; all other chunks are
        // kept in their order.
        if (std::memcmp(&simple[offset], "VP8X", 4) != 0)
            body.insert(body.end(), simple.begin() + static_cast<long>(offset),
                        simple.begin() + static_cast<long>(offset + 8 + size + size % 2));
        offset += 8 + size + size % 2;
    }
    const auto exif = tiffOrientationBlock(orientation);
    appendChunk(body, "EXIF", exif.data(), exif.size());
    std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after the size field: "WEBP" and every chunk.
    appendLe(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// With alpha the view is imported as BGRA; otherwise 3-byte views are imported as BGR and 4-byte
// views as BGRX, with the fourth byte ignored.
bool importPicture(WebPPicture& picture, const PixelView& pixels, bool alpha)
{
    picture.width = pixels.width;
    picture.height = pixels.height;
    const int stride = static_cast<int>(pixels.stride);
    if (alpha)
        return WebPPictureImportBGRA(&picture, pixels.data, stride);
    return pixels.bytesPerPixel == 3 ? WebPPictureImportBGR(&picture, pixels.data, stride)
                                     : WebPPictureImportBGRX(&picture, pixels.data, stride);
}

} // namespace

std::vector<std::uint8_t> heifFile(const PixelView& pixels, const HeifFixture& how)
{
    // Everything is allocated before the try, so one cleanup after it frees whatever was made,
    // whichever call failed.
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_encoding_options* options = heif_encoding_options_alloc();
    heif_image* image = heifImage(pixels, how.alpha);
    std::vector<std::uint8_t> file;
    try {
        check(heif_context_get_encoder_for_format(
            context, how.avif ? heif_compression_AV1 : heif_compression_HEVC, &encoder));
        check(how.lossless ? heif_encoder_set_lossless(encoder, 1)
                           : heif_encoder_set_lossy_quality(encoder, 90));
        // The encoders' fastest settings: the tests make many small files.
        heif_encoder_set_parameter(encoder, how.avif ? "speed" : "preset", how.avif ? "9" : "ultrafast");
        // The fixture's orientation number is passed straight through as libheif's orientation
        // value.
        options->image_orientation = static_cast<heif_orientation>(how.orientation);
        heif_image_handle* handle = nullptr;
        check(heif_context_encode_image(context, image, encoder, options, &handle));
        // A positive thumbnail is the bounding size handed to libheif. thumbnailShows, when set,
        // gives the thumbnail different pixels from the main picture.
        if (how.thumbnail > 0) {
            heif_image* shown = how.thumbnailShows ? heifImage(*how.thumbnailShows, how.alpha) : image;
            const heif_error error = heif_context_encode_thumbnail(context, shown, handle, encoder, options,
                                                                   how.thumbnail, nullptr);
            // The main image is released after the try, so only a separately built thumbnail image
            // is freed here.
            if (shown != image)
                heif_image_release(shown);
            check(error);
        }
        heif_image_handle_release(handle);
        heif_writer writer{1, appendTo};
        check(heif_context_write(context, &writer, &file));
    }
    catch (...) {
        // An empty file marks the failure, so cleanup still runs once and the throw below reports
        // it.
        file.clear();
    }
    heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_encoding_options_free(options);
    heif_context_free(context);
    if (file.empty())
        throw std::runtime_error("the HEIF fixture could not be made");
    return file;
}

std::vector<std::uint8_t> webpFile(const PixelView& pixels, const WebpFixture& how)
{
    WebPConfig config;
    WebPPicture picture;
    WebPMemoryWriter writer;
    // Both init calls fail when the linked libwebp does not match the headers.
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture))
        throw std::runtime_error("libwebp version");
    config.quality = 90;
    config.lossless = how.lossless ? 1 : 0;
    // Lossless encoding works on the ARGB form of the picture, lossy on YUV.
    picture.use_argb = config.lossless;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    // Encoding runs only if the import succeeded.
    const bool ok = importPicture(picture, pixels, how.alpha) && WebPEncode(&config, &picture);
    // The bytes are copied out before the writer is cleared, since clearing frees writer.mem.
    std::vector<std::uint8_t> file(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    if (!ok)
        throw std::runtime_error("the WebP fixture could not be made");
    // An orientation of 0 returns the simple file unchanged.
    return how.orientation ? withExif(file, pixels.width, pixels.height, how.alpha, how.orientation) : file;
}

std::vector<std::uint8_t> webpAnimation(const PixelView& first, const PixelView& second)
{
    WebPAnimEncoderOptions options;
    WebPConfig config;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config))
        throw std::runtime_error("libwebp version");
    config.lossless = 1;
    // The animation canvas takes the first frame's size, so both views are expected to match it.
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(first.width, first.height, &options);
    WebPData data;
    WebPDataInit(&data);
    bool ok = encoder != nullptr;
    int timestamp = 0;
    // Frames are 100 ms apart and imported with alpha, so both views need 4 bytes per pixel.
    for (const PixelView* frame : {&first, &second}) {
        WebPPicture picture;
        ok = ok && WebPPictureInit(&picture);
        picture.use_argb = 1;
        ok = ok && importPicture(picture, *frame, true) &&
             WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
        WebPPictureFree(&picture);
        timestamp += 100;
    }
    // A null frame at the final timestamp sets how long the last frame lasts before the file is
    // assembled.
    ok = ok && WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr) &&
         WebPAnimEncoderAssemble(encoder, &data);
    std::vector<std::uint8_t> file(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    if (!ok)
        throw std::runtime_error("the WebP animation could not be made");
    return file;
}

} // namespace quiltara::imaging::testing
