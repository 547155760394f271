#pragma once

#include "imaging/pixel_view.h"

#include <array>
#include <cstdint>

namespace quiltara::imaging {

// A photo's colour settings, as its object stores them. The ranges are those
// the dialogs offer; values from elsewhere still give bytes 0 ... 255.
struct ColorSettings {
    int brightness = 0; // -250 ... 250
    int contrast = 0;   // -127 ... 128
    bool grayscale = false;
    bool negative = false;
    bool colorize = false; // tint by hue, saturation and value (the sepia preset is one choice)
    int hue = 0;           // degrees 0 ... 360
    int saturation = 0;    // 0 ... 255
    int value = 0;         // 0 ... 255

    // Nothing to do: the pixels stay as they are.
    bool isNeutral() const
    {
        return brightness == 0 && contrast == 0 && !grayscale && !negative && !colorize;
    }
};

// The colorize preset "Sepia Effect", also used by the all-photos sepia.
inline constexpr int kSepiaHue = 40;
inline constexpr int kSepiaSaturation = 90;
inline constexpr int kSepiaValue = 255;

// What the Colorize dialog's "Reset" sets.
inline constexpr int kResetHue = 0;
inline constexpr int kResetSaturation = 128;
inline constexpr int kResetValue = 255;

struct RgbFraction {
    float r = 0;
    float g = 0;
    float b = 0;
};

// Hue in degrees, saturation and value as fractions 0 ... 1, all 32-bit
// floats. Hue 360 gives the last sector's colour, not hue 0's.
RgbFraction HSVtoRGB(float hue, float saturation, float value);

// The single-channel steps of the colour effects, in 32-bit floats with the
// result truncated and clamped to 0 ... 255.
// Brightness: v (0 counted as 1) times factor; the photo uses
// 1 + brightness / 255, the dialog's preview 1 + brightness / 256.
int brightnessStep(int v, float factor);
float brightnessFactor(int brightness);
float previewBrightnessFactor(int brightness);
// Contrast with k = contrast / 128: for k > 0 away from 128, else towards it.
int contrastStep(int v, float k);
float contrastFactor(int contrast);
// Colorize: one channel of the tint for grey level a (0 ... 255).
int colorizeStep(int a, float fraction);

// The settings turned into look-up tables, built once and applied to any
// number of pixels. A pixel's channels first go through perChannel (the
// brightness and contrast, and the negative unless the channels are mixed
// afterwards); when grayscale or colorize mixes them, the grey level of
// the three results (their sum div 3) picks each output channel from byGrey.
struct ColorTables {
    bool neutral = true;
    bool mixes = false;
    std::array<std::uint8_t, 256> perChannel{};
    std::array<std::array<std::uint8_t, 256>, 3> byGrey{}; // blue, green, red
};

ColorTables buildColorTables(const ColorSettings& settings);

// The tables of the dialogs' previews: brightness with the preview's factor
// then contrast, or the colorize tint alone.
ColorTables previewBrightnessContrastTables(int brightness, int contrast);
ColorTables colorizeTables(int hue, int saturation, int value);

// Applies the settings in place: brightness, contrast, grayscale, negative,
// colorize, in that order, on 24- or 32-bit pixels (the fourth byte is left
// as it is). Large pictures are split over the cores; the bytes are the same
// as those of the step functions applied pixel by pixel.
void ApplyColorEffects(const PixelView& picture, const ColorSettings& settings);
void applyColorTables(const PixelView& picture, const ColorTables& tables);

// The dialogs' preview operations, each one step on its own.
void PreviewBrightness(const PixelView& picture, int brightness);
void PreviewContrast(const PixelView& picture, int contrast);
void PreviewColorize(const PixelView& picture, int hue, int saturation, int value);

// Tests turn the vector path off to check the plain one on a machine that
// has it; both give the same bytes.
void allowVectorColorEffects(bool allowed);

} // namespace quiltara::imaging
