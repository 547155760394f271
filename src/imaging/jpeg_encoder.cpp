// The JPEG writer. A tall picture is cut into strips of whole MCU rows that
// the cores encode at the same time, each strip a JPEG of its own with the
// restart interval set to one strip; the strips' entropy-coded data are then
// joined with restart markers under the first strip's headers, which gives
// exactly the file one pass with that restart interval writes (each restart
// starts the DC predictions and the bit buffer afresh, as a new file does).
#include "imaging/jpeg_codec.h"

#include "imaging/jpeg_errors.h"
#include "imaging/parallel_rows.h"
#include "imaging/picture_error.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace quiltara::imaging {
namespace {

// jpeg_set_defaults samples the chroma at half the resolution both ways, so
// an MCU covers 16 x 16 pixels.
constexpr int kMcuSide = 16;
// A strip has at least this many MCU rows; a picture lower than two strips
// is written in one pass.
constexpr int kMinStripMcuRows = 32;
// Up to this many strips for each core, dealt to the cores as they come
// free: on a busy machine a core that is running takes on the strips of one
// that is waiting.
constexpr int kStripsPerCore = 4;
// The restart interval is stored in 16 bits.
constexpr int kMaxRestartInterval = 65535;

struct DestinationBuffer {
    jpeg_destination_mgr base;
    std::vector<std::uint8_t>* out;
};

constexpr std::size_t kOutputStep = 1 << 16;

void destinationInit(j_compress_ptr codec)
{
    auto* d = reinterpret_cast<DestinationBuffer*>(codec->dest);
    try {
        d->out->resize(std::max(d->out->capacity(), kOutputStep));
    }
    catch (const std::bad_alloc&) {
        codec->err->msg_code = JERR_OUT_OF_MEMORY;
        codec->err->error_exit(reinterpret_cast<j_common_ptr>(codec));
    }
    d->base.next_output_byte = d->out->data();
    d->base.free_in_buffer = d->out->size();
}

boolean destinationGrow(j_compress_ptr codec)
{
    auto* d = reinterpret_cast<DestinationBuffer*>(codec->dest);
    const std::size_t used = d->out->size();
    try {
        d->out->resize(used * 2);
    }
    catch (const std::bad_alloc&) {
        // No exception may pass through the library's frames.
        codec->err->msg_code = JERR_OUT_OF_MEMORY;
        codec->err->error_exit(reinterpret_cast<j_common_ptr>(codec));
    }
    d->base.next_output_byte = d->out->data() + used;
    d->base.free_in_buffer = d->out->size() - used;
    return TRUE;
}

void destinationTerm(j_compress_ptr codec)
{
    auto* d = reinterpret_cast<DestinationBuffer*>(codec->dest);
    d->out->resize(d->out->size() - d->base.free_in_buffer);
}

std::uint16_t bigEndian16(const std::vector<std::uint8_t>& file, std::size_t at)
{
    return static_cast<std::uint16_t>(file[at] << 8 | file[at + 1]);
}

// Where one of our own strip files keeps its frame height and where its
// entropy-coded data begin and end.
struct StripLayout {
    std::size_t heightAt = 0;
    std::size_t dataBegin = 0;
    std::size_t dataEnd = 0;
};

StripLayout layoutOf(const std::vector<std::uint8_t>& file)
{
    StripLayout layout;
    std::size_t at = 2; // after SOI
    while (at + 4 <= file.size() && file[at] == 0xFF) {
        const int marker = file[at + 1];
        const std::size_t end = at + 2 + bigEndian16(file, at + 2);
        if (marker == 0xC0)
            layout.heightAt = at + 5;
        if (marker == 0xDA) {
            layout.dataBegin = end;
            break;
        }
        at = end;
    }
    const std::size_t size = file.size();
    if (layout.heightAt == 0 || layout.dataBegin == 0 || layout.dataBegin + 2 > size ||
        file[size - 2] != 0xFF || file[size - 1] != 0xD9)
        throw PictureError(PictureFault::Corrupt, "JPEG error: a strip of the picture has no scan");
    layout.dataEnd = size - 2;
    return layout;
}

PixelView rowsOf(const PixelView& pixels, int first, int count)
{
    return {pixels.rowData(first), pixels.width, count, pixels.bytesPerPixel, pixels.stride};
}

} // namespace

void encodeJpegOnePass(const PixelView& pixels, int quality, unsigned int restartInterval,
                       std::vector<std::uint8_t>& out)
{
    if (pixels.empty() || !pixels.data)
        throw PictureError(PictureFault::Corrupt, "JPEG error: the picture to write is empty");
    jpeg_compress_struct codec;
    ErrorManager errors;
    DestinationBuffer destination{};
    installErrors(*reinterpret_cast<jpeg_common_struct*>(&codec), errors);
    jpeg_create_compress(&codec);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&codec);
        throw jpegFailure(errors);
    }
    out.clear();
    destination.out = &out;
    destination.base.init_destination = destinationInit;
    destination.base.empty_output_buffer = destinationGrow;
    destination.base.term_destination = destinationTerm;
    codec.dest = &destination.base;
    codec.image_width = static_cast<JDIMENSION>(pixels.width);
    codec.image_height = static_cast<JDIMENSION>(pixels.height);
    codec.input_components = pixels.bytesPerPixel;
    codec.in_color_space = pixels.bytesPerPixel == 3 ? JCS_EXT_BGR : JCS_EXT_BGRX;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, std::clamp(quality, 0, 100), TRUE);
    codec.restart_interval = restartInterval;
    jpeg_start_compress(&codec, TRUE);
    JSAMPROW rows[16];
    while (codec.next_scanline < codec.image_height) {
        const int first = static_cast<int>(codec.next_scanline);
        const int count = std::min<int>(16, pixels.height - first);
        for (int i = 0; i < count; ++i)
            rows[i] = pixels.rowData(first + i);
        jpeg_write_scanlines(&codec, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
}

JpegStrips jpegStripsFor(int width, int height)
{
    const int mcuRows = (height + kMcuSide - 1) / kMcuSide;
    const int mcusPerRow = (width + kMcuSide - 1) / kMcuSide;
    const int cores = std::max(maxRowBands(), 2);
    int wanted = std::min(kStripsPerCore * cores, mcuRows / kMinStripMcuRows);
    // A multiple of the cores, so that on an idle machine each core has as
    // many strips as the others.
    if (wanted > cores)
        wanted -= wanted % cores;
    if (width <= 0 || wanted < 2)
        return {1, 0, 0};
    const int stripMcuRows = std::min((mcuRows + wanted - 1) / wanted, kMaxRestartInterval / mcusPerRow);
    return {(mcuRows + stripMcuRows - 1) / stripMcuRows, stripMcuRows * kMcuSide,
            static_cast<unsigned int>(stripMcuRows * mcusPerRow)};
}

void encodeJpeg(const PixelView& pixels, int quality, std::vector<std::uint8_t>& out)
{
    const JpegStrips strips = jpegStripsFor(pixels.width, pixels.height);
    if (strips.count <= 1)
        encodeJpegOnePass(pixels, quality, 0, out);
    else
        encodeJpegInStrips(pixels, quality, strips, out);
}

void encodeJpegInStrips(const PixelView& pixels, int quality, const JpegStrips& strips,
                        std::vector<std::uint8_t>& out)
{
    // The strips' files, let go with the picture: kept between pictures
    // they would hold the largest picture's worth of memory for good.
    const auto count = static_cast<std::size_t>(strips.count);
    std::vector<std::vector<std::uint8_t>> parts(count);
    parallelTasks(strips.count, [&](int s) {
        const int top = s * strips.rows;
        encodeJpegOnePass(rowsOf(pixels, top, std::min(strips.rows, pixels.height - top)), quality,
                          strips.restartInterval, parts[static_cast<std::size_t>(s)]);
    });
    try {
        std::size_t total = 0;
        for (std::size_t s = 0; s < count; ++s)
            total += parts[s].size() + 2;
        out.clear();
        out.reserve(total);
        for (std::size_t s = 0; s < count; ++s) {
            const StripLayout layout = layoutOf(parts[s]);
            if (s == 0) {
                out.assign(parts[0].begin(),
                           parts[0].begin() + static_cast<std::ptrdiff_t>(layout.dataBegin));
                out[layout.heightAt] = static_cast<std::uint8_t>(pixels.height >> 8);
                out[layout.heightAt + 1] = static_cast<std::uint8_t>(pixels.height);
            }
            out.insert(out.end(), parts[s].begin() + static_cast<std::ptrdiff_t>(layout.dataBegin),
                       parts[s].begin() + static_cast<std::ptrdiff_t>(layout.dataEnd));
            const bool last = s + 1 == count;
            out.push_back(0xFF);
            out.push_back(last ? 0xD9 : static_cast<std::uint8_t>(0xD0 + s % 8)); // EOI or RSTn
        }
    }
    catch (const std::bad_alloc&) {
        throw PictureError(PictureFault::OutOfMemory, "JPEG error #53");
    }
}

} // namespace quiltara::imaging
