#pragma once

#include "document/collage.h"
#include "document/history.h"
#include "document/reload_images.h"
#include "pipeline/pipeline_host.h"

#include <vector>

namespace quiltara::pipeline {

// What putting a state back changed beyond the objects' pictures, for the
// window to follow.
struct RestoreResult {
    std::vector<int> changedSlots; // objects whose records changed
    bool backgroundChanged = false;
    bool canvasSizeChanged = false;
};

// Puts a state of the undo history back into the collage: the header (the
// zoom and the reference slots stay as they are), the objects and the
// stamps. Objects whose records are unchanged keep their pictures. A changed
// photo gets the state's photo back and is resampled from it (moved or
// restacked only, it keeps its pictures); without one it is decoded again
// from its file through reloader. A changed text object is drawn again
// through reloader. The changed objects and the objects over them are marked
// for the render pass, which the caller runs once (after painting a changed
// background: every object's bitmap holds what lies beneath it).
RestoreResult restoreDocumentState(document::Collage& collage, const document::DocumentState& state,
                                   document::PhotoReloader& reloader, PipelineHost& host);

} // namespace quiltara::pipeline
