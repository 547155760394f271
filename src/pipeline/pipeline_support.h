#pragma once

// Small helpers the pipeline's stages share.

#include "document/collage.h"
#include "imaging/bitmap.h"

#include <string>

namespace quiltara::pipeline {

// Bounds := Left, Top, Left + Width, Top + Height.
void updateBounds(document::SCREENOBJECT& object);

// The part of a view inside the rectangle, which must lie inside the view.
imaging::PixelView subView(const imaging::PixelView& view, const document::Rect32& rect);

// The rectangle clamped to a width x height picture and at least 1 x 1
// (the picture must have pixels).
document::Rect32 clampToPicture(const document::Rect32& rect, int width, int height);

// Where the top-left of a rectangle of the viewport lies in the zoomed object
// (the mask and the rotation mask cover the whole object): its canvas
// position less the object's zoomed position; negative inside a shadow's
// margin.
document::Point32 offsetInObject(const document::Collage& collage, const document::Viewport& viewport,
                                 const document::SCREENOBJECT& object, const document::Rect32& viewportRect);

// Saves a bitmap into a stream, creating the stream when it is missing.
void storeBitmap(document::ImageStream& stream, const imaging::Bitmap& bitmap);

// Saves the working DisplayBitmap into the object's DisplayPhotoStream,
// unless the render pass stores it itself (DeferDisplayStore).
void storeDisplay(const document::Collage& collage, document::ScreenObject& object);

// Loads a stream into a bitmap in the working format; a missing or empty
// stream leaves the bitmap empty.
void loadOrEmpty(const document::ImageStream& stream, imaging::Bitmap& bitmap);

// The object's FileName as text, and its part after the last '/' or '\'.
std::string fileNameOf(const document::SCREENOBJECT& object);
std::string baseName(const std::string& path);

} // namespace quiltara::pipeline
