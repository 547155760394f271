// quiltara-cli rotate and rotate-photo: the editor's rotation on a whole
// picture, which keeps its size, and a photo turned as an object is, in its
// rotated box. The corners they uncover get the background colour.
#include "cli/cli_command.h"
#include "cli/cli_pictures.h"
#include "imaging/photo_turn.h"
#include "imaging/rotate.h"

#include <cstdio>

namespace quiltara::cli {
namespace {

// Turns the picture in place, so it keeps its width and height; angles outside -359 ... 359 are a
// usage error, and antialiasing stays on unless --no-antialias is given.
int rotate(const std::vector<std::string>& arguments)
{
    const PictureArguments parsed =
        parsePictureArguments(arguments, {"--angle", "--background", "--quality"}, {"--no-antialias"});
    const int angle = integerOption(parsed, "--angle", -359, 359);
    const std::uint32_t background = colourOption(parsed, "--background", 0x00FFFFFF);
    const int quality = parsed.has("--quality") ? integerOption(parsed, "--quality", 0, 100) : 90;
    imaging::Bitmap picture = loadPicture(parsed.input);
    // A false return from the rotation is reported as a picture with no pixels, exit code 1.
    if (!imaging::RotateBitmapByAngle(picture.view(), angle, background, !parsed.has("--no-antialias")))
        throw CliError{1, "the picture has no pixels"};
    savePicture(parsed.output, picture, quality);
    std::printf("%s: %d x %d, turned %d degrees\n", parsed.output.c_str(), picture.width(), picture.height(),
                angle);
    return 0;
}

int rotatePhoto(const std::vector<std::string>& arguments)
{
    // No --quality here: the turned photo is always saved at 90.
    const PictureArguments parsed = parsePictureArguments(arguments, {"--angle", "--background"}, {});
    // The object's angle: 0 ... 359, turned counter-clockwise.
    const int angle = (integerOption(parsed, "--angle", -359, 359) + 360) % 360;
    const std::uint32_t background = colourOption(parsed, "--background", 0x00FFFFFF);
    const imaging::Bitmap photo = loadPicture(parsed.input);
    // The result is a new bitmap holding the rotated box, so the summary takes its size from it,
    // not from the photo.
    const imaging::Bitmap turned = imaging::TurnPhotoInBox(photo.view(), angle, background);
    savePicture(parsed.output, turned, 90);
    std::printf("%s: %d x %d, turned %d degrees\n", parsed.output.c_str(), turned.width(), turned.height(),
                angle);
    return 0;
}

// Both commands register from this one file; the help listing sorts by name, so their order here
// does not show.
const CliRegistration photoRegistration({
    "rotate-photo",
    "rotate-photo IN OUT --angle A [--background RRGGBB]",
    "turn IN counter-clockwise by A degrees as the editor turns a photo object; out comes its rotated box",
    &rotatePhoto,
});

const CliRegistration registration({
    "rotate",
    "rotate IN OUT --angle A [--background RRGGBB] [--no-antialias]",
    "turn IN counter-clockwise by A degrees about its centre, same size out (background default FFFFFF)",
    &rotate,
});

} // namespace
} // namespace quiltara::cli
