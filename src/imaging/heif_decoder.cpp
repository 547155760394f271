#include "imaging/heif_decoder.h"

#include "imaging/heif_codec_plugins.h"
#include "imaging/picture_error.h"

#include <libheif/heif.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quiltara::imaging {
namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(const heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<const heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<const heif_image, ImageRelease>;

// libheif registers its codecs, and the program its own, once per process.
void initialiseLibrary()
{
    static const bool initialised = [] {
        heif_init(nullptr);
        registerHeifCodecPlugins();
        return true;
    }();
    (void)initialised;
}

// The stored size of a handle's picture: before rotation, mirroring and
// crop, as it is coded. A grid's tiles lie within it.
Size storedSize(const heif_image_handle* handle)
{
    const Size ispe{heif_image_handle_get_ispe_width(handle), heif_image_handle_get_ispe_height(handle)};
    if (ispe.width > 0 && ispe.height > 0)
        return ispe;
    return {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
}

// The most pixels a coded picture of that handle may take: its stored size
// rounded up to whole coding blocks (64 x 64 at most in HEVC and AV1).
std::uint64_t codedPixelLimit(const heif_image_handle* handle)
{
    const Size stored = storedSize(handle);
    return (static_cast<std::uint64_t>(stored.width) + 64) * (static_cast<std::uint64_t>(stored.height) + 64);
}

const char* nameOf(PictureFormat format)
{
    return format == PictureFormat::Avif ? "AVIF" : "HEIF";
}

PictureError failure(PictureFormat format, PictureFault fault, const std::string& what)
{
    return PictureError(fault, std::string(nameOf(format)) + " error: " + what);
}

// libheif's error, as a fault the callers tell apart.
[[noreturn]] void fail(PictureFormat format, const heif_error& error)
{
    PictureFault fault = PictureFault::Corrupt;
    if (error.subcode == heif_suberror_Security_limit_exceeded)
        fault = PictureFault::TooLarge;
    else if (error.code == heif_error_Memory_allocation_error)
        fault = PictureFault::OutOfMemory;
    else if (error.subcode == heif_suberror_End_of_data)
        fault = PictureFault::Truncated;
    throw failure(format, fault, error.message ? error.message : "unknown failure");
}

void check(PictureFormat format, const heif_error& error)
{
    if (error.code != heif_error_Ok)
        fail(format, error);
}

// The file's primary picture, its size checked before anything is decoded.
struct Primary {
    Context context;
    Handle handle;
    StoredPicture picture;
};

Primary openPrimary(std::span<const std::uint8_t> file, std::uint64_t maxPixels)
{
    if (!looksLikeHeif(file))
        throw PictureError(PictureFault::WrongFormat, "HEIF error: not a HEIF or AVIF file");
    const PictureFormat format = heifFormat(file);
    Primary primary{Context(heif_context_alloc()), nullptr, {}};
    if (!primary.context)
        throw failure(format, PictureFault::OutOfMemory, "out of memory");
    // The file outlives the context: both end with this call's caller.
    check(format, heif_context_read_from_memory_without_copy(primary.context.get(), file.data(), file.size(),
                                                             nullptr));
    heif_image_handle* handle = nullptr;
    check(format, heif_context_get_primary_image_handle(primary.context.get(), &handle));
    primary.handle.reset(handle);
    const Size size{heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
    checkPictureSize(size, maxPixels, nameOf(format));
    checkPictureSize(storedSize(handle), maxPixels, nameOf(format));
    primary.picture = {format, size, 1, heif_image_handle_has_alpha_channel(handle) != 0};
    return primary;
}

// The smallest thumbnail at least as large as the wanted size and smaller
// than the picture, as the JPEG decoder takes the smallest DCT scale.
Handle thumbnailFor(const heif_image_handle* primary, Size picture, Size wanted)
{
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0 || wanted.width <= 0 || wanted.height <= 0)
        return nullptr;
    std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
    const int listed = heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    Handle best;
    auto bestPixels = static_cast<std::uint64_t>(picture.width) * static_cast<std::uint64_t>(picture.height);
    for (int i = 0; i < listed; ++i) {
        heif_image_handle* thumbnail = nullptr;
        if (heif_image_handle_get_thumbnail(primary, ids[i], &thumbnail).code != heif_error_Ok)
            continue;
        Handle candidate(thumbnail);
        const int width = heif_image_handle_get_width(thumbnail);
        const int height = heif_image_handle_get_height(thumbnail);
        const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        if (width >= wanted.width && height >= wanted.height && pixels < bestPixels) {
            best = std::move(candidate);
            bestPixels = pixels;
        }
    }
    return best;
}

// libheif hands out R, G, B (, A); the program's pixels run B, G, R (, A),
// with straight alpha.
void toProgramOrder(std::uint8_t* plane, int stride, Size size, int bytesPerPixel, bool premultiplied)
{
    for (int y = 0; y < size.height; ++y) {
        std::uint8_t* p = plane + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < size.width; ++x, p += bytesPerPixel) {
            std::swap(p[0], p[2]);
            if (premultiplied && p[3] != 0 && p[3] != 255)
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<std::uint8_t>(std::min(255, (p[k] * 255 + p[3] / 2) / p[3]));
        }
    }
}

} // namespace

bool looksLikeHeif(std::span<const std::uint8_t> file)
{
    if (file.size() < 12 || file[4] != 'f' || file[5] != 't' || file[6] != 'y' || file[7] != 'p')
        return false;
    initialiseLibrary();
    return heif_check_filetype(file.data(), static_cast<int>(file.size())) == heif_filetype_yes_supported;
}

PictureFormat heifFormat(std::span<const std::uint8_t> file)
{
    const heif_brand2 brand = heif_read_main_brand(file.data(), static_cast<int>(file.size()));
    return brand == heif_fourcc_to_brand("avif") || brand == heif_fourcc_to_brand("avis")
               ? PictureFormat::Avif
               : PictureFormat::Heif;
}

StoredPicture readHeifHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels)
{
    return openPrimary(file, maxPixels).picture;
}

StoredPicture decodeHeif(std::span<const std::uint8_t> file, const DecodeRequest& request, Bitmap& target)
{
    const Primary primary = openPrimary(file, request.maxPixels);
    const StoredPicture& picture = primary.picture;
    const PictureFormat format = picture.format;
    Handle thumbnail =
        request.size ? thumbnailFor(primary.handle.get(), picture.size, *request.size) : nullptr;
    const heif_image_handle* handle = thumbnail ? thumbnail.get() : primary.handle.get();
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
    // libheif sizes a grid's canvas by the grid's own description, which
    // may claim far more than the headers: its sides may not exceed the
    // picture's stored ones (and a block of 64).
    const Size stored = storedSize(primary.handle.get());
    heif_context_set_maximum_image_size_limit(primary.context.get(),
                                              std::max(stored.width, stored.height) + 64);

    const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    if (!options)
        throw failure(format, PictureFault::OutOfMemory, "out of memory");
    options->convert_hdr_to_8bit = 1; // 10- and 12-bit photos come out with 8 bits per channel
    heif_image* decoded = nullptr;
    {
        const CodedPictureLimit limit(codedPixelLimit(handle));
        check(format, heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                        options.get()));
    }
    const Image image(decoded);

    // What came out must be what the headers promised, in 8 bits per channel.
    const int bytesPerPixel = alpha ? 4 : 3;
    const Size size{heif_image_get_width(decoded, heif_channel_interleaved),
                    heif_image_get_height(decoded, heif_channel_interleaved)};
    const Size promised{heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(decoded, heif_channel_interleaved, &stride);
    if (!plane || size != promised || size.width <= 0 || size.height <= 0 ||
        heif_image_get_bits_per_pixel(decoded, heif_channel_interleaved) != 8 * bytesPerPixel ||
        stride < size.width * bytesPerPixel)
        throw failure(format, PictureFault::Corrupt, "the decoded picture does not match its headers");

    toProgramOrder(plane, stride, size, bytesPerPixel,
                   alpha && heif_image_handle_is_premultiplied_alpha(handle) != 0);
    finishPicture({plane, size.width, size.height, bytesPerPixel, stride}, alpha, 1, request, target);
    return picture;
}

} // namespace quiltara::imaging
