// libheif's HEVC decoding over libde265, with the coded picture's size
// checked against CodedPictureLimit before libde265 allocates it.
#include "imaging/heif_codec_plugins.h"

#include <libde265/de265.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace quiltara::imaging::heif_plugin {
namespace {

// A picture item holds one picture; libde265 may also make stand-ins for
// references a damaged stream lacks. More than this is refused.
constexpr int kMaxPictures = 4;

// Shared with allocatePicture through libde265's user-data pointer: limit is the pixel ceiling
// decode reads from CodedPictureLimit::current(), pictures counts granted buffers, and refused
// lets decode report a refusal as too large rather than as a generic decoder error.
struct Allocations {
    std::uint64_t limit;
    int pictures = 0;
    bool refused = false;
};

// Returning 0 refuses the buffer. Negative sides are clamped to 0, so they count as an empty
// picture and are refused too. With a limit of 12,648,448 (a 4032 x 3024 stored size plus 64 on
// each side), a 4096 x 3088 spec passes exactly, while 8192 x 8192 is refused.
int allocatePicture(de265_decoder_context* context, de265_image_spec* spec, de265_image* image,
                    void* userData)
{
    auto* allocations = static_cast<Allocations*>(userData);
    const auto pixels = static_cast<std::uint64_t>(std::max(spec->width, 0)) *
                        static_cast<std::uint64_t>(std::max(spec->height, 0));
    // The counter is only bumped once the size passes, because of the short-circuit: refusals by
    // size do not use up one of the kMaxPictures slots, and the fifth sized buffer is refused
    // however small it is.
    if (pixels == 0 || pixels > allocations->limit || ++allocations->pictures > kMaxPictures) {
        allocations->refused = true;
        return 0;
    }
    return de265_get_default_image_allocation_functions()->get_buffer(context, spec, image, nullptr);
}

// Buffers come only from the default allocator, so they go back to its release; userData is not
// needed here.
void releasePicture(de265_decoder_context* context, de265_image* image, void*)
{
    de265_get_default_image_allocation_functions()->release_buffer(context, image, nullptr);
}

struct ContextFree {
    void operator()(de265_decoder_context* context) const { de265_free_decoder(context); }
};

// Gathers each plane's pointer, stride, size and bit depth into Plane records for makeImage.
// Monochrome uses one plane and every other chroma uses three. Any plane that is missing, empty or
// outside 1 to 16 bits fails the whole picture.
heif_error convert(const de265_image* picture, heif_image** out)
{
    const de265_chroma chroma = de265_get_chroma_format(picture);
    const int count = chroma == de265_chroma_mono ? 1 : 3;
    const heif_channel channels[3] = {heif_channel_Y, heif_channel_Cb, heif_channel_Cr};
    Plane planes[3];
    for (int c = 0; c < count; ++c) {
        int stride = 0;
        const std::uint8_t* data = de265_get_image_plane(picture, c, &stride);
        planes[c] = {channels[c],
                     data,
                     stride,
                     de265_get_image_width(picture, c),
                     de265_get_image_height(picture, c),
                     de265_get_bits_per_pixel(picture, c)};
        if (!data || planes[c].width <= 0 || planes[c].height <= 0 || planes[c].bitDepth < 1 ||
            planes[c].bitDepth > 16)
            return failed(heif_error_Decoder_plugin_error, heif_suberror_Unspecified, "invalid HEVC picture");
    }
    // Any chroma other than mono, 4:2:0 or 4:2:2 is treated as 4:4:4.
    const heif_chroma heifChroma = chroma == de265_chroma_mono  ? heif_chroma_monochrome
                                   : chroma == de265_chroma_420 ? heif_chroma_420
                                   : chroma == de265_chroma_422 ? heif_chroma_422
                                                                : heif_chroma_444;
    const Colour colour{
        de265_get_image_colour_primaries(picture), de265_get_image_transfer_characteristics(picture),
        de265_get_image_matrix_coefficients(picture), de265_get_image_full_range_flag(picture) != 0};
    return makeImage(count == 1 ? heif_colorspace_monochrome : heif_colorspace_YCbCr, heifChroma, planes,
                     count, colour, out);
}

// The data is a row of NAL units, each after its length in four bytes.
heif_error decode(void* decoder, heif_image** out)
{
    *out = nullptr;
    // The decoder handle is the PushedData that holds the item's bytes, gathered before decode is
    // called.
    const std::vector<std::uint8_t>& bytes = static_cast<PushedData*>(decoder)->bytes;
    const std::unique_ptr<de265_decoder_context, ContextFree> context(de265_new_decoder());
    if (!context)
        return failed(heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory");
    Allocations allocations{CodedPictureLimit::current()};
    de265_image_allocation functions{allocatePicture, releasePicture};
    de265_set_image_allocation_functions(context.get(), &functions, &allocations);
    // Rows of coding blocks are decoded side by side where the stream allows.
    de265_start_worker_threads(context.get(),
                               static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));

    for (std::size_t offset = 0; offset < bytes.size();) {
        if (bytes.size() - offset < 4)
            return failed(heif_error_Invalid_input, heif_suberror_End_of_data,
                          "the HEVC data ends inside a unit");
        // The cast keeps the top byte from shifting inside an int. For example, 00 00 01 2C reads
        // as 300.
        const std::size_t length = static_cast<std::size_t>(bytes[offset]) << 24 | bytes[offset + 1] << 16 |
                                   bytes[offset + 2] << 8 | bytes[offset + 3];
        offset += 4;
        // Comparing against the bytes left, rather than offset + length against the size, cannot
        // overflow.
        if (length > bytes.size() - offset)
            return failed(heif_error_Invalid_input, heif_suberror_End_of_data,
                          "the HEVC data ends inside a unit");
        if (de265_push_NAL(context.get(), bytes.data() + offset, static_cast<int>(length), 0, nullptr) !=
            DE265_OK)
            return failed(heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory");
        offset += length;
    }
    // Flushing marks the end of input, so libde265 emits the last picture instead of waiting for
    // more data.
    de265_flush_data(context.get());

    // The first picture that comes out is the item's.
    int more = 1;
    // refused is checked first because a refused allocation also surfaces as a decode failure.
    // convert reads the planes before the picture is released back to libde265.
    while (more) {
        more = 0;
        const de265_error error = de265_decode(context.get(), &more);
        if (allocations.refused)
            return tooLarge();
        if (const de265_image* picture = de265_get_next_picture(context.get())) {
            const heif_error converted = convert(picture, out);
            de265_release_next_picture(context.get());
            return converted;
        }
        // An error with no picture out ends the loop, and the call then reports that no picture
        // was found.
        if (error != DE265_OK)
            break;
    }
    return failed(heif_error_Decoder_plugin_error, heif_suberror_Unspecified,
                  "the HEVC data holds no picture");
}

} // namespace

// Built once, as a function-local static, so the pointer handed to libheif stays valid for the
// life of the process.
const heif_decoder_plugin* hevcPlugin()
{
    static const heif_decoder_plugin plugin = pluginFor<heif_compression_HEVC>(
        [] { return "Quiltara HEVC (libde265)"; }, decode, "quiltara-libde265");
    return &plugin;
}

} // namespace quiltara::imaging::heif_plugin
