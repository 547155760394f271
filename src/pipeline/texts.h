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
inline constexpr const char* kMaskFitFailed = "Error generating/resizing mask";
inline constexpr const char* kTransparencyPreviewFailed = "transparentChange() failed";
inline constexpr const char* kTransparencyDialogFailed = "frmTransparency() failed";
inline constexpr const char* kAlphaBlendFailed = "alphaBlend() failed";
// Follows the reason when a frame tile cannot be used (shown once per tile).
inline constexpr const char* kFrameLeftOutEnd = ".\r\nThe photo is shown without its frame.";

// Cropping: the dialog's captions and label, and the command's failures.
inline constexpr const char* kCropOpenCaption = "Crop Photo - Use Mouse to Select Crop Area";
inline constexpr const char* kCropNoSelectionCaption = "Crop Photo - Use Mouse to create Crop Area";
// Followed by "L, T, R, B)" in photo pixels.
inline constexpr const char* kCropCoordinatesCaption = "Crop Photo - Crop Coordinates (";
inline constexpr const char* kMoveBy10 = "Move By 10 ";
inline constexpr const char* kMoveBy1 = "Move By 1";
inline constexpr const char* kCropFailed = "Error cropping photo";
inline constexpr const char* kCropShowFailed = "cropFormShow() failed";

// The ornate frame dialog.
inline constexpr const char* kFrameDialogCaption = "Ornate Frame Selection";
inline constexpr const char* kEnableFrame = "Enable Ornate Frame";
inline constexpr const char* kFrameIsLabel = "Ornate Frame is :";
inline constexpr const char* kFrameEnabled = "Enabled";
inline constexpr const char* kFrameDisabled = "Disabled";
inline constexpr const char* kFrameSizeLabel = "Frame Size :";
inline constexpr const char* kFrameSizeItems[3] = {"Standard Frame Size", "Small Frame Size",
                                                   "Large  Frame Size"};
inline constexpr const char* kFrameSizeNames[3] = {"Standard", "Small", "Large"};
inline constexpr const char* kIncludeMatte = "Include Matte";
inline constexpr const char* kFrameFailed = "Error applying the ornate frame";
inline constexpr const char* kDisplayTextBlockFailed = "DisplayTextBlock() failed";

// Action log names.
inline constexpr const char* kLoadCropLog = "Load DiskPhotoStream - Crop";
inline constexpr const char* kLoadResizedLog = "Load DiskPhotoStream - renderResizedPhotoBmp";
inline constexpr const char* kRotateStartMark = "-------------START-----------------------";
inline constexpr const char* kRotateEndMark = "-------------END-------------------------";
// Under "AutoSizeMask", followed by the mask file's path.
inline constexpr const char* kMaskLoadingLog = "Loading Mask ";
inline constexpr const char* kMaskMissingLog = "Could not locate file ";

} // namespace quiltara::pipeline::texts
