#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "imaging/custom_mask_outline.h"
#include "imaging/mask_picture_cache.h"
#include "pipeline/pipeline_host.h"

#include <string>

namespace quiltara::pipeline {

// What the blend does with a masked object's mask.
enum class MaskState {
    Ready,  // the collage's working MaskBitmap holds the fitted mask
    NoMask, // the object's mask is unusable (a damaged custom outline): blend it unmasked
    Failed, // the mask could not be made: leave the blend out (the photo shows as it is)
};

// Fits the object's mask to it at the current zoom into
// the collage's working MaskBitmap and MaskStream, when MaskDirty is set or
// MaskStream is missing; otherwise the mask the render pass reloaded is used.
// A mask file that cannot be found is logged ("Could not locate file ");
// any other failure is logged and shown once ("Error generating/resizing
// mask") and leaves an empty MaskStream, so later passes skip the blend
// without trying again until the mask changes.
MaskState AutoSizeMask(document::Collage& collage, int slot, PipelineHost& host);

// Whether the object's mask is drawn: it has one, and a custom one has a
// usable outline.
bool maskApplies(const document::SCREENOBJECT& object);

// The mask file an object's MaskFileName leads to: the file of that name in
// the program's MASKS folder when it exists, else the stored path when it
// exists, else nothing (empty).
std::string locateMaskFile(const std::string& maskFileName);

// The stored custom outline in the dialog's terms.
imaging::CustomMaskOutline customOutlineOf(const document::SCREENOBJECT& object);

// The decoded mask pictures, shared by every object.
imaging::MaskPictureCache& maskPictures();

} // namespace quiltara::pipeline
