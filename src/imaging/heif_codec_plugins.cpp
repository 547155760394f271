/*
 * Registers the HEVC and AV1 decoder plugins with libheif and provides what they share. A
 * CodedPictureLimit makes HEIF decodes take turns on one mutex and publishes its pixel count in an
 * atomic that decode functions on any thread can read. Pushed coded bytes gather in PushedData,
 * and makeImage copies a codec's planes into a libheif image.
 */
#include "imaging/heif_codec_plugins.h"

#include <libheif/heif_plugin.h>

#include <atomic>
#include <cstring>
#include <new>

namespace quiltara::imaging {
namespace {

// Held by the living CodedPictureLimit through its m_turn.
std::mutex turn;
// 0 while no CodedPictureLimit lives.
std::atomic<std::uint64_t> limit{0};

} // namespace

void registerHeifCodecPlugins()
{
    heif_register_decoder_plugin(heif_plugin::hevcPlugin());
    heif_register_decoder_plugin(heif_plugin::av1Plugin());
}

// m_turn locks the mutex before the body runs, so only the current holder writes the limit.
CodedPictureLimit::CodedPictureLimit(std::uint64_t pixels) : m_turn(turn)
{
    limit = pixels;
}

CodedPictureLimit::~CodedPictureLimit()
{
    // Reset before m_turn unlocks as the members are destroyed, so the next holder never reads a
    // stale value.
    limit = 0;
}

std::uint64_t CodedPictureLimit::current()
{
    return limit;
}

namespace heif_plugin {

heif_error failed(heif_error_code code, heif_suberror_code subcode, const char* message)
{
    return {code, subcode, message};
}

heif_error tooLarge()
{
    return failed(heif_error_Memory_allocation_error, heif_suberror_Security_limit_exceeded,
                  "the coded picture is larger than the file's headers say");
}

heif_error newDecoder(void** decoder)
{
    *decoder = new (std::nothrow) PushedData;
    // nothrow new turns an allocation failure into a libheif error instead of an exception.
    return *decoder ? ok()
                    : failed(heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory");
}

void freeDecoder(void* decoder)
{
    delete static_cast<PushedData*>(decoder);
}

heif_error pushData(void* decoder, const void* data, std::size_t size)
{
    auto& bytes = static_cast<PushedData*>(decoder)->bytes;
    // bad_alloc is caught here so it never leaves the plugin callback.
    try {
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    }
    catch (const std::bad_alloc&) {
        return failed(heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory");
    }
    return ok();
}

heif_error makeImage(heif_colorspace colorspace, heif_chroma chroma, const Plane* planes, int count,
                     const Colour& colour, heif_image** out)
{
    *out = nullptr;
    heif_image* image = nullptr;
    heif_error error = heif_image_create(planes[0].width, planes[0].height, colorspace, chroma, &image);
    for (int i = 0; error.code == heif_error_Ok && i < count; ++i) {
        const Plane& p = planes[i];
        error = heif_image_add_plane(image, p.channel, p.width, p.height, p.bitDepth);
        if (error.code != heif_error_Ok)
            break;
        int stride = 0;
        std::uint8_t* target = heif_image_get_plane(image, p.channel, &stride);
        // Each row is p.width samples of 2 bytes above 8 bits and 1 byte otherwise, copied between
        // the source stride and libheif's stride.
        const std::size_t rowBytes = static_cast<std::size_t>(p.width) * (p.bitDepth > 8 ? 2 : 1);
        for (int y = 0; y < p.height; ++y)
            std::memcpy(target + static_cast<std::ptrdiff_t>(y) * stride, p.data + y * p.stride, rowBytes);
    }
    if (error.code == heif_error_Ok) {
        // Values libheif does not know leave the profile's defaults.
        heif_color_profile_nclx* nclx = heif_nclx_color_profile_alloc();
        if (nclx) {
            heif_nclx_color_profile_set_color_primaries(nclx, static_cast<std::uint16_t>(colour.primaries));
            heif_nclx_color_profile_set_transfer_characteristics(nclx,
                                                                 static_cast<std::uint16_t>(colour.transfer));
            heif_nclx_color_profile_set_matrix_coefficients(nclx, static_cast<std::uint16_t>(colour.matrix));
            nclx->full_range_flag = colour.fullRange ? 1 : 0;
            heif_image_set_nclx_color_profile(image, nclx);
            heif_nclx_color_profile_free(nclx);
        }
        *out = image;
        return ok();
    }
    // On any failure the partly built image is released and *out stays null.
    if (image)
        heif_image_release(image);
    return error;
}

} // namespace heif_plugin
} // namespace quiltara::imaging
