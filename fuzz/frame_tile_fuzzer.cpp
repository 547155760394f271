#include "imaging/imaging_error.h"
#include "imaging/ornate_frame.h"

#include <cstdint>
#include <span>

// Feeds arbitrary bytes to the frame tile reader as a tile file of the Frames
// folder, then builds the pieces of every frame size from what it accepts and
// frames a small photo with them. An ImagingError (a refused or unreadable
// tile) is the only acceptable failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quiltara::imaging;
    try {
        const Bitmap tile = decodeFrameTile(std::span<const std::uint8_t>(data, size), "fuzzed.bmp", 3);
        for (const FrameSize frameSize : {FrameSize::Standard, FrameSize::Small, FrameSize::Large}) {
            const FrameStyle style{frameSize, true, false};
            const OrnateFramePieces pieces =
                buildOrnateFramePieces(tile.view(), style.side(tile.width()), 3, false);
            Bitmap photo(37, 23, 3);
            photo.fill(0x00808080);
            drawOrnateFrame(photo.view(), tile.width(), pieces, style);
        }
    }
    catch (const ImagingError&) {
    }
    return 0;
}
