#pragma once

#include "imaging/bitmap.h"
#include "imaging/decoded_picture.h"
#include "imaging/picture_info.h"

#include <cstdint>
#include <span>

namespace quiltara::imaging {

// HEIF files (HEIC photos from phones, HEVC coded) and AVIF files (AV1
// coded), read by libheif: an "ftyp" box whose brands libheif reads.
bool looksLikeHeif(std::span<const std::uint8_t> file);

// Avif for a file of the AVIF brands, else Heif.
PictureFormat heifFormat(std::span<const std::uint8_t> file);

// The primary picture's size and alpha. libheif applies the file's
// rotation, mirroring and crop (its transformation boxes), so the size is
// upright and the orientation always 1.
StoredPicture readHeifHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels);

// Decodes the primary picture into target as the request says. With a
// requested size the smallest thumbnail the file holds that is not below it
// is decoded instead of the picture, when there is one; the plain stretch
// does the rest. Failures are PictureErrors naming the format.
StoredPicture decodeHeif(std::span<const std::uint8_t> file, const DecodeRequest& request, Bitmap& target);

} // namespace quiltara::imaging
