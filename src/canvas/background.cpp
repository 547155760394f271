#include "canvas/background.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "canvas/texts.h"
#include "document/text_field.h"
#include "document/view_geometry.h"
#include "imaging/gradient_fill.h"
#include "imaging/imaging_error.h"
#include "imaging/picture_decoder.h"
#include "imaging/plain_stretch.h"
#include "ui/prompter.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <exception>
#include <filesystem>
#include <string_view>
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

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The entry of a folder whose name equals name without regard to case, or
// name itself.
std::string entryIgnoringCase(const std::string& folder, std::string_view name)
{
    if (exists(app::joinPath(folder, name)))
        return std::string(name);
    std::string found(name);
    if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (equalsIgnoringCase(entry->d_name, name)) {
                found = entry->d_name;
                break;
            }
        }
        ::closedir(dir);
    }
    return found;
}

// The existing file a path names when its letters' case is ignored, folder
// by folder (the texture lists hold upper-case paths); the path as given
// when there is none.
std::string existingPathIgnoringCase(const std::string& path)
{
    if (path.empty() || exists(path))
        return path;
    std::string resolved = path.front() == '/' ? "/" : "";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part = std::string_view(path).substr(start, end - start);
        if (!part.empty()) {
            const std::string folder = resolved.empty() ? "." : resolved;
            const std::string entry = entryIgnoringCase(folder, part);
            resolved = resolved.empty() ? entry : app::joinPath(resolved, entry);
        }
        start = end + 1;
    }
    return exists(resolved) ? resolved : path;
}

imaging::Bitmap loadPicture(const std::string& path, int bytesPerPixel)
{
    imaging::Bitmap picture;
    imaging::decodePictureFile(path, imaging::decodeAs(bytesPerPixel), picture);
    return picture;
}

imaging::Bitmap stretched(const imaging::Bitmap& source, int width, int height)
{
    if (width <= 0 || height <= 0)
        throw imaging::ImagingError("the picture has no pixels at this zoom");
    imaging::Bitmap target(width, height, source.bytesPerPixel());
    imaging::plainStretch(source.view(), target.view());
    return target;
}

// Draws a picture into the canvas with its top-left corner at (x, y),
// clipped to the canvas.
void drawAt(const imaging::Bitmap& picture, imaging::Bitmap& canvas, int x, int y)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + picture.width(), canvas.width());
    const int bottom = std::min(y + picture.height(), canvas.height());
    if (right <= left || bottom <= top)
        return;
    imaging::PixelView source = picture.view();
    source.data = source.pixel(left - x, top - y);
    source.width = right - left;
    source.height = bottom - top;
    imaging::PixelView target = canvas.view();
    target.data = target.pixel(left, top);
    target.width = right - left;
    target.height = bottom - top;
    imaging::copyPixels(source, target);
}

// The canvas-sized background photo brought to the zoom and drawn fixed to
// the canvas: the viewport shows the part under the scroll position.
void drawZoomedBackground(const Collage& collage, const imaging::Bitmap& picture, imaging::Bitmap& canvas)
{
    const imaging::Bitmap* shown = &picture;
    imaging::Bitmap zoomed;
    if (collage.Zoom != 1.0f) {
        zoomed = stretched(picture, document::zoomTrunc(picture.width(), collage.Zoom),
                           document::zoomTrunc(picture.height(), collage.Zoom));
        shown = &zoomed;
    }
    drawAt(*shown, canvas, collage.View.PaintBoxLeft, collage.View.PaintBoxTop);
}

// The texture's tile at a zoom. Scrolling refills the Wallpaper with the
// same tile again and again, so the last one is kept while its file stays
// the same (path, size and modification time).
const imaging::Bitmap& zoomedTile(const std::string& path, float zoom, int bytesPerPixel)
{
    struct TileCache {
        std::string path;
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        float zoom = 0.0f;
        int bytesPerPixel = 0;
        imaging::Bitmap tile;
    };
    static TileCache cache;
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    if (!error && !cache.tile.empty() && cache.path == path && cache.modified == modified &&
        cache.size == size && cache.zoom == zoom && cache.bytesPerPixel == bytesPerPixel)
        return cache.tile;
    cache.tile.release();
    const imaging::Bitmap picture = loadPicture(path, bytesPerPixel);
    imaging::Bitmap tile = stretched(picture, document::zoomTrunc(picture.width(), zoom),
                                     document::zoomTrunc(picture.height(), zoom));
    cache = {path, modified, size, zoom, bytesPerPixel, std::move(tile)};
    if (error)
        cache.path.clear(); // not kept: the file could not be examined
    return cache.tile;
}

int floorMod(int value, int divisor)
{
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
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

std::string findBackgroundFile(const std::string& fileName, const std::string& fallbackFolder)
{
    if (fileName.empty())
        return fileName;
    const std::string direct = existingPathIgnoringCase(fileName);
    if (exists(direct))
        return direct;
    const std::string name = app::fileNamePart(fileName);
    if (name.empty())
        return fileName;
    const std::string inProgram = app::programPath(fallbackFolder + "/" + name);
    if (exists(inProgram))
        return inProgram;
    const std::string inTemp = existingPathIgnoringCase(app::joinPath(app::TempDataFolder(), name));
    if (exists(inTemp))
        return inTemp;
    return fileName;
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
        if (fillType <= imaging::kSolidFill) {
            const int width = std::min({collage.ZoomedWidth, collage.View.ClientWidth, canvas.width()});
            const int height = std::min({collage.ZoomedHeight, collage.View.ClientHeight, canvas.height()});
            if (width > 0 && height > 0) {
                imaging::PixelView area = canvas.view();
                area.width = width;
                area.height = height;
                imaging::fillPixels(area, color);
            }
            return;
        }
        collage.Background.BackgroundKind = 2;
        imaging::fillGradientWindow(canvas.view(), fillType, color, endColor, collage.ZoomedWidth,
                                    collage.ZoomedHeight, -collage.View.PaintBoxLeft,
                                    -collage.View.PaintBoxTop);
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
        const imaging::Bitmap& tile =
            zoomedTile(findBackgroundFile(fileName, "TEXTURES"), collage.Zoom, canvas.bytesPerPixel());
        // The tile grid is anchored to the canvas origin, which lies at
        // (Left, Top) of the viewport.
        const int ox = floorMod(-collage.View.PaintBoxLeft, tile.width());
        const int oy = floorMod(-collage.View.PaintBoxTop, tile.height());
        for (int y = -oy; y < canvas.height(); y += tile.height())
            for (int x = -ox; x < canvas.width(); x += tile.width())
                drawAt(tile, canvas, x, y);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kPaintTexture);
    }
}

void PaintStretchedPhotoBackground(Collage& collage, const std::string& fileName, imaging::Bitmap& canvas)
{
    try {
        const imaging::Bitmap photo =
            loadPicture(findBackgroundFile(fileName, "BACKGROUNDS"), canvas.bytesPerPixel());
        const imaging::Bitmap picture = stretched(photo, collage.CanvasWidth, collage.CanvasHeight);
        drawZoomedBackground(collage, picture, canvas);
    }
    catch (const std::exception& e) {
        reportFailure(e, texts::kPaintStretchedPhotoBackgroundFailed);
    }
}

void PaintPhotoBackground(Collage& collage, const std::string& fileName, imaging::Bitmap& canvas)
{
    try {
        const imaging::Bitmap photo =
            loadPicture(findBackgroundFile(fileName, "BACKGROUNDS"), canvas.bytesPerPixel());
        // The canvas-sized picture with the photo's centre on the canvas's
        // centre: cropped where the photo is larger, the background colour
        // around it where it is smaller.
        const int ox = (collage.CanvasWidth - photo.width()) / 2;
        const int oy = (collage.CanvasHeight - photo.height()) / 2;
        imaging::Bitmap picture(collage.CanvasWidth, collage.CanvasHeight, canvas.bytesPerPixel());
        picture.fill(collage.BgColor);
        drawAt(photo, picture, ox, oy);
        drawZoomedBackground(collage, picture, canvas);
    }
    catch (const std::exception& e) {
        reportFailure(e, texts::kPaintPhotoBackgroundFailed);
    }
}

void buildTexture(imaging::Bitmap& bitmap, const std::string& fileName)
{
    const imaging::Bitmap picture =
        loadPicture(existingPathIgnoringCase(fileName), bitmap.bytesPerPixel() == 3 ? 3 : 4);
    for (int y = 0; y <= bitmap.height(); y += picture.height())
        for (int x = 0; x <= bitmap.width(); x += picture.width())
            drawAt(picture, bitmap, x, y);
}

bool BuildTexture(imaging::Bitmap& bitmap, const std::string& fileName)
{
    try {
        buildTexture(bitmap, fileName);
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
    // makes them; the list is sorted at the end anyway.
    for (const char* extension : {".JPG", ".JPEG", ".GIF", ".BMP"}) {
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
