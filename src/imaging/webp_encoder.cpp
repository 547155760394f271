/*
 * Encodes a BGR or BGRX pixel view as WebP with libwebp, writing the file into a vector the caller
 * owns. encodeWebp checks the view, builds a config from the default preset at the given quality,
 * and imports the pixels into a WebPPicture. WebPEncode then streams the result through
 * appendBytes. The picture's buffers are freed by a unique_ptr on every exit, and encodeFailure
 * turns libwebp's error codes into PictureErrors.
 */
#include "imaging/webp_encoder.h"

#include "imaging/picture_error.h"

#include <webp/encode.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>

namespace quiltara::imaging {
namespace {

struct PictureFree {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};

// libwebp's writer callback: the bytes go to the caller's vector. No
// exception may pass through the library's frames.
int appendBytes(const std::uint8_t* data, std::size_t size, const WebPPicture* picture)
{
    // custom_ptr is set to the caller's vector just before WebPEncode.
    auto* out = static_cast<std::vector<std::uint8_t>*>(picture->custom_ptr);
    try {
        out->insert(out->end(), data, data + size);
        return 1;
    }
    catch (const std::bad_alloc&) {
        // Returning 0 makes libwebp stop with VP8_ENC_ERROR_BAD_WRITE, which encodeFailure reports
        // as out of memory.
        return 0;
    }
}

PictureError encodeFailure(WebPEncodingError error)
{
    // Memory and writer failures become OutOfMemory, size limits become TooLarge, and anything
    // else becomes Corrupt with the numeric code.
    switch (error) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BAD_WRITE:
        return PictureError(PictureFault::OutOfMemory, "WebP error: out of memory");
    case VP8_ENC_ERROR_BAD_DIMENSION:
    case VP8_ENC_ERROR_PARTITION0_OVERFLOW:
    case VP8_ENC_ERROR_FILE_TOO_BIG:
        return PictureError(PictureFault::TooLarge, "WebP error: the picture is too large for WebP");
    default:
        return PictureError(PictureFault::Corrupt,
                            "WebP error: encoding failed (" + std::to_string(static_cast<int>(error)) + ")");
    }
}

} // namespace

void encodeWebp(const PixelView& pixels, int quality, bool lossless, std::vector<std::uint8_t>& out)
{
    if (pixels.empty() || !pixels.data)
        throw PictureError(PictureFault::Corrupt, "WebP error: the picture to write is empty");
    if (pixels.width > kMaxWebpSide || pixels.height > kMaxWebpSide)
        throw PictureError(PictureFault::TooLarge,
                           "WebP error: pictures are at most " + std::to_string(kMaxWebpSide) + " x " +
                               std::to_string(kMaxWebpSide) + " pixels, this one is " +
                               std::to_string(pixels.width) + " x " + std::to_string(pixels.height));
    WebPConfig config;
    // The quality is clamped first: 150 becomes 100 and -5 becomes 0.
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, static_cast<float>(std::clamp(quality, 0, 100))))
        throw PictureError(PictureFault::Corrupt, "WebP error: the library version does not match");
    config.lossless = lossless ? 1 : 0;

    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        throw PictureError(PictureFault::Corrupt, "WebP error: the library version does not match");
    // picture lives on the stack; the deleter only calls WebPPictureFree, which releases what the
    // import allocates, even when a later step throws.
    const std::unique_ptr<WebPPicture, PictureFree> owned(&picture);
    picture.width = pixels.width;
    picture.height = pixels.height;
    // Set before the import, which stores ARGB or converts to YUV accordingly.
    picture.use_argb = config.lossless; // lossless codes ARGB, lossy YUV
    const int stride = static_cast<int>(pixels.stride);
    // Any bytesPerPixel other than 3 is read as four bytes with the fourth ignored, so no alpha is
    // ever encoded.
    const bool imported = pixels.bytesPerPixel == 3 ? WebPPictureImportBGR(&picture, pixels.data, stride)
                                                    : WebPPictureImportBGRX(&picture, pixels.data, stride);
    if (!imported)
        throw PictureError(PictureFault::OutOfMemory, "WebP error: out of memory");

    // Cleared before the writer is attached, so out holds only this encoding. After a failure it
    // may hold part of one.
    out.clear();
    picture.writer = appendBytes;
    picture.custom_ptr = &out;
    if (!WebPEncode(&config, &picture))
        throw encodeFailure(picture.error_code);
}

} // namespace quiltara::imaging
