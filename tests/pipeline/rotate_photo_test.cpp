/*
 * Tests photo rotation on PipelineFixture collages: applyRotationAngle and RotatePhoto turn an
 * object's photo into a larger box filled with a fill colour, update the object's size, ratios and
 * rotation mask, and re-render it; rotating to 0 or UnrotateAllPhotos restores the upright size.
 * Other tests cover the choice of fill colour, photos reloaded or damaged in a file, and
 * zoomObjects rebuilding screen bitmaps and masks after a zoom change.
 */
#include "pipeline/rotate_photo.h"

#include "pipeline/render_pass.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace quiltara::pipeline {
namespace {

using testing::noise;
using testing::PipelineFixture;
using testing::pixelAt;
using testing::RecordingHost;
using testing::setPixel;
using testing::solid;

TEST(RotatePhoto, TheObjectTakesTheSizeOfTheRotatedBox)
{
    struct Case {
        int width, height, angle, rotatedWidth, rotatedHeight;
    };
    for (const Case c :
         {Case{200, 100, 90, 100, 200}, Case{100, 100, 45, 142, 141}, Case{200, 100, 30, 224, 187}}) {
        PipelineFixture f(400, 400);
        const int slot = f.addPhoto(noise(c.width, c.height, 11), 10, 20);
        RecordingHost host(f.window);
        applyRotationAngle(f.collage, slot, c.angle, host);
        const document::ScreenObject& o = f.collage.object(slot);
        EXPECT_TRUE(host.errors.empty());
        EXPECT_TRUE(o.Rotated);
        EXPECT_EQ(o.RotationAngle, c.angle);
        EXPECT_EQ(o.UnrotatedWidth, c.width);
        EXPECT_EQ(o.UnrotatedHeight, c.height);
        EXPECT_EQ(o.Width, c.rotatedWidth) << c.angle;
        EXPECT_EQ(o.Height, c.rotatedHeight) << c.angle;
        EXPECT_EQ(o.ResizedWidth, c.rotatedWidth);
        EXPECT_EQ(o.ResizedPhotoStream->width(), c.rotatedWidth);
        EXPECT_EQ(o.ResizedPhotoStream->height(), c.rotatedHeight);
        // The top-left stays at (10, 20); only the box grows.
        EXPECT_EQ(o.Bounds, (document::Rect32{10, 20, 10 + c.rotatedWidth, 20 + c.rotatedHeight}));
        // Each ratio is the unrotated size over the rotated one, e.g. 200 / 224 for the 30-degree
        // case.
        EXPECT_FLOAT_EQ(o.RotationWidthRatio, static_cast<float>(c.width) / c.rotatedWidth);
        EXPECT_FLOAT_EQ(o.RotationHeightRatio, static_cast<float>(c.height) / c.rotatedHeight);
        EXPECT_FLOAT_EQ(o.RotatedAspect, static_cast<float>(c.rotatedWidth) / c.rotatedHeight);
        // The rotated-photo stream keeps the unrotated photo, so later turns start from the
        // original.
        EXPECT_EQ(o.RotatedPhotoStream->width(), c.width) << "the unrotated photo is kept";
        EXPECT_EQ(host.statuses.back(), texts::kCollageRenderedStatus);
    }
}

TEST(RotatePhoto, TheUncoveredCornersHaveExactlyTheFillColour)
{
    PipelineFixture f(300, 300);
    f.collage.BgColor = 0x00123456;
    const int slot = f.addPhoto(solid(100, 100, 0x000000FF), 0, 0);
    applyRotationAngle(f.collage, slot, 45, f.host);
    const document::ScreenObject& o = f.collage.object(slot);
    EXPECT_EQ(o.RotationFillColor, 0x00123456u);
    const imaging::PixelView rotated = o.ResizedPhotoStream->pixels();
    // The four corners and (5, 5) lie outside the turned square at 45 degrees and must be exactly
    // BgColor.
    for (auto [x, y] : {std::pair{0, 0},
                        {rotated.width - 1, 0},
                        {0, rotated.height - 1},
                        {rotated.width - 1, rotated.height - 1},
                        {5, 5}})
        EXPECT_EQ(pixelAt(rotated, x, y), 0x00123456u) << x << "," << y;
    EXPECT_EQ(pixelAt(rotated, rotated.width / 2, rotated.height / 2), 0x000000FFu);
    // The rotation mask: white in the corners, black over the photo.
    const imaging::PixelView mask = o.RotationMaskStream->pixels();
    EXPECT_EQ(pixelAt(mask, 0, 0), 0x00FFFFFFu);
    // White marks where the fill is, black where the photo covers the box.
    EXPECT_EQ(pixelAt(mask, mask.width / 2, mask.height / 2), 0u);
}

TEST(RotationFillColour, FollowsTheHaloTheShadowAndTheBackground)
{
    struct Case {
        bool halo, shadow, texture;
        std::uint8_t intensity;
        std::uint32_t expected;
    };
    // A halo gives its colour whatever else is set; a shadow on a textured background gives
    // 0x00B4B4B4 at intensity 120 and white at 200; without a texture, and with neither, BgColor
    // is used; a texture alone gives 0x00C0C0C0.
    for (const Case c : {Case{true, true, true, 120, 0x00ABCDEF}, Case{false, true, true, 120, 0x00B4B4B4},
                         Case{false, true, true, 200, 0x00FFFFFF}, Case{false, true, false, 120, 0x00102030},
                         Case{false, false, true, 0, 0x00C0C0C0}, Case{false, false, false, 0, 0x00102030}}) {
        document::Collage collage;
        collage.BgColor = 0x00102030;
        // BackgroundKind 1 is the textured case in this table, 0 the plain one.
        collage.Background.BackgroundKind = c.texture ? 1 : 0;
        document::SCREENOBJECT o{};
        o.Halo = c.halo;
        o.HaloColor = 0x00ABCDEF;
        o.Shadow = c.shadow;
        o.ShadowIntensity = c.intensity;
        EXPECT_EQ(rotationFillColour(collage, o), c.expected) << c.halo << c.shadow << c.texture;
    }
}

TEST(RotatePhoto, ALongStripKeepsItsEndsWhenTurned)
{
    // A 1 x 64 strip at 45 degrees has a 46 x 46 box; the strip must be
    // turned whole and reach into both corners of the box.
    PipelineFixture f(200, 200);
    const int slot = f.addPhoto(solid(1, 64, 0x00000000), 0, 0);
    applyRotationAngle(f.collage, slot, 45, f.host);
    const imaging::PixelView rotated = f.collage.object(slot).ResizedPhotoStream->pixels();
    // The 46 x 46 box comes from 64 x sin 45 + 1 x cos 45, about 45.96.
    ASSERT_EQ(rotated.width, 46);
    ASSERT_EQ(rotated.height, 46);
    int minX = rotated.width, maxX = -1;
    for (int y = 0; y < rotated.height; ++y)
        for (int x = 0; x < rotated.width; ++x)
            if (pixelAt(rotated, x, y) != 0x00FFFFFFu) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_LE(minX, 2);
    // Strip pixels within 2 of both left and right edges show the strip reaches both corners
    // rather than being cut short.
    EXPECT_GE(maxX, 43);
}

TEST(RotatePhoto, NoRotationRestoresTheUnrotatedSize)
{
    PipelineFixture f(400, 400);
    const int slot = f.addPhoto(noise(200, 100, 5), 0, 0);
    applyRotationAngle(f.collage, slot, 30, f.host);
    applyRotationAngle(f.collage, slot, 0, f.host);
    const document::ScreenObject& o = f.collage.object(slot);
    EXPECT_FALSE(o.Rotated);
    EXPECT_EQ(o.Width, 200);
    EXPECT_EQ(o.Height, 100);
    EXPECT_EQ(o.ResizedPhotoStream->width(), 200);
    EXPECT_EQ(o.ResizedPhotoStream->height(), 100);
    // Unrotated sizes return to 0 and the ratios to 1 once the object is upright.
    EXPECT_EQ(o.UnrotatedWidth, 0);
    EXPECT_EQ(o.UnrotatedHeight, 0);
    EXPECT_EQ(o.RotationWidthRatio, 1.0f);
    EXPECT_EQ(o.RotationHeightRatio, 1.0f);
}

TEST(RotatePhoto, UnrotateAllPhotosPutsEveryRotatedPhotoUpright)
{
    PipelineFixture f(400, 400);
    const int a = f.addPhoto(noise(120, 60, 1), 0, 0);
    const int b = f.addPhoto(noise(50, 70, 2), 150, 150);
    applyRotationAngle(f.collage, a, 30, f.host);
    applyRotationAngle(f.collage, b, 270, f.host);
    UnrotateAllPhotos(f.collage, f.host);
    // Each object returns to its own original size, whatever angle it had.
    for (auto [slot, w, h] : {std::tuple{a, 120, 60}, {b, 50, 70}}) {
        const document::ScreenObject& o = f.collage.object(slot);
        EXPECT_FALSE(o.Rotated);
        EXPECT_EQ(o.RotationAngle, 0);
        EXPECT_EQ(o.Width, w);
        EXPECT_EQ(o.Height, h);
        EXPECT_EQ(o.ResizedPhotoStream->width(), w);
        EXPECT_TRUE(o.ScreenValid);
    }
}

TEST(RotatePhoto, ATransparentPhotosKeyColourBecomesTheFillColour)
{
    // White surround (the key colour) around a red square: after the turn no
    // pure white is left and the red is still there.
    imaging::Bitmap photo = solid(40, 40, 0x00FFFFFF);
    for (int y = 15; y < 25; ++y)
        for (int x = 15; x < 25; ++x)
            setPixel(photo.view(), x, y, 0x000000FF);
    PipelineFixture f(200, 200);
    f.collage.BgColor = 0x00008000;
    const int slot = f.addPhoto(photo, 0, 0, 0, 0, true);
    applyRotationAngle(f.collage, slot, 30, f.host);
    const document::ScreenObject& o = f.collage.object(slot);
    // The key colour is still white after the turn.
    EXPECT_EQ(o.TransparentKeyColor, 0x00FFFFFFu);
    const imaging::PixelView rotated = o.ResizedPhotoStream->pixels();
    int white = 0;
    for (int y = 0; y < rotated.height; ++y)
        for (int x = 0; x < rotated.width; ++x)
            white += pixelAt(rotated, x, y) == 0x00FFFFFFu;
    // No white pixel remains: the key-coloured surround and the new corners both carry the fill
    // colour.
    EXPECT_EQ(white, 0);
    EXPECT_EQ(pixelAt(rotated, rotated.width / 2, rotated.height / 2), 0x000000FFu);
}

TEST(RotatePhoto, RotatedCornersShowTheObjectsBeneathWithSoftEdges)
{
    PipelineFixture f(300, 300, 1.0f, 0x00AA5500);
    const int slot = f.addPhoto(solid(100, 100, 0x00000000), 10, 10);
    applyRotationAngle(f.collage, slot, 45, f.host);
    const imaging::PixelView display = f.collage.object(slot).DisplayPhotoStream->pixels();
    // The corner outside the diamond shows the wallpaper beneath through the rotation mask.
    EXPECT_EQ(pixelAt(display, 0, 0), 0x00AA5500u);
    EXPECT_EQ(pixelAt(display, display.width / 2, display.height / 2), 0u);
    // Along the edges there are pixels between photo and wallpaper.
    bool soft = false;
    for (int y = 0; y < display.height && !soft; ++y)
        for (int x = 0; x < display.width && !soft; ++x) {
            const std::uint32_t p = pixelAt(display, x, y);
            // Any pixel neither black nor wallpaper is a blended edge pixel.
            soft = p != 0 && p != 0x00AA5500u;
        }
    EXPECT_TRUE(soft);
}

TEST(RotatePhoto, TheRotationMaskStaysInPlaceWhenTheViewIsScrolled)
{
    // A 45-degree diamond in a 142 x 141 box, the view scrolled 40 pixels
    // right: viewport (31, 20) is object (71, 20), inside the diamond.
    PipelineFixture f(200, 200, 1.0f, 0x00AA5500);
    f.window.View.PaintBoxLeft = -40;
    const int slot = f.addPhoto(solid(100, 100, 0x00000000), 0, 0);
    applyRotationAngle(f.collage, slot, 45, f.host);
    const imaging::PixelView display = f.collage.object(slot).DisplayPhotoStream->pixels();
    // Display is indexed in viewport coordinates, so this pixel is object (71, 20), inside the
    // diamond, and must be the photo's black.
    EXPECT_EQ(pixelAt(display, 31, 20), 0u);
    // Viewport (0, 0) is object (40, 0), outside the diamond's top edge, so the wallpaper shows.
    EXPECT_EQ(pixelAt(display, 0, 0), 0x00AA5500u);
}

TEST(RotatePhoto, AReloadedPhotoIsTakenFromItsStreamWhenTheWorkingBitmapIsStale)
{
    PipelineFixture f(400, 400);
    const int slot = f.addPhoto(noise(200, 100, 9), 0, 0);
    document::ScreenObject& o = f.collage.object(slot);
    // As a project reload leaves it: the unrotated photo in the stream, the
    // angle set, the working bitmap holding something else.
    o.RotationAngle = 90;
    o.Rotated = 1;
    o.UnrotatedWidth = 200;
    o.UnrotatedHeight = 100;
    // A 7 x 7 working bitmap that matches nothing in this object.
    workingBitmaps(f.collage).ResizedBitmap = solid(7, 7, 0);
    RecordingHost host(f.window);
    RotatePhoto(f.collage, slot, false, host);
    EXPECT_TRUE(host.errors.empty());
    // 200 x 100 at 90 degrees gives 100 x 200, so the photo was taken from its stream rather than
    // the 7 x 7 bitmap.
    EXPECT_EQ(o.Width, 100);
    EXPECT_EQ(o.Height, 200);
}

TEST(RotatePhoto, DamagedRotationFieldsFromAFileAreHandledSafely)
{
    struct Case {
        int angle;
        int unrotatedWidth;
        int unrotatedHeight;
        int width;
        int height;
    };
    // -270 and 450 turn as 90 does; angles and sizes no dialog can give
    // still end in a photo of some size, without reading or writing outside
    // a bitmap.
    for (const Case c : {Case{-270, 200, 100, 100, 200}, Case{450, 200, 100, 100, 200},
                         Case{std::numeric_limits<int>::min(), 200, 100, 0, 0}, Case{30, -5, 7, 0, 0},
                         Case{30, 0, 0, 224, 187}}) {
        PipelineFixture f(400, 400);
        const int slot = f.addPhoto(noise(200, 100, 4), 0, 0);
        document::ScreenObject& o = f.collage.object(slot);
        o.RotationAngle = c.angle;
        o.Rotated = 1;
        o.UnrotatedWidth = c.unrotatedWidth;
        o.UnrotatedHeight = c.unrotatedHeight;
        // Loads the working bitmap from the object's resized stream before RotatePhoto reads the
        // damaged fields.
        f.collage.object(slot).ResizedPhotoStream->loadInto(workingBitmaps(f.collage).ResizedBitmap, 4);
        RecordingHost host(f.window);
        RotatePhoto(f.collage, slot, false, host);
        EXPECT_GT(o.Width, 0) << c.angle;
        EXPECT_GT(o.Height, 0) << c.angle;
        // Cases with width 0 only require some positive size; with unrotated size 0 x 0 at 30
        // degrees the box is that of the 200 x 100 photo, 224 x 187.
        if (c.width) {
            EXPECT_EQ(o.Width, c.width) << c.angle;
            EXPECT_EQ(o.Height, c.height) << c.angle;
        }
    }
}

TEST(ZoomObjects, RebuildsScreenBitmapsAndRotationMasksAtTheNewZoom)
{
    PipelineFixture f(400, 400);
    const int plain = f.addPhoto(noise(100, 60, 1), 0, 0);
    const int turned = f.addPhoto(noise(100, 100, 2), 150, 150);
    applyRotationAngle(f.collage, turned, 45, f.host);
    f.collage.Zoom = 0.5f;
    // Zoom 0.5 halves screen bitmaps: 100 x 60 becomes 50 x 30 and marks the object for refresh.
    zoomObjects(f.collage, f.host);
    EXPECT_TRUE(f.collage.object(plain).NeedsRefresh);
    EXPECT_EQ(f.collage.object(plain).ScreenPhotoStream->width(), 50);
    EXPECT_EQ(f.collage.object(plain).ScreenPhotoStream->height(), 30);
    EXPECT_EQ(f.collage.object(turned).RotationMaskStream->width(), 71);
    // The turned object's mask shrinks from 142 to 71 wide, while its canvas width stays 142.
    EXPECT_EQ(f.collage.object(turned).Width, 142);
}

} // namespace
} // namespace quiltara::pipeline
