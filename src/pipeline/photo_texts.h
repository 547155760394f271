#pragma once

// The fixed texts of adding and loading photos, exactly as the program
// shows them.
namespace quiltara::pipeline::texts {

inline constexpr const char* kLoadingStatusStart = "Status: Loading [ ";
inline constexpr const char* kLoadingStatusEnd = " ]";
inline constexpr const char* kResamplingStatus = "Status: Resampling photo from disk .. ";
inline constexpr const char* kPhotoAddedStatus = "Status: Photo has been added to the Collage.";
// A photo that could not be added; the file name goes between the parts.
inline constexpr const char* kPhotoNotAddedStatusStart = "Status: Photo not added [ ";
inline constexpr const char* kPhotoNotAddedStatusEnd = " ]";
inline constexpr const char* kPhotoNotAddedStatus = "Status: Photo not added";

// The large-photo question; width and height go between the two parts.
inline constexpr const char* kLargePhotoQuestionStart = "The photo you are adding is large (";
inline constexpr const char* kLargePhotoQuestionEnd =
    ").\nReducing the photo's size can make Quiltara run more efficiently.\n\n"
    "Do you want Quiltara to reduce the photo's memory footprint?\n\n"
    "YES = Reduce photo's in-memory size\nNO  = Don't decrease the photo's size\n";

// Failure boxes.
inline constexpr const char* kAddPhotoFailure =
    "Failure adding photo \n\r1. Insufficient RAM - You may be running low on memory \n\r"
    "2. OS can not allocate large memory blocks even when RAM is available\n\r";
inline constexpr const char* kLoadFromDiskFailure = "Error loading from disk";
inline constexpr const char* kIncompleteJpeg = "Incomplete JPEG";
inline constexpr const char* kJpegWriteError = "File write error - out of disk space?";
inline constexpr const char* kNotAJpeg = "File is not a JPEG";
inline constexpr const char* kOutOfMemory = "Out of memory";
inline constexpr const char* kUnknownLoadError = "Unknown error loading photo from disk ";

// A path that FileName cannot hold; the path goes between the two parts.
inline constexpr const char* kPathTooLongStart = "The photo cannot be added because its path is too long:\n";
inline constexpr const char* kPathTooLongEnd =
    "\n\nA photo's path may have at most 149 characters. "
    "Move the photo to a folder with a shorter path, or give it a shorter name, and add it again.";

} // namespace quiltara::pipeline::texts
