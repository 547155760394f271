/*
 * Tests the ornate frame. frameSpans shares an edge between its two corners as whole pieces.
 * buildOrnateFramePieces stretches a tile into a square top piece and turns it into the other
 * sides and four mitred corners. loadFrameTile reads a tile file and checks its size, and
 * drawOrnateFrame paints the pieces, plus any matte, onto a photo in place. The drawing tests
 * compare pixels against the pieces and the spans, including a cut-out part framed with its
 * offset. FramePieceCache is checked for sharing pieces between styles with the same side and
 * pixel size, and for reading a changed tile again.
 */
#include "imaging/ornate_frame.h"

#include "imaging/bmp_stream.h"
#include "imaging/frame_piece_cache.h"
#include "imaging/imaging_error.h"
#include "imaging/plain_stretch.h"
#include "imaging/resample.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace quiltara::imaging {
namespace {

namespace fs = std::filesystem;
using testing::pixelBytes;
using testing::randomBitmap;

// Small, distinct channel values that are neither the white of the matte nor a plain black, so
// untouched photo pixels can be told apart.
constexpr std::uint32_t kPhotoColour = 0x00030201;

bool samePixel(const PixelView& a, int ax, int ay, const PixelView& b, int bx, int by)
{
    // Only the first three bytes are compared, so with 4 bytes per pixel the fourth byte never
    // counts.
    return std::memcmp(a.pixel(ax, ay), b.pixel(bx, by), 3) == 0;
}

bool isColour(const PixelView& v, int x, int y, std::uint32_t colour)
{
    const std::uint8_t* p = v.pixel(x, y);
    // Byte 0 is matched against bits 16 to 23 of colour, byte 1 against bits 8 to 15 and byte 2
    // against bits 0 to 7; for 0xFFFFFF the order makes no difference.
    return p[0] == (colour >> 16 & 0xFF) && p[1] == (colour >> 8 & 0xFF) && p[2] == (colour & 0xFF);
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One frameSpans call: the edge length, the corner side, and the exact spans expected back.
struct SpanCase {
    int length, side;
    std::vector<FrameSpan> spans;
};

TEST(FrameSpans, ShareTheInnerLengthIntoWholePieces)
{
    // Span ends sit at side + i × inner / count, rounded down, where inner = length − 2 × side.
    // For 141 and 40, inner 61 = 1 × 40 + 21, and 21 is above 20, so there are two pieces ending
    // at 40 + 30 = 70 and 101.
    const SpanCase cases[] = {
        // 220 = 5 x 40 + 20, and 20 is not above 20: five pieces of 44.
        {300, 40, {{40, 84}, {84, 128}, {128, 172}, {172, 216}, {216, 260}}},
        // 230 = 5 x 40 + 30: six pieces of about 38.3.
        {310, 40, {{40, 78}, {78, 116}, {116, 155}, {155, 193}, {193, 231}, {231, 270}}},
        {80, 40, {}},         // the corners meet
        {50, 40, {}},         // the corners overlap
        {81, 40, {{40, 41}}}, // at least one piece
        {141, 40, {{40, 70}, {70, 101}}},
    };
    for (const SpanCase& c : cases)
        EXPECT_EQ(frameSpans(c.length, c.side), c.spans) << c.length << " / " << c.side;
}

TEST(FrameSpans, ReachFromCornerToCornerWithoutGaps)
{
    for (int side : {1, 2, 7, 20, 40, 97})
        for (int length = 2 * side + 1; length < 2 * side + 5000; length += 37) {
            const std::vector<FrameSpan> spans = frameSpans(length, side);
            ASSERT_FALSE(spans.empty());
            EXPECT_EQ(spans.front().from, side);
            // The last span must end exactly where the far corner starts, whatever the rounding.
            EXPECT_EQ(spans.back().to, length - side) << length << " / " << side;
            for (std::size_t i = 0; i < spans.size(); ++i) {
                EXPECT_GT(spans[i].to, spans[i].from);
                if (i > 0) {
                    // Each span starts where the previous one ended, so no column is skipped or
                    // drawn twice.
                    EXPECT_EQ(spans[i].from, spans[i - 1].to);
                }
            }
        }
}

struct PieceCase {
    // bpp is the output's bytes per pixel; the tiles themselves are always 3 bytes per pixel.
    int tileWidth, tileHeight, side, bpp;
};

// Gives each parameter case a readable name in gtest output, such as "40x30 to 80@32", with bpp ×
// 8 as bits per pixel.
void PrintTo(const PieceCase& c, std::ostream* os)
{
    *os << c.tileWidth << 'x' << c.tileHeight << " to " << c.side << '@' << c.bpp * 8;
}

class FramePieces : public ::testing::TestWithParam<PieceCase> {};

// Every pixel of the tile, not only a corner of it, is turned and mitred.
TEST_P(FramePieces, TurnAndMitreTheWholeTile)
{
    const auto [tileWidth, tileHeight, side, bpp] = GetParam();
    const Bitmap tile = randomBitmap(tileWidth, tileHeight, 3, 77);
    // The last argument false asks for the plain stretch, which the check below depends on.
    const OrnateFramePieces p = buildOrnateFramePieces(tile.view(), side, bpp, false);
    ASSERT_EQ(p.side, side);
    Bitmap top(side, side, bpp);
    // The top piece must equal the tile plainly stretched to side × side.
    plainStretch(tile.view(), top.view());
    EXPECT_EQ(pixelBytes(p.TopPiece.view()), pixelBytes(top.view()));

    const int n = side;
    const PixelView t = p.TopPiece.view();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The right piece is the top piece turned a quarter clockwise, so top (x, y) lands at
            // (n − 1 − y, x). The left piece is turned the other way, and the bottom piece is
            // turned half round.
            ASSERT_TRUE(samePixel(p.RightPiece.view(), n - 1 - y, x, t, x, y)) << x << ',' << y;
            ASSERT_TRUE(samePixel(p.LeftPiece.view(), y, n - 1 - x, t, x, y)) << x << ',' << y;
            ASSERT_TRUE(samePixel(p.BottomPiece.view(), n - 1 - x, n - 1 - y, t, x, y)) << x << ',' << y;
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const auto from = [&](const Bitmap& piece) { return piece.view(); };
            // Each corner is split along one diagonal. In the top-left corner, pixels with x < y
            // come from the left piece and the rest, diagonal included, from the top piece. The
            // other three corners follow the same pattern with their own two neighbouring pieces.
            ASSERT_TRUE(
                samePixel(p.TopLeftCorner.view(), x, y, from(x < y ? p.LeftPiece : p.TopPiece), x, y));
            ASSERT_TRUE(samePixel(p.TopRightCorner.view(), x, y,
                                  from(x > n - 1 - y ? p.RightPiece : p.TopPiece), x, y));
            ASSERT_TRUE(samePixel(p.BottomRightCorner.view(), x, y,
                                  from(x < y ? p.BottomPiece : p.RightPiece), x, y));
            ASSERT_TRUE(samePixel(p.BottomLeftCorner.view(), x, y,
                                  from(x > n - 1 - y ? p.BottomPiece : p.LeftPiece), x, y));
        }
}

// The cases cover odd sides, a tile that is not square stretched up (40 x 30 to 80), and a tile
// shrunk (301 to 150).
INSTANTIATE_TEST_SUITE_P(Tiles, FramePieces,
                         ::testing::Values(PieceCase{4, 4, 2, 3}, PieceCase{5, 5, 5, 4},
                                           PieceCase{40, 40, 40, 3}, PieceCase{40, 30, 80, 4},
                                           PieceCase{250, 250, 250, 4}, PieceCase{301, 301, 150, 3}));

TEST(FramePieces, ResampleTakesLanczos3)
{
    const Bitmap tile = randomBitmap(9, 9, 3, 5);
    Bitmap expected(21, 21, 4);
    resampleInto(tile.view(), expected.view());
    // true selects Lanczos3, so the top piece must match resampleInto on the same 9 x 9 tile at 21
    // x 21.
    const OrnateFramePieces p = buildOrnateFramePieces(tile.view(), 21, 4, true);
    EXPECT_EQ(pixelBytes(p.TopPiece.view()), pixelBytes(expected.view()));
}

TEST(FrameTiles, RefusedUnderFourPixelsAndAboveTheLargest)
{
    const struct {
        int width, height;
        const char* message; // nullptr: accepted
    } cases[] = {
        {3, 10, "too small"}, {10, 3, "too small"},   {1, 1, "too small"},    {4, 4, nullptr},
        {1024, 4, nullptr},   {1025, 8, "too large"}, {8, 1025, "too large"},
    };
    const fs::path folder = fs::temp_directory_path() / ("quiltara-tiles-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const auto& c : cases) {
        const Bitmap tile = randomBitmap(c.width, c.height, 3, 1);
        // Every case rewrites the same file name, so the error text can be checked for
        // "moulding.bmp".
        const fs::path file = folder / "moulding.bmp";
        writeFile(file, encodeBmp(tile.view()));
        if (!c.message) {
            EXPECT_NO_THROW(buildOrnateFramePieces(tile.view(), 8, 4, false));
            EXPECT_EQ(loadFrameTile(file, 4).width(), c.width);
            continue;
        }
        // The same size limits apply to pixels passed in directly, before any file is involved.
        EXPECT_THROW(buildOrnateFramePieces(tile.view(), 8, 4, false), ImagingError);
        try {
            loadFrameTile(file, 4);
            ADD_FAILURE() << c.width << " x " << c.height << " was accepted";
        }
        catch (const ImagingError& e) {
            // The message must say which limit was broken and name the file.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("moulding.bmp"), std::string::npos) << e.what();
        }
    }

    const struct {
        const char* name;
        // An empty byte list writes nothing, so the file is absent.
        std::vector<std::uint8_t> bytes; // empty: no file
        const char* message;
    } broken[] = {
        {"absent.bmp", {}, "The frame tile absent.bmp is missing"},
        {"garbage.bmp", {'B', 'M', 1, 2, 3}, "The frame tile garbage.bmp cannot be read"},
    };
    for (const auto& b : broken) {
        if (!b.bytes.empty())
            writeFile(folder / b.name, b.bytes);
        try {
            loadFrameTile(folder / b.name, 3);
            ADD_FAILURE() << b.name << " was read";
        }
        catch (const ImagingError& e) {
            // rfind with position 0 only matches at the start, so this checks that the message
            // begins with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(b.message, 0), 0u) << e.what();
        }
    }
    fs::remove_all(folder);
}

class OrnateFrameDrawing : public ::testing::TestWithParam<int> {};

// The pieces land where the spans say, stretched plainly; the corners go on
// top and the inside of the photo is left alone.
TEST_P(OrnateFrameDrawing, PutsEachPieceInItsPlace)
{
    const int bpp = GetParam();
    const int r = 40;
    const Bitmap tile = randomBitmap(r, r, 3, 9);
    // The pieces are built at the tile's own size, so the side r is both the tile width and the
    // corner size.
    const OrnateFramePieces p = buildOrnateFramePieces(tile.view(), r, bpp, false);
    // 310 wide makes the six spans of about 38 from the span cases; 300 high makes the five spans
    // of 44.
    Bitmap photo(310, 300, bpp);
    photo.fill(kPhotoColour);
    const PixelView v = photo.view();
    // With the default style the whole inside must stay the photo colour, so no matte is drawn
    // there.
    drawOrnateFrame(v, r, p, {});

    const int w = v.width;
    const int h = v.height;
    for (int y = r; y < h - r; ++y)
        for (int x = r; x < w - r; ++x)
            ASSERT_TRUE(isColour(v, x, y, kPhotoColour)) << x << ',' << y;
    for (int y = 0; y < r; ++y)
        for (int x = 0; x < r; ++x) {
            ASSERT_TRUE(samePixel(v, x, y, p.TopLeftCorner.view(), x, y));
            ASSERT_TRUE(samePixel(v, w - r + x, y, p.TopRightCorner.view(), x, y));
            ASSERT_TRUE(samePixel(v, x, h - r + y, p.BottomLeftCorner.view(), x, y));
            ASSERT_TRUE(samePixel(v, w - r + x, h - r + y, p.BottomRightCorner.view(), x, y));
        }
    for (const FrameSpan& s : frameSpans(w, r))
        for (int x = s.from; x < s.to; ++x)
            for (int y = 0; y < r; ++y) {
                // The plain stretch maps a span column to piece column (x − from) × r / (to −
                // from), rounded down. In a 44-wide span starting at 40, x = 62 maps to 22 × 40 /
                // 44 = 20.
                const int column = (x - s.from) * r / (s.to - s.from);
                ASSERT_TRUE(samePixel(v, x, y, p.TopPiece.view(), column, y)) << x << ',' << y;
                ASSERT_TRUE(samePixel(v, x, h - r + y, p.BottomPiece.view(), column, y)) << x << ',' << y;
            }
    for (const FrameSpan& s : frameSpans(h, r))
        for (int y = s.from; y < s.to; ++y)
            for (int x = 0; x < r; ++x) {
                // Rows of the left and right sides map the same way along the height spans.
                const int row = (y - s.from) * r / (s.to - s.from);
                ASSERT_TRUE(samePixel(v, x, y, p.LeftPiece.view(), x, row)) << x << ',' << y;
                ASSERT_TRUE(samePixel(v, w - r + x, y, p.RightPiece.view(), x, row)) << x << ',' << y;
            }
}

INSTANTIATE_TEST_SUITE_P(PixelFormats, OrnateFrameDrawing, ::testing::Values(3, 4));

// With a 20-wide tile, Small halves the side, Standard keeps it and Large doubles it. The second
// flag off gives no matte, and the third flag makes a thumbnail that keeps the tile's side with no
// matte.
TEST(OrnateFrameDrawing, SizesAndMatte)
{
    const int tileWidth = 20;
    const Bitmap tile = randomBitmap(tileWidth, tileWidth, 3, 4);
    const struct {
        FrameStyle style;
        int side;
        int matteThickness; // 0: no matte
    } cases[] = {
        {{FrameSize::Standard, true, false}, 20, 15}, {{FrameSize::Small, true, false}, 10, 7},
        {{FrameSize::Large, true, false}, 40, 25},    {{FrameSize::Large, false, false}, 40, 0},
        {{FrameSize::Large, true, true}, 20, 0}, // a thumbnail: the tile's side, no matte
    };
    for (const auto& c : cases) {
        // The style alone decides the piece side from the tile width, and the cases pin the
        // expected values.
        ASSERT_EQ(c.style.side(tileWidth), c.side);
        const OrnateFramePieces p = buildOrnateFramePieces(tile.view(), c.side, 4, false);
        Bitmap photo(200, 160, 4);
        photo.fill(kPhotoColour);
        const PixelView v = photo.view();
        // drawOrnateFrame is given the tile width rather than the side; the style turns it into
        // the side and matte used.
        drawOrnateFrame(v, tileWidth, p, c.style);
        const int m = c.side;
        const int t = c.matteThickness;
        // Across the middle of the photo from the frame's inner edge: matte,
        // then photo.
        for (int x = m; x < m + t; ++x)
            EXPECT_TRUE(isColour(v, x, 80, 0xFFFFFF)) << x;
        // The first pixel past the matte, both across and down, must be the photo again.
        EXPECT_TRUE(isColour(v, m + t, 80, kPhotoColour)) << m + t;
        EXPECT_TRUE(isColour(v, 100, m + t, kPhotoColour));
        // When there is a matte it appears on all four sides, each one m pixels in from the
        // photo's edge.
        if (t > 0) {
            EXPECT_TRUE(isColour(v, 100, m, 0xFFFFFF));
            EXPECT_TRUE(isColour(v, 199 - m, 80, 0xFFFFFF));
            EXPECT_TRUE(isColour(v, 100, 159 - m, 0xFFFFFF));
        }
    }
    // The large frame's matte starts two tile widths in.
    EXPECT_EQ(matteRects({200, 160}, tileWidth, FrameSize::Large)[0], (Rect{40, 40, 160, 65}));
}

TEST(OrnateFrameDrawing, PhotosSmallerThanTheFrameKeepTheCorners)
{
    const Bitmap tile = randomBitmap(40, 40, 3, 2);
    const OrnateFramePieces p = buildOrnateFramePieces(tile.view(), 40, 3, false);
    // Each photo is narrower than two 40-pixel corners, so corners overlap or are cut off.
    for (const Size size : {Size{1, 1}, Size{30, 20}, Size{79, 300}}) {
        Bitmap photo(size.width, size.height, 3);
        photo.fill(kPhotoColour);
        drawOrnateFrame(photo.view(), 40, p, {FrameSize::Standard, true, false});
        const PixelView v = photo.view();
        // The bottom-right corner is drawn last, from (w - r, h - r).
        EXPECT_TRUE(samePixel(v, size.width - 1, size.height - 1, p.BottomRightCorner.view(), 39, 39));
    }
}

// The screen frames only the part of the photo it shows; every part must
// come out as the same part of the whole photo framed.
TEST(OrnateFrameDrawing, APartOfThePhotoGetsThePixelsOfTheWholeFramed)
{
    const Bitmap tile = randomBitmap(24, 24, 3, 8);
    std::mt19937 rng(21);
    for (const int bpp : {3, 4})
        for (const FrameSize size : {FrameSize::Standard, FrameSize::Small, FrameSize::Large}) {
            const FrameStyle style{size, true, false};
            // The pieces are built at the side the style gives for a 24-wide tile, as
            // drawOrnateFrame expects.
            const OrnateFramePieces p = buildOrnateFramePieces(tile.view(), style.side(24), bpp, false);
            const Bitmap photo = randomBitmap(230, 170, bpp, 3);
            // The whole photo framed at once is the reference every cut-out part is compared with.
            Bitmap whole = photo;
            drawOrnateFrame(whole.view(), 24, p, style);
            for (int i = 0; i < 25; ++i) {
                const int left = static_cast<int>(rng() % 230);
                const int top = static_cast<int>(rng() % 170);
                // Width and height are at least 1 and never reach past the photo's right or bottom
                // edge.
                const int width = 1 + static_cast<int>(rng() % (230 - left));
                const int height = 1 + static_cast<int>(rng() % (170 - top));
                const auto part = [&](const Bitmap& b) {
                    // A view of the chosen rectangle inside a bitmap, sharing that bitmap's pixels
                    // and stride.
                    return PixelView{b.view().pixel(left, top), width, height, bpp, b.stride()};
                };
                Bitmap cut(width, height, bpp);
                copyPixels(part(photo), cut.view());
                // Given the part's offset and the whole photo's size, the frame is drawn only
                // where it overlaps the cut.
                drawOrnateFrame(cut.view(), {left, top}, {230, 170}, 24, p, style);
                // Byte-for-byte equality, the fourth byte included, so the part must match exactly
                // what whole framing produced.
                ASSERT_EQ(pixelBytes(cut.view()), pixelBytes(part(whole)))
                    << left << ',' << top << ' ' << width << 'x' << height << " size "
                    << static_cast<int>(size);
            }
        }
}

TEST(FramePieceCache, KeepsTheFramesOfEachTileAndSize)
{
    const fs::path folder =
        fs::temp_directory_path() / ("quiltara-frame-cache-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path gilt = folder / "gilt.bmp";
    writeFile(gilt, encodeBmp(randomBitmap(24, 24, 3, 1).view()));

    FramePieceCache cache;
    const auto standard = cache.frame(gilt, {FrameSize::Standard, false, false}, 4);
    EXPECT_EQ(standard->tileWidth, 24);
    EXPECT_EQ(standard->pieces.side, 24);
    // Standard with a matte and a Large thumbnail both need 24-pixel pieces at 4 bytes per pixel,
    // so the cache hands back the same entry.
    EXPECT_EQ(cache.frame(gilt, {FrameSize::Standard, true, false}, 4), standard);
    EXPECT_EQ(cache.frame(gilt, {FrameSize::Large, false, true}, 4), standard);
    EXPECT_EQ(cache.frame(gilt, {FrameSize::Small, false, false}, 4)->pieces.side, 12);
    EXPECT_EQ(cache.frame(gilt, {FrameSize::Large, false, false}, 4)->pieces.side, 48);
    // The same tile and style at 3 bytes per pixel gets pieces of its own.
    EXPECT_NE(cache.frame(gilt, {}, 3), standard);
    // Four entries: 24, 12 and 48 at 4 bytes per pixel, and 24 at 3.
    EXPECT_EQ(cache.size(), 4u);

    // A tile replaced on disk is read again.
    writeFile(gilt, encodeBmp(randomBitmap(30, 30, 3, 2).view()));
    EXPECT_EQ(cache.frame(gilt, {}, 4)->tileWidth, 30);
    // A tile that went away is missing, even when its frame was kept.
    fs::remove(gilt);
    // The kept pieces are not used once the tile file is gone; the request throws ImagingError.
    EXPECT_THROW(cache.frame(gilt, {}, 4), ImagingError);

    // Twenty more tiles would grow the cache, but its size must stop at kMaxFrames.
    for (int i = 0; i < 20; ++i) {
        const fs::path tile = folder / ("tile" + std::to_string(i) + ".bmp");
        writeFile(tile, encodeBmp(randomBitmap(8, 8, 3, i).view()));
        cache.frame(tile, {}, 4);
    }
    EXPECT_EQ(cache.size(), FramePieceCache::kMaxFrames);
    fs::remove_all(folder);
}

} // namespace
} // namespace quiltara::imaging
