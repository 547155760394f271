#include "imaging/heif_decoder.h"

#include "picture_fuzzing.h"

// Feeds arbitrary bytes to the decoder of HEIF/HEIC and AVIF files: the size
// query, the full decode and a reduced decode with alpha (which may take a
// thumbnail instead of the picture).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quiltara::imaging;
    using namespace quiltara::fuzzing;
    return fuzzDecoder(data, size, [](std::span<const std::uint8_t> file) {
        Bitmap target;
        readHeifHeader(file, kFuzzMaxPixels);
        decodeHeif(file, request(3), target);
        DecodeRequest reduced = request(4, Size{7, 5});
        reduced.keepAlpha = true;
        decodeHeif(file, reduced, target);
    });
}
