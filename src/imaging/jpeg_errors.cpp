#include "imaging/jpeg_errors.h"

#include <string>

#include <jerror.h>
// The decompressor's state numbers (DSTATE_...).
#include <jpegint.h>

namespace quiltara::imaging {
namespace {

[[noreturn]] void onError(j_common_ptr codec)
{
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    errors->code = errors->base.msg_code;
    errors->base.format_message(codec, errors->text);
    std::longjmp(errors->jump, 1);
}

void onMessage(j_common_ptr codec, int level)
{
    // Warnings (level -1) about corrupt data are passed over, as libjpeg
    // recovers from them; data that ends early is an incomplete JPEG.
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    if (level >= 0 || errors->base.msg_code != JWRN_JPEG_EOF || errors->allRowsRead)
        return;
    // The entropy decoder reads ahead while it decodes the last row of
    // blocks of a single-scan file: when the data ends there, only the end
    // marker is missing and every row is whole (or for all anyone can tell,
    // the last row of blocks is short).
    if (codec->is_decompressor) {
        auto* d = reinterpret_cast<j_decompress_ptr>(codec);
        const bool singleScan = !d->progressive_mode && d->comps_in_scan == d->num_components;
        if (d->global_state >= DSTATE_SCANNING && singleScan && d->input_iMCU_row + 1 >= d->total_iMCU_rows)
            return;
    }
    onError(codec);
}

} // namespace

void installErrors(jpeg_common_struct& codec, ErrorManager& errors)
{
    codec.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    errors.base.output_message = [](j_common_ptr) {};
}

PictureError jpegFailure(const ErrorManager& errors)
{
    const auto error = [](PictureFault fault, int number) {
        return PictureError(fault, "JPEG error #" + std::to_string(number));
    };
    if (errors.tooManyScans)
        return PictureError(PictureFault::Corrupt, std::string("JPEG error: ") + errors.text);
    switch (errors.code) {
    case JWRN_JPEG_EOF:
    case JERR_INPUT_EOF:
    case JERR_FILE_READ:
        return error(PictureFault::Truncated, 67);
    case JERR_NO_IMAGE:
    case JERR_SOF_NO_SOS:
    case JERR_EMPTY_IMAGE:
        return error(PictureFault::NoImageData, 60);
    case JERR_FILE_WRITE:
    case JERR_TFILE_WRITE:
        return error(PictureFault::WriteFailed, 36);
    case JERR_NO_SOI:
    case JERR_INPUT_EMPTY:
        return error(PictureFault::WrongFormat, 52);
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return error(PictureFault::OutOfMemory, 53);
    default:
        return PictureError(PictureFault::Corrupt, std::string("JPEG error: ") + errors.text);
    }
}

} // namespace quiltara::imaging
