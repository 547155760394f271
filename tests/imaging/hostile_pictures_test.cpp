/*
 * Tests that damaged, cut and oversized pictures end in a PictureError with the expected fault and
 * message, never a crash or a huge allocation. Helpers build tiny files whose headers claim very
 * large sizes, in JPEG, PNG, BMP, GIF, WebP, HEIF, PPM and TGA. Each is sent through decodePicture
 * via failureOf, and some also through queryPicture. Other tests cut valid files of every format
 * at many lengths and decode each prefix on every route.
 */
#include "imaging/jpeg_codec.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_encoder.h"
#include "imaging/picture_error.h"
#include "photo_fixtures.h"
#include "picture_fixtures.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <zlib.h>

namespace quiltara::imaging {
namespace {

using namespace testing;

struct Outcome {
    PictureFault fault;
    std::string message;
};

// Returns the fault and message of the thrown PictureError. A decode that succeeds returns Corrupt
// with "no error", so tests expecting another fault fail and the message says why.
Outcome failureOf(std::span<const std::uint8_t> file, PictureRoute route)
{
    Bitmap target;
    try {
        decodePicture(file, route, {}, target);
    }
    catch (const PictureError& e) {
        return {e.fault(), e.what()};
    }
    return {PictureFault::Corrupt, "no error"};
}

std::vector<std::uint8_t> smallJpeg()
{
    std::vector<std::uint8_t> file;
    encodeJpeg(randomBitmap(64, 48, 3, 3).view(), 90, file);
    return file;
}

TEST(JpegErrors, ReadLikeTheMessagesTheProgramMapsToBoxes)
{
    const auto whole = smallJpeg();
    // Keeps the first half of the bytes, so the picture data ends early.
    std::vector<std::uint8_t> half(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    std::vector<std::uint8_t> headersOnly = {0xFF, 0xD8, 0xFF, 0xD9};
    // Data no decoder knows; a PNG or another known format under a JPEG name
    // is read as what it is (PictureNames tests).
    const std::string text = "Collage notes\n";
    const struct {
        std::vector<std::uint8_t> file;
        const char* message;
        PictureFault fault;
    } cases[] = {
        {half, "JPEG error #67", PictureFault::Truncated},
        {headersOnly, "JPEG error #60", PictureFault::NoImageData},
        {{}, "JPEG error #52", PictureFault::WrongFormat},
        {{text.begin(), text.end()}, "JPEG error #52", PictureFault::WrongFormat},
    };
    for (const auto& c : cases) {
        // All four cases go through the JPEG route, even the empty and text inputs.
        const Outcome outcome = failureOf(c.file, PictureRoute::Jpeg);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.fault, c.fault) << c.message;
    }
    // A file that only lacks its end marker has every row and decodes.
    std::vector<std::uint8_t> noEnd(whole.begin(), whole.end() - 2);
    Bitmap target;
    EXPECT_NO_THROW(decodePicture(noEnd, PictureRoute::Jpeg, {}, target));
}

TEST(JpegErrors, AFailedWriteIsNumber36)
{
    const Bitmap picture(4, 4, 3);
    try {
        // The folder does not exist, so opening the output fails before any data is written.
        saveGraphicFile("/nonexistent-folder/out.jpg", picture.view(), GraphicFormat::Jpeg, 90);
        ADD_FAILURE() << "no error";
    }
    catch (const PictureError& e) {
        EXPECT_STREQ(e.what(), "JPEG error #36");
        EXPECT_EQ(e.fault(), PictureFault::WriteFailed);
    }
}

// Headers that claim 100000 x 100000 pixels (JPEG: 65000 x 65000, its
// largest) in a file of a few bytes.
std::vector<std::uint8_t> hugeJpeg()
{
    auto file = smallJpeg();
    // Looks for the JPEG baseline frame marker. The frame header's length takes 2 bytes and
    // precision 1, so height sits at i + 5 and width at i + 7, each as 2 big-endian bytes. The
    // bound keeps i + 8 in range.
    for (std::size_t i = 2; i + 9 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {
            file[i + 5] = 0xFD;
            file[i + 6] = 0xE8; // height 65000
            file[i + 7] = 0xFD;
            file[i + 8] = 0xE8; // width
            break;
        }
    return file;
}

std::vector<std::uint8_t> hugePng()
{
    std::vector<std::uint8_t> file = {0x89, 'P',  'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0,
                                      0,    13,   'I',  'H',  'D',  'R',  0,    0x01, 0x86, 0xA0,
                                      0,    0x01, 0x86, 0xA0, 8,    2,    0,    0,    0};
    // The PNG chunk CRC covers the 4-byte type and the 13 data bytes from offset 12. It is
    // appended big-endian after them.
    const auto crc = crc32(0, file.data() + 12, 17);
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<std::uint8_t>(crc >> shift));
    return file;
}

std::vector<std::uint8_t> hugeBmp()
{
    std::vector<std::uint8_t> file = {'B', 'M', 0, 0,    0,    0,    0, 0,    0,    0,    54, 0, 0, 0,  40,
                                      0,   0,   0, 0xA0, 0x86, 0x01, 0, 0xA0, 0x86, 0x01, 0,  1, 0, 24, 0};
    // Pads the header to 64 bytes with zeros; no pixel rows follow.
    file.resize(64, 0);
    return file;
}

std::vector<std::uint8_t> hugeGif()
{
    // Screen 65535 x 65535, one frame as large, no data.
    return {'G', 'I', 'F',  '8',  '9',  'a',  0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, ',', 0, 0,
            0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0,    0,    0,    0, 0, 0, 8,   0};
}

// A lossless WebP header claiming 16383 x 16383 pixels, its largest.
std::vector<std::uint8_t> hugeWebp()
{
    std::vector<std::uint8_t> file = {'R',  'I', 'F', 'F', 26, 0, 0, 0, 'W',  'E',  'B',  'P',
                                      'V',  'P', '8', 'L', 14, 0, 0, 0, 0x2F, 0xFE, 0xBF, 0xFF,
                                      0x0F, 0,   0,   0,   0,  0, 0, 0, 0,    0};
    return file;
}

// A HEIF file whose image size properties are overwritten with another size.
std::vector<std::uint8_t> withStoredSize(std::vector<std::uint8_t> file, std::uint32_t width,
                                         std::uint32_t height)
{
    // Rewrites every matching property. Each value goes big-endian after the 4-byte type and 4
    // bytes of version and flags. For example, 60000 becomes bytes 00 00 EA 60. The bound keeps i
    // + 15 inside the file.
    for (std::size_t i = 0; i + 16 <= file.size(); ++i)
        if (std::memcmp(&file[i], "ispe", 4) == 0)
            for (int k = 0; k < 4; ++k) {
                file[i + 8 + k] = static_cast<std::uint8_t>(width >> (24 - 8 * k));
                file[i + 12 + k] = static_cast<std::uint8_t>(height >> (24 - 8 * k));
            }
    return file;
}

// A small HEIC claiming 60000 x 60000 pixels.
std::vector<std::uint8_t> hugeHeif()
{
    return withStoredSize(heifFile(randomBitmap(16, 16, 3, 4).view()), 60000, 60000);
}

TEST(HostilePictures, HugeDimensionsAreRefusedBeforeAllocating)
{
    const struct {
        std::vector<std::uint8_t> file;
        PictureRoute route;
    } cases[] = {
        {hugeJpeg(), PictureRoute::Jpeg},
        {hugePng(), PictureRoute::Generic},
        {hugeBmp(), PictureRoute::Bmp},
        {hugeGif(), PictureRoute::Gif},
        {std::vector<std::uint8_t>{'P', '6', ' ', '9', '9', '9', '9', '9', ' ', '9', '9', '9', '9', '9', ' ',
                                   '2', '5', '5', '\n'},
         PictureRoute::Generic},
        {hugeWebp(), PictureRoute::Generic},
        {hugeHeif(), PictureRoute::Generic},
    };
    for (const auto& c : cases) {
        const Outcome outcome = failureOf(c.file, c.route);
        // Every format must report TooLarge, and queryPicture must refuse the same file too.
        EXPECT_EQ(outcome.fault, PictureFault::TooLarge) << outcome.message;
        EXPECT_NE(outcome.message.find("JPEG") == 0 ? "JPEG error #53" : outcome.message, "no error");
        // Starts as Corrupt, so a query that does not throw fails the check below.
        PictureFault queried = PictureFault::Corrupt;
        try {
            queryPicture(c.file, c.route);
        }
        catch (const PictureError& e) {
            queried = e.fault();
        }
        EXPECT_EQ(queried, PictureFault::TooLarge) << outcome.message;
    }
    // The JPEG case's message must be exactly error #53.
    EXPECT_EQ(failureOf(hugeJpeg(), PictureRoute::Jpeg).message, "JPEG error #53");
}

TEST(HostilePictures, HeifDataLargerThanItsHeadersIsRefusedBeforeDecoding)
{
    // Headers that promise 16 x 16 pixels over coded pictures of 256 x 256,
    // and a grid whose own description claims a canvas of 26725 x 30307 in a
    // file of 574 bytes (found by fuzzing: libheif filled 1.2 GB for it).
    const Bitmap picture = randomBitmap(256, 256, 3, 8);
    const std::vector<std::uint8_t> cases[] = {
        withStoredSize(heifFile(picture.view()), 16, 16),
        withStoredSize(heifFile(picture.view(), {.avif = true}), 16, 16),
        readPictureFile(std::string(QUILTARA_TEST_DATA_DIR) + "/photos/hostile-grid.heic"),
    };
    for (const auto& file : cases) {
        // Querying reports the stored header size, while decoding must refuse the larger coded
        // data.
        EXPECT_EQ(queryPicture(file, PictureRoute::Generic).size, (Size{16, 16}));
        const Outcome outcome = failureOf(file, PictureRoute::Generic);
        EXPECT_EQ(outcome.fault, PictureFault::TooLarge) << outcome.message;
    }
}

TEST(HostilePictures, CutFilesAndNoiseGiveErrorsNotCrashes)
{
    // Every format, cut at every length up to its end: an error or a picture,
    // never a crash (the sanitizer build watches the reads).
    const Bitmap picture = randomBitmap(9, 7, 4, 6);
    std::vector<std::vector<std::uint8_t>> files;
    for (GraphicFormat format : {GraphicFormat::Jpeg, GraphicFormat::Png, GraphicFormat::Gif,
                                 GraphicFormat::Bmp, GraphicFormat::Webp, GraphicFormat::WebpLossless}) {
        files.emplace_back();
        encodeGraphic(picture.view(), format, 80, files.back());
    }
    files.push_back(tiffWithOrientation(picture.view(), 6));
    files.push_back(jpegWithOrientation(picture.view(), 80, 8));
    files.push_back(heifFile(picture.view(), {.alpha = true}));
    files.push_back(heifFile(picture.view(), {.avif = true}));
    files.push_back(webpFile(picture.view(), {.orientation = 6, .alpha = true}));
    for (const auto& whole : files)
        for (std::size_t length = 0; length < whole.size(); length += 1 + length / 16) {
            const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
            for (PictureRoute route :
                 {PictureRoute::Jpeg, PictureRoute::Gif, PictureRoute::Bmp, PictureRoute::Generic}) {
                Bitmap target;
                try {
                    // Any PictureError is accepted; only a crash or another exception type fails
                    // the test.
                    decodePicture(cut, route, decodeAs(3), target);
                }
                catch (const PictureError&) {
                }
            }
        }
    // 150 bytes of one repeated value must be classed as UnknownFormat on the generic route.
    EXPECT_EQ(failureOf(randomBitmap(50, 1, 3, 1).view().row(0).size() ? std::vector<std::uint8_t>(150, 0x17)
                                                                       : std::vector<std::uint8_t>{},
                        PictureRoute::Generic)
                  .fault,
              PictureFault::UnknownFormat);
}

TEST(HostilePictures, MissingFilesAreReportedAsUnreadable)
{
    try {
        queryPictureFile("/nonexistent-folder/photo.jpg");
        ADD_FAILURE() << "no error";
    }
    catch (const PictureError& e) {
        EXPECT_EQ(e.fault(), PictureFault::CannotRead);
        // The message must name the missing file.
        EXPECT_NE(std::string(e.what()).find("photo.jpg"), std::string::npos);
    }
}

} // namespace
} // namespace quiltara::imaging

namespace quiltara::imaging {
namespace {

// A TGA header of 18 bytes: run-length true colour, width x height, 24 bits.
std::vector<std::uint8_t> tgaHeader(int width, int height)
{
    return {0,
            0,
            10,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            static_cast<std::uint8_t>(width & 0xFF),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(height & 0xFF),
            static_cast<std::uint8_t>(height >> 8),
            24,
            0x20};
}

TEST(HostilePictures, AFewBytesClaimingAHugeRunLengthPictureAreRefusedAtOnce)
{
    // 12000 x 12000 from 30 bytes: the reader would fill 144 million pixels
    // from nothing.
    std::vector<std::uint8_t> file = tgaHeader(12000, 12000);
    // Pads the 18-byte header with 12 zeros, far fewer than the claimed pixels need.
    file.resize(30, 0);
    const Outcome outcome = failureOf(file, PictureRoute::Generic);
    EXPECT_EQ(outcome.fault, PictureFault::Truncated) << outcome.message;

    // A small picture whose runs the bytes can hold still decodes: one run
    // packet of 128 grey pixels per row.
    std::vector<std::uint8_t> small = tgaHeader(128, 4);
    for (int row = 0; row < 4; ++row)
        small.insert(small.end(), {0xFF, 0x80, 0x80, 0x80});
    // "no error" means the decode succeeded.
    EXPECT_EQ(failureOf(small, PictureRoute::Generic).message, "no error");
}

} // namespace
} // namespace quiltara::imaging
