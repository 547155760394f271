/*
 * Paints the collage's background into a shown window's Wallpaper buffer and leaves the pixel work
 * to the compositor's background painting. PaintBackground picks the painter from BackgroundKind:
 * kinds 0 and 2 go to ChangeBackgroundColor with the palette's colour, fill type and end colour,
 * and kind 1 goes to the centred photo, the stretched photo or the tiled texture. Each painter
 * catches its own exceptions, so PaintBackground always reaches the observer's notification. The
 * file also keeps the texture lists for the whole program; the three loaders fill them from the
 * program's folders.
 */
#include "canvas/background.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "base/texture_folder.h"
#include "canvas/texts.h"
#include "compose/background_painting.h"
#include "document/object_geometry.h"
#include "document/text_field.h"
#include "imaging/gradient_fill.h"
#include "ui/prompter.h"

#include <QString>

#include <algorithm>
#include <exception>

namespace quiltara::canvas {

using document::Collage;
using document::Colour;

namespace {

// Logs a failure under its text and shows the text in an error box.
void reportFailure(const std::exception& error, const char* text)
{
    // The failure is logged before the error box opens. The box has no parent window.
    app::LogError(error, text);
    app::prompter().message(nullptr, app::BoxKind::Error, QString::fromUtf8(text));
}

} // namespace

bool hasLiveObjects(const Collage& collage)
{
    // Slots below NumSlots may be empty, and isLive tells which ones hold an object. A collage
    // with no slots gives false.
    for (int slot = 0; slot < collage.NumSlots; ++slot)
        if (collage.isLive(slot))
            return true;
    return false;
}

document::Rect32 viewClipRect(const document::ViewportState& v)
{
    // PaintBoxLeft and PaintBoxTop are the surface's offset and are negative when scrolled, so
    // negating them gives the canvas point at the view's top-left. For example, a view scrolled
    // 100 right with a 640-wide client gives left 100 and right 740.
    return {-v.PaintBoxLeft, -v.PaintBoxTop, -v.PaintBoxLeft + v.ClientWidth,
            -v.PaintBoxTop + v.ClientHeight};
}

void PaintBackground(Collage& collage, document::ShownWindow& window)
{
    // A kind other than 0, 1 or 2 paints nothing, but the observer is still notified.
    const int kind = collage.Background.BackgroundKind;
    if (kind == 0 || kind == 2) {
        ChangeBackgroundColor(collage, window, collage.Background.PaletteColor,
                              collage.Background.PaletteFillType, collage.Background.PaletteEndColor,
                              viewClipRect(window.View));
    } else if (kind == 1) {
        const std::string file = document::textOf(collage.BgTextureFile);
        // BgCenter wins when both flags are set; with neither set, the texture is tiled.
        if (collage.BgCenter)
            PaintPhotoBackground(collage, file, window);
        else if (collage.BgStretch)
            PaintStretchedPhotoBackground(collage, file, window);
        else
            PaintTexture(collage, file, window, viewClipRect(window.View));
    }
    // This runs after every kind, even when a painter only logged a failure, because no exception
    // gets out of the painters.
    collage.observer().backgroundPainted();
}

void ChangeBackgroundColor(Collage& collage, document::ShownWindow& window, Colour color, int fillType,
                           Colour endColor, const document::Rect32& /*clipRect*/)
{
    try {
        // The texture name is cleared first, so the recorded background is the colour and not a
        // stale texture.
        document::storeTextCut(collage.BgTextureFile, "");
        collage.BgColor = color;
        collage.BgEndColor = endColor;
        // Observers hear the new colours before the fill. If the fill throws, the colours stay
        // recorded and the observers have already been told.
        collage.observer().backgroundColoursChanged(color, endColor);
        // Fill types above kSolidFill are gradients and set kind 2. A solid fill leaves the kind
        // as the caller had it.
        if (fillType > imaging::kSolidFill)
            collage.Background.BackgroundKind = 2;
        compose::fillColourWindow(collage, document::shownViewport(collage, window.View), window.Wallpaper,
                                  color, fillType, endColor);
    }
    catch (const std::exception& e) {
        reportFailure(e, texts::kErrorChangingBackgroundColor);
    }
}

void PaintTexture(Collage& collage, const std::string& fileName, document::ShownWindow& window,
                  const document::Rect32& /*clipRect*/)
{
    // An empty name paints nothing and logs nothing.
    if (fileName.empty())
        return;
    try {
        compose::tileTextureWindow(document::shownViewport(collage, window.View),
                                   compose::findBackgroundFile(fileName, "TEXTURES"), window.Wallpaper);
    }
    catch (const std::exception& e) {
        // Unlike the photo painters, a texture failure only logs and shows no box.
        app::LogError(e, texts::kPaintTexture);
    }
}

void PaintStretchedPhotoBackground(Collage& collage, const std::string& fileName,
                                   document::ShownWindow& window)
{
    try {
        compose::stretchedPhotoWindow(collage, document::shownViewport(collage, window.View),
                                      compose::findBackgroundFile(fileName, "BACKGROUNDS"), window.Wallpaper);
    }
    catch (const std::exception& e) {
        reportFailure(e, texts::kPaintStretchedPhotoBackgroundFailed);
    }
}

void PaintPhotoBackground(Collage& collage, const std::string& fileName, document::ShownWindow& window)
{
    try {
        compose::centredPhotoWindow(collage, document::shownViewport(collage, window.View),
                                    compose::findBackgroundFile(fileName, "BACKGROUNDS"), window.Wallpaper);
    }
    catch (const std::exception& e) {
        reportFailure(e, texts::kPaintPhotoBackgroundFailed);
    }
}

bool BuildTexture(imaging::Bitmap& bitmap, const std::string& fileName)
{
    try {
        // True only when buildTexture returns without throwing.
        compose::buildTexture(bitmap, fileName);
        return true;
    }
    catch (const std::exception& e) {
        reportFailure(e, texts::kBuildTextureFailed);
        return false;
    }
}

TextureLists& textureLists()
{
    // The function-local static is built on first use and shared for the program's life. Its lists
    // stay empty until the loaders run.
    static TextureLists lists;
    return lists;
}

void LoadTextureList()
{
    // Assignment replaces the whole list. A folder that cannot be opened gives an empty list.
    textureLists().TextureList = app::listTextureFolder(app::programPath("Textures"));
}

void LoadTextureThemeList()
{
    textureLists().ThemeList = app::listTextureFolder(app::programPath("Textures/Themes"));
}

void LoadTextTextureLIst()
{
    textureLists().TextTextureList = app::listTextureFolder(app::programPath("Textures/text"));
}

} // namespace quiltara::canvas
