#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "pipeline/pipeline_host.h"

#include <functional>

namespace quiltara::pipeline {

// The effects the pipeline composes but does not draw itself yet: colour
// adjustments, ornate frames, masks, text. Each
// feature sets its entry when it is linked in; while an entry is empty the
// pipeline draws the object without that effect.
struct EffectHooks {
    // Brightness, contrast, colorize, sepia, grayscale and negative on a
    // bitmap of the object.
    std::function<void(document::Collage&, int slot, imaging::Bitmap& bitmap)> applyColorEffects;
    // The ornate frame drawn onto a copy of the resized photo.
    std::function<void(document::Collage&, int slot, imaging::Bitmap& photo)> renderOrnateFrame;
    // The object's mask fitted into workingBitmaps().MaskBitmap; false when
    // it could not be made (the blend is then left out).
    std::function<bool(document::Collage&, int slot)> autoSizeMask;
    // Draws a text object into workingBitmaps().ScreenBitmap and
    // DisplayBitmap over the background (viewport pixels).
    std::function<void(document::Collage&, int slot, const imaging::PixelView& background, PipelineHost&)>
        displayTextBlock;
};

// The process's hooks.
EffectHooks& effectHooks();

} // namespace quiltara::pipeline
