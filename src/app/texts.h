#pragma once

// The main window's fixed texts, exactly as the program shows them.
namespace quiltara::app::texts {

inline constexpr const char* kApplicationTitle = "Quiltara 3.00";
inline constexpr const char* kUnnamedCollage = "Unnamed Collage";

inline constexpr const char* kVideoNote =
    "Note: For optimal performance a video card with 32-bit color  is recommended";
inline constexpr const char* kWrongDirectory =
    "You seem to be running Quiltara from the wrong directory.\n"
    "Please run from the installation folder or reinstall if necessary";
inline constexpr const char* kRunFromInstallationDirectory =
    "Please run Quiltara from the installation directory";
inline constexpr const char* kErrorWithToolbar = "Error with toolbar";

inline constexpr const char* kOpeningCollage = "Status: Opening Collage ... ";
inline constexpr const char* kOpenCollageTitle = "Open Collage";
inline constexpr const char* kCollageFilter = "Collage File (*.CLG)";

// The project commands' boxes for a failure nothing below them reported.
inline constexpr const char* kErrorSavingCollage = "Error saving collage";
inline constexpr const char* kErrorOpeningCollage = "Error opening collage";
inline constexpr const char* kErrorCanvasSize = "Error changing the canvas size";

inline constexpr const char* kHidePanel = "Hide Panel";
inline constexpr const char* kExpandPanel = "Expand Panel";

inline constexpr const char* kFreeMem = "FreeMem: ";
inline constexpr const char* kMegabytes = " MB";

inline constexpr const char* kRemovePhoto = "Remove Photo";
inline constexpr const char* kRemoveText = "Remove Text";

// The product's web page, opened by "&Visit Website".
inline constexpr const char* kWebsite = "https://quiltara.example.com/";

// The commands on the selected object: their failure boxes.
inline constexpr const char* kBringToFrontFailed = "BringToFront() failed";
inline constexpr const char* kSendToBackFailed = "SendToBack() failed";
inline constexpr const char* kErrorSelectingObject = "Error selecting object";
inline constexpr const char* kErrorLockingObject = "Error locking object";
inline constexpr const char* kErrorUnlockingObject = "Error unlocking object";
inline constexpr const char* kErrorEnlargingPhoto = "Error enlarging photo";
inline constexpr const char* kErrorRemovingObject = "Error removing object";
inline constexpr const char* kErrorRemovingObjects = "Error removing objects";
inline constexpr const char* kErrorClearingSelectionBox = "Error clearing selection box";
inline constexpr const char* kErrorShowingSelectionBox = "Error showing selection box";

// Adding photos.
inline constexpr const char* kClipboardEmpty = "Can not perform paste operation.\r\nClipboard is empty.";
inline constexpr const char* kAddPhotoTitle = "Add Photo to Collage";
// Photos from phones and the web (HEIC/HEIF, AVIF, WebP) follow the
// program's own types.
inline constexpr const char* kPictureFilter =
    "All Images (*.bmp *.jpg *.jpeg *.jpe *.gif *.tga *.pcx *.tif *.png *.dib *.rle *.pdd *.psd *.pbm *.cel "
    "*.pic *.cut *.psp *.wmf *.heic *.heif *.avif *.webp);;"
    "JPEG Image File (*.jpg *.jpeg *.jpe);;"
    "Bitmaps (*.bmp);;"
    "Compuserve GIF (*.gif);;"
    "TIF (*.tif);;"
    "ZSoft PCX (*.pcx);;"
    "PNG (*.png);;"
    "TARGA (*.tga);;"
    "Autodesk (*.cel *.pic);;"
    "Portable Bitmap (*.pbm *.pgm *.ppm);;"
    "PhotoShop (*.pdd *.psd);;"
    "Paint Shop Pro (*.psp);;"
    "HEIC/HEIF (*.heic *.heif);;"
    "AVIF (*.avif);;"
    "WebP (*.webp)";

// Masks.
inline constexpr const char* kSelectMaskTitle = "Select Mask";
// Masks from phones and the web follow the program's own type.
inline constexpr const char* kMaskFilter =
    "JPEG (*.jpeg *.jpg);;WebP (*.webp);;HEIC/HEIF (*.heic *.heif);;AVIF (*.avif)";
inline constexpr const char* kMaskPathTooLong = "The path of this mask file is too long to be kept in a "
                                                "collage.\r\nPlease move the file to a shorter path.";

// Undo and redo: the items, the tool buttons and the captions naming the
// step ("Undo Move", "Redo Background").
inline constexpr const char* kUndoItem = "&Undo";
inline constexpr const char* kRedoItem = "&Redo";
inline constexpr const char* kUndoButton = "Undo";
inline constexpr const char* kRedoButton = "Redo";
inline constexpr const char* kUndoStep = "Undo ";
inline constexpr const char* kRedoStep = "Redo ";
inline constexpr const char* kUndoFailed = "Unable to undo";
inline constexpr const char* kRedoFailed = "Unable to redo";
// The names of the steps that are not menu items.
inline constexpr const char* kStepMove = "Move";
inline constexpr const char* kStepResize = "Resize";
inline constexpr const char* kStepDelete = "Delete";
inline constexpr const char* kStepEdit = "Edit";
inline constexpr const char* kStepRubberStamp = "Rubber Stamp";
inline constexpr const char* kStepUndoRubberStamp = "Undo Last Rubber Stamp";
inline constexpr const char* kStepDropPhotos = "Drop Photos";
inline constexpr const char* kStepAddText = "Add Text";
inline constexpr const char* kStepEditText = "Edit Text";

} // namespace quiltara::app::texts
