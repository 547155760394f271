#include "pipeline/shadow_effects.h"

#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "imaging/gaussian_blur.h"
#include "imaging/shadow_pixels.h"
#include "pipeline/render_pass.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

namespace quiltara::pipeline {
namespace {

using testing::noise;
using testing::PipelineFixture;
using testing::pixelAt;
using testing::solid;

// What a plain photo with a shadow shows at 100 %, made from the imaging
// routines directly: the silhouette blurred with the interior skipped,
// blended into white shifted by 2 x depth - 1, the photo on top.
imaging::Bitmap expectedShadow(int width, int height, std::uint32_t photo, int depth, int grey, bool halo,
                               std::uint32_t haloColour)
{
    imaging::Bitmap blur;
    imaging::drawRectSilhouette(blur, width + 160, height + 160, 80, static_cast<std::uint8_t>(grey));
    imaging::GSSmartBlur(blur, halo ? depth + 0.0001 : 4.0001, true, 0, 200);
    imaging::Bitmap out(width + 160, height + 160, 4);
    out.fill(0x00FFFFFF);
    imaging::AlphaBlendWallpaperWithBlur(out.view(), blur.view(), nullptr, 0, 0, halo ? 0 : 2 * depth - 1,
                                         {halo, haloColour});
    imaging::fillPixels(imaging::PixelView{out.view().pixel(80, 80), width, height, 4, out.stride()}, photo);
    return out;
}

// Renders the collage with the object's blur to be made afresh; its
// display bitmap.
imaging::PixelView renderedDisplay(PipelineFixture& f, int slot)
{
    auto& o = f.collage.object(slot);
    o.BlurDirty = 1;
    o.NeedsRefresh = 1;
    RenderAllMarkedPhotos(f.collage, f.host);
    return o.DisplayPhotoStream->pixels();
}

TEST(RectDropShadow, MatchesTheShadowOfTheImagingRoutines)
{
    for (const bool halo : {false, true}) {
        PipelineFixture f(600, 400, 1.0f, 0x00FFFFFF);
        const int slot = f.addPhoto(solid(120, 90, 0x00808080), 150, 120);
        auto& o = f.collage.object(slot);
        o.Shadow = halo ? 0 : 1;
        o.Halo = halo ? 1 : 0;
        o.HaloColor = 0x000000FF;
        o.HaloDepth = 4;
        o.HaloIntensity = 50;
        o.ShadowDepth = 3;
        o.ShadowIntensity = 25;
        const imaging::PixelView display = renderedDisplay(f, slot);
        const imaging::Bitmap expected =
            expectedShadow(120, 90, 0x00808080, halo ? 4 : 3, halo ? 50 : 25, halo, 0x000000FF);
        ASSERT_EQ(display.width, expected.width());
        ASSERT_EQ(display.height, expected.height());
        for (int y = 0; y < display.height; ++y)
            for (int x = 0; x < display.width; ++x)
                ASSERT_EQ(pixelAt(display, x, y), pixelAt(expected, x, y))
                    << x << "," << y << " halo " << halo;
        EXPECT_EQ(o.EffectMargin, 80);
        EXPECT_FALSE(o.BlurDirty);
    }
}

TEST(RectDropShadow, AtHalfZoomTheDepthThreeShadowMovesOnePixel)
{
    // d = trunc(3 x 0.5) = 1, so the shadow is shifted by 2d - 1 = 1 pixel:
    // the column and row just past the photo's right and bottom edges are
    // darker than those just before its left and top edges, by the shift.
    PipelineFixture f(600, 400, 0.5f, 0x00FFFFFF);
    const int slot = f.addPhoto(solid(200, 160, 0x00808080), 200, 200);
    auto& o = f.collage.object(slot);
    o.Shadow = 1;
    o.ShadowDepth = 3;
    o.ShadowIntensity = 25;
    const imaging::PixelView display = renderedDisplay(f, slot);
    // The silhouette at 50 %: 180 x 160 with a 40-pixel margin; the photo
    // 100 x 80 at (m, m) of the visible rectangle, whose margin is 40 too.
    imaging::Bitmap blur;
    imaging::drawRectSilhouette(blur, 180, 160, 40, 25);
    imaging::GSSmartBlur(blur, 0.5 * 4.0001, true, 0, 100);
    imaging::Bitmap expected(display.width, display.height, 4);
    expected.fill(0x00FFFFFF);
    const document::Rect32 v = document::ObjectVisibleRect(f.collage, f.viewport(), slot, true, true);
    const document::Rect32 photo = document::ObjectVisibleRect(f.collage, f.viewport(), slot, false, true);
    const int ox = v.Left - photo.Left + 40, oy = v.Top - photo.Top + 40;
    imaging::AlphaBlendWallpaperWithBlur(expected.view(), blur.view(), nullptr, ox, oy, 1, {});
    imaging::fillPixels(imaging::PixelView{expected.view().pixel(photo.Left - v.Left, photo.Top - v.Top), 100,
                                           80, 4, expected.stride()},
                        0x00808080);
    for (int y = 0; y < display.height; ++y)
        for (int x = 0; x < display.width; ++x)
            ASSERT_EQ(pixelAt(display, x, y), pixelAt(expected, x, y)) << x << "," << y;
}

TEST(RectDropShadow, BelowFullZoomTheMarginHoldsTheWholeShadow)
{
    // Depth 20 shifts the shadow by 2d - 1 screen pixels (19 at 50 %, 29 at
    // 75 %): the visible rectangle's margin, trunc(80 x zoom) screen pixels
    // as in the blur, keeps it whole.
    for (const float zoom : {0.5f, 0.76f}) {
        PipelineFixture f(800, 600, zoom, 0x00FFFFFF);
        const int slot = f.addPhoto(solid(200, 160, 0x00808080), 300, 300);
        auto& o = f.collage.object(slot);
        o.Shadow = 1;
        o.ShadowDepth = 20;
        o.ShadowIntensity = 25;
        const imaging::PixelView display = renderedDisplay(f, slot);
        const int m = document::zoomTrunc(80, zoom), d = document::zoomTrunc(20, zoom);
        const document::Rect32 v = document::ObjectVisibleRect(f.collage, f.viewport(), slot, true, true);
        const document::Rect32 photo =
            document::ObjectVisibleRect(f.collage, f.viewport(), slot, false, true);
        EXPECT_EQ(v.Right - photo.Right, m) << zoom;
        EXPECT_EQ(photo.Left - v.Left, m) << zoom;
        ASSERT_EQ(display.width, v.Right - v.Left) << zoom;
        const int y = (photo.Top + photo.Bottom) / 2 - v.Top;
        EXPECT_LT(pixelAt(display, photo.Right - v.Left + 2 * d - 2, y) & 0xFF, 128u) << zoom;
        EXPECT_EQ(pixelAt(display, display.width - 1, y), 0x00FFFFFFu) << zoom;
    }
}

TEST(RectDropShadow, AShadowReachingIntoTheViewIsDrawn)
{
    // The photo lies just left of the view; its shadow margin reaches in.
    PipelineFixture f(300, 200, 1.0f, 0x00FFFFFF);
    const int slot = f.addPhoto(solid(100, 100, 0x00808080), 0, 50);
    f.window.View.PaintBoxLeft = -105; // scrolled 105 pixels right
    auto& o = f.collage.object(slot);
    o.Shadow = 1;
    o.ShadowIntensity = 25;
    o.EffectMargin = 80;
    o.BlurDirty = 1;
    o.NeedsRefresh = 1;
    EXPECT_FALSE(document::IsObjectOnScreen(f.collage, f.viewport(), slot));
    EXPECT_TRUE(document::IsObjectOrEffectOnScreen(f.collage, f.viewport(), slot));
    const document::Rect32 v = document::ObjectVisibleRect(f.collage, f.viewport(), slot, true, true);
    EXPECT_EQ(v, (document::Rect32{0, 0, 75, 200}));
    RenderAllMarkedPhotos(f.collage, f.host);
    ASSERT_TRUE(o.DisplayPhotoStream && o.DisplayPhotoStream->hasPicture());
    const imaging::PixelView display = o.DisplayPhotoStream->pixels();
    ASSERT_EQ(display.width, 75);
    // The shadow falls 5 pixels right of the photo's edge: dark at the view's
    // left edge level with the photo, white far above it.
    EXPECT_LT(pixelAt(display, 0, 100) & 0xFF, 128u);
    EXPECT_EQ(pixelAt(display, 70, 5), 0x00FFFFFFu);
    EXPECT_FALSE(o.NeedsRefresh);
}

TEST(ShadowedPhoto, AMoveWithTheBlurCachedShowsWhatAFreshRenderShows)
{
    // Over a noisy background, so that a pixel taken from the wrong place
    // shows; one photo in view, one cut by the view's left edge, each with a
    // shadow and with a halo, plain and transparent.
    struct Case {
        int left;
        bool halo, transparent;
    };
    for (const Case c : {Case{150, false, false}, Case{150, true, false}, Case{-40, false, false},
                         Case{-40, true, true}, Case{150, false, true}}) {
        PipelineFixture f(500, 400, 1.0f);
        f.window.Wallpaper = noise(500, 400, 3);
        imaging::Bitmap photo = noise(120, 90, 5);
        imaging::fillPixels(imaging::PixelView{photo.view().pixel(0, 0), 30, 20, 4, photo.stride()},
                            0x00FFFFFF);
        const int slot = f.addPhoto(photo, c.left, 120, 0, 0, c.transparent);
        auto& o = f.collage.object(slot);
        o.Shadow = c.halo ? 0 : 1;
        o.Halo = c.halo ? 1 : 0;
        o.HaloColor = 0x0000C0FF;
        o.HaloDepth = 3;
        renderedDisplay(f, slot);
        o.Left += 7;
        o.Top -= 3;
        document::UpdateSelRect(f.collage, slot);
        o.NeedsRefresh = 1;
        RenderAllMarkedPhotos(f.collage, f.host);
        ASSERT_FALSE(o.BlurDirty);
        const imaging::PixelView shown = o.DisplayPhotoStream->pixels();
        imaging::Bitmap moved(shown.width, shown.height, 4);
        imaging::copyPixels(shown, moved.view());
        const imaging::PixelView fresh = renderedDisplay(f, slot);
        ASSERT_EQ(fresh.width, moved.width()) << c.left;
        ASSERT_EQ(fresh.height, moved.height()) << c.left;
        for (int y = 0; y < fresh.height; ++y)
            for (int x = 0; x < fresh.width; ++x)
                ASSERT_EQ(pixelAt(moved, x, y), pixelAt(fresh, x, y))
                    << x << "," << y << " left " << c.left << " halo " << c.halo;
    }
}

} // namespace
} // namespace quiltara::pipeline
