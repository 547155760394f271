/*
 * Reads and decodes WebP files through libwebp. readHeader checks the RIFF/WEBP signature, reads
 * size and features, bounds the size by maxPixels and takes the orientation from an EXIF chunk;
 * both public entry points start from it. decodeWebp then takes one of three paths: an animation's
 * first frame, composed by the animation decoder; a still decoded straight into the caller's
 * bitmap; or a still decoded into the shared raw bitmap and handed to finishPicture with its alpha
 * flag and orientation. libwebp statuses become PictureErrors through webpFailure.
 */
#include "imaging/webp_decoder.h"

#include "imaging/exif_orientation.h"
#include "imaging/picture_error.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>
#include <string>

namespace quiltara::imaging {
namespace {

PictureError webpFailure(VP8StatusCode status)
{
    // Only truncation and lack of memory get their own faults; an unsupported feature and every
    // other status count as Corrupt.
    switch (status) {
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return PictureError(PictureFault::Truncated, "WebP error: the data ends before the picture does");
    case VP8_STATUS_OUT_OF_MEMORY:
        return PictureError(PictureFault::OutOfMemory, "WebP error: out of memory");
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return PictureError(PictureFault::Corrupt,
                            "WebP error: the file uses a feature libwebp does not read");
    default:
        return PictureError(PictureFault::Corrupt, "WebP error: invalid picture data");
    }
}

// The Orientation tag of the EXIF chunk, wherever it stands; 1 without one.
int webpOrientation(std::span<const std::uint8_t> file)
{
    const WebPData data{file.data(), file.size()};
    WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
    // The partial demuxer also accepts a file cut short. When it cannot parse at all, the picture
    // is taken as upright (1).
    WebPDemuxer* demux = WebPDemuxPartial(&data, &state);
    if (!demux)
        return 1;
    int orientation = 1;
    WebPChunkIterator chunk;
    // Index 1 is the first EXIF chunk. Its iterator is released before the demuxer is deleted.
    if (WebPDemuxGetChunk(demux, "EXIF", 1, &chunk)) {
        orientation = exifOrientation({chunk.chunk.bytes, chunk.chunk.size});
        WebPDemuxReleaseChunkIterator(&chunk);
    }
    WebPDemuxDelete(demux);
    return orientation;
}

struct Header {
    StoredPicture picture;
    bool animated = false;
};

Header readHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels)
{
    // The signature is tested before libwebp runs, so a file of another kind reports WrongFormat
    // rather than a libwebp status.
    if (!looksLikeWebp(file))
        throw PictureError(PictureFault::WrongFormat, "WebP error: not a WebP file");
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(file.data(), file.size(), &features);
    if (status != VP8_STATUS_OK)
        throw webpFailure(status);
    const Size size{features.width, features.height};
    // The size is bounded here, before any pixel memory is allocated.
    checkPictureSize(size, maxPixels, "WebP");
    const bool animated = features.has_animation != 0;
    // An animation is reported as having alpha whatever its flag says.
    return {{PictureFormat::Webp, size, webpOrientation(file), features.has_alpha != 0 || animated},
            animated};
}

struct AnimationDelete {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// The first frame of an animation, composed on its transparent canvas.
void decodeFirstFrame(std::span<const std::uint8_t> file, const StoredPicture& picture,
                      const DecodeRequest& request, Bitmap& target)
{
    WebPAnimDecoderOptions options;
    // The Init functions fail only when the library and its headers disagree on version.
    if (!WebPAnimDecoderOptionsInit(&options))
        throw PictureError(PictureFault::Corrupt, "WebP error: the library version does not match");
    options.color_mode = MODE_BGRA;
    const WebPData data{file.data(), file.size()};
    // The deleter frees the decoder on every throw below. The frame buffer belongs to the decoder,
    // which stays alive until finishPicture has returned.
    const std::unique_ptr<WebPAnimDecoder, AnimationDelete> decoder(WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        throw webpFailure(VP8_STATUS_BITSTREAM_ERROR);
    // The canvas must match the header, because picture.size describes the frame buffer passed on
    // below.
    if (static_cast<int>(info.canvas_width) != picture.size.width ||
        static_cast<int>(info.canvas_height) != picture.size.height)
        throw PictureError(PictureFault::Corrupt, "WebP error: the canvas size does not match the header");
    std::uint8_t* frame = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp) || !frame)
        throw webpFailure(VP8_STATUS_BITSTREAM_ERROR);
    const Size size = picture.size;
    // The stride, width * 4, is computed as ptrdiff_t so a wide canvas does not overflow int.
    finishPicture({frame, size.width, size.height, 4, static_cast<std::ptrdiff_t>(size.width) * 4}, true,
                  picture.orientation, request, target);
}

// Decodes a still picture at size into out (external memory), in the
// colour order of mode.
void decodeStill(std::span<const std::uint8_t> file, Size stored, Size size, WEBP_CSP_MODE mode,
                 const PixelView& out)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw PictureError(PictureFault::Corrupt, "WebP error: the library version does not match");
    config.options.use_threads = 1;
    // Scaling is asked for only when the decoded size differs from the stored one.
    if (size != stored) {
        config.options.use_scaling = 1;
        config.options.scaled_width = size.width;
        config.options.scaled_height = size.height;
    }
    config.output.colorspace = mode;
    // libwebp writes straight into out, at most size bytes. WebPFreeDecBuffer leaves external
    // memory alone; it runs before the status check so any internal buffer is released on failure
    // too.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = out.data;
    config.output.u.RGBA.stride = static_cast<int>(out.stride);
    config.output.u.RGBA.size = static_cast<std::size_t>(out.stride) * static_cast<std::size_t>(out.height);
    const VP8StatusCode status = WebPDecode(file.data(), file.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        throw webpFailure(status);
}

} // namespace

bool looksLikeWebp(std::span<const std::uint8_t> file)
{
    // "RIFF" sits at offset 0, a 4-byte length at 4, and "WEBP" at 8; fewer than 12 bytes cannot
    // hold them.
    return file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0 &&
           std::memcmp(file.data() + 8, "WEBP", 4) == 0;
}

StoredPicture readWebpHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels)
{
    return readHeader(file, maxPixels).picture;
}

StoredPicture decodeWebp(std::span<const std::uint8_t> file, const DecodeRequest& request, Bitmap& target)
{
    const Header header = readHeader(file, request.maxPixels);
    const StoredPicture& picture = header.picture;
    if (header.animated) {
        decodeFirstFrame(file, picture, request, target);
        return picture;
    }
    // A reduction is libwebp's, while decoding; an enlargement the plain
    // stretch's, afterwards.
    const Size stored = picture.size;
    // uprightSize maps the requested size through the orientation, so that it can be compared with
    // the stored size.
    const Size wanted = request.size ? uprightSize(*request.size, picture.orientation) : stored;
    // Both sides must shrink or stay: from 4000 x 3000, a wish for 1000 x 750 decodes at 1000 x
    // 750, while 5000 x 750 decodes at 4000 x 3000 and the stretch comes later.
    const bool reduce = wanted.width > 0 && wanted.height > 0 && wanted.width <= stored.width &&
                        wanted.height <= stored.height;
    const Size decoded = reduce ? wanted : stored;

    // Alpha is kept only when asked for and the target has a fourth byte to hold it.
    const bool keepAlpha = request.keepAlpha && request.bytesPerPixel == 4;
    // The direct path needs no turn, a decoded size equal to the final size, and either no alpha
    // or alpha that is kept. Anything else goes through the raw bitmap.
    const bool direct = picture.orientation == 1 && (!request.size || *request.size == decoded) &&
                        (!picture.hasAlpha || keepAlpha);
    if (direct) {
        // Straight into the caller's bitmap, in its pixel format.
        target.resize(decoded.width, decoded.height, request.bytesPerPixel);
        decodeStill(file, stored, decoded, request.bytesPerPixel == 3 ? MODE_BGR : MODE_BGRA, target.view());
        // Reached only for pictures without alpha. libwebp fills the fourth byte with 255, and
        // here it is set to 0 instead.
        if (request.bytesPerPixel == 4 && !keepAlpha)
            setFourthByte(target.view(), 0);
        return picture;
    }
    // The raw bitmap is always BGRA, whatever the request's format.
    Bitmap& raw = rawPictureBitmap();
    raw.resize(decoded.width, decoded.height, 4);
    decodeStill(file, stored, decoded, MODE_BGRA, raw.view());
    finishPicture(raw.view(), picture.hasAlpha, picture.orientation, request, target);
    return picture;
}

} // namespace quiltara::imaging
