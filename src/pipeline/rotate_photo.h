#pragma once

#include "document/collage.h"
#include "imaging/pixel_view.h"
#include "pipeline/pipeline_host.h"

#include <cstdint>

namespace quiltara::pipeline {

// Rotates the object's resized photo (the collage's working ResizedBitmap at its
// unrotated size) by its RotationAngle, with its border or ornate frame, into
// the rotated box: ResizedBitmap, ResizedPhotoStream, ResizedWidth/Height and
// Width/Height become the box, the ratios and RotatedAspect follow it, and an
// unmasked photo gets RotationMaskStream (white where the turn uncovers the
// corners, at screen zoom). refreshFirst rebuilds the unrotated photo from
// the full photo first. Without it the photo is taken from ResizedBitmap, or
// from ResizedPhotoStream when the bitmap is not at the unrotated size (a
// reloaded project). Failures are logged and shown through host.
void RotatePhoto(document::Collage& collage, int slot, bool refreshFirst, PipelineHost& host);

// Puts every rotated photo upright again, rebuilding its resized photo, and
// renders the collage.
void UnrotateAllPhotos(document::Collage& collage, PipelineHost& host);

// The OK of the rotation dialog: stores the angle, rotates the photo (or
// restores its unrotated size for 0), renders and asks for a repaint.
// Failures are logged and shown through host.
void applyRotationAngle(document::Collage& collage, int slot, int angle, PipelineHost& host);

// The colour the turn gives the uncovered corners: the halo colour; with a
// drop shadow a grey from its intensity over a texture, else the background
// colour; silver over a texture; else the background colour.
std::uint32_t rotationFillColour(const document::Collage& collage, const document::SCREENOBJECT& object);

} // namespace quiltara::pipeline
