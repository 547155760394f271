#pragma once

// The canvas's own texts, exactly as the program shows them.

namespace quiltara::canvas::render_texts {

inline constexpr const char* kRenderingNotice = " RENDERING COLLAGE ... ";
inline constexpr const char* kUnableToPaintCollage = "Unable to paint collage ";
inline constexpr const char* kSetZoomFactorFailed = "setZoomFactor() failed";
inline constexpr const char* kErrorProcessingHorizScroll = "Error processing horiz scroll";

} // namespace quiltara::canvas::render_texts
