/*
 * Provides a shared host that shows nothing, and the viewport a render uses for a host's window.
 */
#include "pipeline/pipeline_host.h"

#include "document/collage.h"

namespace quiltara::pipeline {

PipelineHost& silentHost()
{
    // One static host, made on the first call and shared by all callers.
    static PipelineHost host;
    return host;
}

document::Viewport renderViewport(const document::Collage& collage, PipelineHost& host)
{
    const document::ShownWindow* window = host.shownWindow();
    return document::shownViewport(collage, window ? window->View : document::ViewportState{});
}

} // namespace quiltara::pipeline
