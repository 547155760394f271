#include "canvas/background.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "canvas/texts.h"
#include "compose/background_painting.h"
#include "document/object_geometry.h"
#include "document/text_field.h"
#include "imaging/gradient_fill.h"
#include "ui/prompter.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <exception>
#include <sys/stat.h>

namespace quiltara::canvas {

using document::Collage;
using document::Colour;

namespace {

BackgroundListener* g_listener = nullptr;
BackgroundListener g_silent;

BackgroundListener& listener()
{
    return g_listener ? *g_listener : g_silent;
}

// Logs a failure under its text and shows the text in an error box.
void reportFailure(const std::exception& error, const char* text)
{
    app::LogError(error, text);
    app::prompter().message(nullptr, app::BoxKind::Error, QString::fromUtf8(text));
}

bool exists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string upperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void setBackgroundListener(BackgroundListener* replacement)
{
    g_listener = replacement;
}

bool hasLiveObjects(const Collage& collage)
{
    for (int slot = 0; slot < collage.NumSlots; ++slot)
        if (collage.isLive(slot))
            return true;
    return false;
}

document::Rect32 viewClipRect(const Collage& collage)
{
    const document::ViewportState& v = collage.View;
    return {-v.PaintBoxLeft, -v.PaintBoxTop, -v.PaintBoxLeft + v.ClientWidth,
            -v.PaintBoxTop + v.ClientHeight};
}

void PaintBackground(Collage& collage)
{
    const int kind = collage.Background.BackgroundKind;
    if (kind == 0 || kind == 2) {
        ChangeBackgroundColor(collage, collage.Wallpaper, collage.Background.PaletteColor,
                              collage.Background.PaletteFillType, collage.Background.PaletteEndColor,
                              viewClipRect(collage));
    } else if (kind == 1) {
        const std::string file = document::textOf(collage.BgTextureFile);
        if (collage.BgCenter)
            PaintPhotoBackground(collage, file, collage.Wallpaper);
        else if (collage.BgStretch)
            PaintStretchedPhotoBackground(collage, file, collage.Wallpaper);
        else
            PaintTexture(collage, file, collage.Wallpaper, viewClipRect(collage));
    }
    listener().backgroundPainted();
}

void ChangeBackgroundColor(Collage& collage, imaging::Bitmap& canvas, Colour color, int fillType,
                           Colour endColor, const document::Rect32& /*clipRect*/)
{
    try {
        document::storeTextCut(collage.BgTextureFile, "");
        collage.BgColor = color;
        collage.BgEndColor = endColor;
        listener().backgroundColoursChanged(color, endColor);
        if (fillType > imaging::kSolidFill)
            collage.Background.BackgroundKind = 2;
        compose::fillColourWindow(collage, document::screenViewport(collage), canvas, color, fillType,
                                  endColor);
    }
    catch (const std::exception& e) {
        reportFailure(e, texts::kErrorChangingBackgroundColor);
    }
}

void PaintTexture(Collage& collage, const std::string& fileName, imaging::Bitmap& canvas,
                  const document::Rect32& /*clipRect*/)
{
    if (fileName.empty())
        return;
    try {
        compose::tileTextureWindow(document::screenViewport(collage),
                                   compose::findBackgroundFile(fileName, "TEXTURES"), canvas);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kPaintTexture);
    }
}

void PaintStretchedPhotoBackground(Collage& collage, const std::string& fileName, imaging::Bitmap& canvas)
{
    try {
        compose::stretchedPhotoWindow(collage, document::screenViewport(collage),
                                      compose::findBackgroundFile(fileName, "BACKGROUNDS"), canvas);
    }
    catch (const std::exception& e) {
        reportFailure(e, texts::kPaintStretchedPhotoBackgroundFailed);
    }
}

void PaintPhotoBackground(Collage& collage, const std::string& fileName, imaging::Bitmap& canvas)
{
    try {
        compose::centredPhotoWindow(collage, document::screenViewport(collage),
                                    compose::findBackgroundFile(fileName, "BACKGROUNDS"), canvas);
    }
    catch (const std::exception& e) {
        reportFailure(e, texts::kPaintPhotoBackgroundFailed);
    }
}

bool BuildTexture(imaging::Bitmap& bitmap, const std::string& fileName)
{
    try {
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
    static TextureLists lists;
    return lists;
}

std::vector<std::string> listTextureFolder(const std::string& folder)
{
    std::vector<std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return files;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    // One pass per pattern, in the patterns' order, as the folder search
    // makes them; the list is sorted at the end anyway. Photos from phones
    // and the web (WebP, HEIC/HEIF, AVIF) serve as textures too.
    for (const char* extension : {".JPG", ".JPEG", ".GIF", ".BMP", ".WEBP", ".HEIC", ".HEIF", ".AVIF"}) {
        const std::string_view ext(extension);
        for (const std::string& name : names) {
            const std::string upper = upperCase(name);
            if (upper.size() > ext.size() && upper.ends_with(ext) &&
                !exists(app::joinPath(folder, name) + "/"))
                files.push_back(upperCase(app::joinPath(folder, name)));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void LoadTextureList()
{
    textureLists().TextureList = listTextureFolder(app::programPath("Textures"));
}

void LoadTextureThemeList()
{
    textureLists().ThemeList = listTextureFolder(app::programPath("Textures/Themes"));
}

void LoadTextTextureLIst()
{
    textureLists().TextTextureList = listTextureFolder(app::programPath("Textures/text"));
}

} // namespace quiltara::canvas
