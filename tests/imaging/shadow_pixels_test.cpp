#include "imaging/shadow_pixels.h"

#include "imaging/imaging_error.h"
#include "imaging/photo_border.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace quiltara::imaging {
namespace {

using testing::pixelBytes;

Bitmap filled(int width, int height, int bytesPerPixel, std::uint32_t colour)
{
    Bitmap b(width, height, bytesPerPixel);
    b.fill(colour);
    return b;
}

void setGrey(const PixelView& view, int x, int y, std::uint8_t grey)
{
    std::fill_n(view.pixel(x, y), 3, grey);
}

TEST(PhotoBorder, FrameCountIsTheTruncatedFloatProduct)
{
    const std::tuple<int, float, int> cases[] = {{4, 1.0f, 4},  {4, 0.5f, 2}, {4, 0.76f, 3}, {1, 0.76f, 0},
                                                 {3, 0.25f, 0}, {0, 1.0f, 0}, {-5, 1.0f, 0}, {21, 0.4f, 8}};
    for (const auto& [width, zoom, frames] : cases)
        EXPECT_EQ(borderFrameCount(width, zoom), frames) << width << " at " << zoom;
}

TEST(PhotoBorder, FramesRunInwardAndClipToTheView)
{
    for (const int bytesPerPixel : {3, 4}) {
        Bitmap b = filled(10, 8, bytesPerPixel, 0x00000000);
        drawBorderFrames(b.view(), 0, 0, 10, 8, 2, 0x00FF8040);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inFrame = std::min({x, y, 9 - x, 7 - y}) < 2;
                const std::uint8_t* p = b.view().pixel(x, y);
                EXPECT_EQ(p[0], inFrame ? 0xFF : 0) << x << "," << y;
                EXPECT_EQ(p[2], inFrame ? 0x40 : 0) << x << "," << y;
            }
    }
    // A rectangle far larger than the view: only its 1001st frame lies on
    // the view's edge, and the frames around the view are skipped, not walked.
    Bitmap big = filled(10, 8, 3, 0x00000000);
    drawBorderFrames(big.view(), -1000, -1000, 1010, 1008, 1001, 0x00FFFFFF);
    Bitmap expected = filled(10, 8, 3, 0x00000000);
    drawBorderFrames(expected.view(), 0, 0, 10, 8, 1, 0x00FFFFFF);
    EXPECT_EQ(pixelBytes(big.view()), pixelBytes(expected.view()));
    // Two billion frames around the origin: the last ones cover the view.
    drawBorderFrames(big.view(), -2000000000, -2000000000, 2000000000, 2000000000, 2000000000, 0x00FFFFFF);
    EXPECT_EQ(pixelBytes(big.view()), std::vector<std::uint8_t>(10 * 8 * 3, 255));
}

TEST(ShadowSilhouettes, RectangleMaskAndKeyColour)
{
    Bitmap rect;
    drawRectSilhouette(rect, 6, 5, 2, 120);
    EXPECT_EQ(rect.view().pixel(2, 2)[1], 120);
    EXPECT_EQ(rect.view().pixel(3, 2)[1], 120);
    EXPECT_EQ(rect.view().pixel(4, 2)[1], 255);
    EXPECT_EQ(rect.view().pixel(2, 3)[1], 255);

    Bitmap mask = filled(3, 2, 4, 0x00000000);
    mask.view().pixel(1, 0)[0] = 129; // only the blue channel counts
    mask.view().pixel(2, 1)[0] = 128;
    Bitmap silhouette;
    drawMaskSilhouette(mask.view(), 2, 1, 25, silhouette);
    ASSERT_EQ(silhouette.width(), 7);
    ASSERT_EQ(silhouette.height(), 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(silhouette.view().pixel(x, y)[2], x == 4 && y == 3 ? 25 : 255) << x << "," << y;

    Bitmap photo = filled(3, 1, 3, 0x00123456);
    photo.view().pixel(1, 0)[0] = 0x57;
    drawKeyColourSilhouette(photo.view(), 40, silhouette);
    EXPECT_EQ(pixelBytes(silhouette.view()),
              (std::vector<std::uint8_t>{255, 255, 255, 40, 40, 40, 255, 255, 255}));
}

TEST(AlphaBlendWallpaperWithBlur, DarkensOrTintsByTheSquaredBlurLevel)
{
    // Blur level 128: a shadow squares it once (64), a halo twice (16).
    Bitmap blur = filled(1, 1, 3, 0x00808080);
    Bitmap background = filled(1, 1, 4, 0x00C8C8C8); // 200 in every channel
    AlphaBlendWallpaperWithBlur(background.view(), blur.view(), nullptr, 0, 0, 0, {});
    EXPECT_EQ(background.view().pixel(0, 0)[0], 50); // 200 x 64/255 = 50.2

    // The halo colour pure red; its zero channels count as 1.
    background.fill(0x00C8C8C8);
    AlphaBlendWallpaperWithBlur(background.view(), blur.view(), nullptr, 0, 0, 0, {true, 0x000000FF});
    EXPECT_EQ(background.view().pixel(0, 0)[0], 13);  // 239/255 x 1 + 16/255 x 200
    EXPECT_EQ(background.view().pixel(0, 0)[2], 251); // 239/255 x 255 + 16/255 x 200

    // Levels above 252 are not squared.
    Bitmap light = filled(1, 1, 3, 0x00FEFEFE);
    background.fill(0x00FFFFFF);
    AlphaBlendWallpaperWithBlur(background.view(), light.view(), nullptr, 0, 0, 0, {});
    EXPECT_EQ(background.view().pixel(0, 0)[1], 254);
}

TEST(AlphaBlendWallpaperWithBlur, ShiftsTheShadowByTheOffsetAndLeavesTheRest)
{
    // One black blur pixel at (2, 1); with offset 5 and the blur's (1, 0)
    // at the background's corner it darkens background pixel (6, 6).
    Bitmap blur = filled(4, 3, 3, 0x00FFFFFF);
    setGrey(blur.view(), 2, 1, 0);
    const Bitmap original = filled(9, 8, 3, 0x00646464);
    Bitmap background = original;
    Bitmap out = filled(9, 8, 3, 0x00000003);
    const PixelView outView = out.view();
    AlphaBlendWallpaperWithBlur(background.view(), blur.view(), &outView, 1, 0, 5, {});
    EXPECT_EQ(pixelBytes(background.view()), pixelBytes(original.view()));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool partnered = x >= 4 && x <= 7 && y >= 5 && y <= 7;
            EXPECT_EQ(out.view().pixel(x, y)[2], x == 6 && y == 6 ? 0 : partnered ? 100 : 3) << x << "," << y;
        }
    Bitmap small(2, 2, 3);
    const PixelView smallView = small.view();
    EXPECT_THROW(AlphaBlendWallpaperWithBlur(background.view(), blur.view(), &smallView, 0, 0, 0, {}),
                 ImagingError);
}

// The blend written plainly, pixel by pixel, as described.
void referenceBlend(const PixelView& background, const PixelView& blur, int ox, int oy, int offset,
                    const GlowStyle& style)
{
    const auto deepen = [](int l) { return l <= 252 ? l * l / 255 : l; };
    for (int y = 0; y < background.height; ++y)
        for (int x = 0; x < background.width; ++x) {
            const int bx = x - offset + ox, by = y - offset + oy;
            if (bx < 0 || by < 0 || bx >= blur.width || by >= blur.height)
                continue;
            const std::uint8_t* q = blur.pixel(bx, by);
            int l = deepen((q[0] + q[1] + q[2]) / 3);
            if (style.halo)
                l = deepen(l);
            const float f = static_cast<float>(l) / 255.0f;
            std::uint8_t* b = background.pixel(x, y);
            const int h[3] = {std::max<int>(style.haloColour >> 16 & 0xFF, 1),
                              std::max<int>(style.haloColour >> 8 & 0xFF, 1),
                              std::max<int>(style.haloColour & 0xFF, 1)};
            for (int c = 0; c < 3; ++c)
                b[c] = static_cast<std::uint8_t>(style.halo ? (1.0f - f) * static_cast<float>(h[c]) + f * b[c]
                                                            : b[c] * f);
        }
}

TEST(AlphaBlendWallpaperWithBlur, MatchesThePlainLoop)
{
    // Styles in turn, so that tables kept from the call before must not be
    // reused for another colour or for a shadow.
    for (const int bytesPerPixel : {3, 4})
        for (const GlowStyle style : {GlowStyle{}, GlowStyle{true, 0x00FF2001}, GlowStyle{true, 0x0000FF80},
                                      GlowStyle{false, 0x0000FF80}}) {
            // Random levels, with white runs (which leave the background
            // as it is) in the top rows and every third pixel.
            Bitmap blur = testing::randomBitmap(45, 140, 3, 5);
            for (int y = 0; y < blur.height(); ++y)
                for (int x = 0; x < blur.width(); ++x)
                    if (y < 20 || x % 3 == 0)
                        std::memset(blur.view().pixel(x, y), 255, 3);
            const Bitmap original = testing::randomBitmap(71, 150, bytesPerPixel, 6);
            Bitmap expected = original, actual = original;
            referenceBlend(expected.view(), blur.view(), 3, 2, 7, style);
            AlphaBlendWallpaperWithBlur(actual.view(), blur.view(), nullptr, 3, 2, 7, style);
            EXPECT_EQ(pixelBytes(actual.view()), pixelBytes(expected.view())) << bytesPerPixel << style.halo;
            // Into another bitmap: the background is left alone and every
            // blended pixel, white or not, is written.
            Bitmap out(original.width(), original.height(), bytesPerPixel);
            out.fill(0x00808080);
            const std::uint8_t grey[3] = {0x80, 0x80, 0x80};
            const PixelView outView = out.view();
            AlphaBlendWallpaperWithBlur(original.view(), blur.view(), &outView, 3, 2, 7, style);
            // Background pixel (x, y) meets blur pixel (x - 4, y - 5).
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x) {
                    const bool blended = x >= 4 && x < 4 + blur.width() && y >= 5 && y < 5 + blur.height();
                    const std::uint8_t* want = blended ? expected.view().pixel(x, y) : grey;
                    ASSERT_EQ(std::memcmp(out.view().pixel(x, y), want, 3), 0)
                        << x << "," << y << " " << bytesPerPixel << style.halo;
                }
        }
}

TEST(ShadowComposites, MaskedPhotoThresholds)
{
    // mask value -> target channel: T0 = 100 (shadowed background), P = 200,
    // B = 40 (the pixels beneath, unshadowed).
    struct Case {
        bool halo;
        int mask;
        int transparency;
        int expected;
    };
    const Case cases[] = {
        {false, 200, 0, 100}, {false, 201, 0, 150},
        {false, 209, 0, 150}, {false, 210, 0, 164}, // 200 x 210/255
        {false, 255, 0, 200}, {false, 255, 255, 40},
        {false, 0, 255, 40},  {true, 180, 0, 100},
        {true, 181, 0, 150},  {true, 220, 0, 188}, // S = 35/255 x 135/255: (1 - S) 200 + S 48
        {true, 255, 0, 200},
    };
    for (const Case& c : cases) {
        Bitmap display = filled(1, 1, 4, 0x00C8C8C8);
        Bitmap mask = filled(1, 1, 3, 0x00000000);
        mask.view().pixel(0, 0)[0] = static_cast<std::uint8_t>(c.mask);
        Bitmap target = filled(3, 3, 4, 0x00646464);
        const Bitmap below = filled(3, 3, 4, 0x00282828);
        blendMaskedPhotoOverGlow(display.view(), mask.view(), target.view(), below.view(), 1, 2,
                                 {c.halo, 0x00303030}, 120, c.transparency);
        EXPECT_EQ(target.view().pixel(1, 2)[1], c.expected)
            << c.halo << " " << c.mask << " " << c.transparency;
        EXPECT_EQ(target.view().pixel(0, 0)[1], 100);
    }
}

TEST(ShadowComposites, CutOutPhotoSkipsWhiteAndFollowsTheRotationMask)
{
    Bitmap display = filled(2, 1, 3, 0x00C8C8C8);
    Bitmap cutOut = filled(2, 1, 3, 0x00FFFFFF);
    setGrey(cutOut.view(), 1, 0, 120);
    Bitmap target = filled(2, 1, 3, 0x00646464);
    const Bitmap below = filled(2, 1, 3, 0x00292929);
    blendCutOutPhotoOverGlow(display.view(), cutOut.view(), nullptr, target.view(), below.view(), 0, 0, 0);
    EXPECT_EQ(target.view().pixel(0, 0)[0], 100);
    EXPECT_EQ(target.view().pixel(1, 0)[0], 200);

    // Half transparent, and a rotation mask at 51 (r = 0.2) mixing in T0.
    target.fill(0x00646464);
    Bitmap rotation = filled(2, 1, 3, 0x00333333);
    const PixelView rotationView = rotation.view();
    blendCutOutPhotoOverGlow(display.view(), cutOut.view(), &rotationView, target.view(), below.view(), 0, 0,
                             255);
    EXPECT_EQ(target.view().pixel(1, 0)[0], 52); // 0.8 x 41 + 0.2 x 100
}

} // namespace
} // namespace quiltara::imaging
