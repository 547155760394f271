#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"

#include <string>
#include <vector>

namespace quiltara::canvas {

// The background commands on the screen: the collage's background painted
// into the screen's viewport buffer Wallpaper by the compositor's background painting
// (compose/background_painting.h), the colours recorded, failures logged and
// shown. Everything is fixed to the canvas: scrolling shows other pixels of
// the same picture.

// The drawing surface's clip rectangle: the canvas the view shows, in canvas
// pixels.
document::Rect32 viewClipRect(const document::ViewportState& view);

// True when the collage holds at least one object: a changed background is
// then rendered under them again.
bool hasLiveObjects(const document::Collage& collage);

// Fills the window's Wallpaper for its view and the current BackgroundKind:
// colour or gradient (0 and 2) with the palette's colours and fill type, the
// background photo or the tiled texture (1) from BgTextureFile. So do the
// four below.
void PaintBackground(document::Collage& collage, document::ShownWindow& window);

// Records the colours (BgColor, BgEndColor; BgTextureFile cleared) and fills
// the canvas: fill type 0 fills the visible part of the canvas with color,
// and leaves BackgroundKind to the caller; any other fill type sets
// BackgroundKind to 2 and draws the visible window of the gradient computed
// over the whole zoomed canvas. Failures are logged and shown as "Error
// changing background color". clipRect is the drawing surface's clip
// rectangle; the fill covers the viewport whatever it is.
void ChangeBackgroundColor(document::Collage& collage, document::ShownWindow& window, document::Colour color,
                           int fillType, document::Colour endColor, const document::Rect32& clipRect);

// Tiles a texture over the canvas, anchored to the collage origin and scaled
// by the zoom. A missing file is looked up by its name in the program's
// Textures folder, then in the workspace's data/temp folder. A failure is
// only logged (context "PaintTexture"); the canvas keeps its content.
void PaintTexture(document::Collage& collage, const std::string& fileName, document::ShownWindow& window,
                  const document::Rect32& clipRect);

// A background photo stretched over the whole canvas, zoomed, fixed to the
// canvas. A missing file is looked up in the program's Backgrounds folder,
// then in data/temp. Failures are logged and shown.
void PaintStretchedPhotoBackground(document::Collage& collage, const std::string& fileName,
                                   document::ShownWindow& window);

// A background photo centred on the canvas at its own size (cropped where it
// is larger than the canvas, BgColor around it where it is smaller), zoomed,
// fixed to the canvas. Failures are logged and shown.
void PaintPhotoBackground(document::Collage& collage, const std::string& fileName,
                          document::ShownWindow& window);

// compose::buildTexture; a failure is logged and shown as "BuildTexture()
// failed". Returns true when the bitmap was filled.
bool BuildTexture(imaging::Bitmap& bitmap, const std::string& fileName);

// The texture lists, built once at start-up.
struct TextureLists {
    std::vector<std::string> TextureList;
    std::vector<std::string> ThemeList;
    std::vector<std::string> TextTextureList;
};
TextureLists& textureLists();

// Each clears its list and fills it from the program's Textures,
// Textures/Themes and Textures/text folder.
void LoadTextureList();
void LoadTextureThemeList();
void LoadTextTextureLIst();

} // namespace quiltara::canvas
