#pragma once

#include "imaging/bitmap.h"

#include <vector>

namespace quiltara::imaging {

// The Gaussian blur under shadows, halos, masks and text. The kernel holds
// 32-bit float weights; every row is blurred, then every column, each sample
// summed in double precision and stored truncated (after adding 1e-4, so that
// a flat area of any value keeps its value). Indices past an edge take the
// edge pixel. The radius is a double: GSBlur's sigma is radius + 0.0001 and
// callers pass fractional radii such as zoom x 4.0001.

// Blurs a 24-bit bitmap in place with sigma = radius + 0.0001. Throws
// ImagingError "Not a 24-bit bitmap" for any other bitmap and "Blur radius out
// of range" for a radius that is not a finite number.
void GSBlur(Bitmap& bitmap, double radius);

// Blurs a 24-bit bitmap in place with sigma = radius. With skipInterior, a
// pixel farther than border from every edge (border < x < width - border and
// border < y < height - border) becomes white in both passes instead of being
// blurred: a rectangular photo covers it anyway. The fourth argument is not
// used. Throws ImagingError "GBlur only works for 24-bit bitmaps" for any other
// bitmap and "Blur radius out of range" as GSBlur does.
void GSSmartBlur(Bitmap& bitmap, double radius, bool skipInterior, int ignored, int border);

// The trimmed, normalised kernel of a sigma: weights[halfWidth + j] is K[j]
// for j = -halfWidth ... halfWidth. A sigma of 0 (or below) keeps only K[0].
struct GaussianKernel {
    int halfWidth = 0;
    std::vector<float> weights;
};
GaussianKernel gaussianKernel(double sigma);

// Tests limit the vector lanes the blur may use: 8 (AVX-512), 4 (AVX2) or 1
// (plain); every path gives the same bytes.
void limitBlurLanes(int lanes);

} // namespace quiltara::imaging
