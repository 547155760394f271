/*
 * Checks the rotation dialog's pure helpers and the object property listing without any window:
 * the mapping between angles and radio choices, which keys and texts the angle box takes and how
 * out-of-range text is corrected, the up-down control's step and wrap, the sample preview picture,
 * and the text lines that describe one object's fields.
 */
#include "pipeline/rotate_form.h"

#include "document/text_field.h"
#include "pipeline/object_properties.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

namespace quiltara::pipeline {
namespace {

using namespace rotate_form;

TEST(RotateForm, AnglesAndRadioButtonsFollowEachOther)
{
    struct Case {
        int angle;
        Choice choice;
    };
    // The four right angles map to fixed choices; every other angle, such as 45 or 359, is Custom.
    for (const Case c : {Case{0, Choice::NoRotation}, Case{90, Choice::Left90}, Case{180, Choice::UpsideDown},
                         Case{270, Choice::Right90}, Case{45, Choice::Custom}, Case{359, Choice::Custom}}) {
        EXPECT_EQ(choiceForAngle(c.angle), c.choice) << c.angle;
        // Mapping back returns the given angle for every choice, so Custom keeps the typed angle.
        EXPECT_EQ(angleForChoice(c.choice, c.angle), c.angle) << c.angle;
        // The custom edit box is enabled only for Custom.
        EXPECT_EQ(customEnabled(c.choice), c.choice == Choice::Custom);
    }
}

TEST(RotateForm, TheEditBoxTakesOnlyDigitsAndAnglesUpTo359)
{
    // Digits, '.', and backspace are accepted; letters, signs, space and the degree sign are not.
    for (char32_t key : {U'0', U'9', U'.', U'\b'})
        EXPECT_TRUE(acceptsKey(key));
    for (char32_t key : {U'a', U'Z', U'-', U' ', U'+', U'\u00B0'})
        EXPECT_FALSE(acceptsKey(key));

    struct Case {
        const char* text;
        int angle;
        const char* corrected;
    };
    // Text above 359, including one too long for any int, becomes angle 0 with the box corrected
    // to "0"; empty text, "1.5" and "." give 0 with no correction.
    for (const Case c :
         {Case{"45", 45, ""}, Case{"359", 359, ""}, Case{"400", 0, "0"}, Case{"360", 0, "0"},
          Case{"99999999999999999999999", 0, "0"}, Case{"", 0, ""}, Case{"1.5", 0, ""}, Case{".", 0, ""}}) {
        EXPECT_EQ(angleFromText(c.text), c.angle) << c.text;
        EXPECT_EQ(correctedText(c.text), c.corrected) << c.text;
    }
}

TEST(RotateForm, TheUpDownStepsByFiveAndWraps)
{
    EXPECT_EQ(upDownStep(0, 1), 5);
    EXPECT_EQ(upDownStep(42, 1), 47);
    // Stepping up wraps to 0 at 360: 355 + 5 and 357 + 5 both give 0, not 5 or 2.
    EXPECT_EQ(upDownStep(355, 1), 0);
    EXPECT_EQ(upDownStep(357, 1), 0);
    // Stepping down below 0 wraps to 359: 0 - 5 and 3 - 5 both give 359.
    EXPECT_EQ(upDownStep(0, -1), 359);
    EXPECT_EQ(upDownStep(3, -1), 359);
    EXPECT_EQ(upDownStep(10, -1), 5);
}

TEST(RotationPreview, TurnsTheSamplePictureOnWhite)
{
    const imaging::Bitmap upright = rotationPreview(0);
    const imaging::Bitmap turned = rotationPreview(90);
    ASSERT_EQ(upright.width(), turned.width());
    // The corner is white background, the centre is part of the sample picture.
    EXPECT_EQ(testing::pixelAt(upright, 0, 0), 0x00FFFFFFu);
    const int c = upright.width() / 2;
    EXPECT_NE(testing::pixelAt(upright, c, c), 0x00FFFFFFu);
    int differing = 0;
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x)
            differing += testing::pixelAt(upright, x, y) != testing::pixelAt(turned, x, y);
    // More than 1000 differing pixels show the 90-degree preview is really turned.
    EXPECT_GT(differing, 1000);
}

TEST(ObjectProperties, ListsTheObjectLineByLine)
{
    // Value-initialised, so fields not set below read as zero; Halo and border stay off and list
    // as "no".
    document::SCREENOBJECT o{};
    document::storeText(o.FileName, "/home/me/Pictures/beach.jpg");
    document::storeText(o.MaskFileName, "C:\\masks\\oval.bmp");
    o.SourceWidth = 1024;
    o.SourceHeight = 768;
    o.Transparent = 1;
    o.TransparentColor = 0x00ABCDEF;
    o.Transparency = 1;
    o.Contrast = -5;
    o.Brightness = 12;
    o.Shadow = 1;
    o.ShadowDepth = 3;
    o.HaloDepth = 4;
    o.RotationAngle = 30;
    o.ZOrder = 2;
    o.AspectRatio = 4.0f / 3.0f;
    o.BorderWidth = 4;
    o.Hue = 0;
    o.Saturation = 128;
    o.Value = 255;
    // The first line is empty; file names appear without their directories for both '/' and '\\'
    // separators.
    const std::vector<std::string> expected{"",
                                            "Filename      : beach.jpg",
                                            "Mask Filename : oval.bmp",
                                            "Original Size : 1024 x 768",
                                            "Transparent   : yes",
                                            "Transp Color  : ABCDEF hex",
                                            "Transparency  : 1 (1 = normal)",
                                            "Contrast      : -5 (0 = normal)",
                                            "Brightness    : 12 (0 = normal)",
                                            "Enable Shadow : yes",
                                            "Shadow Depth  : 3",
                                            "Enable Halo   : no",
                                            "Halo Depth    : 4",
                                            "Rotation Deg  : 30",
                                            "Z Order       : 2",
                                            "Aspect Ratio  : 1.3333334",
                                            "Display Border: no",
                                            "Border Width  : 4",
                                            "Hue           : 0",
                                            "Saturation    : 128",
                                            "Value         : 255"};
    EXPECT_EQ(objectPropertiesLines(o), expected);
    o.TransparentColor = 0xFF;
    o.AspectRatio = 1.5f;
    // Index 5 counts the empty first line; the colour is six upper-case hex digits, zero-padded.
    EXPECT_EQ(objectPropertiesLines(o)[5], "Transp Color  : 0000FF hex");
    // The aspect ratio prints only the digits needed: 4/3 as a float gives 1.3333334, 1.5 gives
    // 1.5.
    EXPECT_EQ(objectPropertiesLines(o)[15], "Aspect Ratio  : 1.5");
}

} // namespace
} // namespace quiltara::pipeline
