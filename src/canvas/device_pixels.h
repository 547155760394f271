#pragma once

#include <cmath>

namespace quiltara::canvas {

// The collage view works in device pixels, so that at 100 % one collage
// pixel is one pixel of the screen whatever the screen's scale factor. Qt's
// widgets measure in logical units of ratio device pixels each; these
// conversions are the only place the two meet. A small tolerance keeps
// ratios that are not exact in binary (1.1, 1.2) from rounding a whole
// number up or down by one.

inline constexpr double kRatioTolerance = 1e-6;

// The device pixels a logical length covers, a partly covered pixel
// included.
inline int deviceLength(int logical, double ratio)
{
    return static_cast<int>(std::ceil(logical * ratio - kRatioTolerance));
}

// The logical length that covers a device length.
inline int logicalLength(int device, double ratio)
{
    return static_cast<int>(std::ceil(device / ratio - kRatioTolerance));
}

// The logical offset at or before a device offset: where a widget that
// shows device content from that offset stands.
inline int logicalOffset(int device, double ratio)
{
    return static_cast<int>(std::floor(device / ratio + kRatioTolerance));
}

// The device pixel under a logical position (a mouse position, which Qt
// gives in fractions of logical units). A widget whose logical position
// falls on half a device pixel has its picture drawn from the next whole
// pixel (the painter rounds halves up), and the same position's mouse
// coordinates end in .5: taking the pixel at or before the position keeps
// the two together. The tolerance absorbs the error of the division.
inline int devicePosition(double logical, double ratio)
{
    return static_cast<int>(std::floor(logical * ratio + 1e-3));
}

} // namespace quiltara::canvas
