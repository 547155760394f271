/*
 * Tests decoding of HEIF, AVIF and WebP pictures, the WebP writer, and opening files whose names
 * do not match their contents. Checked-in fixtures, stored beside the reference decodes made by
 * the formats' own tools, cover headers and pixel accuracy. Files built in memory by heifFile,
 * webpFile and webpAnimation vary alpha, thumbnails and frames. Bytes go through queryPicture for
 * headers and decodePicture with a DecodeRequest for pixels. The file tests instead write to a
 * temporary folder and use queryPictureFile and decodePictureFile, where the name picks the first
 * decoder tried.
 */
#include "imaging/decoded_picture.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_error.h"
#include "imaging/plain_stretch.h"
#include "imaging/webp_encoder.h"
#include "photo_fixtures.h"
#include "picture_fixtures.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quiltara::imaging {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Pictures made by heif-enc and cwebp, with their decodes by heif-convert and
// dwebp beside them (scripts/make-photo-fixtures.sh).
std::vector<std::uint8_t> fixture(const std::string& name)
{
    // Each fixture is looked up under the photos folder of the test data directory; the reference
    // decode of a fixture is the file of the same name with ".png" added.
    return readPictureFile(fs::path(QUILTARA_TEST_DATA_DIR) / "photos" / name);
}

// Returns the largest absolute byte difference over the first channels bytes of each pixel,
// walking only a's size, so b must be at least as large as a; passing 3 leaves the fourth byte
// out.
int maxDifference(const PixelView& a, const PixelView& b, int channels)
{
    int worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int k = 0; k < channels; ++k)
                worst = std::max(worst, std::abs(a.pixel(x, y)[k] - b.pixel(x, y)[k]));
    return worst;
}

// A photo-like picture: smooth, so lossy codecs stay close to it.
Bitmap gradient(int width, int height, int bpp)
{
    Bitmap b(width, height, bpp);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = b.view().pixel(x, y);
            // Byte 0 ramps from 0 to 255 across and byte 1 from 0 to 255 down; byte 2 stays near
            // 128, e.g. for 320 x 240 it spans 128 - 59 = 69 to 128 + 79 = 207, always within a
            // byte.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            p[2] = static_cast<std::uint8_t>(128 + (x - y) / 4);
            if (bpp == 4)
                p[3] = 255;
        }
    return b;
}

Bitmap solid(int width, int height, std::uint32_t colour)
{
    Bitmap b(width, height, 4);
    b.fill(colour);
    // Setting the fourth byte after the fill makes the picture opaque, whatever the fill left
    // there.
    setFourthByte(b.view(), 255);
    return b;
}

PictureError errorOf(std::span<const std::uint8_t> file, PictureRoute route)
{
    Bitmap target;
    try {
        // A 24-bit decode into a scratch target; only the thrown error matters here.
        decodePicture(file, route, decodeAs(3), target);
    }
    catch (const PictureError& e) {
        return e;
    }
    // A decode that succeeds yields a Corrupt fault with the text "no error", so a test expecting
    // any other fault fails and prints that text.
    return PictureError(PictureFault::Corrupt, "no error");
}

TEST(PhotoFormats, SizeQueryReadsTheHeadersOfEachKind)
{
    const Bitmap red = solid(20, 10, 0x0000FF);
    const Bitmap blue = solid(20, 10, 0xFF0000);
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        PictureFormat format;
        bool alpha;
    } cases[] = {
        {"photo.heic", fixture("photo.heic"), PictureFormat::Heif, false},
        {"alpha.heic", fixture("alpha.heic"), PictureFormat::Heif, true},
        {"photo.avif", fixture("photo.avif"), PictureFormat::Avif, false},
        {"photo.webp", fixture("photo.webp"), PictureFormat::Webp, false},
        {"alpha.webp", fixture("alpha.webp"), PictureFormat::Webp, true},
        {"lossless.webp", fixture("lossless.webp"), PictureFormat::Webp, true},
    };
    // All six fixtures are 64 x 48 with no rotation, so only format and alpha differ between
    // cases; lossless.webp counts as having alpha.
    for (const auto& c : cases) {
        const PictureInfo info = queryPicture(c.file, PictureRoute::Generic);
        EXPECT_EQ(info.format, c.format) << c.name;
        EXPECT_EQ(info.size, (Size{64, 48})) << c.name;
        EXPECT_EQ(info.hasAlpha, c.alpha) << c.name;
        EXPECT_EQ(info.orientation, 1) << c.name;
    }
    // An animation is as large as its canvas and may leave parts of it clear.
    const PictureInfo animation = queryPicture(webpAnimation(red.view(), blue.view()), PictureRoute::Generic);
    EXPECT_EQ(animation.size, (Size{20, 10}));
    EXPECT_TRUE(animation.hasAlpha);
}

TEST(PhotoFormats, PixelsMatchTheFormatsOwnDecodersWithinOneLevel)
{
    for (const char* name :
         {"photo.heic", "alpha.heic", "photo.avif", "photo.webp", "alpha.webp", "lossless.webp"}) {
        // Each file is decoded once at 32 bits with alpha and once at 24 bits, so both kept alpha
        // and blending over white are compared with the reference decode under the same request.
        for (const DecodeRequest& request : {decodeWithAlpha(), decodeAs(3)}) {
            Bitmap ours;
            Bitmap theirs;
            decodePicture(fixture(name), PictureRoute::Generic, request, ours);
            decodePicture(fixture(std::string(name) + ".png"), PictureRoute::Generic, request, theirs);
            ASSERT_EQ(ours.width(), theirs.width()) << name;
            ASSERT_EQ(ours.height(), theirs.height()) << name;
            // Only bytesPerPixel channels are compared, so the fourth byte counts for the alpha
            // request.
            EXPECT_LE(maxDifference(ours.view(), theirs.view(), request.bytesPerPixel), 1)
                << name << " at " << request.bytesPerPixel * 8 << " bits";
        }
    }
}

TEST(PhotoFormats, AlphaIsKeptOrBlendedOverWhiteAsForPng)
{
    // Four columns of red 200 with alpha 0, 128, 255 and 64.
    Bitmap picture(32, 16, 4);
    const std::uint8_t alphas[4] = {0, 128, 255, 64};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = picture.view().pixel(x, y);
            p[0] = 0;
            p[1] = 0;
            p[2] = 200;
            // Each alpha covers eight columns: x 0-7 gets 0, 8-15 gets 128, 16-23 gets 255 and
            // 24-31 gets 64.
            p[3] = alphas[x / 8];
        }
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        int tolerance;
    } cases[] = {
        {"lossless WebP", webpFile(picture.view(), {.alpha = true, .lossless = true}), 0},
        {"lossy WebP", webpFile(picture.view(), {.alpha = true}), 8},
        {"HEIC", heifFile(picture.view(), {.alpha = true}), 8},
        {"AVIF", heifFile(picture.view(), {.avif = true, .alpha = true}), 8},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(queryPicture(c.file, PictureRoute::Generic).hasAlpha) << c.name;
        Bitmap kept;
        decodePicture(c.file, PictureRoute::Generic, decodeWithAlpha(), kept);
        Bitmap blended;
        decodePicture(c.file, PictureRoute::Generic, decodeAs(3), blended);
        for (int column = 0; column < 4; ++column) {
            // Samples the middle of each eight-column band, away from the edges where lossy codecs
            // blur neighbouring alphas.
            const int x = column * 8 + 4;
            EXPECT_NEAR(kept.view().pixel(x, 8)[3], alphas[column], c.tolerance) << c.name << " " << column;
            const int a = alphas[column];
            // Blending over white with rounding: for alpha 128, red is (200 * 128 + 255 * 127 +
            // 127) / 255 = 227 and blue is (255 * 127 + 127) / 255 = 127; green matches blue and
            // is not checked.
            const int red = (200 * a + 255 * (255 - a) + 127) / 255;
            const int blue = (255 * (255 - a) + 127) / 255;
            EXPECT_NEAR(blended.view().pixel(x, 8)[2], red, c.tolerance) << c.name << " " << column;
            EXPECT_NEAR(blended.view().pixel(x, 8)[0], blue, c.tolerance) << c.name << " " << column;
        }
        // Column 20 lies in the band with alpha 255.
        EXPECT_NEAR(kept.view().pixel(20, 8)[2], 200, c.tolerance) << c.name; // opaque: the colour itself
    }
}

TEST(PhotoFormats, AnAnimationShowsItsFirstFrame)
{
    const Bitmap first = solid(20, 10, 0x0000FF);
    const Bitmap second = solid(20, 10, 0xFF0000);
    Bitmap decoded;
    decodePicture(webpAnimation(first.view(), second.view()), PictureRoute::Generic, decodeAs(3), decoded);
    ASSERT_EQ(decoded.width(), 20);
    // Byte 2 at 255 with byte 0 at 0 is the first frame's colour; the second frame would give the
    // reverse.
    EXPECT_EQ(decoded.view().pixel(10, 5)[2], 255);
    EXPECT_EQ(decoded.view().pixel(10, 5)[0], 0);
}

TEST(PhotoFormats, WebpIsReducedWhileDecodingAndEnlargedByThePlainStretch)
{
    const Bitmap photo = gradient(320, 240, 3);
    // The file is lossless, so the full decode equals the gradient and any difference comes from
    // scaling alone.
    const auto file = webpFile(photo.view(), {.lossless = true});
    Bitmap full;
    decodePicture(file, PictureRoute::Generic, decodeAs(3), full);

    // Reduced by libwebp's scaler, which averages: close to the picture
    // sampled at the same places, and of exactly the requested size.
    Bitmap reduced;
    // info.size reports the picture's own 320 x 240, not the requested size.
    const PictureInfo info = decodePicture(file, PictureRoute::Generic, decodeAs(3, Size{101, 75}), reduced);
    EXPECT_EQ(info.size, (Size{320, 240}));
    ASSERT_EQ(reduced.width(), 101);
    ASSERT_EQ(reduced.height(), 75);
    Bitmap sampled(101, 75, 3);
    // The scaler averages while plainStretch samples, so up to 4 levels of difference are allowed.
    plainStretch(full.view(), sampled.view());
    EXPECT_LE(maxDifference(reduced.view(), sampled.view(), 3), 4);

    // Enlarged: the plain stretch of the full decode, byte for byte.
    Bitmap larger;
    // A size above the picture's own is made by the plain stretch of the full decode, which is why
    // equality is exact here.
    decodePicture(file, PictureRoute::Generic, decodeAs(4, Size{400, 260}), larger);
    Bitmap stretched(400, 260, 4);
    plainStretch(full.view(), stretched.view());
    EXPECT_EQ(maxDifference(larger.view(), stretched.view(), 3), 0);
    // A 32-bit request without alpha leaves the fourth byte 0, even at the far corner of the
    // stretched picture.
    EXPECT_EQ(larger.view().pixel(399, 259)[3], 0);
}

TEST(PhotoFormats, AReducedHeifDecodeTakesTheSmallestThumbnailNotBelowTheSize)
{
    // The thumbnail shows another colour, so the pixels tell which was read.
    const Bitmap photo = solid(64, 48, 0x0000FF); // red
    const Bitmap other = solid(64, 48, 0xFF0000); // blue
    const PixelView otherView = other.view();
    // The thumbnail has a side of 32 and shows the blue picture, so the pixels tell which image
    // was decoded.
    const auto file = heifFile(photo.view(), {.thumbnail = 32, .thumbnailShows = &otherView});
    const struct {
        Size size;
        bool fromThumbnail;
    } cases[] = {{{32, 24}, true}, {{20, 10}, true}, {{33, 24}, false}, {{64, 48}, false}, {{80, 60}, false}};
    for (const auto& c : cases) {
        Bitmap decoded;
        const PictureInfo info = decodePicture(file, PictureRoute::Generic, decodeAs(3, c.size), decoded);
        EXPECT_EQ(info.size, (Size{64, 48}));
        ASSERT_EQ(decoded.width(), c.size.width);
        ASSERT_EQ(decoded.height(), c.size.height);
        const std::uint8_t* p = decoded.view().pixel(c.size.width / 2, c.size.height / 2);
        // The thumbnail's blue shows in byte 0 and the main picture's red in byte 2; either must
        // be above 200.
        EXPECT_GT(c.fromThumbnail ? p[0] : p[2], 200) << c.size.width << 'x' << c.size.height;
    }
}

TEST(PhotoFormats, CutFilesAreRefusedWithAMessageNamingTheFormat)
{
    for (const char* name : {"photo.heic", "photo.avif", "photo.webp", "lossless.webp"}) {
        const auto whole = fixture(name);
        // Index 6 is the first letter of the extension in "photo." names: 'h' for photo.heic, 'a'
        // for photo.avif; photo.webp and lossless.webp (which has 's' at index 6) both get the
        // WebP prefix.
        const std::string prefix = name[6] == 'h'   ? "HEIF error: "
                                   : name[6] == 'a' ? "AVIF error: "
                                                    : "WebP error: ";
        // Both cuts, at half the length and one byte short, must give Truncated rather than
        // another fault, and the message must start with the format's prefix.
        for (std::size_t length : {whole.size() / 2, whole.size() - 1}) {
            const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
            const PictureError error = errorOf(cut, PictureRoute::Generic);
            // rfind(prefix, 0) returns 0 only when the message begins with the prefix.
            EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0u) << name << ": " << error.what();
            EXPECT_EQ(error.fault(), PictureFault::Truncated)
                << name << " cut at " << length << ": " << error.what();
        }
    }
}

TEST(WebpWriter, IsLossyAtTheQualityOrLosslessAndRefusesWhatWebpCannotHold)
{
    const Bitmap photo = gradient(64, 48, 3);
    std::vector<std::uint8_t> low;
    std::vector<std::uint8_t> high;
    // The same picture at quality 20 and at quality 95: the lower quality must give the smaller
    // file.
    encodeWebp(photo.view(), 20, false, low);
    encodeWebp(photo.view(), 95, false, high);
    EXPECT_LT(low.size(), high.size());

    const Bitmap noise = randomBitmap(37, 21, 4, 5); // the fourth byte is not written
    std::vector<std::uint8_t> lossless;
    encodeWebp(noise.view(), 0, true, lossless);
    Bitmap decoded;
    decodePicture(lossless, PictureRoute::Generic, decodeAs(4), decoded);
    // The lossless file must give back the three colour bytes exactly.
    EXPECT_EQ(maxDifference(decoded.view(), noise.view(), 3), 0);
    // Although the input has four bytes per pixel, the lossless file must not be marked as having
    // alpha.
    EXPECT_FALSE(queryPicture(lossless, PictureRoute::Generic).hasAlpha);

    // A picture one pixel wider than kMaxWebpSide must be refused as TooLarge, with a message that
    // includes 16383.
    const Bitmap wide(kMaxWebpSide + 1, 1, 3);
    try {
        encodeWebp(wide.view(), 90, false, lossless);
        ADD_FAILURE() << "no error";
    }
    catch (const PictureError& e) {
        EXPECT_EQ(e.fault(), PictureFault::TooLarge);
        EXPECT_NE(std::string(e.what()).find("16383"), std::string::npos) << e.what();
    }
}

TEST(PictureNames, APictureWhoseNameLiesOpensByItsContents)
{
    // The process id in the folder name keeps test runs that happen at the same time from sharing
    // files.
    const auto folder = fs::temp_directory_path() / ("quiltara-names-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Writes the bytes under the given name in the folder and returns the full path.
    const auto write = [&](const char* name, std::span<const std::uint8_t> bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder / name;
    };
    const Bitmap photo = blockPicture(3);
    // Each name suggests a different format from the contents, e.g. HEIF saved as IMG_0001.JPG,
    // yet the query must report the format of the contents.
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        PictureFormat format;
    } cases[] = {
        {"download.jpg", pngWithOrientation(photo.view(), false, 0), PictureFormat::Png},
        {"download.jpeg", webpFile(photo.view(), {.lossless = true}), PictureFormat::Webp},
        {"IMG_0001.JPG", heifFile(photo.view()), PictureFormat::Heif},
        {"scan.gif", pngWithOrientation(photo.view(), false, 0), PictureFormat::Png},
        {"scan.bmp", jpegWithOrientation(photo.view(), 90, 0), PictureFormat::Jpeg},
        {"photo.png", jpegWithOrientation(photo.view(), 90, 0), PictureFormat::Jpeg},
    };
    for (const auto& c : cases) {
        const auto path = write(c.name, c.file);
        EXPECT_EQ(queryPictureFile(path).format, c.format) << c.name;
        Bitmap byName;
        Bitmap byContent;
        decodePictureFile(path, decodeAs(3), byName);
        decodePicture(c.file, PictureRoute::Generic, decodeAs(3), byContent);
        // Opening by path must give the same pixels as decoding the same bytes through the generic
        // route.
        EXPECT_EQ(pixelBytes(byName.view()), pixelBytes(byContent.view())) << c.name;
    }

    // Contents no decoder knows keep the message of the decoder the name chose.
    const std::string text = "Notes for the collage\n";
    const std::vector<std::uint8_t> notes(text.begin(), text.end());
    // notes.jpg reaches the JPEG decoder by its name and keeps that decoder's WrongFormat fault
    // and message, while the .heic and .webp names have no route of their own and report the
    // generic loader's UnknownFormat.
    const struct {
        const char* name;
        PictureFault fault;
        const char* message;
    } refused[] = {
        {"notes.jpg", PictureFault::WrongFormat, "JPEG error #52"},
        {"notes.heic", PictureFault::UnknownFormat, "Unknown picture format"},
        {"notes.webp", PictureFault::UnknownFormat, "Unknown picture format"},
    };
    for (const auto& r : refused) {
        const auto path = write(r.name, notes);
        Bitmap target;
        try {
            decodePictureFile(path, decodeAs(3), target);
            ADD_FAILURE() << r.name << " opened";
        }
        catch (const PictureError& e) {
            EXPECT_EQ(e.fault(), r.fault) << r.name;
            EXPECT_STREQ(e.what(), r.message);
        }
    }
    // A damaged PNG under a JPEG name is reported as the PNG it is.
    const auto png = pngWithOrientation(photo.view(), false, 0);
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // Even on the JPEG route, half a PNG must come back as Truncated rather than as a JPEG format
    // fault.
    EXPECT_EQ(errorOf(cut, PictureRoute::Jpeg).fault(), PictureFault::Truncated);
    fs::remove_all(folder);
}

} // namespace
} // namespace quiltara::imaging
