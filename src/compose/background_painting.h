#pragma once

#include "document/collage.h"
#include "document/viewport.h"
#include "imaging/bitmap.h"

#include <string>

namespace quiltara::compose {

// Painting a window of the collage's background: a solid colour, a gradient,
// a texture tiled over the canvas, or a photo stretched over or centred on
// the canvas. Everything is fixed to the canvas: another window shows other
// pixels of the same picture. Each throws on failure and leaves the bitmap's
// pixels undefined then.

// The solid colour (fill type 0 or below) over the part of the window that
// lies on the canvas, or the window of the gradient computed over the whole
// zoomed canvas.
void fillColourWindow(const document::Collage& collage, const document::Viewport& viewport,
                      imaging::Bitmap& target, document::Colour color, int fillType,
                      document::Colour endColor);

// The texture file tiled over the canvas from its origin, scaled by the
// zoom. file is the path as found (findBackgroundFile).
void tileTextureWindow(const document::Viewport& viewport, const std::string& file, imaging::Bitmap& target);

// The background photo file stretched over the whole canvas, or centred on
// it at its own size (cropped where it is larger, BgColor around it where it
// is smaller), brought to the zoom.
void stretchedPhotoWindow(const document::Collage& collage, const document::Viewport& viewport,
                          const std::string& file, imaging::Bitmap& target);
void centredPhotoWindow(const document::Collage& collage, const document::Viewport& viewport,
                        const std::string& file, imaging::Bitmap& target);

// The window of the background the collage has: colour or gradient (kinds 0
// and 2) with the palette's colours and fill type, else (kind 1) the
// background photo or the tiled texture of BgTextureFile.
void paintBackgroundWindow(const document::Collage& collage, const document::Viewport& viewport,
                           imaging::Bitmap& target);

// Tiles a picture file unscaled over a bitmap from (0, 0).
void buildTexture(imaging::Bitmap& bitmap, const std::string& fileName);

// Where a texture or background photo file is found: the file itself when
// it exists, else its name in fallbackFolder (a folder of the program folder,
// matched without regard to case), else its name in the workspace's
// data/temp folder; the file itself when none exists.
std::string findBackgroundFile(const std::string& fileName, const std::string& fallbackFolder);

} // namespace quiltara::compose
