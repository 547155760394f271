#pragma once

#include "document/collage.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// The render pass: walks the objects from back to front over a copy of the
// host's window's Wallpaper (PipelineHost::viewportBuffers) and rebuilds, for every visible object with
// NeedsRefresh, its screen and display bitmaps blended over what lies
// beneath; unmarked objects are drawn from their stored display bitmaps so
// that the ones above blend over them. An object whose resized photo is
// empty is taken out of use. Nothing at all (no status) when no object is
// marked.
void RenderAllMarkedPhotos(document::Collage& collage, PipelineHost& host);

// What a command does after changing objects: the render pass, then the
// request to repaint the whole canvas.
void renderAndRepaint(document::Collage& collage, PipelineHost& host);

// The same pass without the log lines, the busy cursor and the status, and
// a failure is thrown to the caller instead of logged: the full-resolution
// render has to know.
void renderMarkedPhotos(document::Collage& collage, PipelineHost& host);

// The pipeline's part of a zoom change: every visible object's screen bitmap
// again at the new zoom, rotated photos rotated again (their rotation mask
// is at screen zoom), mask and blur caches stale, the transparent colour to
// be taken again, every object marked.
void zoomObjects(document::Collage& collage, PipelineHost& host);

} // namespace quiltara::pipeline
