#pragma once

#include "document/collage.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quiltara::document {

// One slot's object as a step keeps it: the record and the object's photo.
// The photo (DiskPhotoStream) is shared with the live object and with the
// other steps, never copied.
struct ObjectState {
    SCREENOBJECT record{};
    ImageStream picture;
};

// The stored records of a collage at one moment: the header, one object
// state per slot below NumSlots (null for a slot without a record) and the
// stamps. States taken one after another share the objects and stamps that
// did not change.
struct DocumentState {
    CollageHeader header{};
    std::vector<std::shared_ptr<const ObjectState>> objects;
    std::shared_ptr<const std::vector<StampRecord>> stamps;
};

// Takes the collage's records. Entries equal to previous's (the same record
// bytes and the same photo) are shared with it.
DocumentState captureState(const Collage& collage, const DocumentState* previous = nullptr);

// True when the two states hold the same document. What only the view or the
// render pass changes is left out: the header's view state (selection,
// drag, zoom, the zoomed size), the version text set by saving, the count
// of stamps the writer sets, the reference slots, and the objects'
// refresh and cache marks, PrevBounds, the taken transparent colour and the
// resized size.
bool sameDocument(const DocumentState& a, const DocumentState& b);
bool sameHeaderContent(const CollageHeader& a, const CollageHeader& b);
bool sameObjectContent(const SCREENOBJECT& a, const SCREENOBJECT& b);

// One step of the history: the document before and after a command.
struct HistoryStep {
    std::string caption;
    DocumentState before;
    DocumentState after;
};

// The undo history of the open collage. At the end of every command the
// collage is compared with the state the history last saw; when its
// document changed, that is one step. Undo and redo hand out the state to
// put back; the caller puts it back and tells the history (restored).
class UndoHistory {
public:
    // Steps kept; older ones are dropped.
    static constexpr std::size_t kMaxSteps = 100;

    // The collage as it stands is the start: no steps; it is as saved when
    // its unsaved-changes mark is clear.
    void reset(const Collage& collage);

    // Before a command: the view as it stands (the selection, say) is what
    // undoing the command goes back to. Changes of the document made since
    // the last command are left to the coming command's step.
    void commandStarting(const Collage& collage);

    // After a command: keeps a step named caption when the document
    // changed since the history last looked, drops the steps that could be
    // redone, and sets the unsaved-changes mark. Without a change, a clear
    // mark makes this state the saved one. Another document (a new or an
    // opened collage) clears the history. With joinLast, a change joins the
    // newest step when it has the same caption and nothing was undone since
    // (the render after a drag finishes the drag). Returns true when a step
    // was kept or joined.
    bool checkpoint(Collage& collage, const std::string& caption, bool joinLast = false);

    bool canUndo() const { return m_applied > 0; }
    bool canRedo() const { return m_applied < m_steps.size(); }
    // The caption of the step undo or redo would take; empty when none.
    std::string undoCaption() const;
    std::string redoCaption() const;
    std::size_t stepCount() const { return m_steps.size(); }

    // The state undo or redo puts back, and the history moves one step.
    // Null when there is nothing to take back or redo.
    const DocumentState* stepBack();
    const DocumentState* stepForward();
    // After the state was put back (and drawn again): the collage's state is
    // the history's, and the unsaved-changes mark follows whether it is the
    // saved state.
    void restored(Collage& collage, const DocumentState& state);

    // The photo files the steps refer to (FileName of every live photo in
    // any state): copies in the data folder that must not be cleaned away.
    std::vector<std::string> referencedPhotoFiles() const;

private:
    void keepSavedMark(Collage& collage);

    std::deque<HistoryStep> m_steps;
    std::size_t m_applied = 0;            // steps done: the next undo takes m_steps[m_applied - 1]
    std::optional<std::size_t> m_savedAt; // m_applied at the saved state, if still reachable
    DocumentState m_state;                // the document as the history last saw it
    unsigned m_generation = 0;
    bool m_started = false;
};

} // namespace quiltara::document
