/*
 * Restores a state of the undo history into the live collage while keeping each picture that is
 * still valid. Restore runs once per state. It puts the header in first, keeping the zoom and the
 * cache index. It then clears, updates in place or rebuilds each slot, and replaces the stamps.
 * Last it brings the selection, background and cache index in line. Each changed slot adds its old
 * and new areas to m_areas, and markInFront marks every live object overlapping one of them. The
 * caller gets the changed slots and whether the canvas size or background changed.
 */
#include "pipeline/history_restore.h"

#include "base/action_log.h"
#include "document/reload_images.h"
#include "document/text_field.h"
#include "document/view_geometry.h"
#include "pipeline/resized_photo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quiltara::pipeline {
namespace {

using document::Collage;
using document::ObjectState;
using document::SCREENOBJECT;
using document::ScreenObject;

// Coordinates in 64 bits, so a margin added to 32-bit bounds cannot overflow.
struct Area {
    std::int64_t left, top, right, bottom;
};

Area areaOf(const SCREENOBJECT& o)
{
    // A negative margin counts as none.
    const std::int64_t margin = std::max(0, o.EffectMargin);
    return {std::int64_t{o.Bounds.Left} - margin, std::int64_t{o.Bounds.Top} - margin,
            std::int64_t{o.Bounds.Right} + margin, std::int64_t{o.Bounds.Bottom} + margin};
}

bool overlap(const Area& a, const Area& b)
{
    // Strict comparisons: areas that only touch, such as right 100 against left 100, do not
    // overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// True when the two records differ only in where the object stands, its
// layer and its lock: its pictures stay valid.
bool placedElsewhereOnly(const SCREENOBJECT& a, const SCREENOBJECT& b)
{
    // Copies a, overwrites only its placement, layer and lock fields with b's, and lets
    // sameObjectContent decide whether anything else differs.
    SCREENOBJECT x = a;
    x.Left = b.Left;
    x.Top = b.Top;
    x.Bounds = b.Bounds;
    x.ZOrder = b.ZOrder;
    x.Locked = b.Locked;
    return document::sameObjectContent(x, b);
}

void releaseStreams(ScreenObject& o)
{
    for (document::ImageStream* stream : o.streams())
        stream->reset();
}

void freshStreams(ScreenObject& o)
{
    // Every stream gets a new empty BmpStream, then the mask, blur and rotation streams are
    // emptied again.
    for (document::ImageStream* stream : o.streams())
        *stream = std::make_shared<imaging::BmpStream>();
    o.MaskStream.reset();
    o.BlurStream.reset();
    o.RotatedPhotoStream.reset();
    o.RotationMaskStream.reset();
}

class Restore {
public:
    Restore(Collage& collage, document::PhotoReloader& reloader, PipelineHost& host)
        : m_collage(collage), m_reloader(reloader), m_host(host)
    {}

    RestoreResult run(const document::DocumentState& state)
    {
        const document::CollageHeader before = m_collage.header();
        // Covers every slot of either side: with 5 slots before and 3 in the state, slots 3 and 4
        // get no target and are cleared; the old NumSlots is clamped to kMaxObjects first.
        const int slots = std::max(std::clamp(before.NumSlots, 0, document::kMaxObjects),
                                   static_cast<int>(state.objects.size()));
        // The header goes in before the objects, so the selection, background and cache checks
        // below see the state's header.
        header(state.header);
        for (int slot = 0; slot < slots; ++slot) {
            const auto* target = static_cast<std::size_t>(slot) < state.objects.size()
                                     ? state.objects[static_cast<std::size_t>(slot)].get()
                                     : nullptr;
            // Slots at or past the old NumSlots had no record before, so they cannot count as
            // live.
            object(slot, slot < before.NumSlots, target);
        }
        // A state without stamps leaves the collage with none.
        m_collage.Stamps = state.stamps ? *state.stamps : std::vector<document::StampRecord>{};
        if (m_zoomChanged && m_collage.isLive(m_collage.SelIndex))
            document::UpdateSelRect(m_collage, m_collage.SelIndex);

        m_result.canvasSizeChanged =
            before.CanvasWidth != m_collage.CanvasWidth || before.CanvasHeight != m_collage.CanvasHeight;
        // The backgrounds are compared as text built from the texture file name and the colour and
        // fill fields; any difference makes the collage follow the stored background.
        m_result.backgroundChanged = backgroundOf(before) != backgroundOf(m_collage.header());
        if (m_result.backgroundChanged)
            document::followStoredBackground(m_collage);
        // Runs after every slot is restored, so objects are tested with their restored bounds
        // against both old and new changed areas.
        markInFront();
        resizeCache(state.header.ResizeCacheIndex);
        return m_result;
    }

private:
    void header(const document::CollageHeader& stored)
    {
        document::CollageHeader& h = m_collage.header();
        const float zoom = h.Zoom;
        const int cached = h.ResizeCacheIndex;
        h = stored;
        // The reference slots of the stored header are zeroed, not restored.
        std::memset(h.ObjectsRef, 0, sizeof h.ObjectsRef);
        h.WallpaperRef = h.OffScreenBufRef = 0;
        // The working bitmap still holds what it held (see resizeCache).
        h.ResizeCacheIndex = cached;
        h.Dragging = 0;
        // The view keeps its zoom; the selection frame follows it once the
        // objects are back.
        m_zoomChanged = h.Zoom != zoom;
        h.Zoom = zoom;
        // The zoomed sizes are recomputed from the restored canvas size with the kept zoom.
        h.ZoomedWidth = document::zoomTrunc(h.CanvasWidth, zoom);
        h.ZoomedHeight = document::zoomTrunc(h.CanvasHeight, zoom);
    }

    // The stored ResizeCacheIndex names the photo in the working bitmap.
    // The state's own is put back when that photo can be loaded there, so
    // the records are the state's byte for byte; else none is named.
    void resizeCache(int stored)
    {
        // Runs after every slot; object() sets the index to -1 for any slot it cleared or rebuilt,
        // so a photo still in the working bitmap keeps its index untouched.
        if (m_collage.ResizeCacheIndex == stored)
            return;
        m_collage.ResizeCacheIndex = -1;
        if (!m_collage.isLive(stored))
            return;
        const ScreenObject& o = m_collage.object(stored);
        // Only a live photo with a stored disk picture is loaded; otherwise the index stays at -1.
        if (o.IsPhoto && o.DiskPhotoStream && o.DiskPhotoStream->hasPicture())
            loadFullPhoto(m_collage, stored);
    }

    static std::string backgroundOf(const document::CollageHeader& h)
    {
        return document::textOf(h.BgTextureFile) + '\n' + std::to_string(h.BgColor) + ' ' +
               std::to_string(h.BgEndColor) + ' ' + std::to_string(h.FillType) + ' ' +
               std::to_string(h.BgStretch) + ' ' + std::to_string(h.BgCenter);
    }

    void object(int slot, bool hadRecord, const ObjectState* target)
    {
        auto& entry = m_collage.Objects[static_cast<std::size_t>(slot)];
        // A slot counts as live before only when it existed then, holds an object and that object
        // was in use.
        const bool wasLive = hadRecord && entry && entry->InUse;
        if (!target) {
            // A cleared slot that held the cached photo stops being named by the cache index.
            if (m_collage.ResizeCacheIndex == slot)
                m_collage.ResizeCacheIndex = -1;
            if (entry && wasLive)
                changed(slot, areaOf(*entry));
            if (entry)
                releaseStreams(*entry);
            entry.reset();
            return;
        }
        if (!entry)
            entry = std::make_unique<ScreenObject>();
        ScreenObject& o = *entry;
        // Compares the picture handles, not their pixels.
        const bool samePicture = o.DiskPhotoStream == target->picture;
        if (wasLive && samePicture && document::sameObjectContent(o.record(), target->record)) {
            // Only marks and view state differ: the pictures are current.
            const SCREENOBJECT live = o.record();
            o.record() = target->record;
            o.NeedsRefresh = live.NeedsRefresh;
            o.ScreenValid = live.ScreenValid;
            o.BlurDirty = live.BlurDirty;
            o.MaskDirty = live.MaskDirty;
            o.TransparentColor = live.TransparentColor;
            o.ResizedWidth = live.ResizedWidth;
            o.ResizedHeight = live.ResizedHeight;
            return;
        }
        // The old area is recorded before the record changes, so what the object covered there is
        // redrawn.
        if (wasLive)
            changed(slot, areaOf(o));
        if (m_collage.ResizeCacheIndex == slot)
            m_collage.ResizeCacheIndex = -1; // the slot's photo may change
        // Pictures are kept only when the object was live, stays in use, shares its picture and
        // differs only in placement, layer or lock.
        const bool keepPictures =
            wasLive && target->record.InUse && samePicture && placedElsewhereOnly(o.record(), target->record);
        const SCREENOBJECT live = o.record();
        o.record() = target->record;
        // A record not in use ends here with its streams released; its old area was already
        // recorded.
        if (!o.InUse) {
            releaseStreams(o);
            return;
        }
        // The new area is recorded as well; changed() lists the slot once but keeps both areas.
        changed(slot, areaOf(o));
        if (keepPictures) {
            o.ResizedWidth = live.ResizedWidth;
            o.ResizedHeight = live.ResizedHeight;
            o.TransparentColor = live.TransparentColor;
            document::markForRefresh(o);
            return;
        }
        // Anything else is rebuilt from empty streams with mask and blur flagged: a text object is
        // drawn again through the reloader, a photo goes through photo().
        freshStreams(o);
        o.BlurDirty = 1;
        o.MaskDirty = 1;
        if (o.IsText)
            m_reloader.reloadText(m_collage, slot);
        else
            photo(slot, o, target->picture);
        document::markForRefresh(o);
    }

    void photo(int slot, ScreenObject& o, const document::ImageStream& picture)
    {
        // A state picture holding pixels becomes the disk photo and is resampled at once.
        if (picture && picture->hasPicture()) {
            o.DiskPhotoStream = picture;
            renderResizedPhotoBmp(m_collage, slot, false, m_host);
            return;
        }
        // A photo the step does not hold (it had none when the step was
        // taken): decoded again from its copy or its own file.
        const std::string file = document::photoFileToReload(m_collage, o);
        // With no file to decode, the miss is logged and the object stays with empty streams.
        if (file.empty()) {
            app::LogAction("restoreDocumentState", "missing: " + document::textOf(o.FileName));
            return;
        }
        const document::PixelSize size = document::reloadSize(o);
        // The rotation is applied only after a successful reload and only for a non-zero angle.
        if (m_reloader.reloadPhoto(m_collage, slot, file, size.width, size.height) && o.RotationAngle != 0)
            m_reloader.rotatePhoto(m_collage, slot);
    }

    void changed(int slot, const Area& area)
    {
        // Skips the slot only when it is already last, as when object() records both the old and
        // the new area of one slot.
        if (m_result.changedSlots.empty() || m_result.changedSlots.back() != slot)
            m_result.changedSlots.push_back(slot);
        m_areas.push_back(area);
    }

    // The display bitmaps of the objects over a changed area hold what lay
    // beneath them: they are rendered again too.
    void markInFront()
    {
        // Every live object, whatever its layer and including the changed ones, is checked against
        // all recorded areas.
        for (int slot = 0; slot < m_collage.NumSlots; ++slot) {
            if (!m_collage.isLive(slot))
                continue;
            ScreenObject& o = m_collage.object(slot);
            const Area area = areaOf(o);
            if (std::any_of(m_areas.begin(), m_areas.end(), [&](const Area& a) { return overlap(a, area); }))
                document::markForRefresh(o);
        }
    }

    Collage& m_collage;
    document::PhotoReloader& m_reloader;
    PipelineHost& m_host;
    RestoreResult m_result;
    std::vector<Area> m_areas;
    bool m_zoomChanged = false;
};

} // namespace

RestoreResult restoreDocumentState(document::Collage& collage, const document::DocumentState& state,
                                   document::PhotoReloader& reloader, PipelineHost& host)
{
    app::LogAction("restoreDocumentState");
    return Restore(collage, reloader, host).run(state);
}

} // namespace quiltara::pipeline
