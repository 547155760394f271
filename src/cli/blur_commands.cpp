// quiltara-cli blur, smartblur, border and shadow: the editor's Gaussian
// blurs, solid border and drop shadow on whole pictures, at 100 %.
#include "cli/cli_command.h"
#include "cli/cli_pictures.h"
#include "imaging/gaussian_blur.h"
#include "imaging/photo_border.h"
#include "imaging/shadow_pixels.h"

#include <cstdio>

namespace quiltara::cli {
namespace {

// Radii past the kernel's reach of 40 taps change nothing more.
constexpr double kMaxRadius = 1000.0;
// The margin a shadow adds on every side, in collage pixels.
constexpr int kShadowMargin = 80;

// Runs only after savePicture has returned, and prints the output path, the final size and a short
// phrase naming what was done.
void report(const PictureArguments& parsed, const imaging::Bitmap& picture, const char* what)
{
    std::printf("%s: %d x %d, %s\n", parsed.output.c_str(), picture.width(), picture.height(), what);
}

int blur(const std::vector<std::string>& arguments)
{
    const PictureArguments parsed = parsePictureArguments(arguments, {"--radius"}, {});
    // realOption throws when --radius is absent, so the radius is required; any value from 0 up to
    // kMaxRadius is accepted.
    const double radius = realOption(parsed, "--radius", 0.0, kMaxRadius);
    imaging::Bitmap picture = loadPicture(parsed.input);
    imaging::GSBlur(picture, radius);
    // JPEG and WebP quality is fixed at 90 for all four commands, unlike convert and effects,
    // which take --quality.
    savePicture(parsed.output, picture, 90);
    report(parsed, picture, "blurred");
    return 0;
}

int smartBlur(const std::vector<std::string>& arguments)
{
    const PictureArguments parsed = parsePictureArguments(arguments, {"--radius", "--border"}, {});
    const double radius = realOption(parsed, "--radius", 0.0, kMaxRadius);
    // The bound 1 << 30 keeps the border within int while accepting any practical width.
    const int border = integerOption(parsed, "--border", 0, 1 << 30);
    imaging::Bitmap picture = loadPicture(parsed.input);
    imaging::GSSmartBlur(picture, radius, true, 0, border);
    savePicture(parsed.output, picture, 90);
    report(parsed, picture, "blurred along the edges");
    return 0;
}

int border(const std::vector<std::string>& arguments)
{
    const PictureArguments parsed = parsePictureArguments(arguments, {"--width", "--color"}, {});
    const int width = integerOption(parsed, "--width", 1, 1 << 30);
    // The default 0x00FFFFFF is white in the 0x00BBGGRR order that colourOption returns.
    const std::uint32_t colour = colourOption(parsed, "--color", 0x00FFFFFF);
    imaging::Bitmap picture = loadPicture(parsed.input);
    // The frames run around the whole picture from (0, 0), and borderFrameCount is given a factor
    // of 1.0 to match the 100 % scale of these commands.
    imaging::drawBorderFrames(picture.view(), 0, 0, picture.width(), picture.height(),
                              imaging::borderFrameCount(width, 1.0f), colour);
    savePicture(parsed.output, picture, 90);
    report(parsed, picture, "bordered");
    return 0;
}

// The render pass's rectangular shadow at 100 %: the silhouette blurred with
// the interior skipped, blended into the background, the photo on top.
int shadow(const std::vector<std::string>& arguments)
{
    const PictureArguments parsed =
        parsePictureArguments(arguments, {"--depth", "--intensity", "--background", "--color"}, {"--halo"});
    const int depth = integerOption(parsed, "--depth", 1, 20);
    const int grey = integerOption(parsed, "--intensity", 0, 255);
    const std::uint32_t background = colourOption(parsed, "--background", 0x00FFFFFF);
    const imaging::GlowStyle style{parsed.has("--halo"), colourOption(parsed, "--color", 0)};
    const imaging::Bitmap photo = loadPicture(parsed.input);

    // The output is larger than the photo by the margin on every side: a 640 x 480 photo gives 800
    // x 640.
    const int width = photo.width() + 2 * kShadowMargin, height = photo.height() + 2 * kShadowMargin;
    imaging::Bitmap blurred;
    imaging::drawRectSilhouette(blurred, width, height, kShadowMargin, static_cast<std::uint8_t>(grey));
    // A halo is blurred with sigma depth + 0.0001, while a drop shadow always uses 4.0001,
    // whatever the depth.
    imaging::GSSmartBlur(blurred, style.halo ? depth + 0.0001 : 4.0001, true, 0, 200);

    imaging::Bitmap picture(width, height, 3);
    picture.fill(background);
    // For a drop shadow the value passed grows with depth (depth 1 gives 1, depth 20 gives 39); a
    // halo always passes 0.
    imaging::AlphaBlendWallpaperWithBlur(picture.view(), blurred.view(), nullptr, 0, 0,
                                         style.halo ? 0 : 2 * depth - 1, style);
    // The view points into picture at (margin, margin) and shares picture's stride, so writing to
    // it changes those rows of picture directly.
    const imaging::PixelView inside{picture.view().pixel(kShadowMargin, kShadowMargin), photo.width(),
                                    photo.height(), 3, picture.stride()};
    // The photo is copied after the blend so that it covers the shadow under its own area.
    imaging::copyPixels(photo.view(), inside);
    savePicture(parsed.output, picture, 90);
    report(parsed, picture, style.halo ? "with a halo" : "with a drop shadow");
    return 0;
}

// Each registration lists the name, usage line, summary and handler in the same field order that
// check_command.cpp spells out with designated initialisers.
const CliRegistration blurRegistration({
    "blur",
    "blur IN OUT --radius R",
    "Gaussian blur of IN with sigma R + 0.0001, as shadows and masks are blurred",
    &blur,
});

const CliRegistration smartBlurRegistration({
    "smartblur",
    "smartblur IN OUT --radius R --border B",
    "Gaussian blur with sigma R of the pixels at most B from an edge; the rest turns white",
    &smartBlur,
});

const CliRegistration borderRegistration({
    "border",
    "border IN OUT --width W [--color RRGGBB]",
    "solid border W pixels wide around IN (colour default FFFFFF)",
    &border,
});

const CliRegistration shadowRegistration({
    "shadow",
    "shadow IN OUT --depth D --intensity I [--background RRGGBB] [--halo --color RRGGBB]",
    "IN with its drop shadow (or halo) at 100 %, 80 pixels of margin on every side",
    &shadow,
});

} // namespace
} // namespace quiltara::cli
