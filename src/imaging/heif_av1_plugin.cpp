// libheif's AV1 (AVIF) decoding over dav1d, with the coded picture's size
// checked against CodedPictureLimit: first the sequence header's largest
// frame, then dav1d's own frame size limit for every frame.
#include "imaging/heif_codec_plugins.h"

#include <dav1d/dav1d.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstring>

namespace quiltara::imaging::heif_plugin {
namespace {

constexpr int kMaxRounds = 100000;

// Owns the dav1d context, the input buffer and the output picture, and releases them on every
// return from decode, including after convert has copied the picture.
struct Decoding {
    Dav1dContext* context = nullptr;
    Dav1dData data{};
    Dav1dPicture picture{};

    ~Decoding()
    {
        dav1d_picture_unref(&picture);
        dav1d_data_unref(&data);
        dav1d_close(&context);
    }
};

// Logger callback that discards dav1d's messages.
void quiet(void*, const char*, va_list) {}

heif_error convert(const Dav1dPicture& picture, heif_image** out)
{
    const int width = picture.p.w;
    const int height = picture.p.h;
    const Dav1dPixelLayout layout = picture.p.layout;
    // Chroma width is halved and rounded up for 4:2:0 and 4:2:2, and chroma height only for 4:2:0.
    // Example: width 5 in 4:2:0 gives 3.
    const int chromaWidth = layout == DAV1D_PIXEL_LAYOUT_I444 ? width : (width + 1) / 2;
    const int chromaHeight = layout == DAV1D_PIXEL_LAYOUT_I420 ? (height + 1) / 2 : height;
    const auto* y = static_cast<const std::uint8_t*>(picture.data[0]);
    const auto* u = static_cast<const std::uint8_t*>(picture.data[1]);
    const auto* v = static_cast<const std::uint8_t*>(picture.data[2]);
    // Both chroma planes use stride[1]; for monochrome, makeImage receives only the Y plane.
    const Plane planes[3] = {
        {heif_channel_Y, y, picture.stride[0], width, height, picture.p.bpc},
        {heif_channel_Cb, u, picture.stride[1], chromaWidth, chromaHeight, picture.p.bpc},
        {heif_channel_Cr, v, picture.stride[1], chromaWidth, chromaHeight, picture.p.bpc},
    };
    const bool mono = layout == DAV1D_PIXEL_LAYOUT_I400;
    if (width <= 0 || height <= 0 || !y || (!mono && (!u || !v)))
        return failed(heif_error_Decoder_plugin_error, heif_suberror_Unspecified, "invalid AV1 picture");
    const heif_chroma chroma = mono                                ? heif_chroma_monochrome
                               : layout == DAV1D_PIXEL_LAYOUT_I420 ? heif_chroma_420
                               : layout == DAV1D_PIXEL_LAYOUT_I422 ? heif_chroma_422
                                                                   : heif_chroma_444;
    const Dav1dSequenceHeader* sequence = picture.seq_hdr;
    const Colour colour =
        sequence ? Colour{sequence->pri, sequence->trc, sequence->mtrx, sequence->color_range != 0}
                 : Colour{2, 2, 2, true};
    return makeImage(mono ? heif_colorspace_monochrome : heif_colorspace_YCbCr, chroma, planes, mono ? 1 : 3,
                     colour, out);
}

heif_error decode(void* decoder, heif_image** out)
{
    *out = nullptr;
    const std::vector<std::uint8_t>& bytes = static_cast<PushedData*>(decoder)->bytes;
    if (bytes.empty())
        return failed(heif_error_Invalid_input, heif_suberror_No_item_data, "the AV1 data is empty");
    const std::uint64_t limit = CodedPictureLimit::current();
    Dav1dSequenceHeader sequence;
    // Checked before any decoder is opened, with the product taken in 64 bits. Example: limit
    // 16,000,000 and 4096 x 4096 = 16,777,216 returns tooLarge. If no header parses, dav1d's frame
    // size limit is the only check.
    if (dav1d_parse_sequence_header(&sequence, bytes.data(), bytes.size()) == 0 &&
        static_cast<std::uint64_t>(sequence.max_width) * static_cast<std::uint64_t>(sequence.max_height) >
            limit)
        return tooLarge();

    Dav1dSettings settings;
    dav1d_default_settings(&settings);
    // dav1d takes the limit as unsigned, so larger limits are clamped to UINT_MAX.
    settings.frame_size_limit = static_cast<unsigned>(std::min<std::uint64_t>(limit, UINT_MAX));
    settings.max_frame_delay = 1; // one picture: no frames in flight
    settings.all_layers = 0;
    settings.logger.callback = quiet;
    Decoding decoding;
    if (dav1d_open(&decoding.context, &settings) < 0)
        return failed(heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory");
    // The pushed bytes are copied into a dav1d-owned buffer that decoding.data holds and sends
    // from.
    std::uint8_t* copy = dav1d_data_create(&decoding.data, bytes.size());
    if (!copy)
        return failed(heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory");
    std::memcpy(copy, bytes.data(), bytes.size());

    // Data in until a picture comes out; with all data in, dav1d gives what
    // it has or nothing. Each round takes data or gives a picture; the bound
    // only guards against a codec that does neither.
    for (int round = 0; round < kMaxRounds; ++round) {
        if (decoding.data.sz > 0) {
            // EAGAIN here means a picture must be taken first; the unsent rest stays in
            // decoding.data for the next round.
            const int sent = dav1d_send_data(decoding.context, &decoding.data);
            if (sent < 0 && sent != DAV1D_ERR(EAGAIN))
                break;
        }
        const int got = dav1d_get_picture(decoding.context, &decoding.picture);
        if (got == 0)
            return convert(decoding.picture, out);
        // Stops on any other error, or when all data is in and still no picture has come out.
        if (got != DAV1D_ERR(EAGAIN) || decoding.data.sz == 0)
            break;
    }
    return failed(heif_error_Decoder_plugin_error, heif_suberror_Unspecified,
                  "the AV1 data holds no picture");
}

} // namespace

const heif_decoder_plugin* av1Plugin()
{
    // Built once on the first call, so the returned pointer stays valid afterwards.
    static const heif_decoder_plugin plugin =
        pluginFor<heif_compression_AV1>([] { return "Quiltara AV1 (dav1d)"; }, decode, "quiltara-dav1d");
    return &plugin;
}

} // namespace quiltara::imaging::heif_plugin
