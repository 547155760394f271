#pragma once

#include "document/collage.h"
#include "document/text_settings.h"
#include "imaging/bitmap.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// The composition of a text block over what lies beneath it. The text
// itself comes drawn at 100 % (compose/text_drawing.h): its glyphs as 32-bit
// pixels premultiplied by their coverage, kept in the object's
// ResizedPhotoStream, and the blurred silhouette of a shadow or halo, kept in
// its BlurStream. Both are in the block's own pixels from its top-left corner,
// so every part of the block is composed from the same pixels however the
// view is scrolled or cut into windows.

// Composes the part of a blockWidth x blockHeight text block whose top-left
// corner lies at (ox, oy) in the block onto target, which holds what lies
// beneath that part at 100 %: with TextBackground the background colour and
// the border's frames (frame k on (k - ox, k - oy, blockWidth - k - ox,
// blockHeight - k - oy)); with a shadow or halo the blur pixel at (x + ox -
// d, y + oy - d) (d the shadow depth, 0 for a halo) darkens or tints the
// pixel; then the glyphs over it. glyphs and blur may be empty or smaller
// than the block: pixels they do not reach are left as they are.
void composeTextBlock(const document::TextSettings& settings, const imaging::PixelView& glyphs,
                      const imaging::PixelView& blur, int blockWidth, int blockHeight, int ox, int oy,
                      const imaging::PixelView& target);

// The underlay of the dialog's preview: white with light-grey (0xEAEAEA)
// bars, 5 pixels wide at every x = 0, 10, 20, ... and 5 pixels high at every
// y = 0, 10, 20, ...
void paintPreviewStripes(const imaging::PixelView& target);

// The dialog's preview, boxWidth x boxHeight: white, and the top-left part of
// the block over the stripes.
imaging::Bitmap composeTextPreview(const document::TextSettings& settings, const imaging::PixelView& glyphs,
                                   const imaging::PixelView& blur, int blockWidth, int blockHeight,
                                   int boxWidth, int boxHeight);

// Keeps a drawn text in the object: the glyphs in ResizedPhotoStream (and
// ResizedWidth, ResizedHeight), the blurred silhouette in BlurStream (none
// when blur is empty); BlurDirty is cleared.
void storeTextPicture(document::ScreenObject& object, const imaging::Bitmap& glyphs,
                      const imaging::Bitmap& blur);

// The render pass's step for a text object: the visible part of the block
// (collage pixels) over the pixels beneath it (from background, the work
// buffer of the pass, stretched back to 100 %), stretched to the zoom, into
// ScreenPhotoStream and the collage's working ScreenBitmap and DisplayBitmap.
// Nothing when the object is not visible. A failure is logged and shown as
// "DisplayTextBlock() failed".
void DisplayTextBlock(document::Collage& collage, int slot, const imaging::PixelView& background,
                      PipelineHost& host);

} // namespace quiltara::pipeline
