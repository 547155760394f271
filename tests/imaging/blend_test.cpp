#include "imaging/blend.h"

#include "imaging/bitmap.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

namespace quiltara::imaging {
namespace {

using testing::randomBitmap;

// One channel of the object's blend over what lies beneath it: the mask's
// blue value m (-1 outside the mask) turns the transparency into the amount.
int expectedChannel(int p, int b, int transparency, int m)
{
    int a = transparency;
    if (m >= 0)
        a = 255 - m * (255 - transparency) / 255;
    if (a == 0)
        return p;
    const float f = static_cast<float>(a) / 255.0f;
    return static_cast<int>((1.0f - f) * static_cast<float>(p) + f * static_cast<float>(b));
}

TEST(BlendOver, MaskAndTransparencyWhereverTheMaskReaches)
{
    // The display sits at (-3, 5) over the background; the mask is read at
    // (x + ox, y + oy). It covers the whole visible part in the first case
    // (one pass over whole rows) and only some of it in the second (pixels
    // beyond it take the transparency alone).
    const struct {
        int maskWidth, maskHeight, ox, oy;
    } cases[] = {{90, 70, 4, 2}, {30, 20, -6, 3}};
    for (const int bpp : {3, 4})
        for (const auto& c : cases) {
            Bitmap display = randomBitmap(61, 47, bpp, 1);
            const Bitmap before = display;
            const Bitmap background = randomBitmap(70, 50, bpp, 2);
            const Bitmap mask = randomBitmap(c.maskWidth, c.maskHeight, bpp, 3);
            BlendRule rule;
            rule.transparency = 90;
            rule.masked = true;
            rule.mask = mask.view();
            rule.ox = c.ox;
            rule.oy = c.oy;
            blendOver(display.view(), background.view(), -3, 5, rule);
            for (int y = 0; y < 45; ++y)
                for (int x = 3; x < 61; ++x) {
                    const int mx = x + c.ox, my = y + c.oy;
                    const bool inMask = mx >= 0 && my >= 0 && mx < c.maskWidth && my < c.maskHeight;
                    const int m = inMask ? mask.view().pixel(mx, my)[0] : -1;
                    for (int ch = 0; ch < 3; ++ch)
                        ASSERT_EQ(display.view().pixel(x, y)[ch],
                                  expectedChannel(before.view().pixel(x, y)[ch],
                                                  background.view().pixel(x - 3, y + 5)[ch], 90, m))
                            << bpp << " bpp, mask " << c.maskWidth << ", at " << x << "," << y;
                }
            // Below the background's edge nothing changes.
            EXPECT_EQ(display.view().pixel(10, 46)[0], before.view().pixel(10, 46)[0]);
        }
}

} // namespace
} // namespace quiltara::imaging
