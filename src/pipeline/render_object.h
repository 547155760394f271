#pragma once

#include "document/collage.h"
#include "document/viewport.h"
#include "imaging/bitmap.h"

namespace quiltara::pipeline {

// Copies one object's finished bitmap (the screen bitmap of a text object,
// the display bitmap of a photo) unscaled into the window's OffScreenBuf,
// its composed picture, at the top-left corner of its visible rectangle in
// the window's view (with the effect margin). Nothing when the object is not visible or has no
// finished bitmap. Only the part that lies inside both bitmaps is copied.
void RenderObjectOnOffScreenBuf(const document::Collage& collage, int slot, document::ShownWindow& window);

// The same into target, a bitmap of the window viewport: the bitmap must
// have been made for that window.
void copyObjectIntoWindow(const document::Collage& collage, const document::Viewport& viewport, int slot,
                          imaging::Bitmap& target);

} // namespace quiltara::pipeline
