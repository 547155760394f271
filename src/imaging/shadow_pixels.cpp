#include "imaging/shadow_pixels.h"

#include "imaging/imaging_error.h"
#include "imaging/parallel_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// Ratios are 32-bit floats and every stored channel is truncated, as the
// rest of the pipeline does.

namespace quiltara::imaging {
namespace {

std::array<std::uint8_t, 3> channels(std::uint32_t colour)
{
    return {static_cast<std::uint8_t>(colour >> 16 & 0xFF), static_cast<std::uint8_t>(colour >> 8 & 0xFF),
            static_cast<std::uint8_t>(colour & 0xFF)};
}

std::uint8_t truncated(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

void fillGrey(std::uint8_t* pixel, std::uint8_t grey)
{
    pixel[0] = pixel[1] = pixel[2] = grey;
}

// The squaring that deepens the blur's falloff; values above 252 stay.
int deepen(int l)
{
    return l <= 252 ? l * l / 255 : l;
}

// The part of a w x h source that lands inside a target when its (0, 0) goes
// to (left, top): columns x0 ... x1 - 1, rows y0 ... y1 - 1.
struct Overlap {
    int x0, y0, x1, y1;
};

Overlap overlap(int w, int h, long long left, long long top, const PixelView& target)
{
    const auto range = [](int size, long long at, int limit, int& first, int& last) {
        first = static_cast<int>(std::clamp<long long>(-at, 0, size));
        last = static_cast<int>(std::clamp<long long>(limit - at, first, size));
    };
    Overlap o{};
    range(w, left, target.width, o.x0, o.x1);
    range(h, top, target.height, o.y0, o.y1);
    return o;
}

void requireSameSize(const PixelView& a, const PixelView& b)
{
    if (a.width != b.width || a.height != b.height)
        throw ImagingError("Shadow bitmaps differ in size");
}

// Every result of AlphaBlendWallpaperWithBlur depends only on the blur's
// level L and one background channel, so each channel's 256 x 256 results
// are worked out once, with the described float arithmetic, and looked up
// per pixel. The tables of the last style are kept: a shadow is blended in
// pieces, and again after every move.
const std::vector<std::uint8_t>& blendTable(const GlowStyle& style)
{
    thread_local std::vector<std::uint8_t> table;
    thread_local GlowStyle made;
    const bool same =
        !table.empty() && made.halo == style.halo && (!style.halo || made.haloColour == style.haloColour);
    if (same)
        return table;
    std::array<std::uint8_t, 3> halo = channels(style.haloColour);
    for (auto& c : halo)
        c = std::max<std::uint8_t>(c, 1);
    table.assign(static_cast<std::size_t>(style.halo ? 3 : 1) * 256 * 256, 0);
    for (int level = 0; level < 256; ++level) {
        int l = deepen(level);
        if (style.halo)
            l = deepen(l);
        const float f = static_cast<float>(std::max(l, 0)) / 255.0f;
        for (int b = 0; b < 256; ++b) {
            std::uint8_t* entry = &table[static_cast<std::size_t>(level) * 256 + b];
            if (!style.halo) {
                *entry = truncated(static_cast<float>(b) * f);
                continue;
            }
            for (std::size_t c = 0; c < 3; ++c)
                entry[c * 256 * 256] = truncated((1.0f - f) * halo[c] + f * static_cast<float>(b));
        }
    }
    made = style;
    return table;
}

// Whether the table's results for that blur level are the background's own
// values in every channel.
bool keepsBackground(const std::vector<std::uint8_t>& table, std::size_t channelStep, int level)
{
    for (std::size_t c = 0; c < 3; ++c)
        for (int b = 0; b < 256; ++b)
            if (table[c * channelStep + static_cast<std::size_t>(level) * 256 + b] != b)
                return false;
    return true;
}

constexpr int kPrefetchRows = 4;

void prefetchSpan(const std::uint8_t* from, std::size_t bytes)
{
    if (bytes > 1024)
        return; // long rows are read ahead by the hardware
    for (std::size_t i = 0; i < bytes; i += 64)
        __builtin_prefetch(from + i);
    __builtin_prefetch(from + bytes - 1);
}

} // namespace

void drawRectSilhouette(Bitmap& silhouette, int width, int height, int margin, std::uint8_t grey)
{
    silhouette.resize(width, height, 3);
    silhouette.fill(0x00FFFFFF);
    const PixelView view = silhouette.view();
    const int x0 = std::clamp(margin, 0, width), x1 = std::clamp(width - margin, x0, width);
    for (int y = std::max(margin, 0); y < height - margin; ++y)
        std::memset(view.rowData(y) + 3 * x0, grey, static_cast<std::size_t>(3) * (x1 - x0));
}

void drawMaskSilhouette(const PixelView& mask, int margin, int offset, std::uint8_t grey, Bitmap& silhouette)
{
    silhouette.resize(mask.width + 2 * margin, mask.height + 2 * margin, 3);
    silhouette.fill(0x00FFFFFF);
    const PixelView view = silhouette.view();
    const int shift = offset + margin;
    const Overlap o = overlap(mask.width, mask.height, shift, shift, view);
    for (int y = o.y0; y < o.y1; ++y)
        for (int x = o.x0; x < o.x1; ++x)
            fillGrey(view.pixel(x + shift, y + shift), mask.pixel(x, y)[0] > 128 ? grey : 255);
}

void drawKeyColourSilhouette(const PixelView& photo, std::uint8_t grey, Bitmap& silhouette)
{
    silhouette.resize(photo.width, photo.height, 3);
    if (photo.empty())
        return;
    std::uint8_t key[3];
    std::memcpy(key, photo.pixel(0, 0), 3);
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x)
            fillGrey(silhouette.view().pixel(x, y), std::memcmp(photo.pixel(x, y), key, 3) == 0 ? 255 : grey);
}

void AlphaBlendWallpaperWithBlur(const PixelView& background, const PixelView& blur, const PixelView* out,
                                 int ox, int oy, int offset, const GlowStyle& style)
{
    if (out)
        requireSameSize(background, *out);
    const PixelView& target = out ? *out : background;
    const std::vector<std::uint8_t>& table = blendTable(style);
    const std::size_t channelStep = style.halo ? 256 * 256 : 0;

    // Background pixel (x, y) meets blur pixel (x + dx, y + dy).
    const long long dx = static_cast<long long>(ox) - offset, dy = static_cast<long long>(oy) - offset;
    const Overlap o = overlap(blur.width, blur.height, -dx, -dy, background);
    if (o.x0 >= o.x1)
        return;
    // White blur leaves the background as it is (F = 1); blended in place,
    // such pixels need no work, and most of a shadow's margin is white.
    const bool inPlace = target.data == background.data && target.stride == background.stride &&
                         target.bytesPerPixel == background.bytesPerPixel;
    const bool whiteKeeps = inPlace && keepsBackground(table, channelStep, 255);
    parallelRows(o.y1 - o.y0, 64, [&](int, int first, int last) {
        for (int by = o.y0 + first; by < o.y0 + last; ++by) {
            const int y = static_cast<int>(by - dy);
            const std::uint8_t* q = blur.pixel(o.x0, by);
            // A narrow strip of each row lies on a page of its own, where the
            // hardware does not read ahead: fetch a later row's part now.
            if (by + kPrefetchRows < o.y1)
                prefetchSpan(blur.pixel(o.x0, by + kPrefetchRows),
                             static_cast<std::size_t>(o.x1 - o.x0) * blur.bytesPerPixel);
            const std::uint8_t* b = background.pixel(static_cast<int>(o.x0 - dx), y);
            std::uint8_t* t = target.pixel(static_cast<int>(o.x0 - dx), y);
            for (int bx = o.x0; bx < o.x1;
                 ++bx, q += blur.bytesPerPixel, b += background.bytesPerPixel, t += target.bytesPerPixel) {
                if (whiteKeeps && (q[0] & q[1] & q[2]) == 255)
                    continue;
                const std::uint8_t* row = &table[static_cast<std::size_t>((q[0] + q[1] + q[2]) / 3) * 256];
                t[0] = row[b[0]];
                t[1] = row[channelStep + b[1]];
                t[2] = row[2 * channelStep + b[2]];
            }
        }
    });
}

void blendMaskedPhotoOverGlow(const PixelView& display, const PixelView& mask, const PixelView& target,
                              const PixelView& below, int left, int top, const GlowStyle& style,
                              std::uint8_t grey, int transparency)
{
    requireSameSize(target, below);
    const float a = static_cast<float>(std::clamp(transparency, 0, 255)) / 255.0f;
    const float haloShade = 1.0f - static_cast<float>(grey) / 255.0f;
    const std::array<std::uint8_t, 3> halo = channels(style.haloColour);
    const Overlap o = overlap(std::min(display.width, mask.width), std::min(display.height, mask.height),
                              left, top, target);
    for (int y = o.y0; y < o.y1; ++y) {
        for (int x = o.x0; x < o.x1; ++x) {
            const int m = mask.pixel(x, y)[0];
            const std::uint8_t* p = display.pixel(x, y);
            const std::uint8_t* b = below.pixel(left + x, top + y);
            std::uint8_t* t = target.pixel(left + x, top + y);
            const int blendFrom = style.halo ? 181 : 201, coverFrom = style.halo ? 200 : 210;
            const float s = style.halo ? (1.0f - static_cast<float>(m) / 255.0f) * haloShade
                                       : static_cast<float>(m) / 255.0f;
            for (int c = 0; c < 3; ++c) {
                float v = t[c];
                if (m >= coverFrom)
                    v = style.halo ? truncated((1.0f - s) * p[c] + s * halo[c]) : truncated(p[c] * s);
                else if (m >= blendFrom)
                    v = static_cast<float>((p[c] + t[c]) / 2);
                t[c] = truncated((1.0f - a) * v + a * b[c]);
            }
        }
    }
}

void blendCutOutPhotoOverGlow(const PixelView& display, const PixelView& cutOut,
                              const PixelView* rotationMask, const PixelView& target, const PixelView& below,
                              int left, int top, int transparency)
{
    requireSameSize(target, below);
    const float a = static_cast<float>(std::clamp(transparency, 0, 255)) / 255.0f;
    int w = std::min(display.width, cutOut.width), h = std::min(display.height, cutOut.height);
    if (rotationMask) {
        w = std::min(w, rotationMask->width);
        h = std::min(h, rotationMask->height);
    }
    const Overlap o = overlap(w, h, left, top, target);
    for (int y = o.y0; y < o.y1; ++y) {
        for (int x = o.x0; x < o.x1; ++x) {
            const std::uint8_t* k = cutOut.pixel(x, y);
            if (k[0] == 255 && k[1] == 255 && k[2] == 255)
                continue;
            const std::uint8_t* p = display.pixel(x, y);
            const std::uint8_t* b = below.pixel(left + x, top + y);
            std::uint8_t* t = target.pixel(left + x, top + y);
            const float r = rotationMask ? static_cast<float>(rotationMask->pixel(x, y)[0]) / 255.0f : 0.0f;
            for (int c = 0; c < 3; ++c) {
                float v = (1.0f - a) * p[c] + a * b[c];
                if (rotationMask)
                    v = (1.0f - r) * v + r * t[c];
                t[c] = truncated(v);
            }
        }
    }
}

} // namespace quiltara::imaging
