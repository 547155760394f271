#pragma once

#include "imaging/pixel_view.h"

#include <cstdint>
#include <vector>

namespace quiltara::imaging::testing {

// HEIF, AVIF and WebP files made for the tests with the libraries' own
// encoders (what heif-enc and cwebp call), so that orientations, alpha and
// thumbnails can be varied without keeping a file for each.

struct HeifFixture {
    bool avif = false;   // AV1 instead of HEVC
    int orientation = 1; // EXIF numbering; written as the file's rotation and mirroring boxes
    bool alpha = false;  // the fourth byte of 32-bit pixels as an alpha plane
    int thumbnail = 0;   // the side of a thumbnail to add (0: none)
    // What the thumbnail shows: another picture, so a test can tell which
    // one was decoded; by default the same.
    const PixelView* thumbnailShows = nullptr;
    bool lossless = false;
};
std::vector<std::uint8_t> heifFile(const PixelView& pixels, const HeifFixture& how = {});

struct WebpFixture {
    int orientation = 0; // 0: no EXIF chunk
    bool alpha = false;  // the fourth byte of 32-bit pixels as alpha
    bool lossless = false;
};
std::vector<std::uint8_t> webpFile(const PixelView& pixels, const WebpFixture& how = {});

// A lossless animation of two frames of the views' size: the first, then the
// second 100 ms later.
std::vector<std::uint8_t> webpAnimation(const PixelView& first, const PixelView& second);

} // namespace quiltara::imaging::testing
