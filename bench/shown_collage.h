#pragma once

// A collage with the window it is shown in, for the benchmarks that render
// it without a screen: the render pass takes the objects in the window's view
// and blends them over its Wallpaper.

#include "document/collage.h"
#include "document/viewport.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::bench {

struct ShownCollage : document::Collage {
    document::ShownWindow window;
    pipeline::SilentWindowHost host{window};
};

} // namespace quiltara::bench
