/*
 * Shared helpers for the pipeline tests: a fixture that sets up a collage and a window of a given
 * size, zoom, wallpaper colour and pixel format and adds photos to them, plus builders and readers
 * for small test bitmaps. pixelAt and setPixel pack and unpack the first three bytes of a pixel in
 * the same order, so a colour written with one reads back unchanged with the other.
 */
#include "pipeline_fixture.h"

#include "imaging/pixel_format.h"
#include "pipeline/resized_photo.h"

#include <random>

namespace quiltara::pipeline::testing {

PipelineFixture::PipelineFixture(int width, int height, float zoom, std::uint32_t wallpaperColour,
                                 int bytesPerPixel)
{
    // The working pixel format is set first, so the fixture must be built before any photo is
    // added.
    imaging::setWorkingBytesPerPixel(bytesPerPixel);
    collage.CanvasWidth = 4000;
    collage.CanvasHeight = 4000;
    collage.Zoom = zoom;
    // The view starts unscrolled at the origin; tests move it through PaintBoxLeft and
    // PaintBoxTop.
    window.View = {0, 0, width, height};
    window.Wallpaper.resize(width, height, bytesPerPixel);
    window.Wallpaper.fill(wallpaperColour);
    window.OffScreenBuf.resize(width, height, bytesPerPixel);
}

int PipelineFixture::addPhoto(const imaging::Bitmap& photo, int left, int top, int width, int height,
                              bool transparent)
{
    // A width or height of 0 means the photo's own size.
    const int slot = document::AddNewSelection(collage, left, top, width ? width : photo.width(),
                                               height ? height : photo.height());
    document::ScreenObject& o = collage.object(slot);
    o.InUse = 1;
    o.IsPhoto = 1;
    o.Transparent = transparent;
    // A stream already on the slot is kept and overwritten.
    if (!o.DiskPhotoStream)
        o.DiskPhotoStream = std::make_unique<imaging::BmpStream>();
    o.DiskPhotoStream->store(photo.view());
    // Builds the resized bitmap at once so the photo is ready to render; the silent host discards
    // its messages.
    renderResizedPhotoBmp(collage, slot, false, silentHost());
    return slot;
}

imaging::Bitmap solid(int width, int height, std::uint32_t colour, int bytesPerPixel)
{
    imaging::Bitmap b(width, height, bytesPerPixel);
    b.fill(colour);
    return b;
}

imaging::Bitmap noise(int width, int height, std::uint32_t seed, int bytesPerPixel)
{
    imaging::Bitmap b(width, height, bytesPerPixel);
    // Seeded so that the same seed always gives the same noise; the mask keeps the three drawn
    // bytes.
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setPixel(b.view(), x, y, random() & 0x00FFFFFF);
    return b;
}

std::uint32_t pixelAt(const imaging::PixelView& view, int x, int y)
{
    const std::uint8_t* p = view.pixel(x, y);
    // Byte 0 goes to bits 16 to 23 and byte 2 to bits 0 to 7; the fourth byte is ignored.
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

void setPixel(const imaging::PixelView& view, int x, int y, std::uint32_t colour)
{
    std::uint8_t* p = view.pixel(x, y);
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
}

} // namespace quiltara::pipeline::testing
