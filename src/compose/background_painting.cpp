/*
 * Paints a collage's background into a window bitmap for a viewport with its zoom and scroll
 * position: a solid colour or gradient, a tiled texture, or a photo stretched to or centred on the
 * canvas. paintBackgroundWindow picks the case from the collage's background state and calls the
 * matching filler. Each filler either fills the window directly or builds a canvas-sized picture,
 * scales it by the zoom and copies the part under the viewport with drawAt, which clips to the
 * target. Background files are looked for through findBackgroundFile, and zoomed texture tiles are
 * kept in a single static cache that every call shares.
 */
#include "compose/background_painting.h"

#include "base/folders.h"
#include "document/text_field.h"
#include "document/view_geometry.h"
#include "imaging/gradient_fill.h"
#include "imaging/imaging_error.h"
#include "imaging/picture_decoder.h"
#include "imaging/plain_stretch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace quiltara::compose {
namespace {

using document::Collage;
using document::Colour;
using document::Viewport;

// An empty path never counts as existing; any path stat succeeds on does, a folder included.
bool exists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// decodeAs asks the decoder for the bytes per pixel of the bitmap the picture will be drawn into.
imaging::Bitmap loadPicture(const std::string& path, int bytesPerPixel)
{
    imaging::Bitmap picture;
    imaging::decodePictureFile(path, imaging::decodeAs(bytesPerPixel), picture);
    return picture;
}

imaging::Bitmap stretched(const imaging::Bitmap& source, int width, int height)
{
    // A zoom that truncates a side to zero would leave nothing to draw, so it is refused with an
    // error rather than making an empty bitmap.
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
    // Clipping example: a 100 x 80 picture at (-30, 10) on a 200 x 50 canvas gives left 0, top 10,
    // right 70, bottom 50, so picture columns 30 ... 99 and rows 0 ... 39 land on canvas columns 0
    // ... 69 and rows 10 ... 49.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + picture.width(), canvas.width());
    const int bottom = std::min(y + picture.height(), canvas.height());
    if (right <= left || bottom <= top)
        return;
    // Both views start at the clipped corner and carry the clipped size, so copyPixels copies only
    // the overlap.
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
// the canvas: the window shows the part under its position.
void drawZoomedBackground(const Viewport& viewport, const imaging::Bitmap& picture, imaging::Bitmap& canvas)
{
    const imaging::Bitmap* shown = &picture;
    imaging::Bitmap zoomed;
    // At zoom 1 the picture is drawn as it is, with no scaled copy made.
    if (viewport.zoom != 1.0f) {
        zoomed = stretched(picture, document::zoomTrunc(picture.width(), viewport.zoom),
                           document::zoomTrunc(picture.height(), viewport.zoom));
        shown = &zoomed;
    }
    // The negated scroll offsets put canvas point (left, top) at the window's top-left corner.
    drawAt(*shown, canvas, -viewport.left, -viewport.top);
}

// The texture's tile at a zoom. Scrolling refills the window with the same
// tile again and again, so the last one is kept while its file stays the
// same (path, size and modification time).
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
    // A single entry serves the whole program: another path, zoom or pixel size replaces it, so
    // alternating between two textures loads each of them again every time.
    static TileCache cache;
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    // If the modification time cannot be read, the size is left at 0 and the error stays set,
    // which makes the cache check below fail.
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

// C++'s % keeps the dividend's sign, and this folds the result into 0 ... divisor-1: floorMod(-5,
// 64) is 59 and floorMod(70, 64) is 6; the divisor must not be zero.
int floorMod(int value, int divisor)
{
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

} // namespace

// Tries the path as given, through existingPathIgnoringCase, then the file's name in the program's
// fallback folder, then in the temporary data folder; when none exists the name comes back
// unchanged, and an empty name comes back empty.
std::string findBackgroundFile(const std::string& fileName, const std::string& fallbackFolder)
{
    if (fileName.empty())
        return fileName;
    const std::string direct = app::existingPathIgnoringCase(fileName);
    if (exists(direct))
        return direct;
    const std::string name = app::fileNamePart(fileName);
    // With no name part there is nothing to look for in the other folders.
    if (name.empty())
        return fileName;
    const std::string inProgram = app::programPath(fallbackFolder + "/" + name);
    if (exists(inProgram))
        return inProgram;
    const std::string inTemp = app::existingPathIgnoringCase(app::joinPath(app::TempDataFolder(), name));
    if (exists(inTemp))
        return inTemp;
    return fileName;
}

void fillColourWindow(const Collage& collage, const Viewport& viewport, imaging::Bitmap& target, Colour color,
                      int fillType, Colour endColor)
{
    // A solid fill covers only the area that the zoomed canvas, the viewport and the target all
    // share; target pixels outside it are left as they were.
    if (fillType <= imaging::kSolidFill) {
        const int width =
            std::min({document::zoomedCanvasWidth(collage, viewport), viewport.width, target.width()});
        const int height =
            std::min({document::zoomedCanvasHeight(collage, viewport), viewport.height, target.height()});
        if (width > 0 && height > 0) {
            imaging::PixelView area = target.view();
            area.width = width;
            area.height = height;
            imaging::fillPixels(area, color);
        }
        return;
    }
    // Gradients get the whole zoomed canvas size and the scroll offset, so the window shows the
    // part of a canvas-wide gradient it is scrolled to.
    imaging::fillGradientWindow(target.view(), fillType, color, endColor,
                                document::zoomedCanvasWidth(collage, viewport),
                                document::zoomedCanvasHeight(collage, viewport), viewport.left, viewport.top);
}

void tileTextureWindow(const Viewport& viewport, const std::string& file, imaging::Bitmap& target)
{
    const imaging::Bitmap& tile = zoomedTile(file, viewport.zoom, target.bytesPerPixel());
    // The tile grid is anchored to the canvas origin.
    const int ox = floorMod(viewport.left, tile.width());
    const int oy = floorMod(viewport.top, tile.height());
    // Starts one partial tile before the window's corner: with left at 70 and tiles 64 wide, ox is
    // 6, so the first column of tiles is drawn at x -6 and drawAt clips off their first 6 columns.
    for (int y = -oy; y < target.height(); y += tile.height())
        for (int x = -ox; x < target.width(); x += tile.width())
            drawAt(tile, target, x, y);
}

void stretchedPhotoWindow(const Collage& collage, const Viewport& viewport, const std::string& file,
                          imaging::Bitmap& target)
{
    // The photo is loaded and stretched to the full canvas on every call, then scaled again for
    // the zoom; none of it is cached.
    const imaging::Bitmap photo = loadPicture(file, target.bytesPerPixel());
    const imaging::Bitmap picture = stretched(photo, collage.CanvasWidth, collage.CanvasHeight);
    drawZoomedBackground(viewport, picture, target);
}

void centredPhotoWindow(const Collage& collage, const Viewport& viewport, const std::string& file,
                        imaging::Bitmap& target)
{
    const imaging::Bitmap photo = loadPicture(file, target.bytesPerPixel());
    // The canvas-sized picture with the photo's centre on the canvas's
    // centre: cropped where the photo is larger, the background colour
    // around it where it is smaller.
    const int ox = (collage.CanvasWidth - photo.width()) / 2;
    // Example: a 400 x 300 photo on a 1000 x 600 canvas sits at (300, 150); division truncates
    // toward zero, so a photo 101 pixels wider than the canvas starts at -50.
    const int oy = (collage.CanvasHeight - photo.height()) / 2;
    imaging::Bitmap picture(collage.CanvasWidth, collage.CanvasHeight, target.bytesPerPixel());
    // Canvas the photo leaves uncovered takes BgColor.
    picture.fill(collage.BgColor);
    drawAt(photo, picture, ox, oy);
    drawZoomedBackground(viewport, picture, target);
}

void paintBackgroundWindow(const Collage& collage, const Viewport& viewport, imaging::Bitmap& target)
{
    const document::BackgroundState& bg = collage.Background;
    // Kinds 0 and 2 both paint the palette colour or gradient; kind 1 draws from a file, and any
    // other kind leaves the target untouched.
    if (bg.BackgroundKind == 0 || bg.BackgroundKind == 2) {
        fillColourWindow(collage, viewport, target, bg.PaletteColor, bg.PaletteFillType, bg.PaletteEndColor);
        return;
    }
    if (bg.BackgroundKind != 1)
        return;
    const std::string file = document::textOf(collage.BgTextureFile);
    // Centring takes precedence over stretching when both are set, and both photo cases look up
    // the file even when its name is empty, while tiling is skipped for an empty name.
    if (collage.BgCenter)
        centredPhotoWindow(collage, viewport, findBackgroundFile(file, "BACKGROUNDS"), target);
    else if (collage.BgStretch)
        stretchedPhotoWindow(collage, viewport, findBackgroundFile(file, "BACKGROUNDS"), target);
    else if (!file.empty())
        tileTextureWindow(viewport, findBackgroundFile(file, "TEXTURES"), target);
}

// Repeats the picture across the bitmap from its top-left corner; a 3-byte bitmap loads the
// picture at 3 bytes per pixel and any other at 4, and tiles starting at or past the right or
// bottom edge are clipped away by drawAt.
void buildTexture(imaging::Bitmap& bitmap, const std::string& fileName)
{
    const imaging::Bitmap picture =
        loadPicture(app::existingPathIgnoringCase(fileName), bitmap.bytesPerPixel() == 3 ? 3 : 4);
    for (int y = 0; y <= bitmap.height(); y += picture.height())
        for (int x = 0; x <= bitmap.width(); x += picture.width())
            drawAt(picture, bitmap, x, y);
}

} // namespace quiltara::compose
