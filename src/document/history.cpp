/*
 * Keeps the undo history as a list of steps, each holding the document state before and after one
 * command. captureState copies the collage's header, slot records and stamps, and shares entries
 * that did not change with the previous state. sameDocument compares two states with the view-only
 * and render-only fields blanked. UndoHistory holds the last state it saw in m_state. checkpoint
 * compares that state with a new capture and then pushes or joins a step; stepBack and stepForward
 * hand out the state to put back, and restored captures the collage again afterwards. m_savedAt
 * records which position matches the saved file, so the unsaved-changes mark follows undo and
 * redo.
 */
#include "document/history.h"

#include "document/text_field.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace quiltara::document {
namespace {

// Zeroes every byte of one field, so two copies compare equal under memcmp whatever that field
// held.
template <typename Field>
void blank(Field& field)
{
    std::memset(static_cast<void*>(&field), 0, sizeof field);
}

// The header without what only the view, saving or the render pass changes.
CollageHeader contentOf(const CollageHeader& h)
{
    // Works on a copy and returns it; the caller's header is left as it was.
    CollageHeader c = h;
    blank(c.VersionText);
    blank(c.ObjectsRef);
    blank(c.WallpaperRef);
    blank(c.OffScreenBufRef);
    blank(c.reserved856);
    blank(c.LastMouseX);
    blank(c.LastMouseY);
    blank(c.SelIndex);
    blank(c.SizingHandle);
    blank(c.ZoomedWidth);
    blank(c.ZoomedHeight);
    blank(c.SelBoxesDirty);
    blank(c.MousePressed);
    blank(c.SelectionHidden);
    blank(c.Dragging);
    blank(c.SelRect);
    blank(c.LastRubberRect);
    blank(c.DragStartRect);
    blank(c.reserved944);
    blank(c.PrevCursorPos);
    blank(c.Zoom);
    blank(c.NumStamps);
    blank(c.DragStartUnrotatedWidth);
    blank(c.DragStartUnrotatedHeight);
    blank(c.ResizeCacheIndex);
    return c;
}

SCREENOBJECT contentOf(const SCREENOBJECT& o)
{
    SCREENOBJECT c = o;
    blank(c.PrevBounds);
    blank(c.DiskPhotoStreamRef);
    blank(c.ScreenPhotoStreamRef);
    blank(c.DisplayPhotoStreamRef);
    blank(c.ResizedPhotoStreamRef);
    blank(c.MaskStreamRef);
    blank(c.BlurStreamRef);
    blank(c.RotatedPhotoStreamRef);
    blank(c.PreviewStreamRef);
    blank(c.RotationMaskStreamRef);
    blank(c.NeedsRefresh);
    blank(c.ScreenValid);
    blank(c.BlurDirty);
    blank(c.MaskDirty);
    blank(c.TransparentColor);
    blank(c.ResizedWidth);
    blank(c.ResizedHeight);
    return c;
}

// Compares raw bytes, so both records must have been blanked and copied the same way to match.
template <typename Record>
bool sameBytes(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

bool sameObjectState(const std::shared_ptr<const ObjectState>& a, const std::shared_ptr<const ObjectState>& b)
{
    // The same pointer, both null included, is the same state; this is the usual case for entries
    // that captureState shared.
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    // A free slot's record is not part of the document's look, but it is
    // stored: compare it all the same.
    return sameObjectContent(a->record, b->record) && (!a->record.InUse || a->picture == b->picture);
}

bool sameStamps(const std::vector<StampRecord>& a, const std::vector<StampRecord>& b)
{
    // Empty vectors skip memcmp; two empty lists are equal, while a list of 2 and a list of 3
    // stamps never are.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(StampRecord)) == 0);
}

} // namespace

bool sameHeaderContent(const CollageHeader& a, const CollageHeader& b)
{
    // Equal bytes need no blanking, so only headers that differ pay for the two blanked copies.
    if (sameBytes(a, b))
        return true;
    const CollageHeader ca = contentOf(a);
    const CollageHeader cb = contentOf(b);
    return sameBytes(ca, cb);
}

bool sameObjectContent(const SCREENOBJECT& a, const SCREENOBJECT& b)
{
    if (sameBytes(a, b))
        return true;
    const SCREENOBJECT ca = contentOf(a);
    const SCREENOBJECT cb = contentOf(b);
    return sameBytes(ca, cb);
}

DocumentState captureState(const Collage& collage, const DocumentState* previous)
{
    DocumentState state;
    state.header = collage.header();
    // NumSlots is clamped: a negative count gives no slots, and a count above kMaxObjects stops at
    // kMaxObjects.
    const int slots = std::clamp(collage.NumSlots, 0, kMaxObjects);
    state.objects.resize(static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        const auto& entry = collage.Objects[static_cast<std::size_t>(i)];
        // An empty slot stays a null pointer in the state.
        if (!entry)
            continue;
        const std::shared_ptr<const ObjectState>* before =
            previous && static_cast<std::size_t>(i) < previous->objects.size()
                ? &previous->objects[static_cast<std::size_t>(i)]
                : nullptr;
        // Sharing needs the full record bytes to match, view fields included, so a shared entry is
        // an exact copy of the live record and not merely equal in content.
        if (before && *before && sameBytes((*before)->record, entry->record()) &&
            (*before)->picture == entry->DiskPhotoStream) {
            state.objects[static_cast<std::size_t>(i)] = *before;
            continue;
        }
        auto object = std::make_shared<ObjectState>();
        object->record = entry->record();
        object->picture = entry->DiskPhotoStream;
        state.objects[static_cast<std::size_t>(i)] = std::move(object);
    }
    // Unchanged stamps reuse the previous vector; any difference copies the whole list.
    if (previous && previous->stamps && sameStamps(*previous->stamps, collage.Stamps))
        state.stamps = previous->stamps;
    else
        state.stamps = std::make_shared<const std::vector<StampRecord>>(collage.Stamps);
    return state;
}

bool sameDocument(const DocumentState& a, const DocumentState& b)
{
    if (!sameHeaderContent(a.header, b.header) || a.objects.size() != b.objects.size())
        return false;
    for (std::size_t i = 0; i < a.objects.size(); ++i)
        if (!sameObjectState(a.objects[i], b.objects[i]))
            return false;
    // A null stamps pointer counts as no stamps.
    const std::vector<StampRecord> none;
    const auto& stampsA = a.stamps ? *a.stamps : none;
    const auto& stampsB = b.stamps ? *b.stamps : none;
    return sameStamps(stampsA, stampsB);
}

void UndoHistory::reset(const Collage& collage)
{
    m_steps.clear();
    m_applied = 0;
    m_state = captureState(collage);
    m_generation = collage.Generation;
    m_started = true;
    m_savedAt.reset();
    // Position 0 is marked as saved only when the collage has no unsaved changes.
    if (!collage.CollageModified)
        m_savedAt = 0;
}

void UndoHistory::commandStarting(const Collage& collage)
{
    // Before the first reset, or after the generation moved on, there is nothing to compare
    // against; the next checkpoint resets.
    if (!m_started || collage.Generation != m_generation)
        return;
    DocumentState now = captureState(collage, &m_state);
    // Only a view-only change is taken in. A document change is kept out of m_state, so the coming
    // checkpoint still sees it and records it as a step.
    if (sameDocument(m_state, now))
        m_state = std::move(now);
}

bool UndoHistory::checkpoint(Collage& collage, const std::string& caption, bool joinLast)
{
    // A new generation means another document, so the history starts over and no step is kept.
    if (!m_started || collage.Generation != m_generation) {
        reset(collage);
        return false;
    }
    DocumentState now = captureState(collage, &m_state);
    const bool changed = !sameDocument(m_state, now);
    // A step is joined only when nothing can be redone, the caption matches, and the current
    // position is not the saved one, so a saved step's after state is never moved.
    if (joinLast && canUndo() && !canRedo() && m_steps.back().caption == caption && m_savedAt != m_applied) {
        // The step ends where its last part leaves the document and the view.
        m_steps.back().after = now;
        m_state = std::move(now);
        if (changed)
            markModified(collage);
        return changed;
    }
    if (!changed) {
        m_state = std::move(now); // the view may have changed
        keepSavedMark(collage);
        return false;
    }
    // A new step drops every step that could have been redone.
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_applied), m_steps.end());
    // A saved position inside the dropped steps can no longer be reached.
    if (m_savedAt && *m_savedAt > m_applied)
        m_savedAt.reset();
    m_steps.push_back({caption, std::move(m_state), now});
    m_state = std::move(now);
    ++m_applied;
    // With 100 steps, pushing the 101st drops the oldest: m_applied goes from 101 to 100,
    // m_savedAt 5 becomes 4, and m_savedAt 0 becomes unreachable.
    if (m_steps.size() > kMaxSteps) {
        m_steps.pop_front();
        --m_applied;
        if (m_savedAt)
            m_savedAt = *m_savedAt > 0 ? std::optional(*m_savedAt - 1) : std::nullopt;
    }
    markModified(collage);
    return true;
}

void UndoHistory::keepSavedMark(Collage& collage)
{
    // Saving and opening clear the mark; the state they leave is the saved
    // one.
    if (!collage.CollageModified)
        m_savedAt = m_applied;
}

std::string UndoHistory::undoCaption() const
{
    return canUndo() ? m_steps[m_applied - 1].caption : std::string();
}

std::string UndoHistory::redoCaption() const
{
    return canRedo() ? m_steps[m_applied].caption : std::string();
}

const DocumentState* UndoHistory::stepBack()
{
    if (!canUndo())
        return nullptr;
    // The step just undone hands out its before state; the pointer refers to the kept step, not a
    // copy.
    --m_applied;
    return &m_steps[m_applied].before;
}

const DocumentState* UndoHistory::stepForward()
{
    if (!canRedo())
        return nullptr;
    ++m_applied;
    return &m_steps[m_applied - 1].after;
}

void UndoHistory::restored(Collage& collage, const DocumentState& state)
{
    // Capturing against the restored state lets unchanged entries share its objects and stamps.
    m_state = captureState(collage, &state);
    // Taking the collage's generation keeps the next checkpoint from treating the restored collage
    // as another document.
    m_generation = collage.Generation;
    if (m_savedAt == m_applied)
        clearModified(collage);
    else
        markModified(collage);
}

std::vector<std::string> UndoHistory::referencedPhotoFiles() const
{
    std::set<std::string> files;
    // Only slots in use holding photos count, from m_state and from both sides of every step.
    const auto add = [&files](const DocumentState& state) {
        for (const auto& object : state.objects)
            if (object && object->record.InUse && object->record.IsPhoto)
                files.insert(textOf(object->record.FileName));
    };
    add(m_state);
    for (const HistoryStep& step : m_steps) {
        add(step.before);
        add(step.after);
    }
    // The set removes duplicates, and an empty file name is dropped.
    files.erase(std::string());
    return {files.begin(), files.end()};
}

} // namespace quiltara::document
