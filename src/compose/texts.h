#pragma once

// The compositor's fixed texts, exactly as the program shows them.
namespace quiltara::compose::texts {

inline constexpr const char* kErrorDrawingRubberband = "Error drawing rubberband";

} // namespace quiltara::compose::texts
