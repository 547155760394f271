#pragma once

#include "document/collage.h"
#include "document/missing_photos.h"
#include "document/project_prompter.h"
#include "document/records.h"

#include <cstdint>
#include <string>

namespace quiltara::document {

// How the background stands after a collage was read: the palette and the
// renderer take it over.
struct RestoredBackground {
    bool texture = false; // else a solid colour (fillType < 1) or a gradient
    std::string textureFile;
    bool centred = false;
    bool stretched = false; // else tiled
    int fillType = 0;
    Colour colour = kWhite;
    Colour endColour = kWhite;
    std::string colourHint;    // "Background Color  (Hex: RRGGBB)"
    std::string endColourHint; // "Gradient End Color  (Hex: RRGGBB)"
};

// Rebuilds one photo object's images from a photo file after a collage was
// read. The photo pipeline implements it.
class PhotoReloader {
public:
    virtual ~PhotoReloader() = default;
    // LoadDiskImageIntoStream without asking and keeping the given size:
    // decodes file into the slot's DiskPhotoStream, resamples it to width x
    // height into ResizedPhotoStream and makes PreviewStream, then
    // renderScreenPhotoBmp. The reduction of large photos follows the
    // record's ReduceLarge. Returns false after a failure it has reported.
    virtual bool reloadPhoto(Collage& collage, int slot, const std::string& file, int width, int height) = 0;
    // Rotates the reloaded photo by its RotationAngle, as the rotation
    // commands do with a photo resampled to its unrotated size.
    virtual void rotatePhoto(Collage& collage, int slot) = 0;
    // Draws a text object read from a file from its attributes into its
    // streams. Without a text drawing (tests, tools that only read records)
    // it gets an empty picture of its size, which shows nothing.
    virtual void reloadText(Collage& collage, int slot);
};

// The copy of a photo in the project's data folder: WorkspaceRoot/data/
// CollageName/ + the file-name part of FileName.
std::string dataFolderCopy(const Collage& collage, const SCREENOBJECT& object);

// The file a photo is reloaded from: its data-folder copy when that exists,
// else the file FileName names when that exists, else empty (the photo is
// missing).
std::string photoFileToReload(const Collage& collage, const SCREENOBJECT& object);

// The size a photo is resampled to on reloading: its unrotated size when it
// is rotated (the rotation then makes Width x Height again), else Width x
// Height.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
PixelSize reloadSize(const SCREENOBJECT& object);

// The background a collage read from a file asks for.
RestoredBackground restoredBackgroundOf(const Collage& collage);

struct ReloadOptions {
    // The bytes of object images ReloadImages lets a file ask for; objects
    // beyond it are left out with a message. 0: half the available memory.
    std::uint64_t memoryBudget = 0;
};

// ReloadImages(path): rebuilds every live object's images after a read; the
// boxes go to the prompter, what the window shows to the collage's observer.
// Text objects are drawn again by the reloader; photos are reloaded from
// photoFileToReload() through the reloader, rotated photos rotated again; a
// photo whose files are both gone becomes a free slot with Missing = 1 and
// is returned, so that the caller shows all of them in one box. Then the
// background and the selection follow the header. Whatever happens, it ends
// by closing the gaps that dropped objects left in the stacking order,
// clearing CollageModified and marking every object for rendering.
std::vector<MissingPhoto> ReloadImages(Collage& collage, ProjectPrompter& prompter, PhotoReloader& reloader,
                                       const std::string& path, const ReloadOptions& options = {});

} // namespace quiltara::document
