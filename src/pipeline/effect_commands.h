#pragma once

#include "document/collage.h"
#include "pipeline/effect_forms.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// What the OK of the "Shadow Settings", "Halo Settings" and "Solid Border"
// dialogs does to the selected photo, without the windows: the settings go
// into the object, the area its shadow covered is redrawn (with the objects
// in front of it that blended over it), a rotated photo is turned again so
// that its corners take the new fill colour, then the collage is rendered and
// a full repaint requested.
void applyShadowSettings(document::Collage& collage, int slot, const effect_forms::ShadowForm& form,
                         PipelineHost& host);
void applyHaloSettings(document::Collage& collage, int slot, const effect_forms::HaloForm& form,
                       PipelineHost& host);
// A border is drawn into the resized photo of a rotated photo before the
// turn, so that photo is turned again from its full photo; any other photo
// gets its resized photo rebuilt.
void applyBorderSettings(document::Collage& collage, int slot, const effect_forms::BorderForm& form,
                         PipelineHost& host);

// The batch operations on every photo. Each marks the objects on screen,
// renders them and requests a full repaint.
//
// ApplyDropShadows gives every photo a drop shadow (a halo gives way to it,
// as in the dialog); text objects keep theirs, drawn by the text drawing.
void ApplyDropShadows(document::Collage& collage, PipelineHost& host);
// Every object loses its drop shadow.
void RemoveDropShadows(document::Collage& collage, PipelineHost& host);
// Every photo with a halo loses it (and any drop shadow); masks stay.
void RemoveHalos(document::Collage& collage, PipelineHost& host);
// Every photo without a mask gets its solid border (width 0 becomes 4).
void AddBorders(document::Collage& collage, PipelineHost& host);
// Every photo with a solid border loses it.
void RemoveBorders(document::Collage& collage, PipelineHost& host);

} // namespace quiltara::pipeline
