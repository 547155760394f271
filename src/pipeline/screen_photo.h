#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "pipeline/pipeline_host.h"

#include <optional>

namespace quiltara::pipeline {

// Cuts the part of the resized photo (the collage's working ResizedBitmap) that
// the host's window shows and brings it to the current zoom (plain stretch; an
// exact copy at 100 %) into ScreenBitmap and ScreenPhotoStream; the display
// bitmap and DisplayPhotoStream start as a copy of it. Nothing when the
// object is not visible. Failures are logged and shown through host.
void renderScreenPhotoBmp(document::Collage& collage, int slot, PipelineHost& host);

// The part of the resized photo (in its pixels) that the visible rectangle
// in the viewport shows, before it is clamped to the photo: the source of
// the cut.
document::Rect32 screenSourceRect(const document::Collage& collage, const document::Viewport& viewport,
                                  int slot);

// Where the visible part of an object comes from and where it goes: the
// part of a picture at resized-photo size (clamped to it) and the visible
// rectangle in viewport pixels.
struct VisiblePart {
    document::Rect32 source;
    document::Rect32 view;
};
// Nothing when the object is not visible or the picture is empty.
std::optional<VisiblePart> visiblePart(const document::Collage& collage, const document::Viewport& viewport,
                                       int slot, int width, int height);

// Brings a cut of the source's size to the view's size in target: a plain
// copy when the sizes agree (100 %), else the plain stretch.
void zoomCut(const imaging::PixelView& cut, const VisiblePart& part, imaging::Bitmap& target);

// Cuts the part of a bitmap at resized-photo size (the resized photo or its
// framed copy) that shows in the viewport and brings it to the zoom in
// target. False when the object is not visible or from is empty.
bool cutVisiblePart(const document::Collage& collage, const document::Viewport& viewport, int slot,
                    const imaging::Bitmap& from, imaging::Bitmap& target);

} // namespace quiltara::pipeline
