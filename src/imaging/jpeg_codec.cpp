#include "imaging/jpeg_codec.h"

#include "imaging/exif_orientation.h"
#include "imaging/jpeg_errors.h"
#include "imaging/picture_error.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <jpeglib.h>

namespace quiltara::imaging {
namespace {

// Progressive files can hold any number of scans, each a pass over the whole
// picture; hostile ones use that to take minutes. Real photos have about ten.
constexpr int kMaxScans = 500;

void onProgress(j_common_ptr codec)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(codec);
    if (decompress->input_scan_number > kMaxScans) {
        auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
        errors->tooManyScans = true;
        std::snprintf(errors->text, sizeof errors->text, "more than %d scans", kMaxScans);
        std::longjmp(errors->jump, 1);
    }
}

// The EXIF orientation from the saved APP1 markers.
int orientationOf(const jpeg_decompress_struct& codec)
{
    for (jpeg_saved_marker_ptr marker = codec.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= 6 &&
            std::memcmp(marker->data, "Exif\0\0", 6) == 0)
            return exifOrientation({marker->data, marker->data_length});
    return 1;
}

void startReading(jpeg_decompress_struct& codec, std::span<const std::uint8_t> file, std::uint64_t maxPixels)
{
    jpeg_mem_src(&codec, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_save_markers(&codec, JPEG_APP0 + 1, 0xFFFF);
    // A cap on the library's own working memory (progressive files keep all
    // coefficients); beyond it the decode fails as out of memory.
    codec.mem->max_memory_to_use =
        static_cast<long>(std::min<std::uint64_t>(maxPixels * 8 + (64u << 20), kMaxBitmapBytes));
    jpeg_read_header(&codec, TRUE);
}

StoredPicture storedOf(const jpeg_decompress_struct& codec)
{
    return {PictureFormat::Jpeg,
            {static_cast<int>(codec.image_width), static_cast<int>(codec.image_height)},
            orientationOf(codec),
            false};
}

// The sizes are checked here, outside the library's error handling, so the
// failure reads like any other JPEG error.
bool withinLimits(const jpeg_decompress_struct& codec, std::uint64_t maxPixels)
{
    const auto pixels = static_cast<std::uint64_t>(codec.image_width) * codec.image_height;
    return codec.image_width > 0 && codec.image_height > 0 && pixels <= maxPixels &&
           bitmapBytes(static_cast<int>(codec.image_width), static_cast<int>(codec.image_height), 4) != 0;
}

// Chooses the smallest DCT scale whose output is not below the requested
// stored size.
void chooseScale(jpeg_decompress_struct& codec, Size wanted)
{
    for (unsigned int m = 1; m <= 8; ++m) {
        codec.scale_num = m;
        codec.scale_denom = 8;
        jpeg_calc_output_dimensions(&codec);
        if (static_cast<int>(codec.output_width) >= wanted.width &&
            static_cast<int>(codec.output_height) >= wanted.height)
            return;
    }
}

// CMYK as Adobe writes it (inverted) or plainly, to blue, green, red.
void cmykToBgra(std::uint8_t* row, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, row += 4) {
        int c = row[0], m = row[1], y = row[2], k = row[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        row[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        row[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        row[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
        row[3] = 255;
    }
}

void readRows(jpeg_decompress_struct& codec, const PixelView& out)
{
    JSAMPROW rows[16];
    while (codec.output_scanline < codec.output_height) {
        const int first = static_cast<int>(codec.output_scanline);
        const int count = std::min<int>(16, static_cast<int>(codec.output_height) - first);
        for (int i = 0; i < count; ++i)
            rows[i] = out.rowData(first + i);
        jpeg_read_scanlines(&codec, rows, static_cast<JDIMENSION>(count));
    }
}

// Decodes the picture data once the headers are read and the size checked.
// libjpeg errors jump back to decodeJpeg; other failures are exceptions.
void decodeScanlines(jpeg_decompress_struct& codec, const StoredPicture& picture,
                     const DecodeRequest& request, Bitmap& target)
{
    auto* errors = reinterpret_cast<ErrorManager*>(codec.err);
    const int orientation = infoOf(picture).orientation;
    if (request.size)
        chooseScale(codec, uprightSize(*request.size, orientation));
    const bool cmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    jpeg_calc_output_dimensions(&codec);
    const Size decoded{static_cast<int>(codec.output_width), static_cast<int>(codec.output_height)};
    const bool direct = orientation == 1 && !cmyk && (!request.size || *request.size == decoded);
    if (direct) {
        // Straight into the caller's bitmap, in its pixel format.
        codec.out_color_space = request.bytesPerPixel == 3 ? JCS_EXT_BGR : JCS_EXT_BGRX;
        jpeg_start_decompress(&codec);
        target.resize(decoded.width, decoded.height, request.bytesPerPixel);
        readRows(codec, target.view());
        if (request.bytesPerPixel == 4)
            setFourthByte(target.view(), request.keepAlpha ? 255 : 0);
    } else {
        codec.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
        jpeg_start_decompress(&codec);
        Bitmap& raw = rawPictureBitmap();
        raw.resize(decoded.width, decoded.height, 4);
        readRows(codec, raw.view());
        if (cmyk)
            for (int y = 0; y < decoded.height; ++y)
                cmykToBgra(raw.view().rowData(y), decoded.width, codec.saw_Adobe_marker);
        finishPicture(raw.view(), false, orientation, request, target);
    }
    errors->allRowsRead = true;
    jpeg_finish_decompress(&codec);
}

} // namespace

StoredPicture readJpegHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels)
{
    jpeg_decompress_struct codec;
    ErrorManager errors;
    installErrors(*reinterpret_cast<jpeg_common_struct*>(&codec), errors);
    jpeg_create_decompress(&codec);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&codec);
        throw jpegFailure(errors);
    }
    startReading(codec, file, maxPixels);
    const StoredPicture picture = storedOf(codec);
    const bool fits = withinLimits(codec, maxPixels);
    jpeg_destroy_decompress(&codec);
    if (!fits)
        throw PictureError(PictureFault::TooLarge, "JPEG error #53");
    return picture;
}

StoredPicture decodeJpeg(std::span<const std::uint8_t> file, const DecodeRequest& request, Bitmap& target)
{
    jpeg_decompress_struct codec;
    ErrorManager errors;
    jpeg_progress_mgr progress{};
    installErrors(*reinterpret_cast<jpeg_common_struct*>(&codec), errors);
    jpeg_create_decompress(&codec);
    progress.progress_monitor = onProgress;
    codec.progress = &progress;
    StoredPicture picture;
    bool fits = false;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&codec);
        throw jpegFailure(errors);
    }
    startReading(codec, file, request.maxPixels);
    picture = storedOf(codec);
    fits = withinLimits(codec, request.maxPixels);
    try {
        if (fits)
            decodeScanlines(codec, picture, request, target);
    }
    catch (...) {
        jpeg_destroy_decompress(&codec);
        throw;
    }
    jpeg_destroy_decompress(&codec);
    if (!fits)
        throw PictureError(PictureFault::TooLarge, "JPEG error #53");
    return picture;
}

} // namespace quiltara::imaging
