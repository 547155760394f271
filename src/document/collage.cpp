/*
 * Manages the open collage's object table: emptying and preparing the document, taking and freeing
 * slots, cloning a photo, keeping the layers dense and choosing the selection. Objects live in
 * Collage::Objects; a slot below NumSlots counts as live only while InUse is set, and freed slots
 * are reused before NumSlots grows. ZOrder 0 is the front, so a new object pushes every other live
 * one back by one, and a removal pulls the ones behind it forward. Effects outside the document go
 * through observer(), which falls back to an observer that does nothing.
 */
#include "document/collage.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/document_error.h"
#include "document/object_geometry.h"
#include "document/record_fields.h"
#include "document/text_field.h"
#include "document/view_geometry.h"

#include <cmath>
#include <cstring>
#include <exception>

namespace quiltara::document {
namespace {

using app::LogAction;

std::string slotText(int slot)
{
    return "SelIndex " + std::to_string(slot);
}

// All three selection rectangles are reset together, so no stale rubber-band or drag rectangle
// outlives the object it framed.
void resetSelectionRects(Collage& collage)
{
    collage.SelRect = kNoRect;
    collage.LastRubberRect = kNoRect;
    collage.DragStartRect = kNoRect;
}

// The selection state of a collage without a selection (the header part of
// emptying the document).
void resetSelectionState(Collage& collage)
{
    collage.SizingHandle = -1;
    collage.NumSlots = 0;
    collage.ResizeCacheIndex = -1;
    collage.NumObjects = 0;
    // Slot 0 is selected while NumSlots is 0, so isLive reports the selection as empty.
    document::selectSlot(collage, 0);
    collage.SelectionHidden = 0;
    collage.Dragging = 0;
    collage.SelRect.Left = collage.SelRect.Top = -1;
    collage.LastRubberRect.Left = collage.LastRubberRect.Top = -1;
    collage.DragStartRect.Left = collage.DragStartRect.Top = -1;
    collage.DragStartUnrotatedWidth = -1;
    collage.DragStartUnrotatedHeight = -1;
}

// Deep-copies the source into a new stream; a missing source gives an empty stream, so the clone
// holds a stream where the source had none.
ImageStream copyOf(const ImageStream& source)
{
    return source ? std::make_unique<imaging::BmpStream>(*source) : std::make_unique<imaging::BmpStream>();
}

} // namespace

// Starts from a zeroed header, then sets what zero would get wrong: no sizing handle or resize
// cache (-1), zoom 1, a white background and no selection rectangles.
Collage::Collage() : CollageHeader{}
{
    SizingHandle = -1;
    ResizeCacheIndex = -1;
    Zoom = 1.0f;
    BgColor = kWhite;
    BgEndColor = kWhite;
    resetSelectionRects(*this);
    DragStartUnrotatedWidth = -1;
    DragStartUnrotatedHeight = -1;
}

bool Collage::isLive(int slot) const
{
    // The kMaxObjects bound guards the array by itself, so any int, -1 included, can be passed.
    return slot >= 0 && slot < NumSlots && slot < kMaxObjects && Objects[static_cast<std::size_t>(slot)] &&
           Objects[static_cast<std::size_t>(slot)]->InUse;
}

int Collage::slotWithZOrder(int zOrder) const
{
    // A linear search where the lowest matching slot wins; -1 means no live object has that
    // ZOrder.
    for (int i = 0; i < NumSlots; ++i)
        if (isLive(i) && object(i).ZOrder == zOrder)
            return i;
    return -1;
}

CollageObserver& Collage::observer()
{
    // The static silent observer lets every operation call observer() even when no window is
    // attached.
    static CollageObserver silent;
    return Observer ? *Observer : silent;
}

void InitCollage(Collage& collage)
{
    LogAction("InitCollage");
    collage.Background.PaletteColor = collage.BgColor;
    collage.Background.PaletteEndColor = collage.BgEndColor;
    // Sizes of 0 leave the buffers at the client area size, since neither side may fall below it.
    collage.observer().viewportBuffersRequested(0, 0);
    collage.ResizeCacheIndex = -1;
    // Every one of the 200 slots is dropped, not only those below NumSlots.
    for (auto& slot : collage.Objects)
        slot.reset();
}

void DeleteCollage(Collage& collage)
{
    LogAction("DeleteCollage");
    // The generation is bumped first, so anything holding the old value sees the document as
    // replaced.
    ++collage.Generation;
    for (int i = 0; i < collage.NumSlots && i < kMaxObjects; ++i) {
        if (!collage.Objects[static_cast<std::size_t>(i)])
            continue;
        DestroyAndInitScreenObject(collage, collage.object(i));
        DeleteCollagePhoto(collage, i);
        collage.observer().objectMenuEntryRemoved(i);
    }
    for (auto& slot : collage.Objects)
        slot.reset();
    collage.Stamps.clear();

    // This resets NumSlots and NumObjects to 0, so it must come after the loop above, which needed
    // NumSlots.
    resetSelectionState(collage);
    std::memset(collage.BgTextureFile, 0, sizeof collage.BgTextureFile);

    collage.observer().viewportBuffersReleased();
    // The work buffers go last, after the window has let its viewport buffers go.
    collage.Work.reset();
}

int AddNewSelection(Collage& collage, int left, int top, int width, int height)
{
    // A freed slot below NumSlots (null or not InUse) is reused first; only when there is none
    // does the table grow. For example, slots 0 to 4 all live give slot 5, and NumSlots becomes 6.
    int slot = -1;
    for (int i = 0; i < collage.NumSlots; ++i)
        if (!collage.Objects[static_cast<std::size_t>(i)] || !collage.object(i).InUse) {
            slot = i;
            break;
        }
    if (slot < 0) {
        if (collage.NumSlots >= kMaxObjects)
            throw DocumentError(kCollageFullMessage);
        slot = collage.NumSlots;
        ++collage.NumSlots;
    }
    LogAction("AddNewSelection", slotText(slot));
    document::markModified(collage);
    collage.observer().objectsMenuEnabled();

    auto& entry = collage.Objects[static_cast<std::size_t>(slot)];
    // A reused slot keeps its ScreenObject; a slot that was never used gets a new one.
    if (!entry)
        entry = std::make_unique<ScreenObject>();
    ScreenObject& object = *entry;
    for (ImageStream* stream : object.streams())
        stream->reset();
    // Streams are dropped and the record zeroed before DestroyAndInitScreenObject applies the
    // field defaults.
    object.record() = SCREENOBJECT{};
    DestroyAndInitScreenObject(collage, object);

    // NumObjects counts the slot now, although InUse stays 0 until the caller sets it.
    ++collage.NumObjects;
    // Only the disk stream is made fresh and empty; the other eight stay null.
    object.DiskPhotoStream = std::make_unique<imaging::BmpStream>();

    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    object.Bounds = {left, top, left + width, top + height};
    collage.SelRect = object.Bounds;

    // Each other live object moves one layer back: ZOrders 0, 1 and 2 become 1, 2 and 3, and the
    // new object takes 0.
    for (int i = 0; i < collage.NumSlots; ++i)
        if (i != slot && collage.isLive(i))
            ++collage.object(i).ZOrder;
    object.ZOrder = 0;

    document::selectSlot(collage, slot);
    return slot;
}

void DestroyAndInitScreenObject(Collage& collage, ScreenObject& o)
{
    LogAction("DestroyAndInitScreenObject");
    // Failures are logged, not thrown, so emptying the document goes on past an object that fails
    // to reset.
    try {
        o.InUse = 0;
        for (ImageStream* stream : o.streams())
            stream->reset();

        o.reserved2[0] = o.reserved2[1] = 0;
        resetObjectFields(o);

        collage.ResizeCacheIndex = -1;
    }
    catch (const std::exception& e) {
        app::LogError(e, "error initing graphic");
    }
}

void InitCollagePhoto(Collage& collage, int slot)
{
    LogAction("InitCollagePhoto", slotText(slot));
    // Unlike isLive, this ignores InUse and NumSlots, so a record just read from a file qualifies.
    if (slot < 0 || slot >= kMaxObjects || !collage.Objects[static_cast<std::size_t>(slot)])
        return;
    // Each stream is replaced rather than emptied in place, so a stream shared with the undo
    // history is left untouched.
    for (ImageStream* stream : collage.object(slot).streams())
        *stream = std::make_unique<imaging::BmpStream>();
}

void DeleteCollagePhoto(Collage& collage, int slot)
{
    LogAction("DeleteCollagePhoto", slotText(slot));
    if (slot < 0 || slot >= kMaxObjects || !collage.Objects[static_cast<std::size_t>(slot)])
        return;
    ScreenObject& o = collage.object(slot);
    for (ImageStream* stream : {&o.DiskPhotoStream, &o.DisplayPhotoStream, &o.ScreenPhotoStream,
                                &o.ResizedPhotoStream, &o.MaskStream, &o.BlurStream, &o.PreviewStream})
        stream->reset();
}

void deletePhoto(Collage& collage, int slot)
{
    LogAction("deletePhoto", slotText(slot));
    if (!collage.isLive(slot))
        return;
    ScreenObject& removed = collage.object(slot);
    // The menu entry and the redraw area are reported while the record still holds the bounds it
    // covered.
    collage.observer().objectMenuEntryRemoved(slot);
    collage.observer().areaToRedraw(removed.Bounds);

    // The layer is kept before the reset so the layers behind it can be closed up afterwards.
    const int removedZOrder = removed.ZOrder;
    DestroyAndInitScreenObject(collage, removed);
    resetSelectionRects(collage);
    removed.InUse = 0;

    // NumSlots shrinks only when the last slot is freed; freeing slot 2 of 5 leaves NumSlots at 5
    // and a gap for AddNewSelection to reuse.
    if (slot == collage.NumSlots - 1)
        --collage.NumSlots;
    --collage.NumObjects;

    // Closes the gap in the layers: removing ZOrder 1 from 0, 1, 2 and 3 turns 2 and 3 into 1 and
    // 2.
    for (int i = 0; i < collage.NumSlots; ++i)
        if (collage.isLive(i) && collage.object(i).ZOrder > removedZOrder)
            --collage.object(i).ZOrder;

    // With no object counted, or none live to pick, the whole selection state is cleared, NumSlots
    // included.
    if (collage.NumObjects <= 0 || selectFrontObject(collage) < 0)
        resetSelectionState(collage);
    collage.SelBoxesDirty = 1;
}

int selectFrontObject(Collage& collage)
{
    int front = -1;
    // Scans from the top slot down, and the smallest ZOrder wins. Because a slot replaces front
    // only with a strictly smaller value, equal ZOrders keep the highest slot.
    for (int i = collage.NumSlots - 1; i >= 0; --i)
        if (collage.isLive(i) && (front < 0 || collage.object(i).ZOrder < collage.object(front).ZOrder))
            front = i;
    if (front < 0) {
        // Nothing left to select: slot 0 with no live object in it.
        document::selectSlot(collage, 0);
        resetSelectionRects(collage);
        return -1;
    }
    // UpdateSelRect refreshes Bounds from Left, Top, Width and Height before they are copied into
    // the three rectangles.
    UpdateSelRect(collage, front);
    const Rect32 bounds = collage.object(front).Bounds;
    collage.SelRect = bounds;
    collage.DragStartRect = bounds;
    collage.LastRubberRect = bounds;
    collage.DragStartUnrotatedWidth = 0;
    collage.DragStartUnrotatedHeight = 0;
    collage.Dragging = 0;
    document::selectSlot(collage, front);
    collage.SelectionHidden = 0;
    return front;
}

int CloneSelectedPhoto(Collage& collage)
{
    LogAction("PerformClone1Click", slotText(collage.SelIndex));
    const int source = collage.SelIndex;
    // A text object or an empty selection throws before any slot is taken.
    if (!collage.isLive(source) || !collage.object(source).IsPhoto)
        throw DocumentError("No photo is selected.");

    const int target =
        AddNewSelection(collage, 0, 0, collage.object(source).Width, collage.object(source).Height);
    const ScreenObject& s = collage.object(source);
    // The target record can only be taken after AddNewSelection, which may have created it.
    ScreenObject& n = collage.object(target);

    // The new slot's empty disk stream and its front ZOrder are set aside, because copying the
    // record overwrites ZOrder; the stream is kept for a source without one.
    ImageStream ownDisk = std::move(n.DiskPhotoStream);
    const int ownZOrder = n.ZOrder;
    n.record() = s.record();

    // The disk photo goes into a new stream, so the clone never holds the source's stream, which
    // the undo history may also hold.
    n.DiskPhotoStream =
        s.DiskPhotoStream ? std::make_shared<imaging::BmpStream>(*s.DiskPhotoStream) : std::move(ownDisk);
    n.ResizedPhotoStream = copyOf(s.ResizedPhotoStream);
    n.DisplayPhotoStream = copyOf(s.DisplayPhotoStream);
    n.ScreenPhotoStream = copyOf(s.ScreenPhotoStream);
    n.MaskStream = copyOf(s.MaskStream);
    n.RotationMaskStream = copyOf(s.RotationMaskStream);
    n.BlurStream = copyOf(s.BlurStream);
    n.RotatedPhotoStream = copyOf(s.RotatedPhotoStream);
    n.PreviewStream = copyOf(s.PreviewStream);

    // After the record copy, the clone is made live, put back at the front and moved to the canvas
    // origin; its Width and Height come from the source.
    n.InUse = 1;
    n.ZOrder = ownZOrder;
    n.Left = 0;
    n.Top = 0;

    UpdateSelRect(collage, target);
    MarkToRefreshAllObjects(collage);
    return target;
}

void followStoredBackground(Collage& collage)
{
    BackgroundState& b = collage.Background;
    b.PaletteColor = collage.BgColor;
    b.PaletteEndColor = collage.BgEndColor;
    b.PaletteFillType = collage.FillType;
    b.CurrentTexture = textOf(collage.BgTextureFile);
    // A texture name takes precedence: any texture makes the kind 1 whatever FillType says.
    // Without one, FillType 3 gives 2 and FillType 0 gives 0.
    b.BackgroundKind = !b.CurrentTexture.empty() ? 1 : collage.FillType > 0 ? 2 : 0;
}

void MarkToRefreshAllObjects(Collage& collage)
{
    LogAction("MarkToRefreshAllObjects");
    for (int i = 0; i < collage.NumSlots; ++i)
        if (collage.isLive(i))
            document::markForRefresh(collage.object(i));
}

void MarkToRefreshAllOnScreenObjects(Collage& collage, const Viewport& viewport)
{
    LogAction("MarkToRefreshAllOnScreenObjects");
    // Marking counts as an edit: the collage becomes modified even when nothing is on screen.
    document::markModified(collage);
    for (int i = 0; i < collage.NumSlots; ++i) {
        if (!collage.isLive(i))
            continue;
        ScreenObject& o = collage.object(i);
        // A shadow reaching into the view makes its object count as on screen.
        if (!IsObjectOrEffectOnScreen(collage, viewport, i)) {
            // Off-screen objects lose their refresh mark, so the render pass skips them, and
            // ScreenValid is cleared so their screen image no longer counts as current.
            document::markRefreshed(o);
            o.ScreenValid = 0;
        } else {
            document::markForRefresh(o);
        }
    }
}

void UpdateSelRect(Collage& collage, int slot)
{
    if (slot < 0 || slot >= kMaxObjects || !collage.Objects[static_cast<std::size_t>(slot)])
        return;
    ScreenObject& o = collage.object(slot);
    o.Bounds = {o.Left, o.Top, o.Left + o.Width, o.Top + o.Height};
    const float zoom = collage.Zoom;
    // Left and Top round up while Width and Height truncate: at Zoom 1.5, Left 3 and Width 5 give
    // 4.5 → 5 and 7.5 → 7, so the rectangle runs from 5 to 12.
    const int left = static_cast<int>(std::ceil(static_cast<float>(o.Left) * zoom));
    const int top = static_cast<int>(std::ceil(static_cast<float>(o.Top) * zoom));
    collage.SelRect = {left, top, left + zoomTrunc(o.Width, zoom), top + zoomTrunc(o.Height, zoom)};
}

std::string ObjectCaption(const ScreenObject& o)
{
    if (o.IsText) {
        std::string text = textOf(o.TextLine);
        // Only the first line is shown, cut at the first CR or LF and then to 19 characters; ".."
        // is appended even when nothing was cut.
        const auto lineEnd = text.find_first_of("\r\n");
        if (lineEnd != std::string::npos)
            text.resize(lineEnd);
        if (text.size() > 19)
            text.resize(19);
        return "Text: " + text + "..";
    }
    // The photo caption uses only the file name part of the stored path.
    const std::string name = app::fileNamePart(textOf(o.FileName));
    return (o.FromClipboard ? "Clipboard: " : "Photo: ") + name;
}

std::string ObjectMenuText(const ScreenObject& o)
{
    // A photo at ZOrder 2 reads as its caption followed by " (Layer 2)".
    return ObjectCaption(o) + " (Layer " + std::to_string(o.ZOrder) + ")";
}

} // namespace quiltara::document
