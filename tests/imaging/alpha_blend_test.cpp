/*
 * Checks alphaBlend against referenceChannel, which spells out the same arithmetic for one
 * channel. alphaBlend mixes a foreground picture over a background into an output view, using a
 * transparency and an optional mask. One test walks hand-worked cases on solid pictures. Another
 * compares every byte of random pictures over every pairing of 24- and 32-bit photo, background
 * and mask formats and three output targets, two of which alias an input, with the vector path on
 * and off. The rest sweep all mask values at all transparencies and check that only the part all
 * views share is written.
 */
#include "imaging/alpha_blend.h"

#include "imaging/bitmap.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace quiltara::imaging {
namespace {

using testing::pixelBytes;
using testing::randomBitmap;

// Builds a bitmap of the given size and bytes per pixel with every pixel set to one colour through
// fill.
Bitmap solid(int width, int height, int bpp, std::uint32_t colour)
{
    Bitmap b(width, height, bpp);
    b.fill(colour);
    return b;
}

// The blend written out: amount, then each channel in 32-bit floats.
int referenceChannel(int foreground, int background, int transparency, int maskValue)
{
    // Without a mask the amount is the transparency. With a mask m, integer arithmetic gives 255 -
    // m * (255 - t) / 255, so m 255 gives t itself and m 0 gives 255. For example, m 128 at t 0
    // gives 255 - 128 = 127.
    int a = transparency;
    if (maskValue >= 0)
        a = 255 - maskValue * (255 - transparency) / 255;
    float out = static_cast<float>(foreground);
    // Amount 0 keeps the foreground byte exactly, without going through floats.
    if (a > 0) {
        const float f = static_cast<float>(a) / 255.0f;
        out = (1.0f - f) * static_cast<float>(foreground) + f * static_cast<float>(background);
    }
    // The cast truncates: 200 over 40 at amount 127 is about 120.3 and gives 120.
    return static_cast<int>(out);
}

TEST(AlphaBlend, WhiteShowsThePhotoBlackWhatLiesBeneathGreyBlends)
{
    // For mask 64 at transparency 200 the amount is 255 - 64 * 55 / 255 = 242, and 200 * 13 / 255
    // + 40 * 242 / 255 is about 48.2, so the expected value is 48.
    const struct {
        int maskValue; // -1: no mask
        int transparency;
        int expected; // photo channel 200 over 40
    } cases[] = {
        {255, 0, 200},   {0, 0, 40},   {128, 0, 120}, {-1, 0, 200},   {-1, 128, 119}, {-1, 255, 40},
        {255, 128, 119}, {0, 128, 40}, {64, 200, 48}, {255, 255, 40}, {-1, 300, 40},  {-1, -5, 200},
    };
    for (const auto& c : cases) {
        // Each case builds fresh pictures: a 4-byte photo over a 3-byte background, so every case
        // also crosses formats.
        const Bitmap photo = solid(3, 2, 4, 0x00C8C8C8);
        const Bitmap under = solid(3, 2, 3, 0x00282828);
        const Bitmap mask =
            solid(3, 2, 4, 0x00010101u * static_cast<std::uint32_t>(std::max(c.maskValue, 0)));
        Bitmap out(3, 2, 4);
        const PixelView maskView = mask.view();
        alphaBlend(under.view(), photo.view(), c.maskValue >= 0 ? &maskView : nullptr, out.view(),
                   c.transparency);
        const std::string at =
            "mask " + std::to_string(c.maskValue) + ", transparency " + std::to_string(c.transparency);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(out.view().pixel(x, y)[ch], c.expected) << at;
        // The hand-worked table is itself checked against the reference, with the transparency
        // clamped to 0...255. The cases 300 and -5 expect alphaBlend to treat them as 255, which
        // gives the background, and 0, which keeps the photo.
        EXPECT_EQ(c.expected, referenceChannel(200, 40, std::clamp(c.transparency, 0, 255), c.maskValue))
            << at;
    }
}

// Where the blend writes: a bitmap of its own, the foreground's memory or the background's memory.
enum class Target { Separate, Foreground, Background };

// Blends random pictures of the given formats (mask 0: none) and compares
// every byte with the plain arithmetic.
::testing::AssertionResult blendsAsThePlainArithmetic(int fb, int bb, int mb, Target target, int transparency)
{
    // With 3 bytes per pixel a 37-pixel row is 111 bytes, padded to 112.
    const int w = 37, h = 600; // odd width, padded rows; tall enough to be split
    const auto seed = static_cast<std::uint32_t>(fb * 100 + bb * 10 + mb + transparency);
    Bitmap photo = randomBitmap(w, h, fb, seed);
    Bitmap under = randomBitmap(w, h, bb, seed + 1);
    // With mb 0 a 3-byte mask bitmap is still drawn, but its view is never handed to alphaBlend.
    const Bitmap mask = randomBitmap(w, h, mb ? mb : 3, seed + 2);
    // Copies are taken before blending, because with the Foreground or Background target the
    // output overwrites one of the inputs.
    const Bitmap photoBefore = photo;
    const Bitmap underBefore = under;
    Bitmap separate(w, h, 4);
    const PixelView out = target == Target::Separate     ? separate.view()
                          : target == Target::Foreground ? photo.view()
                                                         : under.view();
    const PixelView maskView = mask.view();
    alphaBlend(under.view(), photo.view(), mb ? &maskView : nullptr, out, transparency);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* f = photoBefore.view().pixel(x, y);
            const std::uint8_t* b = underBefore.view().pixel(x, y);
            const std::uint8_t* o = out.pixel(x, y);
            // The mask value is the mask's first byte; -1 tells referenceChannel there is none.
            const int m = mb ? mask.view().pixel(x, y)[0] : -1;
            for (int c = 0; c < 3; ++c)
                if (o[c] != referenceChannel(f[c], b[c], transparency, m))
                    return ::testing::AssertionFailure() << "channel " << c << " at " << x << "," << y;
            // A 4-byte output keeps the photo's fourth byte when the photo has one, and holds 0
            // otherwise, whatever the background holds.
            if (out.bytesPerPixel == 4 && o[3] != (fb == 4 ? f[3] : 0))
                return ::testing::AssertionFailure() << "fourth byte at " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

TEST(AlphaBlend, EveryPixelAsThePlainArithmetic)
{
    // Every mix of formats, written apart, over the foreground and over the
    // background, with and without the vector path.
    for (const bool vector : {true, false})
        for (const int fb : {3, 4})
            for (const int bb : {3, 4})
                for (const int mb : {0, 3, 4})
                    for (const Target target : {Target::Separate, Target::Foreground, Target::Background})
                        for (const int transparency : {0, 77, 255}) {
                            // The vector switch is set before each run; the loops make 2 x 2 x 2 x
                            // 3 x 3 x 3 = 216 runs.
                            allowVectorBlend(vector);
                            EXPECT_TRUE(blendsAsThePlainArithmetic(fb, bb, mb, target, transparency))
                                << "photo " << fb << ", under " << bb << ", mask " << mb << ", target "
                                << static_cast<int>(target) << ", transparency " << transparency
                                << (vector ? ", vector" : ", plain");
                        }
    // The switch outlives the test, so the default is restored for the tests that follow.
    allowVectorBlend(true);
}

TEST(AlphaBlend, EveryMaskValueAtEveryTransparency)
{
    // A row of all 256 mask values over a photo channel of 200 and a
    // background of 40, at each transparency.
    Bitmap photo(256, 1, 4), under(256, 1, 4), mask(256, 1, 4), out(256, 1, 4);
    photo.fill(0x00C8C8C8);
    under.fill(0x00282828);
    // Clearing first leaves the mask's other bytes 0; only the first byte of each pixel carries
    // its value m.
    mask.fill(0);
    for (int m = 0; m < 256; ++m)
        mask.view().pixel(m, 0)[0] = static_cast<std::uint8_t>(m);
    const PixelView maskView = mask.view();
    for (int t = 0; t < 256; ++t) {
        alphaBlend(under.view(), photo.view(), &maskView, out.view(), t);
        // Only the green channel is compared, which covers all 65536 pairs of mask value and
        // transparency.
        for (int m = 0; m < 256; ++m)
            ASSERT_EQ(out.view().pixel(m, 0)[1], referenceChannel(200, 40, t, m))
                << "mask " << m << ", t " << t;
    }
}

TEST(AlphaBlend, WritesOnlyThePartAllViewsShare)
{
    const Bitmap photo = solid(5, 4, 3, 0x00FFFFFF);
    const Bitmap under = solid(3, 6, 3, 0x00000000);
    const Bitmap mask = solid(4, 2, 3, 0x00FFFFFF);
    Bitmap out = solid(6, 6, 3, 0x00123456);
    const PixelView maskView = mask.view();
    // Photo 5 x 4, background 3 x 6, mask 4 x 2 and output 6 x 6 share only the top-left 3 x 2
    // block. There a white mask at transparency 0 gives amount 0, so those pixels take the photo's
    // 0xFF. Every other output pixel keeps the first byte 0x12 it was filled with.
    alphaBlend(under.view(), photo.view(), &maskView, out.view(), 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(out.view().pixel(x, y)[0], x < 3 && y < 2 ? 0xFF : 0x12) << x << "," << y;
}

} // namespace
} // namespace quiltara::imaging
