#pragma once

#include "document/collage.h"
#include "imaging/pixel_view.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// Makes the display bitmap (the collage's working DisplayBitmap and
// DisplayPhotoStream) from the screen bitmap with the object's colour
// effects and, for a photo that is neither masked nor rotated, its border or
// ornate frame. An empty screen bitmap is made first. Failures are logged and
// shown through host.
void renderDisplayPhotoBmpEffects(document::Collage& collage, int slot, PipelineHost& host);

// The final blend of the display bitmap over background (viewport pixels,
// the objects behind already drawn): the object's transparency, its mask, a
// transparent photo's key colour, a rotated photo's soft corners and a text
// object's white. Refreshes the display bitmap first when the object is
// marked. Failures are logged and shown through host.
void BlendSelectionWithMask(document::Collage& collage, int slot, const imaging::PixelView& background,
                            PipelineHost& host);

} // namespace quiltara::pipeline
