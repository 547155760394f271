/*
 * Checks the colour effects against a reference that applies brightness, contrast, grayscale,
 * negative and colorize to each pixel in that order, built from the exported step functions and
 * HSVtoRGB. Hand-worked single pixels pin the arithmetic and the order, and neutral settings must
 * leave every byte alone. ApplyColorEffects must match the reference byte for byte over both
 * formats, several sizes and settings far outside their ranges. The preview functions are held to
 * the same reference with their own brightness factor. allowVectorColorEffects is set back to true
 * after the loop that switches it.
 */
#include "imaging/color_effects.h"

#include "test_pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace quiltara::imaging {
namespace {

using testing::pixelBytes;
using testing::randomBitmap;

// One pixel's channels in memory order, printable in failure messages.
struct Bgr {
    int b, g, r;
    friend bool operator==(const Bgr&, const Bgr&) = default;
};

std::ostream& operator<<(std::ostream& out, const Bgr& p)
{
    return out << "(B " << p.b << ", G " << p.g << ", R " << p.r << ")";
}

// The effects written out pixel by pixel in their order, from the step
// functions and HSVtoRGB, without tables.
Bgr referencePixel(Bgr p, const ColorSettings& s, float brightness)
{
    // The array is in memory order, so c[2] is red.
    int c[3] = {p.b, p.g, p.r};
    if (s.brightness != 0)
        for (int& v : c)
            v = brightnessStep(v, brightness);
    if (s.contrast != 0)
        for (int& v : c)
            v = contrastStep(v, contrastFactor(s.contrast));
    if (s.grayscale) {
        // A truncated integer average: 10, 20 and 40 give 23.
        const int grey = (c[0] + c[2] + c[1]) / 3;
        c[0] = c[1] = c[2] = grey;
    }
    if (s.negative)
        for (int& v : c)
            v = 255 - v;
    if (s.colorize) {
        // The tint works on the average after the earlier steps, so with negative on it uses the
        // negative's average.
        const int a = (c[0] + c[2] + c[1]) / 3;
        const RgbFraction tint =
            HSVtoRGB(static_cast<float>(s.hue), static_cast<float>(s.saturation) / 255.0f,
                     static_cast<float>(s.value) / 255.0f);
        c[2] = colorizeStep(a, tint.r);
        c[1] = colorizeStep(a, tint.g);
        c[0] = colorizeStep(a, tint.b);
    }
    return {c[0], c[1], c[2]};
}

void referenceEffects(const PixelView& picture, const ColorSettings& s, float brightness)
{
    // Neutral settings return before any byte is touched.
    if (s.isNeutral())
        return;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t* p = picture.pixel(x, y);
            const Bgr out = referencePixel({p[0], p[1], p[2]}, s, brightness);
            p[0] = static_cast<std::uint8_t>(out.b);
            p[1] = static_cast<std::uint8_t>(out.g);
            p[2] = static_cast<std::uint8_t>(out.r);
        }
}

Bgr applyToOnePixel(Bgr p, const ColorSettings& s)
{
    Bitmap b(1, 1, 4);
    std::uint8_t* px = b.view().pixel(0, 0);
    px[0] = static_cast<std::uint8_t>(p.b);
    px[1] = static_cast<std::uint8_t>(p.g);
    px[2] = static_cast<std::uint8_t>(p.r);
    // A marker in the fourth byte, which the effects must not write.
    px[3] = 0x5A;
    ApplyColorEffects(b.view(), s);
    EXPECT_EQ(px[3], 0x5A) << "the fourth byte is not the effects' to change";
    return {px[0], px[1], px[2]};
}

ColorSettings sepia()
{
    ColorSettings s;
    s.colorize = true;
    s.hue = kSepiaHue;
    s.saturation = kSepiaSaturation;
    s.value = kSepiaValue;
    return s;
}

TEST(HSVtoRGB, SectorsAndTheSepiaPreset)
{
    const struct {
        float hue, saturation, value;
        RgbFraction expected;
    } cases[] = {
        {40, 90.0f / 255.0f, 1, {1.0f, 0.88235f, 0.64706f}}, // the sepia preset
        {0, 1, 1, {1, 0, 0}},
        {120, 1, 1, {0, 1, 0}},
        {240, 1, 0.5f, {0, 0, 0.5f}},
        {300, 1, 1, {1, 0, 1}},
        {200, 0, 0.25f, {0.25f, 0.25f, 0.25f}}, // no saturation: grey at the value
        // Hue 360 lands in the last sector (V, p, q) with f = 0: magenta's
        // neighbour, not red.
        {360, 0.5f, 1, {1, 0.5f, 1}},
        {-1, 0.5f, 1, {1, 0.5f, 0.50833f}}, // "not set" is treated like the last sector
    };
    // Each channel is compared within 1e-4, close enough for the five-digit expected fractions.
    for (const auto& c : cases) {
        const RgbFraction got = HSVtoRGB(c.hue, c.saturation, c.value);
        const std::string at = "hue " + std::to_string(c.hue);
        EXPECT_NEAR(got.r, c.expected.r, 1e-4) << at;
        EXPECT_NEAR(got.g, c.expected.g, 1e-4) << at;
        EXPECT_NEAR(got.b, c.expected.b, 1e-4) << at;
    }
}

TEST(ColorEffects, ChosenPixels)
{
    // Starts from default settings and applies one change, so each case states only what differs.
    const auto with = [](auto change) {
        ColorSettings s;
        change(s);
        return s;
    };
    // Brightness 40 gives a factor of 1 + 40 / 255, about 1.157, so 10 becomes 11, 128 becomes 148
    // and 250 becomes 289, clamped to 255. For sepia on grey, the tint (1, 0.882, 0.647) times 128
    // truncates to red 128, green 112 and blue 82. The colour 30, 60, 150 averages 80, which gives
    // 80, 70 and 51.
    const struct {
        const char* what;
        ColorSettings settings;
        Bgr in, out;
    } cases[] = {
        // f = 1 + 250 / 255: a black channel counts as 1 and stays 1, the
        // others are doubled and clamped.
        {"brightness 250", with([](auto& s) { s.brightness = 250; }), {0, 100, 200}, {1, 198, 255}},
        // 255 * (1 - 250 / 255) is 5 in exact arithmetic but just below it
        // in 32-bit floats.
        {"brightness -250", with([](auto& s) { s.brightness = -250; }), {200, 0, 255}, {3, 0, 4}},
        {"brightness 40", with([](auto& s) { s.brightness = 40; }), {10, 128, 250}, {11, 148, 255}},
        // k = 1: below 128 to 0, from 128 to 255.
        {"contrast 128", with([](auto& s) { s.contrast = 128; }), {127, 128, 64}, {0, 255, 0}},
        {"contrast 64", with([](auto& s) { s.contrast = 64; }), {100, 200, 128}, {50, 255, 192}},
        // k < 0 pulls towards 128.
        {"contrast -127", with([](auto& s) { s.contrast = -127; }), {0, 255, 128}, {127, 128, 128}},
        {"contrast -64", with([](auto& s) { s.contrast = -64; }), {0, 200, 100}, {64, 164, 114}},
        {"grayscale", with([](auto& s) { s.grayscale = true; }), {10, 20, 40}, {23, 23, 23}},
        {"negative", with([](auto& s) { s.negative = true; }), {10, 20, 40}, {245, 235, 215}},
        {"grayscale and negative: the negative of the grey",
         with([](auto& s) { s.grayscale = s.negative = true; }),
         {10, 20, 40},
         {232, 232, 232}},
        {"sepia on mid-grey", sepia(), {128, 128, 128}, {82, 112, 128}},
        {"sepia on a colour: the tint of the average", sepia(), {30, 60, 150}, {51, 70, 80}},
        {"negative, then the tint of the negative's average",
         with([](auto& s) {
             // The negative of 30, 60, 150 is 225, 195, 105, which averages 175; the sepia tint
             // then gives red 175, green 154 and blue 113.
             s = sepia();
             s.negative = true;
         }),
         {30, 60, 150},
         {113, 154, 175}},
        {"brightness before contrast",
         with([](auto& s) {
             s.brightness = 100;
             s.contrast = 32;
         }),
         {50, 100, 0},
         {51, 173, 0}},
    };
    // Each case runs ApplyColorEffects on one 4-byte pixel, which also checks that the fourth byte
    // is left alone.
    for (const auto& c : cases)
        EXPECT_EQ(applyToOnePixel(c.in, c.settings), c.out) << c.what;
}

TEST(ColorEffects, NeutralSettingsLeaveEveryByte)
{
    Bitmap picture = randomBitmap(13, 7, 3, 5);
    const auto before = pixelBytes(picture.view());
    // Default settings are neutral.
    ApplyColorEffects(picture.view(), ColorSettings{});
    EXPECT_EQ(pixelBytes(picture.view()), before);
    ColorSettings onlyTint; // hue, saturation and value without colorize do nothing
    onlyTint.hue = 100;
    onlyTint.saturation = 200;
    ApplyColorEffects(picture.view(), onlyTint);
    EXPECT_EQ(pixelBytes(picture.view()), before);
}

// The tables, the row kernels, the vector path and the split over the cores
// give the bytes of the plain loop: every format, odd widths with padded
// rows, a picture tall enough to be split, settings inside and far outside
// their ranges.
TEST(ColorEffects, FastPathsEqualThePlainLoop)
{
    std::vector<ColorSettings> settings;
    const auto add = [&](auto change) {
        ColorSettings s;
        change(s);
        settings.push_back(s);
    };
    add([](auto& s) { s.brightness = 37; });
    add([](auto& s) { s.brightness = -250; });
    add([](auto& s) { s.contrast = 128; });
    add([](auto& s) { s.contrast = -127; });
    add([](auto& s) {
        s.brightness = -90;
        s.contrast = 70;
    });
    add([](auto& s) { s.grayscale = true; });
    add([](auto& s) { s.negative = true; });
    add([](auto& s) { s.grayscale = s.negative = true; });
    add([](auto& s) { s = sepia(); });
    add([](auto& s) {
        s = sepia();
        s.negative = true;
        s.brightness = 12;
    });
    add([](auto& s) {
        s = sepia();
        s.grayscale = s.negative = true;
        s.contrast = -30;
        // Hue 360 falls in the last HSV sector, as the HSVtoRGB cases show.
        s.hue = 360;
    });
    add([](auto& s) {
        s.colorize = true;
        s.hue = 215;
        s.saturation = 255;
        s.value = 180;
    });
    // Values a damaged project could hold.
    add([](auto& s) {
        s.brightness = 1000000;
        s.contrast = -40000;
        s.colorize = true;
        s.hue = -1;
        s.saturation = 900;
        s.value = -20;
    });
    // Values at the ends of int, together with hue, saturation and value outside their ranges.
    add([](auto& s) {
        s.brightness = -2147483647;
        s.contrast = 2147483647;
        s.colorize = true;
        s.hue = 2147483647;
        s.saturation = -5;
        s.value = 100000;
    });

    for (const bool vector : {true, false}) {
        // Both settings of the switch are compared with the same reference.
        allowVectorColorEffects(vector);
        for (const int bpp : {3, 4})
            for (const auto& [width, height] : {std::pair{1, 1}, {17, 5}, {67, 3}, {301, 900}})
                for (std::size_t i = 0; i < settings.size(); ++i) {
                    Bitmap fast = randomBitmap(width, height, bpp, static_cast<std::uint32_t>(i + 100 * bpp));
                    Bitmap plain = fast;
                    ApplyColorEffects(fast.view(), settings[i]);
                    // The reference receives brightnessFactor of the stored brightness, the factor
                    // the photo rule uses.
                    referenceEffects(plain.view(), settings[i], brightnessFactor(settings[i].brightness));
                    ASSERT_EQ(pixelBytes(fast.view()), pixelBytes(plain.view()))
                        << "settings " << i << ", " << width << " x " << height << " x " << bpp
                        << (vector ? ", vector" : ", plain");
                }
    }
    // Restores the default path for later tests.
    allowVectorColorEffects(true);
}

TEST(ColorEffects, PreviewsUseTheirOwnRules)
{
    // The preview's brightness divides by 256: -250 turns 200 into 4, where
    // the photo's rule gives 3.
    Bitmap picture(1, 1, 3);
    picture.fill(0x00C8C8C8);
    PreviewBrightness(picture.view(), -250);
    EXPECT_EQ(picture.view().pixel(0, 0)[0], 4);

    Bitmap random = randomBitmap(40, 30, 4, 9);
    Bitmap expected = random;
    // Preview brightness followed by preview contrast must equal the reference in its usual order,
    // with the preview's brightness factor in place of the photo's.
    PreviewBrightness(random.view(), 120);
    PreviewContrast(random.view(), -50);
    ColorSettings s;
    s.brightness = 120;
    s.contrast = -50;
    referenceEffects(expected.view(), s, previewBrightnessFactor(120));
    EXPECT_EQ(pixelBytes(random.view()), pixelBytes(expected.view()));

    Bitmap tinted = randomBitmap(40, 30, 3, 10);
    Bitmap tintedExpected = tinted;
    // PreviewColorize takes hue, saturation and value directly and must match the photo's
    // colorize. Brightness is 0 in these settings, so the factor 1.0 is never applied.
    PreviewColorize(tinted.view(), 200, 150, 230);
    ColorSettings tint;
    tint.colorize = true;
    tint.hue = 200;
    tint.saturation = 150;
    tint.value = 230;
    referenceEffects(tintedExpected.view(), tint, 1.0f);
    EXPECT_EQ(pixelBytes(tinted.view()), pixelBytes(tintedExpected.view()));
}

} // namespace
} // namespace quiltara::imaging
