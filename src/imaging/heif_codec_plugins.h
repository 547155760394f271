#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include <libheif/heif.h>
#include <libheif/heif_plugin.h>

namespace quiltara::imaging {

// HEVC (HEIC) and AVIF decoding for libheif through decoder plugins of the
// program's own, over libde265 and dav1d as libheif's own plugins use them,
// with one difference: a coded picture larger than the current limit is
// refused before the codec allocates it. A file's headers may promise a
// small picture while its coded data asks for a huge one; a few hundred
// bytes could otherwise make libde265 fill a gigabyte.
void registerHeifCodecPlugins();

// The most pixels a coded picture may have while this lives. HEIF decodes
// take turns for it: libheif decodes a grid's tiles on threads of its own,
// which read the limit here.
class CodedPictureLimit {
public:
    explicit CodedPictureLimit(std::uint64_t pixels);
    ~CodedPictureLimit();
    CodedPictureLimit(const CodedPictureLimit&) = delete;
    CodedPictureLimit& operator=(const CodedPictureLimit&) = delete;

    static std::uint64_t current();

private:
    std::unique_lock<std::mutex> m_turn;
};

// What the plugins share.
namespace heif_plugin {

const heif_decoder_plugin* hevcPlugin();
const heif_decoder_plugin* av1Plugin();

// The plugins outrank libheif's own (100 for libde265, 150 for dav1d).
inline constexpr int kPriority = 200;

inline heif_error ok()
{
    return {heif_error_Ok, heif_suberror_Unspecified, "Success"};
}
heif_error failed(heif_error_code code, heif_suberror_code subcode, const char* message);
heif_error tooLarge();

// One plane of a codec's picture: width x height samples of 1 or 2 bytes.
struct Plane {
    heif_channel channel;
    const std::uint8_t* data;
    std::ptrdiff_t stride;
    int width;
    int height;
    int bitDepth;
};

// The colour description a codec's stream carries.
struct Colour {
    int primaries;
    int transfer;
    int matrix;
    bool fullRange;
};

// A libheif picture holding copies of the planes.
heif_error makeImage(heif_colorspace colorspace, heif_chroma chroma, const Plane* planes, int count,
                     const Colour& colour, heif_image** out);

// A plugin's decoder object: the coded data libheif pushes, kept until the
// decode.
struct PushedData {
    std::vector<std::uint8_t> bytes;
};
heif_error newDecoder(void** decoder);
void freeDecoder(void* decoder);
heif_error pushData(void* decoder, const void* data, std::size_t size);

// The plugin of one compression format: its name and its decoding, the rest
// shared.
template <heif_compression_format Format>
heif_decoder_plugin pluginFor(const char* (*name)(), heif_error (*decode)(void*, heif_image**),
                              const char* id)
{
    return {3,
            name,
            nullptr,
            nullptr,
            [](heif_compression_format format) { return format == Format ? kPriority : 0; },
            newDecoder,
            freeDecoder,
            pushData,
            decode,
            [](void*, int) {},
            id};
}

} // namespace heif_plugin
} // namespace quiltara::imaging
