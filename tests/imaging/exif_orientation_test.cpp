/*
 * Checks that each decoding route turns a picture upright for all eight EXIF orientation values. A
 * picture of six coloured 16-pixel blocks from the fixtures is written as JPEG, PNG, TIFF, HEIF,
 * AVIF or WebP carrying an orientation; the file is queried for its size and orientation, decoded,
 * and the centre of each upright block is compared with the colour the table puts there. The lossy
 * formats get a per-channel tolerance, the lossless ones none. A last test feeds exifOrientation
 * empty, out-of-range, cut-short and garbled data and expects 1 every time.
 */
#include "imaging/exif_orientation.h"
#include "imaging/picture_decoder.h"
#include "photo_fixtures.h"
#include "picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quiltara::imaging {
namespace {

using namespace testing;

// The stored picture has blocks A B C over D E F (0 ... 5). Each row of the
// table is how the upright picture shows them, row by row.
struct OrientationCase {
    int orientation;
    int columns; // blocks across the upright picture
    int blocks[6];
};

// Read with columns: orientation 6 is 2 blocks across and 3 down, and its first upright row shows
// D then A (3, 0).
constexpr OrientationCase kOrientations[] = {
    {1, 3, {0, 1, 2, 3, 4, 5}}, // as stored
    {2, 3, {2, 1, 0, 5, 4, 3}}, // mirrored left to right
    {3, 3, {5, 4, 3, 2, 1, 0}}, // upside down
    {4, 3, {3, 4, 5, 0, 1, 2}}, // mirrored top to bottom
    {5, 2, {0, 3, 1, 4, 2, 5}}, // transposed
    {6, 2, {3, 0, 4, 1, 5, 2}}, // turned a quarter clockwise
    {7, 2, {5, 2, 4, 1, 3, 0}}, // transversed
    {8, 2, {2, 5, 1, 4, 0, 3}}, // turned a quarter counter-clockwise
};

// Lets googletest name a failing parameter by its orientation instead of dumping the struct's
// bytes.
void PrintTo(const OrientationCase& c, std::ostream* os)
{
    *os << "orientation " << c.orientation;
}

// Checks the centre of every upright block against the expected colour.
void expectBlocks(const Bitmap& picture, const OrientationCase& c, int tolerance)
{
    ASSERT_EQ(picture.width(), c.columns * 16);
    // Three columns give 48 x 32, two give 32 x 48.
    ASSERT_EQ(picture.height(), (6 / c.columns) * 16);
    for (int b = 0; b < 6; ++b) {
        // Block b lies at column b % columns and row b / columns, sampled 8 pixels in: block 3 of
        // a two-column picture is read at (24, 24).
        const std::uint8_t* p = picture.view().pixel((b % c.columns) * 16 + 8, (b / c.columns) * 16 + 8);
        const std::uint32_t colour = blockColour(c.blocks[b]);
        // Pixel byte 2 is matched with the colour's low byte and byte 0 with bits 16 to 23.
        EXPECT_NEAR(p[2], static_cast<int>(colour & 0xFF), tolerance) << "block " << b;
        EXPECT_NEAR(p[1], static_cast<int>((colour >> 8) & 0xFF), tolerance) << "block " << b;
        EXPECT_NEAR(p[0], static_cast<int>(colour >> 16), tolerance) << "block " << b;
    }
}

class Orientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(Orientation, JpegIsDecodedUpright)
{
    const auto& c = GetParam();
    // Quality 95 is lossy, hence a tolerance of 24 below.
    const auto file = jpegWithOrientation(blockPicture(3).view(), 95, c.orientation);
    const PictureInfo info = queryPicture(file, PictureRoute::Jpeg);
    // The query reports the stored orientation but the size as it is once upright.
    EXPECT_EQ(info.orientation, c.orientation);
    EXPECT_EQ(info.size, (Size{c.columns * 16, (6 / c.columns) * 16}));
    Bitmap decoded;
    decodePicture(file, PictureRoute::Jpeg, decodeAs(3), decoded);
    expectBlocks(decoded, c, 24);
}

TEST_P(Orientation, PngIsDecodedUpright)
{
    const auto& c = GetParam();
    const auto file = pngWithOrientation(blockPicture(3).view(), false, c.orientation);
    EXPECT_EQ(queryPicture(file, PictureRoute::Generic).size, (Size{c.columns * 16, (6 / c.columns) * 16}));
    Bitmap decoded;
    decodePicture(file, PictureRoute::Generic, decodeAs(4), decoded);
    // PNG is lossless, so the colours must match exactly.
    expectBlocks(decoded, c, 0);
}

TEST_P(Orientation, TiffIsDecodedUpright)
{
    const auto& c = GetParam();
    const auto file = tiffWithOrientation(blockPicture(3).view(), c.orientation);
    EXPECT_EQ(queryPicture(file, PictureRoute::Generic).orientation, c.orientation);
    Bitmap decoded;
    decodePicture(file, PictureRoute::Generic, decodeAs(3), decoded);
    expectBlocks(decoded, c, 0);
}

TEST_P(Orientation, HeifAndAvifAreDecodedUprightByTheirTransformations)
{
    // libheif applies the rotation and mirroring boxes: the size is upright
    // and nothing is left to turn.
    const auto& c = GetParam();
    for (bool avif : {false, true}) {
        const auto file = heifFile(blockPicture(3).view(), {.avif = avif, .orientation = c.orientation});
        const PictureInfo info = queryPicture(file, PictureRoute::Generic);
        // The reported orientation is 1 here, unlike the other formats, since no turning remains.
        EXPECT_EQ(info.orientation, 1);
        EXPECT_EQ(info.size, (Size{c.columns * 16, (6 / c.columns) * 16}));
        Bitmap decoded;
        decodePicture(file, PictureRoute::Generic, decodeAs(3), decoded);
        expectBlocks(decoded, c, 32);
    }
}

TEST_P(Orientation, WebpIsDecodedUpright)
{
    const auto& c = GetParam();
    const auto file = webpFile(blockPicture(4).view(), {.orientation = c.orientation, .lossless = true});
    EXPECT_EQ(queryPicture(file, PictureRoute::Generic).orientation, c.orientation);
    Bitmap decoded;
    decodePicture(file, PictureRoute::Generic, decodeAs(4), decoded);
    expectBlocks(decoded, c, 0);
}

TEST_P(Orientation, RequestedSizeIsTheUprightSize)
{
    // Reduced on decoding (JPEG by DCT scaling, WebP by libwebp's scaler):
    // the requested size is upright as well.
    const auto& c = GetParam();
    const struct {
        std::vector<std::uint8_t> file;
        PictureRoute route;
        int tolerance;
    } cases[] = {
        {jpegWithOrientation(blockPicture(3).view(), 95, c.orientation), PictureRoute::Jpeg, 32},
        {webpFile(blockPicture(4).view(), {.orientation = c.orientation, .lossless = true}),
         PictureRoute::Generic, 2},
    };
    // Half size in each direction: blocks become 8 pixels, sampled 4 in.
    const Size half{c.columns * 8, (6 / c.columns) * 8};
    for (const auto& file : cases) {
        Bitmap decoded;
        decodePicture(file.file, file.route, decodeAs(3, half), decoded);
        ASSERT_EQ(decoded.width(), half.width);
        ASSERT_EQ(decoded.height(), half.height);
        for (int b = 0; b < 6; ++b) {
            const std::uint8_t* p = decoded.view().pixel((b % c.columns) * 8 + 4, (b / c.columns) * 8 + 4);
            // Only byte 2 is compared in the reduced pictures.
            EXPECT_NEAR(p[2], static_cast<int>(blockColour(c.blocks[b]) & 0xFF), file.tolerance)
                << "block " << b;
        }
    }
}

// Runs every Orientation test once for each of the eight table rows.
INSTANTIATE_TEST_SUITE_P(AllEight, Orientation, ::testing::ValuesIn(kOrientations));

TEST(ExifOrientation, AnythingUnreadableCountsAsUpright)
{
    EXPECT_EQ(exifOrientation({}), 1);
    // Values outside 1 to 8 count as upright.
    for (int value : {0, 9, 65535}) {
        const auto block = tiffOrientationBlock(value);
        EXPECT_EQ(exifOrientation(block), 1) << value;
    }
    auto cut = tiffOrientationBlock(6);
    // The block with a valid orientation 6 is cut to 12 bytes, too short to read.
    cut.resize(12);
    EXPECT_EQ(exifOrientation(cut), 1);
    // A short block whose bytes after the first ten are all 0xFF.
    const std::uint8_t noise[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(exifOrientation(noise), 1);
}

} // namespace
} // namespace quiltara::imaging
