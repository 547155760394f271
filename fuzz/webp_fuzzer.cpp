#include "imaging/webp_decoder.h"

#include "picture_fuzzing.h"

// Feeds arbitrary bytes to the decoder of WebP files, still and animated:
// the size query with the EXIF orientation, the full decode, the decode
// reduced by libwebp's scaler and an enlarged one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quiltara::imaging;
    using namespace quiltara::fuzzing;
    return fuzzDecoder(data, size, [](std::span<const std::uint8_t> file) {
        Bitmap target;
        readWebpHeader(file, kFuzzMaxPixels);
        decodeWebp(file, request(3), target);
        DecodeRequest reduced = request(4, Size{7, 5});
        reduced.keepAlpha = true;
        decodeWebp(file, reduced, target);
        decodeWebp(file, request(4, Size{300, 200}), target);
    });
}
