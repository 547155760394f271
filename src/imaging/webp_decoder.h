#pragma once

#include "imaging/bitmap.h"
#include "imaging/decoded_picture.h"
#include "imaging/picture_info.h"

#include <cstdint>
#include <span>

namespace quiltara::imaging {

// WebP files, read by libwebp: a RIFF container of the form "WEBP".
bool looksLikeWebp(std::span<const std::uint8_t> file);

// The stored size, alpha and EXIF orientation (an EXIF chunk) of a WebP.
// An animation's size is its canvas; animations count as having alpha, as
// the first frame need not cover the canvas.
StoredPicture readWebpHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels);

// Decodes a WebP into target as the request says (an animation: its first
// frame). A requested size below the picture's is reached by libwebp's own
// scaling while decoding; a larger one by the plain stretch. Failures are
// PictureErrors reading "WebP error: ...".
StoredPicture decodeWebp(std::span<const std::uint8_t> file, const DecodeRequest& request, Bitmap& target);

} // namespace quiltara::imaging
