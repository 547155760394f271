#pragma once

#include "imaging/bitmap.h"
#include "imaging/decoded_picture.h"
#include "imaging/picture_info.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quiltara::imaging {

// The stored size and EXIF orientation of a JPEG, from its headers alone.
StoredPicture readJpegHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels);

// Decodes a JPEG into target as the request says. With a requested size the
// library's DCT scaling (M/8 for M = 1 ... 8) decodes at the smallest size
// not below it, and the plain stretch does the rest. Failures are
// PictureErrors reading "JPEG error #" and a code (see picture_error.h).
StoredPicture decodeJpeg(std::span<const std::uint8_t> file, const DecodeRequest& request, Bitmap& target);

// Encodes the view's pixels as a baseline JPEG of the given quality (0 ...
// 100, libjpeg's scale), replacing the contents of out. A tall picture is
// encoded in strips on every core (jpegStripsFor), giving the file that one
// pass with the strips' restart interval writes. Reusing out between calls
// keeps its memory.
void encodeJpeg(const PixelView& pixels, int quality, std::vector<std::uint8_t>& out);

// How encodeJpeg cuts a picture: count strips of rows pixel rows (the last
// one shorter), a restart marker every restartInterval MCUs; one strip and
// no restart markers for a picture too small to be worth cutting.
struct JpegStrips {
    int count = 1;
    int rows = 0;
    unsigned int restartInterval = 0;
};
JpegStrips jpegStripsFor(int width, int height);

// encodeJpeg with the given cut: rows a multiple of 16 (one MCU row), the
// restart interval the MCUs of one strip, at most 65535.
void encodeJpegInStrips(const PixelView& pixels, int quality, const JpegStrips& strips,
                        std::vector<std::uint8_t>& out);

// One pass on the calling thread, with a restart marker every
// restartInterval MCUs (0: none).
void encodeJpegOnePass(const PixelView& pixels, int quality, unsigned int restartInterval,
                       std::vector<std::uint8_t>& out);

} // namespace quiltara::imaging
