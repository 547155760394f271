#include "pipeline/rotate_form.h"

#include "imaging/pixel_colour.h"
#include "imaging/rotate.h"
#include "pipeline/pipeline_support.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quiltara::pipeline {

namespace rotate_form {

Choice choiceForAngle(int angle)
{
    switch (angle) {
    case 0:
        return Choice::NoRotation;
    case 90:
        return Choice::Left90;
    case 180:
        return Choice::UpsideDown;
    case 270:
        return Choice::Right90;
    default:
        return Choice::Custom;
    }
}

int angleForChoice(Choice choice, int customAngle)
{
    switch (choice) {
    case Choice::NoRotation:
        return 0;
    case Choice::Left90:
        return 90;
    case Choice::UpsideDown:
        return 180;
    case Choice::Right90:
        return 270;
    case Choice::Custom:
        break;
    }
    return customAngle;
}

bool acceptsKey(char32_t key)
{
    return (key >= U'0' && key <= U'9') || key == U'.' || key == U'\b';
}

namespace {

// The whole text as a number; false when it is not one (or too long to be
// an angle at all, which counts as out of range).
bool parseWhole(std::string_view text, long long& value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = kMaxAngle + 1;
        return end == text.data() + text.size();
    }
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int angleFromText(std::string_view text)
{
    long long value = 0;
    if (!parseWhole(text, value) || value < 0 || value > kMaxAngle)
        return 0;
    return static_cast<int>(value);
}

std::string correctedText(std::string_view text)
{
    long long value = 0;
    if (parseWhole(text, value) && (value < 0 || value > kMaxAngle))
        return "0";
    return {};
}

int upDownStep(int angle, int delta)
{
    const int next = angle + delta * kUpDownStep;
    if (next > kMaxAngle)
        return 0;
    if (next < 0)
        return kMaxAngle;
    return next;
}

} // namespace rotate_form

namespace {

constexpr int kSampleWidth = 120;
constexpr int kSampleHeight = 80;

// Sky getting lighter toward the horizon, a sun at the top left, green hills
// and a red house with a dark roof: a picture whose top, bottom and sides
// are easy to tell apart when it is turned.
imaging::Bitmap samplePicture()
{
    imaging::Bitmap picture(kSampleWidth, kSampleHeight, 4);
    const imaging::PixelView v = picture.view();
    for (int y = 0; y < kSampleHeight; ++y) {
        for (int x = 0; x < kSampleWidth; ++x) {
            // Sky (0x00BBGGRR): blue, lighter toward the horizon.
            std::uint32_t colour = static_cast<std::uint32_t>(std::min(255, 60 + y * 2)) |
                                   static_cast<std::uint32_t>(std::min(255, 140 + y)) << 8 | 0x00E6u << 16;
            const double hill = 55 + 8 * std::sin(x * 0.08);
            if (y > hill)
                colour = 0x00208A30u; // green (0x00BBGGRR)
            const int dx = x - 22;
            const int dy = y - 18;
            if (dx * dx + dy * dy <= 81)
                colour = 0x0000D8FFu; // sun
            // The house: walls, roof, door.
            if (x >= 70 && x < 100 && y >= 42 && y < 64)
                colour = 0x002030C8u;
            if (y >= 28 && y < 42 && std::abs(x - 85) <= (y - 28) + 2)
                colour = 0x00303040u;
            if (x >= 82 && x < 89 && y >= 52 && y < 64)
                colour = 0x00104070u;
            imaging::setPixelColour(v.pixel(x, y), colour);
        }
    }
    return picture;
}

} // namespace

imaging::Bitmap rotationPreview(int angle)
{
    static const imaging::Bitmap sample = samplePicture();
    const int side = static_cast<int>(std::ceil(
                         std::hypot(static_cast<double>(kSampleWidth), static_cast<double>(kSampleHeight)))) +
                     2;
    imaging::Bitmap preview(side, side, 4);
    preview.fill(0x00FFFFFF);
    const int ox = (side - kSampleWidth) / 2;
    const int oy = (side - kSampleHeight) / 2;
    imaging::copyPixels(sample.view(),
                        subView(preview.view(), {ox, oy, ox + kSampleWidth, oy + kSampleHeight}));
    imaging::RotateBitmapByAngle(preview.view(), angle, 0x00FFFFFF, true);
    return preview;
}

} // namespace quiltara::pipeline
