// quiltara-cli gradient: the palette's background gradients as pictures.
#include "cli/cli_command.h"
#include "cli/cli_pictures.h"
#include "document/record_limits.h"
#include "imaging/gradient_fill.h"

#include <cstdio>

namespace quiltara::cli {
namespace {

int gradient(const std::vector<std::string>& arguments)
{
    // The parser is given a count of 1, matching the usage's single OUT file; there is no input
    // picture, and width, height and type are required.
    const PictureArguments parsed =
        parsePictureArguments(arguments, {"--width", "--height", "--type", "--start", "--end"}, {}, 1);
    const int width = integerOption(parsed, "--width", 1, document::kMaxCanvasSide);
    const int height = integerOption(parsed, "--height", 1, document::kMaxCanvasSide);
    // The type is bounded by the top-to-bottom and elliptical constants, which the usage lists as
    // 1 and 5.
    const int type =
        integerOption(parsed, "--type", imaging::kTopToBottomGradient, imaging::kEllipticalGradient);
    const std::uint32_t start = colourOption(parsed, "--start", 0x00FFFFFF);
    const std::uint32_t end = colourOption(parsed, "--end", 0x00000000);
    // Each side is already at most kMaxCanvasSide, but bitmapBytes returning 0 for their product
    // at 3 bytes per pixel is taken as too large, checked before anything is allocated.
    if (imaging::bitmapBytes(width, height, 3) == 0)
        throw CliError{2, "the picture would be too large"};
    imaging::Bitmap picture(width, height, 3);
    // The gradient window is the whole picture: the canvas size equals the picture size and the
    // scroll offset is 0, 0, so the full gradient is laid out on it.
    imaging::fillGradientWindow(picture.view(), type, start, end, width, height, 0, 0);
    savePicture(parsed.output, picture, 90);
    std::printf("%s: %d x %d, gradient %d\n", parsed.output.c_str(), width, height, type);
    return 0;
}

const CliRegistration registration({
    "gradient",
    "gradient OUT --width W --height H --type 1..5 [--start RRGGBB] [--end RRGGBB]",
    "the palette's background gradient W x H: 1 top to bottom, 2 left to right, 3 diagonal, 4 rectangular, "
    "5 elliptical (start default FFFFFF, end 000000)",
    &gradient,
});

} // namespace
} // namespace quiltara::cli
