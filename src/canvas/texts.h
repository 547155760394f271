/*
 * Holds the fixed user-visible strings of the background and palette code as inline constexpr
 * pointers, so every file that includes the header shares one definition and no separate source
 * file is needed.
 */
#pragma once

// The background's and the palette's fixed texts, exactly as the program
// shows them.
namespace quiltara::canvas::texts {

inline constexpr const char* kErrorChangingBackgroundColor = "Error changing background color";
inline constexpr const char* kBuildTextureFailed = "BuildTexture() failed";
inline constexpr const char* kPaintPhotoBackgroundFailed = "PaintPhotoBackground() failed";
inline constexpr const char* kPaintStretchedPhotoBackgroundFailed = "PaintStretchedPhotoBackground() failed";
inline constexpr const char* kPaintTexture = "PaintTexture";
inline constexpr const char* kAddTextureFailed = "Add Texture from clipboard failed";
// The \r\n pair breaks the message into two lines wherever it is shown.
inline constexpr const char* kClipboardEmpty = "Can not perform paste operation.\r\nClipboard is empty.";
inline constexpr const char* kTextureDrawItemFailed = "TexturDrawItem() failed";

// The texture picture dialog.
inline constexpr const char* kTextureDialogCaption = "Background Texture";
// Qt file dialogs read ";;" as the separator between filters, so each segment becomes one entry in
// the dialog's type list, and the first segment is the combined one.
inline constexpr const char* kTextureFilter =
    "All pictures (*.jpg *.jpeg *.gif *.bmp *.png *.tif *.tiff *.webp *.heic *.heif *.avif);;JPEG (*.jpg "
    "*.jpeg);;GIF (*.gif);;Bitmap (*.bmp);;WebP (*.webp);;HEIC/HEIF (*.heic *.heif);;AVIF (*.avif)";
inline constexpr const char* kErrorApplyingTexture = "Error applying background texture";

// The palette window.
inline constexpr const char* kPaletteCaption = "Color Palette & Textures";
inline constexpr const char* kColorsTab = "Colors";
inline constexpr const char* kTexturesTab = "Textures";
inline constexpr const char* kThemesTab = "Themes";
inline constexpr const char* kNoPattern = "No Pattern";
inline constexpr const char* kBackgroundColor = "Background Color";
inline constexpr const char* kGradientStartColor = "Gradient Start Color";
inline constexpr const char* kGradientEndColor = "Gradient End Color";
inline constexpr const char* kSwapColors = "Swap Colors";
inline constexpr const char* kApply = "Apply";
inline constexpr const char* kBackgroundFillType = "Background Fill Type";
// The limit of 139 is written only into this text, so a change to the stored path length has to be
// copied here by hand.
inline constexpr const char* kTexturePathTooLong =
    "The texture's path is too long to be kept in the collage (at most 139 characters).";
inline constexpr const char* kRotatingPhoto = "Status: Rotating photo .. ";
// The undo history's name for a change of the background.
inline constexpr const char* kStepBackground = "Background";

// The fill-type list, in the order of the fill types.
inline constexpr const char* kFillTypeNames[] = {
    "Solid Fill",        "Top To Bottom Gradient  ", "Left To Right Gradient",
    "Diagonal Gradient", "Rectangular Gradient",     "Elliptical Gradient",
};

} // namespace quiltara::canvas::texts
