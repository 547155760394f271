#include "pipeline/text_block.h"

#include "pipeline/render_pass.h"
#include "pipeline/texts.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

namespace quiltara::pipeline {
namespace {

using document::TextSettings;
using testing::noise;
using testing::PipelineFixture;
using testing::pixelAt;
using testing::RecordingHost;
using testing::solid;

// Opaque glyphs of seeded random colours over the whole block.
imaging::Bitmap opaqueGlyphs(int width, int height)
{
    imaging::Bitmap glyphs = noise(width, height, 7, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            glyphs.view().pixel(x, y)[3] = 255;
    return glyphs;
}

imaging::Bitmap transparentGlyphs(int width, int height)
{
    imaging::Bitmap glyphs(width, height, 4);
    glyphs.fill(0);
    return glyphs;
}

TEST(ComposeTextBlock, ShadowIntensityOneIsDarkAndTenIsFaint)
{
    // A blurred silhouette of grey 25 (intensity 1) or 250 (intensity 10)
    // over white: v = grey x grey / 255, the background times v / 255.
    struct Case {
        std::uint8_t grey;
        std::uint32_t expected;
    };
    for (const Case c : {Case{25, 0x020202}, Case{250, 0xF5F5F5}, Case{255, 0xFFFFFF}}) {
        TextSettings s;
        s.TextDropShadow = 1;
        s.TextShadowDepth = 2;
        const imaging::Bitmap blur = solid(10, 10, c.grey * 0x010101u, 3);
        imaging::Bitmap target = solid(10, 10, 0xFFFFFF, 4);
        composeTextBlock(s, transparentGlyphs(10, 10).view(), blur.view(), 10, 10, 0, 0, target.view());
        EXPECT_EQ(pixelAt(target, 5, 5), c.expected) << int(c.grey);
        // The shadow falls 2 pixels right and down: the first two rows and
        // columns have no blur pixel above and left of them.
        EXPECT_EQ(pixelAt(target, 1, 5), 0xFFFFFFu);
        EXPECT_EQ(pixelAt(target, 5, 1), 0xFFFFFFu);
    }
}

TEST(ComposeTextBlock, AHaloTintsTowardItsColourWhereTheSilhouetteIsDark)
{
    TextSettings s;
    s.TextHalo = 1;
    s.TextHaloColor = 0x0000FF; // red
    s.TextShadowDepth = 9;      // not a shadow: no offset
    imaging::Bitmap blur = solid(4, 1, 0xFFFFFF, 3);
    testing::setPixel(blur.view(), 0, 0, 0x000000);
    testing::setPixel(blur.view(), 1, 0, 0x808080); // 128 squared twice: 16.19, a = 0.0635
    imaging::Bitmap target = solid(4, 1, 0x404040, 3);
    composeTextBlock(s, transparentGlyphs(4, 1).view(), blur.view(), 4, 1, 0, 0, target.view());
    EXPECT_EQ(pixelAt(target, 0, 0), 0x0000FFu);
    EXPECT_EQ(pixelAt(target, 1, 0), 0x0404F2u); // (1 - a) x 255 + a x 64 for red, a x 64 else
    EXPECT_EQ(pixelAt(target, 2, 0), 0x404040u);
}

TEST(ComposeTextBlock, BorderFramesStandAtTheBlocksTrueEdges)
{
    TextSettings s;
    s.TextBackground = 1;
    s.TextBgColor = 0x00FF00;
    s.TextBorder = 1;
    s.TextBorderWidth = 2;
    s.TextBgOutlineColor = 0x0000FF;
    // The part from (5, 3) of a 30 x 20 block: the left and top frames are
    // outside it, the right ones at block x 29 and 28.
    imaging::Bitmap part = solid(25, 17, 0, 4);
    composeTextBlock(s, transparentGlyphs(30, 20).view(), {}, 30, 20, 5, 3, part.view());
    EXPECT_EQ(pixelAt(part, 0, 5), 0x00FF00u);
    EXPECT_EQ(pixelAt(part, 5, 0), 0x00FF00u);
    EXPECT_EQ(pixelAt(part, 24, 5), 0x0000FFu); // block x 29
    EXPECT_EQ(pixelAt(part, 23, 5), 0x0000FFu); // block x 28
    EXPECT_EQ(pixelAt(part, 22, 5), 0x00FF00u);
    EXPECT_EQ(pixelAt(part, 5, 16), 0x0000FFu); // block y 19
}

TEST(ComposeTextBlock, GlyphsCoverByTheirCoverage)
{
    imaging::Bitmap glyphs(2, 1, 4);
    glyphs.fill(0);
    std::uint8_t* half = glyphs.view().pixel(0, 0);
    half[2] = 128; // red at half coverage, premultiplied
    half[3] = 128;
    imaging::Bitmap target = solid(2, 1, 0xFFFFFF, 3);
    composeTextBlock(TextSettings{}, glyphs.view(), {}, 2, 1, 0, 0, target.view());
    EXPECT_EQ(pixelAt(target, 0, 0), 0x7F7FFFu);
    EXPECT_EQ(pixelAt(target, 1, 0), 0xFFFFFFu);
}

TEST(ComposeTextPreview, TheBlockStandsOnStripesAndTheRestIsWhite)
{
    const imaging::Bitmap box =
        composeTextPreview(TextSettings{}, transparentGlyphs(20, 20).view(), {}, 20, 20, 40, 30);
    EXPECT_EQ(box.width(), 40);
    EXPECT_EQ(pixelAt(box, 2, 12), 0xEAEAEAu);  // a vertical bar
    EXPECT_EQ(pixelAt(box, 12, 2), 0xEAEAEAu);  // a horizontal bar
    EXPECT_EQ(pixelAt(box, 17, 17), 0xFFFFFFu); // between the bars
    EXPECT_EQ(pixelAt(box, 22, 2), 0xFFFFFFu);  // beside the block
}

struct TextFixture : PipelineFixture {
    using PipelineFixture::PipelineFixture;

    int addText(int left, int top, int width, int height)
    {
        const int slot = document::AddNewSelection(collage, left, top, width, height);
        document::ScreenObject& o = collage.object(slot);
        o.InUse = 1;
        o.IsText = 1;
        o.IsPhoto = 0;
        o.UnrotatedWidth = width;
        o.UnrotatedHeight = height;
        storeTextPicture(o, opaqueGlyphs(width, height), {});
        o.NeedsRefresh = 1;
        return slot;
    }
};

TEST(DisplayTextBlock, TheSamePictureAtTwoScrollPositions)
{
    for (int bpp : {3, 4}) {
        TextFixture f(64, 48, 1.0f, 0x00204060, bpp);
        const int slot = f.addText(10, 10, 100, 30);
        RenderAllMarkedPhotos(f.collage, f.host);
        const imaging::Bitmap first = [&] {
            imaging::Bitmap b;
            f.collage.object(slot).ScreenPhotoStream->loadInto(b, bpp);
            return b;
        }();
        ASSERT_EQ(first.width(), 54); // collage x 10 ... 63
        // Scrolled 30 pixels right: the visible part starts at block x 20.
        f.window.View.PaintBoxLeft = -30;
        f.collage.object(slot).NeedsRefresh = 1;
        RenderAllMarkedPhotos(f.collage, f.host);
        imaging::Bitmap second;
        f.collage.object(slot).ScreenPhotoStream->loadInto(second, bpp);
        ASSERT_EQ(second.width(), 64);
        for (int y = 0; y < 30; ++y)
            for (int x = 20; x < 54; ++x)
                ASSERT_EQ(pixelAt(first, x, y), pixelAt(second, x - 20, y))
                    << x << "," << y << " bpp " << bpp;
    }
}

TEST(DisplayTextBlock, HalfZoomHalvesTheScreenBitmap)
{
    TextFixture f(200, 100, 0.5f);
    const int slot = f.addText(0, 0, 61, 41);
    RenderAllMarkedPhotos(f.collage, f.host);
    const document::ScreenObject& o = f.collage.object(slot);
    EXPECT_EQ(o.ScreenPhotoStream->width(), 30);
    EXPECT_EQ(o.ScreenPhotoStream->height(), 20);
    EXPECT_TRUE(o.ScreenValid);
    EXPECT_FALSE(o.NeedsRefresh);
}

TEST(DisplayTextBlock, TheTextCoversWhatLiesBehindIt)
{
    TextFixture f(64, 48, 1.0f, 0x00204060);
    const int slot = f.addText(0, 0, 20, 20);
    document::ScreenObject& o = f.collage.object(slot);
    // Glyphs only in the top-left quarter; the rest shows the wallpaper.
    imaging::Bitmap glyphs = transparentGlyphs(20, 20);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            std::uint8_t* p = glyphs.view().pixel(x, y);
            p[0] = p[3] = 255; // blue
        }
    storeTextPicture(o, glyphs, {});
    RecordingHost host(f.window);
    RenderAllMarkedPhotos(f.collage, host);
    EXPECT_TRUE(host.errors.empty());
    const imaging::PixelView screen = o.ScreenPhotoStream->pixels();
    EXPECT_EQ(pixelAt(screen, 5, 5), 0xFF0000u);
    EXPECT_EQ(pixelAt(screen, 15, 15), 0x00204060u);
}

} // namespace
} // namespace quiltara::pipeline
