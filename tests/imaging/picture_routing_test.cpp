/*
 * Checks how file names choose a decoder and a writer, how a missing extension is added, and the
 * size a large photo is reduced to. Decoding is routed by searching the whole upper-cased path for
 * substrings, while writing looks only at the last extension of the last path component, so names
 * such as /gifts/photo.bmp get different answers from the two rules.
 */
#include "imaging/large_photo.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_encoder.h"

#include <gtest/gtest.h>

namespace quiltara::imaging {
namespace {

TEST(PictureRouting, ChoosesTheDecoderByASubstringOfTheUpperCasedPath)
{
    // Matching ignores case and needs no extension: "JPG" in a folder name sends a PNG file to the
    // JPEG decoder, while ".BMP" needs its dot, so bmp.png stays generic.
    const std::pair<const char*, PictureRoute> cases[] = {
        {"/photos/IMG_0001.JPG", PictureRoute::Jpeg},
        {"holiday.jpeg", PictureRoute::Jpeg},
        {"/home/me/jpgs/scan.png", PictureRoute::Jpeg}, // anywhere in the path
        {"anim.Gif", PictureRoute::Gif},
        {"/gifts/photo.bmp", PictureRoute::Gif}, // "GIF" is tested before ".BMP"
        {"photo.bmp", PictureRoute::Bmp},
        {"photo.BMP.png", PictureRoute::Bmp},
        {"bmp.png", PictureRoute::Generic}, // no ".BMP"
        {"scan.tif", PictureRoute::Generic},
        {"stamp.PNG", PictureRoute::Generic},
    };
    for (const auto& [name, route] : cases)
        EXPECT_EQ(routeForFileName(name), route) << name;
}

TEST(GraphicExport, ChoosesTheWriterByTheLastExtension)
{
    // Only the text after the last dot of the last component counts; a trailing dot (a.png.) or a
    // bare jpg with no dot gives no format.
    const std::pair<const char*, std::optional<GraphicFormat>> cases[] = {
        {"collage.jpg", GraphicFormat::Jpeg},
        {"collage.JPEG", GraphicFormat::Jpeg},
        {"/home/me/Pictures/x.Jfif", GraphicFormat::Jpeg},
        {"picture.jpg.bmp", GraphicFormat::Bmp},
        {"photo.jpg.png", GraphicFormat::Png},
        {"a.gif", GraphicFormat::Gif},
        {"/gifts.png/a.BMP", GraphicFormat::Bmp},
        {"/photos.jpg/collage", std::nullopt}, // a folder's extension is not the file's
        {"collage.webp", GraphicFormat::Webp},
        {"collage.jpg.WebP", GraphicFormat::Webp},
        {"a.tif", std::nullopt},
        {"a.jp2", std::nullopt},
        {"jpg", std::nullopt},
        {"a.png.", std::nullopt},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(graphicFormatForFileName(name), format) << name;
}

TEST(GraphicExport, ANameWithoutAKnownExtensionGetsTheSelectedTypes)
{
    // An unknown extension such as .tif is kept and the selected type's extension is added after
    // it; a known one stays even when it differs from the selected type, and WebpLossless also
    // gets .webp.
    const struct {
        const char* name;
        GraphicFormat selected;
        const char* result;
    } cases[] = {
        {"/p/collage", GraphicFormat::Png, "/p/collage.png"},
        {"/p/collage.tif", GraphicFormat::Jpeg, "/p/collage.tif.jpg"},
        {"/p.gif/collage", GraphicFormat::Bmp, "/p.gif/collage.bmp"},
        {"/p/collage.GIF", GraphicFormat::Jpeg, "/p/collage.GIF"}, // a known one stays
        {"/p/collage", GraphicFormat::WebpLossless, "/p/collage.webp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withGraphicExtension(c.name, c.selected), c.result) << c.name;
    // Each listed writer's extension must map back to that writer's format, so the writer list and
    // the extension table stay in step.
    for (const GraphicWriter& writer : graphicWriters())
        EXPECT_EQ(graphicFormatForFileName(graphicExtension(writer.format)), writer.format);
}

TEST(LargePhoto, KeepsAboutOnePointThreeMegapixelsAboveOnePointFive)
{
    // Reduced sizes land near 1.3 megapixels with the aspect ratio kept: 1396 x 930 = 1,298,280
    // pixels for a 3:2 photo, while 1224 x 1225 = 1,499,400 is below 1.5 megapixels and stays as
    // it is.
    const std::pair<Size, std::optional<Size>> cases[] = {
        {{3000, 2000}, Size{1396, 930}},  {{1600, 1000}, Size{1442, 901}},
        {{6000, 4000}, Size{1396, 930}},  {{1500, 1000}, std::nullopt}, // exactly 1.5 megapixels stays
        {{1224, 1225}, std::nullopt},     {{640, 480}, std::nullopt},
        {{2000000, 1}, Size{1612451, 1}}, // never below one pixel
    };
    for (const auto& [photo, reduced] : cases)
        EXPECT_EQ(largePhotoReducedSize(photo), reduced) << photo.width << 'x' << photo.height;
}

} // namespace
} // namespace quiltara::imaging
