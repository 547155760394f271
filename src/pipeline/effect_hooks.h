#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "pipeline/pipeline_host.h"

#include <functional>

namespace quiltara::pipeline {

// The effects the pipeline composes but does not draw itself yet: text.
// Each feature sets its entry when it is linked in; while an entry is empty
// the pipeline draws the object without that effect.
struct EffectHooks {
    // Draws a text object into workingBitmaps().ScreenBitmap and
    // DisplayBitmap over the background (viewport pixels).
    std::function<void(document::Collage&, int slot, const imaging::PixelView& background, PipelineHost&)>
        displayTextBlock;
};

// The process's hooks.
EffectHooks& effectHooks();

} // namespace quiltara::pipeline
