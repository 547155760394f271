/*
 * Tests how a photo's colour settings reach its display and how the commands that change those
 * settings mark photos for redrawing. Expected colours come from the imaging library's own
 * ApplyColorEffects on a single pixel, so the tests check that the render pass applies the
 * effects, not the effect arithmetic itself. Further tests fix the order of effects and
 * transparency, the conversion of a bitmap to the working pixel size, and a turned photo's corner
 * colour. The command tests check the NeedsRefresh and CollageModified flags and that the
 * all-photo operations pass over text objects.
 */
#include "pipeline/colour_settings.h"

#include "imaging/pixel_format.h"
#include "pipeline/render_pass.h"
#include "pipeline/rotate_photo.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

namespace quiltara::pipeline {
namespace {

using testing::PipelineFixture;
using testing::pixelAt;
using testing::solid;

imaging::PixelView displayOf(const document::Collage& collage, int slot)
{
    return collage.object(slot).DisplayPhotoStream->pixels();
}

// The colour one pixel of 0x00BBGGRR takes under the settings.
std::uint32_t expectedColour(std::uint32_t colour, const imaging::ColorSettings& s)
{
    // The reference pixel goes through the same ApplyColorEffects the pipeline uses, so no effect
    // formula is repeated here.
    imaging::Bitmap one = solid(1, 1, colour);
    imaging::ApplyColorEffects(one.view(), s);
    return pixelAt(one.view(), 0, 0);
}

TEST(PhotoColourSettings, TheDisplayShowsThePhotoWithItsEffects)
{
    const auto with = [](auto change) {
        // Each case starts from a value-initialised object, so only the fields set in its lambda
        // differ from zero.
        document::SCREENOBJECT o{};
        change(o);
        return o;
    };
    const document::SCREENOBJECT cases[] = {
        with([](auto& o) { o.Negative = 1; }),
        with([](auto& o) { o.Grayscale = o.Negative = 1; }),
        with([](auto& o) {
            o.Sepia = 1;
            o.Hue = 40;
            o.Saturation = 90;
            o.Value = 255;
        }),
        with([](auto& o) {
            o.Brightness = 120;
            o.Contrast = -40;
        }),
    };
    for (const int bpp : {3, 4})
        for (const auto& settings : cases) {
            PipelineFixture f(40, 40, 1.0f, 0x00204060, bpp);
            const int slot = f.addPhoto(solid(20, 20, 0x003C78B4, bpp), 5, 5);
            document::ScreenObject& o = f.collage.object(slot);
            // Only the colour fields are copied, so each fixture photo keeps its size and place.
            o.Negative = settings.Negative;
            o.Grayscale = settings.Grayscale;
            o.Sepia = settings.Sepia;
            o.Hue = settings.Hue;
            o.Saturation = settings.Saturation;
            o.Value = settings.Value;
            o.Brightness = settings.Brightness;
            o.Contrast = settings.Contrast;
            RenderAllMarkedPhotos(f.collage, f.host);
            const std::uint32_t expected = expectedColour(0x003C78B4, colorSettingsOf(o));
            // This guard makes sure each case really changes the test colour; otherwise the next
            // check could pass with no effect applied.
            EXPECT_NE(expected, 0x003C78B4u);
            EXPECT_EQ(pixelAt(displayOf(f.collage, slot), 10, 10), expected) << bpp;
        }
}

TEST(PhotoColourSettings, EffectsComeBeforeTheTransparencyBlend)
{
    // A negative white photo is black; at transparency 128 it mixes with a
    // white wallpaper to (1 - 128/255) x 0 + 128/255 x 255 = 128.
    PipelineFixture f(30, 30, 1.0f, 0x00FFFFFF);
    const int slot = f.addPhoto(solid(10, 10, 0x00FFFFFF), 0, 0);
    f.collage.object(slot).Negative = 1;
    f.collage.object(slot).Transparency = 128;
    RenderAllMarkedPhotos(f.collage, f.host);
    EXPECT_EQ(pixelAt(displayOf(f.collage, slot), 3, 3), 0x00808080u);
}

TEST(PhotoColourSettings, ABitmapOfAnotherFormatIsPutIntoTheWorkingOne)
{
    PipelineFixture f(30, 30, 1.0f, 0, 4);
    const int slot = f.addPhoto(solid(10, 10, 0x00FFFFFF), 0, 0);
    f.collage.object(slot).Negative = 1;
    // The collage works at 4 bytes per pixel and this bitmap has 3. The call converts it and
    // applies the negative, so 0x00102030 becomes 0xFF minus each byte, 0x00EFDFCF.
    imaging::Bitmap bitmap = solid(3, 2, 0x00102030, 3);
    ApplyColorEffects(f.collage, slot, bitmap);
    EXPECT_EQ(bitmap.bytesPerPixel(), 4);
    EXPECT_EQ(pixelAt(bitmap.view(), 2, 1), 0x00EFDFCFu);
}

TEST(PhotoColourSettings, ATurnedPhotoTakesItsProcessedCornerOnlyWhileTheCornerIsInView)
{
    for (const int scroll : {0, 12}) {
        PipelineFixture f(60, 60, 1.0f, 0x00FFFFFF);
        // A negative paint box offset scrolls the view, so at 12 the photo's top-left corner at
        // (0,0) lies outside it.
        f.window.View.PaintBoxLeft = -scroll;
        f.window.View.PaintBoxTop = -scroll;
        const int slot = f.addPhoto(solid(30, 20, 0x00336699), 0, 0);
        applyRotationAngle(f.collage, slot, 30, f.host);
        document::ScreenObject& o = f.collage.object(slot);
        // Only the low 24 bits are compared, because the top byte of the fill colour is not part
        // of the test.
        const std::uint32_t fill = o.RotationFillColor & 0x00FFFFFF;
        o.Negative = 1;
        o.NeedsRefresh = 1;
        RenderAllMarkedPhotos(f.collage, f.host);
        // In view: the negative of the corner's fill; scrolled past it, the
        // colour stays.
        EXPECT_EQ(o.RotationFillColor & 0x00FFFFFF, scroll == 0 ? (~fill & 0x00FFFFFF) : fill) << scroll;
    }
}

TEST(PhotoColourCommands, EachSettingMarksThePhotoAndTheCollage)
{
    PipelineFixture f(30, 30);
    const int slot = f.addPhoto(solid(10, 10, 0x00FFFFFF), 0, 0);
    document::ScreenObject& o = f.collage.object(slot);
    // fresh clears both flags, so marked() is true only if the command under test set both of
    // them.
    const auto fresh = [&] {
        o.NeedsRefresh = 0;
        f.collage.CollageModified = false;
    };
    const auto marked = [&] { return o.NeedsRefresh && f.collage.CollageModified; };

    fresh();
    setBrightnessContrast(f.collage, slot, 30, 0, f.host);
    EXPECT_TRUE(marked());
    EXPECT_TRUE(o.BrightnessSet);
    // A brightness and contrast of zero counts as no setting, so BrightnessSet goes back off.
    setBrightnessContrast(f.collage, slot, 0, 0, f.host);
    EXPECT_FALSE(o.BrightnessSet);

    fresh();
    setColorize(f.collage, slot, true, 40, 90, 255, f.host);
    EXPECT_TRUE(marked());
    EXPECT_TRUE(o.Sepia);
    // Turning grayscale on turns the tint off; the negative toggles.
    fresh();
    toggleGrayscale(f.collage, slot, f.host);
    EXPECT_TRUE(marked());
    EXPECT_TRUE(o.Grayscale);
    EXPECT_FALSE(o.Sepia);
    toggleGrayscale(f.collage, slot, f.host);
    EXPECT_FALSE(o.Grayscale);
    fresh();
    toggleNegative(f.collage, slot, f.host);
    EXPECT_TRUE(marked()) << "a negative photo is a change to save";
    EXPECT_TRUE(o.Negative);

    // Colorize off: neither the key nor the corner colour is taken any more.
    o.TransparentColor = 0x00123456;
    o.RotationFillColor = 0x00654321;
    setColorize(f.collage, slot, false, 10, 20, 30, f.host);
    EXPECT_EQ(o.TransparentColor, document::kTransparentColorNotTaken);
    EXPECT_EQ(o.RotationFillColor, document::kRotationFillColorNotTaken);
    EXPECT_EQ(o.Hue, 10);

    fresh();
    setTransparency(f.collage, slot, 77);
    EXPECT_TRUE(marked()) << "a new transparency is a change to save";
    EXPECT_EQ(o.Transparency, 77);
}

TEST(PhotoColourCommands, ObjectsInFrontThatOverlapAreRenderedAgain)
{
    // Each photo added goes to the front: behind, changed, overlapping front
    // and apart front.
    PipelineFixture f(200, 200);
    // The changed photo covers 20 to 60. The photo over it at 50 to 90 overlaps and is in front;
    // the one behind overlaps but is in back; the one apart overlaps nothing.
    const int behind = f.addPhoto(solid(40, 40, 0x00FFFFFF), 0, 0);
    const int changed = f.addPhoto(solid(40, 40, 0x00FFFFFF), 20, 20);
    const int over = f.addPhoto(solid(40, 40, 0x00FFFFFF), 50, 50);
    const int apart = f.addPhoto(solid(20, 20, 0x00FFFFFF), 150, 150);
    // Adding photos marks them, so the flags are cleared before the command is tested.
    for (const int slot : {behind, changed, over, apart})
        f.collage.object(slot).NeedsRefresh = 0;
    setTransparency(f.collage, changed, 128);
    EXPECT_TRUE(f.collage.object(changed).NeedsRefresh);
    EXPECT_TRUE(f.collage.object(over).NeedsRefresh) << "its pixels hold the changed photo";
    EXPECT_FALSE(f.collage.object(behind).NeedsRefresh);
    EXPECT_FALSE(f.collage.object(apart).NeedsRefresh);
}

TEST(PhotoColourCommands, AllPhotosOperationsLeaveTextAlone)
{
    PipelineFixture f(30, 30);
    const int a = f.addPhoto(solid(10, 10, 0x00FFFFFF), 0, 0);
    const int b = f.addPhoto(solid(10, 10, 0x00FFFFFF), 100, 100);
    const int text = f.addPhoto(solid(10, 10, 0x00FFFFFF), 0, 0);
    // The object's flags turn it into text, so the all-photo operations must skip it.
    f.collage.object(text).IsText = 1;
    f.collage.object(text).IsPhoto = 0;

    GrayscaleAllPhotos(f.collage, f.viewport());
    EXPECT_TRUE(f.collage.object(a).Grayscale && f.collage.object(b).Grayscale);
    EXPECT_FALSE(f.collage.object(text).Grayscale);
    UndoGrayscaleAllPhotos(f.collage, f.viewport());
    EXPECT_FALSE(f.collage.object(a).Grayscale || f.collage.object(b).Grayscale);

    ApplySepiaToAllPhotos(f.collage, f.viewport());
    for (const int slot : {a, b}) {
        const document::ScreenObject& o = f.collage.object(slot);
        EXPECT_TRUE(o.Sepia);
        EXPECT_EQ(o.Hue, 40);
        EXPECT_EQ(o.Saturation, 90);
        EXPECT_EQ(o.Value, 255);
    }
    EXPECT_FALSE(f.collage.object(text).Sepia);
    // On screen (a) is marked for the render pass, off screen (b) waits
    // until it is scrolled into view.
    EXPECT_TRUE(f.collage.object(a).NeedsRefresh);
    UndoSepiaFromAllPhotos(f.collage, f.viewport());
    EXPECT_FALSE(f.collage.object(a).Sepia || f.collage.object(b).Sepia);
    // Undoing sepia turns the tint off but keeps the hue that was set with it.
    EXPECT_EQ(f.collage.object(a).Hue, 40);
    EXPECT_TRUE(f.collage.CollageModified);
}

} // namespace
} // namespace quiltara::pipeline
