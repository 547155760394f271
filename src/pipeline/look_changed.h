#pragma once

#include "document/collage.h"

namespace quiltara::pipeline {

// An object's look changed (a colour effect, a mask, its transparency): it
// is marked for the render pass, and so is every object in front of it that
// overlaps it, because their display bitmaps hold what lies beneath them.
// The collage is marked modified.
void markLookChanged(document::Collage& collage, int slot);

} // namespace quiltara::pipeline
