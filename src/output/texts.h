#pragma once

// The full-resolution render's and the graphic export's fixed texts, exactly
// as the program shows them.
namespace quiltara::output::texts {

inline constexpr const char* kSaveGraphicTitle = "Save Graphic File";
inline constexpr const char* kOverwritePrefix = "Graphic file [";
inline constexpr const char* kOverwriteSuffix = "] already exists, overwrite?";

inline constexpr const char* kSavingGraphic = " Saving Graphic File .. Please Wait ";
inline constexpr const char* kGraphicSaved = "Status: Graphic Saved To Disk";
inline constexpr const char* kRendering = " RENDERING .. Please Wait ";

inline constexpr const char* kGenerateCollageFailed = "Generate collage failed";
inline constexpr const char* kClipboardFailed = "Error copying collage to clipboard";

// Save As Graphic's boxes for the JPEG layer's failures.
inline constexpr const char* kIncompleteJpeg = "Incomplete JPEG";
inline constexpr const char* kOutOfDiskSpace = "File write error - out of disk space?";
inline constexpr const char* kNotAJpeg = "File is not a JPEG";
inline constexpr const char* kOutOfMemory = "Out of memory";

} // namespace quiltara::output::texts
