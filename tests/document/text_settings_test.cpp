/*
 * Tests the text settings of screen objects: splitting text into lines, storing settings into
 * fixed-size fields with a cut on a character boundary and a size clamp, refusing a face name that
 * does not fit without changing anything, copying text attributes from one object to another, and
 * bringing angles into 0 to 359.
 */
#include "document/text_settings.h"

#include "document/document_error.h"
#include "document/text_field.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quiltara::document {
namespace {

TEST(SplitTextLines, LineFeedsEndLinesAndEmptyLinesBecomeABlank)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // An empty line between two LFs becomes a single space; a lone LF gives one such line and
    // empty text none.
    const Case cases[] = {
        {"a\n\nb\n", {"a", " ", "b"}}, // a trailing LF adds no line
        {"a\n\nb", {"a", " ", "b"}},
        {"", {}},
        {"\n", {" "}},
        {"only", {"only"}},
        {"\xce\xb1\xce\xb2\n\xd0\x96", {"\xce\xb1\xce\xb2", "\xd0\x96"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitTextLines(c.text), c.lines) << c.text;
}

TEST(TextSettings, TextIsCutOnACharacterBoundaryAndTheSizeClamped)
{
    SCREENOBJECT o{};
    TextSettings s;
    s.TextFontName = "Arial";
    // 510 ASCII bytes and a two-byte character: the character does not fit.
    s.TextLine = std::string(510, 'a') + "\xc3\xa9";
    s.TextSize = 5000;
    storeTextSettings(o, s);
    // The 512-byte text is cut to its 510 ASCII bytes rather than keeping part of the last
    // character.
    EXPECT_EQ(textOf(o.TextLine), std::string(510, 'a'));
    // Sizes are clamped to 1 through 1000: 5000 stores as 1000 and -3 as 1.
    EXPECT_EQ(o.TextSize, 1000);
    s.TextSize = -3;
    s.TextLine = "caf\xc3\xa9";
    storeTextSettings(o, s);
    EXPECT_EQ(o.TextSize, 1);
    EXPECT_EQ(textSettingsOf(o).TextLine, "caf\xc3\xa9");

    // From a file: a size out of range reads clamped.
    o.TextSize = 0;
    // Reading clamps as well, so a stored 0 reads back as 1.
    EXPECT_EQ(textSettingsOf(o).TextSize, 1);
}

TEST(TextSettings, AFaceNameThatDoesNotFitIsRefusedAndNothingChanges)
{
    SCREENOBJECT o{};
    TextSettings s;
    s.TextFontName = "Arial";
    s.TextLine = "kept";
    storeTextSettings(o, s);
    s.TextFontName = std::string(52, 'F');
    s.TextLine = "changed";
    // The 52-byte face name is refused before anything is written, so the new text line given in
    // the same call is not stored either.
    EXPECT_THROW(storeTextSettings(o, s), DocumentError);
    EXPECT_EQ(textOf(o.TextLine), "kept");
    EXPECT_EQ(textOf(o.TextFontName), "Arial");
}

TEST(TextAttributeClipboard, PasteKeepsTheTextAndAngleAndTakesEverythingElse)
{
    SCREENOBJECT from{};
    storeText(from.TextLine, "source");
    storeText(from.TextFontName, "Liberation Serif");
    from.TextSize = 36;
    from.TextRotationAngle = 45;
    from.TextDropShadow = 1;
    from.TextBackground = 1;
    from.TextGradient = 1;
    from.TextColor = 0x123456;
    from.TextGradientType = 1;
    from.reserved1077[66] = 7; // the last byte copied

    SCREENOBJECT to{};
    storeText(to.TextLine, "target");
    to.TextRotationAngle = 90;
    to.TextSize = 12;
    to.BorderWidth = 9; // after the attributes: untouched

    // The target keeps its own text and rotation angle and takes every other copied attribute,
    // font and size included.
    pasteTextAttributes(to, copyTextAttributes(from));
    EXPECT_EQ(textOf(to.TextLine), "target");
    EXPECT_EQ(to.TextRotationAngle, 90);
    EXPECT_EQ(textOf(to.TextFontName), "Liberation Serif");
    EXPECT_EQ(to.TextSize, 36);
    EXPECT_EQ(to.TextDropShadow, 1);
    EXPECT_EQ(to.TextBackground, 1);
    EXPECT_EQ(to.TextGradient, 1);
    EXPECT_EQ(to.TextColor, 0x123456u);
    EXPECT_EQ(to.TextGradientType, 1);
    EXPECT_EQ(to.reserved1077[66], 7);
    EXPECT_EQ(to.BorderWidth, 9);
}

TEST(TextSettings, AnglesAreTurnedIntoZeroTo359)
{
    EXPECT_EQ(normalisedTextAngle(0), 0);
    // Angles are taken modulo 360 into 0 to 359: -90 becomes 270 and 725 becomes 5.
    EXPECT_EQ(normalisedTextAngle(-90), 270);
    EXPECT_EQ(normalisedTextAngle(360), 0);
    EXPECT_EQ(normalisedTextAngle(725), 5);
}

} // namespace
} // namespace quiltara::document
