#pragma once

#include "document/records.h"
#include "document/viewport.h"
#include "imaging/bitmap.h"
#include "imaging/bmp_stream.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace quiltara::app {
struct NewCollageKeys;
}

namespace quiltara::document {

struct RestoredBackground;
enum class ZoomEntry;

// An image an object owns, held as a BMP file in memory. A missing stream
// (null) is not the same as an empty one: records get fresh, empty streams
// when they are created or read, and lose them when they are reset. A
// stream may be shared: the undo history keeps the steps' photos by holding
// their DiskPhotoStream, so a DiskPhotoStream is never written in place;
// a new photo gets a new stream.
using ImageStream = std::shared_ptr<imaging::BmpStream>;

// One slot's object: the stored record and the images it owns.
struct ScreenObject : SCREENOBJECT {
    ScreenObject() : SCREENOBJECT{} {}
    // An object owns its images: a copy would share them.
    ScreenObject(const ScreenObject&) = delete;
    ScreenObject& operator=(const ScreenObject&) = delete;

    SCREENOBJECT& record() { return *this; }
    const SCREENOBJECT& record() const { return *this; }

    ImageStream DiskPhotoStream;    // the whole photo as decoded
    ImageStream ScreenPhotoStream;  // the object at screen zoom
    ImageStream DisplayPhotoStream; // the screen image with its effects
    ImageStream ResizedPhotoStream; // the photo resampled to Width x Height
    ImageStream MaskStream;         // the mask picture
    ImageStream BlurStream;         // the blurred shadow or halo
    ImageStream RotatedPhotoStream; // the unrotated resized photo of a rotated photo
    ImageStream PreviewStream;      // preview for the colour dialogs
    ImageStream RotationMaskStream; // where a rotated photo lies, at screen zoom

    // The nine streams, in a fixed order, for code that treats them alike.
    std::array<ImageStream*, 9> streams()
    {
        return {&DiskPhotoStream, &ScreenPhotoStream,  &DisplayPhotoStream, &ResizedPhotoStream, &MaskStream,
                &BlurStream,      &RotatedPhotoStream, &PreviewStream,      &RotationMaskStream};
    }
};

// What the document tells the window when one of its operations has a
// visible side effect outside the document. The default does nothing, which
// is what tests and headless tools want.
class CollageObserver {
public:
    virtual ~CollageObserver() = default;
    // An object was added: the Objects menu is to be enabled.
    virtual void objectsMenuEnabled() {}
    // The Objects menu entries of a slot are to go.
    virtual void objectMenuEntryRemoved(int slot) {}
    // The canvas area an object covered (collage pixels) is to be redrawn.
    virtual void areaToRedraw(const Rect32& collageRect) {}
    // The full repaint request (RepaintPending, PaintObjects, StampsDirty):
    // the canvas repaints at its repaint timer's next tick.
    virtual void fullRepaintRequested() {}
    // Objects' finished bitmaps changed: the next paint composes again.
    virtual void objectsRendered() {}
    // The background the collage has must be painted again on the next
    // composition: the texture or background photo (texture), else the
    // colour or gradient.
    virtual void wallpaperRefillRequested(bool texture) {}
    // The window's viewport buffers (Wallpaper and OffScreenBuf) are to be
    // made anew, each as large as the view's client area and at least
    // width x height.
    virtual void viewportBuffersRequested(int width, int height) {}
    // The viewport buffers are to be let go.
    virtual void viewportBuffersReleased() {}
    // Wallpaper is to be made at the client size if it holds nothing.
    virtual void wallpaperRequested() {}
    // The selected object changed: the object pop-up and the Photo and Text
    // menus follow it.
    virtual void photoMenuChanged() {}
    // The photo tool buttons and the photo menu items that work on a photo.
    virtual void photoCommandsEnabled(bool enabled) {}
    // The "&Photo" and "&Text" main menus.
    virtual void objectMenusEnabled(bool photo, bool text) {}
    // The Objects menu's check mark moves to the selected slot.
    virtual void objectMenuSelected(int slot) {}
    // New background colours were recorded: the palette's colour boxes show
    // them.
    virtual void backgroundColoursChanged(Colour colour, Colour endColour) {}
    // The background was painted into the window's Wallpaper: the status bar
    // repaints.
    virtual void backgroundPainted() {}

    // Where the window's view of the canvas stands: a canvas size change
    // renders again what it shows. A collage shown nowhere shows nothing.
    virtual ViewportState viewState() const { return {}; }

    // What making, opening and resizing a collage changed.
    // The window's caption (program, file name, canvas size, zoom).
    virtual void captionChanged(const std::string& caption) {}
    // The commands that need a collage are to be enabled, the zoom menu to
    // check the entry (none for ZoomEntry::None), the Objects menu to be
    // enabled when objectsMenu is true.
    virtual void collageCommandsEnabled(ZoomEntry zoom, bool objectsMenu) {}
    // An Objects-menu entry for a slot read from a file.
    virtual void objectMenuEntryAdded(int slot, const std::string& caption) {}
    // The view is to go back to the canvas's top left corner, the drawing
    // surface to the zoomed canvas (not smaller than the view's client area).
    virtual void viewResetRequested() {}
    // The collage is to be shown now (DisplayCollage). May throw; the
    // caller reports the failure.
    virtual void displayRequested() {}
    // The background of a collage read from a file, or a new collage's white
    // solid colour: the palette and the renderer follow it and the canvas
    // is painted again.
    virtual void backgroundRead(const RestoredBackground& background) {}
    virtual void backgroundReset() {}
    // Every object of a collage read from a file is loaded and marked: the
    // object menus follow the selection, the tool panel is repainted, the
    // marked objects are rendered and the canvas painted again.
    virtual void collageReloaded() {}
    // The canvas size changed: the drawing surface follows, the background
    // and the marked objects are painted again.
    virtual void canvasResized() {}
    // The Open command runs, from its file dialog to the end of the open: no
    // drag starts meanwhile.
    virtual void openCommandRunning(bool running) {}
    // A collage file passed its checks and is about to replace the open
    // collage (the window keeps its desktop settings first).
    virtual void collageFileAccepted() {}
    // A collage was made from the New Collage dialog's choices.
    virtual void newCollageCreated(const app::NewCollageKeys& keys) {}
};

// Working state a layer above keeps with a collage for what it does to it
// (the photo pipeline's working bitmaps): made by that layer on first use,
// let go with the collage.
struct CollageWork {
    virtual ~CollageWork() = default;
};

// The background as the palette and the renderer hold it for the run; the
// stored part (BgColor, BgEndColor, FillType, BgTextureFile, BgStretch,
// BgCenter) is in the header.
struct BackgroundState {
    // 0 solid colour, 1 image (texture or photo), 2 gradient.
    int BackgroundKind = 0;
    // The palette's two colour boxes.
    Colour PaletteColor = kWhite;
    Colour PaletteEndColor = kWhite;
    // The item last chosen in the palette's fill-type list.
    int PaletteFillType = 0;
    // The texture or photo last chosen.
    std::string CurrentTexture;
};

// The one open collage: the header record with its object table, the stamp
// table, and the run-time state that lives beside them.
struct Collage : CollageHeader {
    Collage();
    Collage(const Collage&) = delete;
    Collage& operator=(const Collage&) = delete;

    CollageHeader& header() { return *this; }
    const CollageHeader& header() const { return *this; }

    // The ObjectTable: slot i holds the record of object i or nothing. Slots
    // below NumSlots always hold a record.
    std::array<std::unique_ptr<ScreenObject>, kMaxObjects> Objects;
    // The placed stamps, at most kMaxStamps.
    std::vector<StampRecord> Stamps;

    BackgroundState Background;

    // Unsaved changes.
    bool CollageModified = false;
    // Counts the times the document was emptied (DeleteCollage: a new or an
    // opened collage replaces it), so what follows the document's edits can
    // tell another document from an edited one.
    unsigned Generation = 0;
    // The reloading mark: set while the images of an opened collage are
    // being rebuilt. The paint shows a notice instead of the collage, mouse
    // presses are ignored and the render pass reports its progress.
    bool Rendering = false;

    CollageObserver* Observer = nullptr;

    // Work buffers, not part of what the collage shows or stores: kept
    // beside it even where the collage is read only.
    mutable std::unique_ptr<CollageWork> Work;

    // The record in a slot; the slot must hold one.
    ScreenObject& object(int slot) { return *Objects[static_cast<std::size_t>(slot)]; }
    const ScreenObject& object(int slot) const { return *Objects[static_cast<std::size_t>(slot)]; }
    // True when the slot is below NumSlots and holds a live object.
    bool isLive(int slot) const;
    // The slot of the object with that ZOrder, or -1.
    int slotWithZOrder(int zOrder) const;

    CollageObserver& observer();
};

// The few operations through which code changes the unsaved-changes mark,
// the objects' refresh marks and the selection, so each has one place.
//
// The unsaved-changes mark (CollageModified): editing sets it; saving,
// opening and making a collage clear it.
inline void markModified(Collage& collage)
{
    collage.CollageModified = true;
}
inline void clearModified(Collage& collage)
{
    collage.CollageModified = false;
}
// The object's screen bitmaps are to be rebuilt by the next render pass
// (NeedsRefresh), or are current.
inline void markForRefresh(SCREENOBJECT& object)
{
    object.NeedsRefresh = 1;
}
inline void markRefreshed(SCREENOBJECT& object)
{
    object.NeedsRefresh = 0;
}
// The selected object's slot (SelIndex).
inline void selectSlot(CollageHeader& header, int slot)
{
    header.SelIndex = slot;
}

// The palette and the renderer take over the background the header stores:
// its colours and fill type, and the kind (a texture file makes it an image,
// a fill type above 0 a gradient, else a solid colour).
void followStoredBackground(Collage& collage);

// Prepares an empty document after DeleteCollage, or after a header has been
// read from a file: copies the background colours into the renderer's
// current colours, asks the window for its viewport buffers at the client
// size, clears ResizeCacheIndex and empties all 200 slots.
void InitCollage(Collage& collage);

// Empties the document and releases every object's images and the
// collage's work buffers; the window lets its viewport buffers go.
void DeleteCollage(Collage& collage);

// Takes a slot for a new object, resets it, places it at the front and
// selects it. The caller fills the record and then sets InUse = 1. Throws
// DocumentError when all 200 slots hold live objects.
int AddNewSelection(Collage& collage, int left, int top, int width, int height);

// Releases the record's images and resets it to its defaults.
void DestroyAndInitScreenObject(Collage& collage, ScreenObject& object);

// Gives the record in a slot nine fresh, empty image streams (after it was
// read from a file).
void InitCollagePhoto(Collage& collage, int slot);

// Releases seven of the slot's streams (all but RotatedPhotoStream and
// RotationMaskStream).
void DeleteCollagePhoto(Collage& collage, int slot);

// Removes one object and selects the front-most remaining one.
void deletePhoto(Collage& collage, int slot);

// Selects the front-most live object and returns its slot; with none left,
// selects nothing (slot 0, empty) and returns -1. For whenever the selected
// object went away.
int selectFrontObject(Collage& collage);

// Copies the selected photo into a new object at (0, 0), in front of all
// others, with image streams of its own. Returns the new slot. The caller
// renders and repaints.
int CloneSelectedPhoto(Collage& collage);

// Sets NeedsRefresh on every live object.
void MarkToRefreshAllObjects(Collage& collage);

// Marks the live objects that lie in the window (with their shadow or halo
// margin) for re-rendering and unmarks the others; sets CollageModified.
void MarkToRefreshAllOnScreenObjects(Collage& collage, const Viewport& viewport);

// Recomputes the object's Bounds from Left, Top, Width and Height, and the
// selection rectangle at screen zoom: ceil(Left x Zoom), ceil(Top x Zoom),
// that + trunc(Width x Zoom), that + trunc(Height x Zoom).
void UpdateSelRect(Collage& collage, int slot);

// The name under which an object is shown: "Photo: ", "Clipboard: " or
// "Text: " and its file name or first text line.
std::string ObjectCaption(const ScreenObject& object);
// The Objects menu text: the caption, " (Layer ", the ZOrder and ")".
std::string ObjectMenuText(const ScreenObject& object);

// The message shown when a 201st object is to be added.
inline constexpr const char* kCollageFullMessage =
    "This collage already holds 200 objects, the most a collage can hold.\n"
    "Remove an object before adding another one.";

} // namespace quiltara::document
