#pragma once

// The fixed texts of the photo pipeline and of object rotation, exactly as
// the program shows and logs them, so tests compare them.

namespace quiltara::pipeline::texts {

// Status bar, panel 7.
inline constexpr const char* kResizingStatus = "Status: Resizing and Rendering photo ..  ";
inline constexpr const char* kRotatingInProgressStatus = "Status: Rotating photo .. (in progress)";
inline constexpr const char* kRenderCompleteStatus = "Status: Render complete";
inline constexpr const char* kRenderingObjectStatus = "Status: Rendering Object ";
inline constexpr const char* kCollageRenderedStatus = "Status: Collage Has Been Rendered";
inline constexpr const char* kRotatingPhotoStatus = "Status: Rotating Photo ...";
inline constexpr const char* kRotatingPhotoShortStatus = "Status: Rotating photo .. ";
inline constexpr const char* kPhotoRotatedStatus = "Status: Photo has been rotated.";

// Failures: log context and box text of each stage.
inline constexpr const char* kResizedLogStart = "Error rendering/resizing photo :";
inline constexpr const char* kResizedBoxStart = "Error Rendering/Resizing photo ";
inline constexpr const char* kRefreshResizedFailed = "Error refreshing bitmap after resize";
inline constexpr const char* kScreenFailed = "renderScreenPhotoBmp() failed";
inline constexpr const char* kDisplayEffectsLog = "renderDisplayPhotoBmpEffects() failed";
inline constexpr const char* kDisplayEffectsBox = "RefreshDisplayBitmap() failed";
inline constexpr const char* kBlendFailed = "BlendSelectionWithMask() failed";
inline constexpr const char* kOffScreenFailed = "RenderObjectOnOffscreenBuf() failed";
inline constexpr const char* kRotatePhotoFailed = "RotatePhoto() failed";
// "Error rotating photo " + FileName in the log, "Error rotating photo : " +
// FileName in the box.
inline constexpr const char* kRotateCommandLogStart = "Error rotating photo ";
inline constexpr const char* kRotateCommandBoxStart = "Error rotating photo : ";
inline constexpr const char* kPreviewFailed = "DrawRotation() failed";
inline constexpr const char* kDisplayTextBlockFailed = "DisplayTextBlock() failed";

// Action log names.
inline constexpr const char* kLoadCropLog = "Load DiskPhotoStream - Crop";
inline constexpr const char* kLoadResizedLog = "Load DiskPhotoStream - renderResizedPhotoBmp";
inline constexpr const char* kRotateStartMark = "-------------START-----------------------";
inline constexpr const char* kRotateEndMark = "-------------END-------------------------";

} // namespace quiltara::pipeline::texts
