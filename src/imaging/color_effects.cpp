/*
 * Turns a photo's colour settings into 256-entry byte tables once, then applies them to every
 * pixel, so each pixel costs only look-ups. tablesFor builds perChannel from the brightness,
 * contrast and negative steps. When grayscale or colorize mixes the channels, it also builds
 * byGrey, indexed by grey level. applyColorTables then runs a row kernel over bands of rows
 * through parallelRows: the vector one when the processor has it and g_vectorAllowed permits,
 * otherwise the plain one. The photo and preview entry points differ only in which settings and
 * brightness factor build the tables.
 */
#include "imaging/color_effects.h"

#include "imaging/color_effects_vector.h"
#include "imaging/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace quiltara::imaging {

namespace {

// It only picks between two kernels that give the same bytes, so relaxed loads and stores order
// nothing else.
std::atomic<bool> g_vectorAllowed{true};

// Truncates toward zero and keeps the result a byte. Clamping first keeps
// settings from outside their ranges (a damaged project) away from an
// overflowing conversion.
int truncatedByte(float x)
{
    // For example, 127.9 gives 127, -3.5 gives 0 and 300 gives 255.
    return static_cast<int>(std::clamp(x, 0.0f, 255.0f));
}

template <int Bpp>
void channelRows(const PixelView& picture, const ColorTables& t, int first, int last)
{
    for (int y = first; y < last; ++y) {
        std::uint8_t* p = picture.rowData(y);
        for (int x = 0; x < picture.width; ++x, p += Bpp) {
            p[0] = t.perChannel[p[0]];
            p[1] = t.perChannel[p[1]];
            p[2] = t.perChannel[p[2]];
        }
    }
}

template <int Bpp>
void mixedRows(const PixelView& picture, const ColorTables& t, int first, int last)
{
    for (int y = first; y < last; ++y) {
        std::uint8_t* p = picture.rowData(y);
        for (int x = 0; x < picture.width; ++x, p += Bpp) {
            // The sum of three bytes is at most 765, so grey stays within 0 ... 255. For example,
            // 10, 20 and 31 give 61 / 3 = 20.
            const int grey = (t.perChannel[p[0]] + t.perChannel[p[1]] + t.perChannel[p[2]]) / 3;
            p[0] = t.byGrey[0][grey];
            p[1] = t.byGrey[1][grey];
            p[2] = t.byGrey[2][grey];
        }
    }
}

using RowKernel = void (*)(const PixelView&, const ColorTables&, int, int);

RowKernel plainKernel(int bytesPerPixel, bool mixes)
{
    // Any format other than 3 bytes per pixel uses the 32-bit kernels.
    if (bytesPerPixel == 3)
        return mixes ? &mixedRows<3> : &channelRows<3>;
    return mixes ? &mixedRows<4> : &channelRows<4>;
}

ColorTables tablesFor(const ColorSettings& s, float brightness)
{
    ColorTables t;
    t.neutral = s.isNeutral();
    t.mixes = s.grayscale || s.colorize;
    const float k = contrastFactor(s.contrast);
    // Each value v goes through brightness, contrast and negative in that order. With brightness
    // 50 the factor is about 1.196, so v = 100 becomes 119; contrast 64 (k = 0.5) then turns 119
    // into 59.5, truncated to 59.
    for (int v = 0; v < 256; ++v) {
        int out = v;
        if (s.brightness != 0)
            out = brightnessStep(out, brightness);
        if (s.contrast != 0)
            out = contrastStep(out, k);
        // Without grayscale the negative turns each channel; with it, the grey.
        if (s.negative && !s.grayscale)
            out = 255 - out;
        t.perChannel[v] = static_cast<std::uint8_t>(out);
    }
    // Without mixing, byGrey stays zero and neither kernel reads it.
    if (!t.mixes)
        return t;
    const RgbFraction tint = HSVtoRGB(static_cast<float>(s.hue), static_cast<float>(s.saturation) / 255.0f,
                                      static_cast<float>(s.value) / 255.0f);
    // Ordered blue, green, red, matching byGrey and the pixels' byte order.
    const float fractions[3] = {tint.b, tint.g, tint.r};
    for (int grey = 0; grey < 256; ++grey) {
        // With grayscale the negative turns the grey itself.
        const int a = s.grayscale && s.negative ? 255 - grey : grey;
        for (int c = 0; c < 3; ++c)
            t.byGrey[c][grey] = static_cast<std::uint8_t>(s.colorize ? colorizeStep(a, fractions[c]) : a);
    }
    return t;
}

} // namespace

RgbFraction HSVtoRGB(float hue, float saturation, float value)
{
    if (saturation == 0.0f)
        return {value, value, value};
    const float h = hue / 60.0f;
    const float i = std::floor(h);
    const float f = h - i;
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    // i is a whole number; hues far outside 0 ... 360 land in the last case.
    const int sector = i >= 0.0f && i <= 4.0f ? static_cast<int>(i) : 5;
    switch (sector) {
    case 0:
        return {value, t, p};
    case 1:
        return {q, value, p};
    case 2:
        return {p, value, t};
    case 3:
        return {p, q, value};
    case 4:
        return {t, p, value};
    default:
        return {value, p, q};
    }
}

float brightnessFactor(int brightness)
{
    return 1.0f + static_cast<float>(brightness) / 255.0f;
}

float previewBrightnessFactor(int brightness)
{
    // The preview divides by 256, so brightness 255 gives about 1.996 here but exactly 2 for the
    // photo.
    return 1.0f + static_cast<float>(brightness) / 256.0f;
}

int brightnessStep(int v, float factor)
{
    // A zero channel counts as 1, so raising the brightness lifts black too: factor 2 turns 0 into
    // 2.
    return truncatedByte(static_cast<float>(v == 0 ? 1 : v) * factor);
}

float contrastFactor(int contrast)
{
    return static_cast<float>(contrast) / 128.0f;
}

int contrastStep(int v, float k)
{
    const float fv = static_cast<float>(v);
    // A positive k spreads values away from 128: with k = 0.5, 200 becomes 300, clamped to 255,
    // and 100 becomes 50. A zero or negative k pulls values towards 128: with k = -0.5, 100
    // becomes 114 and 200 becomes 164.
    if (k > 0.0f)
        return truncatedByte(v >= 128 ? fv + k * fv : fv - k * fv);
    return truncatedByte(fv - k * static_cast<float>(128 - v));
}

int colorizeStep(int a, float fraction)
{
    return truncatedByte(static_cast<float>(a) * fraction);
}

ColorTables buildColorTables(const ColorSettings& settings)
{
    return tablesFor(settings, brightnessFactor(settings.brightness));
}

ColorTables previewBrightnessContrastTables(int brightness, int contrast)
{
    ColorSettings s;
    s.brightness = brightness;
    s.contrast = contrast;
    return tablesFor(s, previewBrightnessFactor(brightness));
}

ColorTables colorizeTables(int hue, int saturation, int value)
{
    ColorSettings s;
    s.colorize = true;
    s.hue = hue;
    s.saturation = saturation;
    s.value = value;
    return tablesFor(s, 1.0f);
}

void applyColorTables(const PixelView& picture, const ColorTables& tables)
{
    // Neutral tables would map every byte to itself, so nothing is touched.
    if (tables.neutral || picture.empty())
        return;
    const bool vector = g_vectorAllowed.load(std::memory_order_relaxed) && hasVectorColorEffects();
    // The vector kernel reads the bytes per pixel and the mixing flag from the view and tables
    // itself.
    const RowKernel kernel = vector ? &vectorColorRows : plainKernel(picture.bytesPerPixel, tables.mixes);
    // About a megabyte per band: below that a second thread costs more than
    // it saves.
    const int minRows = std::max(1, (1 << 20) / std::max(1, picture.width * picture.bytesPerPixel));
    // With a width of 1000 and 4 bytes per pixel, a row is 4000 bytes, so each band has at least
    // 262 rows. The inner max keeps a zero width from dividing by zero.
    parallelRows(picture.height, minRows,
                 [&](int, int first, int last) { kernel(picture, tables, first, last); });
}

void ApplyColorEffects(const PixelView& picture, const ColorSettings& settings)
{
    // Checked here so that neutral settings do not build tables at all.
    if (settings.isNeutral())
        return;
    applyColorTables(picture, buildColorTables(settings));
}

void PreviewBrightness(const PixelView& picture, int brightness)
{
    // Brightness and contrast of 0 give neutral tables, which applyColorTables skips. A colorize
    // preview is never neutral.
    applyColorTables(picture, previewBrightnessContrastTables(brightness, 0));
}

void PreviewContrast(const PixelView& picture, int contrast)
{
    applyColorTables(picture, previewBrightnessContrastTables(0, contrast));
}

void PreviewColorize(const PixelView& picture, int hue, int saturation, int value)
{
    applyColorTables(picture, colorizeTables(hue, saturation, value));
}

void allowVectorColorEffects(bool allowed)
{
    g_vectorAllowed.store(allowed, std::memory_order_relaxed);
}

} // namespace quiltara::imaging
