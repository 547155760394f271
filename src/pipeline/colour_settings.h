#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "imaging/color_effects.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// A photo's colour settings as the imaging routines take them.
imaging::ColorSettings colorSettingsOf(const document::SCREENOBJECT& object);

// Applies the object's colour settings to a bitmap of it, in the working
// pixel format. With takeCorner (the display bitmap, which starts at the
// object's top-left), a turned photo that is not a transparent photo takes
// the processed top-left pixel as the colour of its uncovered corners.
void ApplyColorEffects(document::Collage& collage, int slot, imaging::Bitmap& bitmap,
                       bool takeCorner = false);

// The colour commands on one photo, without the window: each stores the
// setting, marks the photo and the collage and turns a turned photo again
// (its effects may be turned with a border or frame); the caller renders.
void setBrightnessContrast(document::Collage& collage, int slot, int brightness, int contrast,
                           PipelineHost& host);
void setColorize(document::Collage& collage, int slot, bool colorize, int hue, int saturation, int value,
                 PipelineHost& host);
void toggleGrayscale(document::Collage& collage, int slot, PipelineHost& host);
void toggleNegative(document::Collage& collage, int slot, PipelineHost& host);
void setTransparency(document::Collage& collage, int slot, int transparency);

// The all-photos operations: every photo (not text) in use, then the
// objects in the viewport are marked for the render pass.
void GrayscaleAllPhotos(document::Collage& collage, const document::Viewport& viewport);
void UndoGrayscaleAllPhotos(document::Collage& collage, const document::Viewport& viewport);
void ApplySepiaToAllPhotos(document::Collage& collage, const document::Viewport& viewport);
void UndoSepiaFromAllPhotos(document::Collage& collage, const document::Viewport& viewport);

} // namespace quiltara::pipeline
