/*
 * Tests the text-drawing helpers, from choosing a font to the finished picture. textFont turns
 * points into pixel sizes at 96 per inch. measureText and CalculateTextSize size a block from its
 * widest line plus margins, and GetTextOffsets and RotatedBlockShift place each line inside it.
 * textGradientColour and textBlurRadius supply band colours and blur radii. The makeTextPicture
 * tests check that a partial picture matches the whole one pixel for pixel, and that the blur
 * bitmap is grey for a shadow or halo and empty for plain text.
 */
#include "compose/text_drawing.h"

#include "document/document_error.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <cstring>

namespace quiltara::compose {
namespace {

using document::TextSettings;

// Builds black Arial settings for the given text; every other attribute keeps the defaults of
// TextSettings.
TextSettings arial(const std::string& text, int points = 20)
{
    TextSettings s;
    s.TextFontName = "Arial";
    s.TextSize = points;
    s.TextLine = text;
    s.TextColor = 0x000000;
    return s;
}

// Copies bytesPerPixel bytes of pixel (x, y) into a zeroed word, so a 3-byte pixel leaves the top
// byte 0 and a 4-byte one puts its last byte in bits 24-31 on a little-endian host.
std::uint32_t pixel(const imaging::Bitmap& bitmap, int x, int y)
{
    std::uint32_t p = 0;
    std::memcpy(&p, bitmap.view().rowData(y) + x * bitmap.bytesPerPixel(), bitmap.bytesPerPixel());
    return p;
}

TEST(TextFont, ArialIsLiberationSansAtNinetySixPixelsToTheInch)
{
    // At 96 pixels per inch a point is 96 / 72 pixels; the family check shows Arial resolving to
    // Liberation Sans on this system.
    const QFont font = textFont("Arial", 12, false, false, false);
    EXPECT_EQ(font.pixelSize(), 16); // 12 x 96 / 72
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(textFont("Arial", 14, false, false, false).pixelSize(), 19);     // 18.67 rounded
    EXPECT_EQ(textFont("Arial", 5000, false, false, false).pixelSize(), 1333); // 1000 points at most
    // A zero point size is raised to one pixel rather than producing an empty font.
    EXPECT_EQ(textFont("Arial", 0, false, false, false).pixelSize(), 1);
}

TEST(CalculateTextSize, AtAngleZeroTheBlockIsTheWidestLinePlusTheMargins)
{
    // The line with the most characters is narrower than the other one: the
    // block is sized from the widest line in pixels.
    const std::string text = "iiiiiiiiii\nWWWW\n";
    // measureText gives the raw figures the block is built on: per-line pixel widths, the line
    // height h, the margin m and the block sides A and B.
    const TextMeasure t = measureText(textFont("Arial", 20, false, false, false), text);
    ASSERT_EQ(t.lines.size(), 2u);
    ASSERT_GT(t.widths[1], t.widths[0]);
    EXPECT_EQ(t.widest, t.widths[1]);
    // For h = 20 the margin is 4 * 20 / 16 + 3 = 8.
    EXPECT_EQ(t.m, 4 * t.h / 16 + 3);
    EXPECT_EQ(t.A, t.widest + t.h / 2);
    EXPECT_EQ(t.B, 2 * t.h + t.h / 2);
    // The block adds 4 * h / 8 + 6 to the widest line and to the lines' total height, e.g. 10 + 6
    // = 16 pixels for h = 20.
    const TextBlockSize block = CalculateTextSize(false, false, false, 20, "Arial", 0, text);
    EXPECT_EQ(block.width, t.widest + 4 * t.h / 8 + 6);
    EXPECT_EQ(block.height, 2 * t.h + 4 * t.h / 8 + 6);
}

TEST(CalculateTextSize, AtNinetyDegreesWidthAndHeightSwap)
{
    const std::string text = "Quiltara\ntext";
    const TextBlockSize flat = CalculateTextSize(false, false, false, 24, "Arial", 0, text);
    const TextBlockSize upright = CalculateTextSize(false, false, false, 24, "Arial", 90, text);
    // The turned block may differ by one pixel from rounding, hence the tolerance of 1; -270
    // degrees is the same turn as 90 and must give an identical block.
    EXPECT_NEAR(upright.width, flat.height, 1);
    EXPECT_NEAR(upright.height, flat.width, 1);
    EXPECT_EQ(CalculateTextSize(false, false, false, 24, "Arial", -270, text), upright);
}

TEST(CalculateTextSize, ABlockLargerThan50000PixelsIsRefused)
{
    // 500 W's at 1000 points exceed the 50000-pixel limit and throw DocumentError, while at 10
    // points the same line fits.
    const std::string line(500, 'W');
    EXPECT_THROW(CalculateTextSize(false, false, false, 1000, "Arial", 0, line), document::DocumentError);
    EXPECT_NO_THROW(CalculateTextSize(false, false, false, 10, "Arial", 0, line));
}

TEST(GetTextOffsets, AlignmentPlacesTheLineAndTheMarginOnlyAppliesLeftAndRight)
{
    const int h = 20, A = 210, B = 50, w = 100;
    const int m = 4 * h / 16 + 3;
    EXPECT_EQ(GetTextOffsets(0, h, A, B, 0, 2, 0, w), (TextPoint{m, m}));
    EXPECT_EQ(GetTextOffsets(0, h, A, B, 1, 2, 1, w), (TextPoint{(A - w) / 2, m + h}));
    EXPECT_EQ(GetTextOffsets(0, h, A, B, 1, 2, 2, w), (TextPoint{(A - w) - m, m + h}));
}

TEST(GetTextOffsets, TurnedLinesStayInsideTheBlock)
{
    const int h = 20, A = 210, n = 2;
    const int m = 4 * h / 16 + 3;
    // Angle 0 needs no shift of the block.
    EXPECT_EQ(RotatedBlockShift(0, h, n, A), (TextPoint{0, 0}));
    // At 90 degrees the lines run upward: line 0 starts at the bottom, at x
    // = m, and the block was shifted down by A + m.
    EXPECT_EQ(RotatedBlockShift(90, h, n, A), (TextPoint{0, A + m}));
    // (cos 90 degrees is not exactly 0 in doubles: truncation may take one
    // pixel off a coordinate.)
    const TextPoint first = GetTextOffsets(90, h, A, 0, 0, n, 0, 100);
    const TextPoint second = GetTextOffsets(90, h, A, 0, 1, n, 0, 100);
    EXPECT_EQ(first.x, m);
    EXPECT_EQ(second.x, m + h);
    EXPECT_NEAR(first.y, A, 1);
    EXPECT_EQ(second.y, first.y);
    // At 180 degrees the first line hangs from the bottom right.
    const TextPoint upsideDown = GetTextOffsets(180, h, A, 0, 0, n, 0, 100);
    // At 180 degrees the start point lies past A - m = 202 on x and past n * h = 40 on y, the
    // block's far corner.
    EXPECT_GT(upsideDown.x, A - m);
    EXPECT_GT(upsideDown.y, n * h);
}

TEST(TextGradient, BandsMoveFromTheStartColourTowardTheEnd)
{
    // Band i of n lies i / n of the way from start to end on each channel: band 1 of 3 gives 255 /
    // 3 = 85 (0x55). The falling channel gives 255 - 255 / 2 = 128 and the rising one 255 / 2 =
    // 127, matching integer division.
    EXPECT_EQ(textGradientColour(0x102030, 0xFFFFFF, 0, 10), 0x102030u);
    EXPECT_EQ(textGradientColour(0x000000, 0xFFFFFF, 1, 3), 0x555555u);
    // Each channel on its own, downward too: red 255 -> 0, blue 0 -> 255.
    EXPECT_EQ(textGradientColour(0x0000FF, 0xFF0000, 1, 2), 0x7F0080u);
}

TEST(TextBlur, RadiusRulesAndTheShadowsOwnDepth)
{
    struct Case {
        bool shadow;
        int depth;
        double radius;
    };
    // Depths 0 and 1 give 1.5, depth 4 gives 4.0, and both 10 and 15 give 10.0, so the radius
    // follows the depth between 1.5 and 10. A halo reads TextHaloDepth instead of TextShadowDepth.
    for (const Case c : {Case{true, 0, 1.5}, Case{true, 1, 1.5}, Case{true, 4, 4.0}, Case{true, 15, 10.0},
                         Case{false, 1, 1.5}, Case{false, 10, 10.0}}) {
        TextSettings s = arial("x");
        s.TextDropShadow = c.shadow;
        s.TextHalo = !c.shadow;
        (c.shadow ? s.TextShadowDepth : s.TextHaloDepth) = static_cast<std::uint8_t>(c.depth);
        EXPECT_EQ(textBlurRadius(s), c.radius) << c.shadow << " " << c.depth;
    }
}

// Whatever part of a block is drawn, each pixel is the whole block's pixel
// there: the gradient spans the block, the glyphs stand where they stand.
TEST(MakeTextPicture, APartOfTheBlockIsTheWholeBlocksPixels)
{
    TextSettings s = arial("Quilt\nQuilt", 40);
    s.TextGradient = 1;
    s.TextGradientStartColor = 0x0000FF;
    s.TextGradientEndColor = 0xFF0000;
    s.TextOutline = 1;
    s.TextOutlineColor = 0x00FF00;
    const TextBlockSize block = CalculateTextSize(s, 0);
    const TextPicture whole = makeTextPicture(0, s, block.width, block.height, block.width, block.height, "");
    // Both pictures take the full block size, but part asks only for the top-left half, so each of
    // its pixels can be compared at the same coordinates in whole.
    const TextPicture part =
        makeTextPicture(0, s, block.width, block.height, block.width / 2, block.height / 2, "");
    ASSERT_EQ(part.glyphs.width(), block.width / 2);
    int filled = 0;
    for (int y = 0; y < part.glyphs.height(); ++y)
        for (int x = 0; x < part.glyphs.width(); ++x) {
            ASSERT_EQ(pixel(part.glyphs, x, y), pixel(whole.glyphs, x, y)) << x << "," << y;
            // Counting fully opaque pixels shows that the comparison covers glyphs and not only
            // empty space.
            filled += pixel(whole.glyphs, x, y) >> 24 == 255;
        }
    EXPECT_GT(filled, 50);
    // Every fully covered glyph pixel of row y has the gradient's band y of
    // the block's height, unless it is outline.
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x) {
            const std::uint32_t p = pixel(whole.glyphs, x, y);
            // Partly covered edge pixels and the green outline are skipped, since only solid glyph
            // interior carries the band colour unblended.
            if (p >> 24 != 255 || (p & 0xFFFFFF) == 0x00FF00)
                continue;
            const document::Colour band = textGradientColour(0x0000FF, 0xFF0000, y, block.height);
            // The colour value keeps red in its low byte while pixel() returns it in bits 16-23,
            // so the first and third bytes are swapped before comparing.
            const std::uint32_t expected = ((band & 0xFF) << 16) | (band & 0xFF00) | (band >> 16);
            ASSERT_EQ(p & 0xFFFFFF, expected) << x << "," << y;
        }
}

TEST(MakeTextPicture, TheSilhouetteIsTheShadowsGreyBlurredOrBlackForAHalo)
{
    for (const bool shadow : {true, false}) {
        TextSettings s = arial("MM", 100);
        s.TextDropShadow = shadow;
        s.TextHalo = !shadow;
        s.TextShadowIntensity = 25;
        s.TextShadowDepth = 3;
        s.TextHaloDepth = 3;
        const TextBlockSize block = CalculateTextSize(s, 0);
        const TextPicture p = makeTextPicture(0, s, block.width, block.height, block.width, block.height, "");
        ASSERT_EQ(p.blur.width(), block.width);
        ASSERT_EQ(p.blur.bytesPerPixel(), 3);
        // The blur is 3-byte grey, read through its first channel: a shadow of intensity 25 goes
        // no darker than 25 but below 60, while a halo comes close to black, below 30.
        int darkest = 255;
        for (int y = 0; y < p.blur.height(); ++y)
            for (int x = 0; x < p.blur.width(); ++x)
                darkest = std::min<int>(darkest, p.blur.view().rowData(y)[3 * x]);
        EXPECT_EQ(pixel(p.blur, 0, 0), 0xFFFFFFu); // far from the glyphs: white
        if (shadow)
            EXPECT_GE(darkest, 25);
        EXPECT_LT(darkest, shadow ? 60 : 30);
    }
    const TextPicture plain = makeTextPicture(0, arial("MM"), 60, 40, 60, 40, "");
    EXPECT_TRUE(plain.blur.empty());
}

} // namespace
} // namespace quiltara::compose
