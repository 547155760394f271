#pragma once

// The fixed texts of selection and direct manipulation, exactly as the
// program shows them.
namespace quiltara::canvas::texts {

inline constexpr const char* kRemoveAllQuestion =
    "Remove all photos and text from Collage?\n\rAre you sure you want to do this?\r\n";
inline constexpr const char* kAllRemovedStatus = "Status: All objects have been removed.";
inline constexpr const char* kStampModeFinishedStatus = "Status: Stamp Mode Finished";
inline constexpr const char* kMouseErrorText = "Error processing mouse operations";
inline constexpr const char* kStampModeMoveStatus = "PRESS F8 WHEN FINISHED - ESCAPE TO UNDO";

} // namespace quiltara::canvas::texts
