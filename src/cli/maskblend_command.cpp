// quiltara-cli maskblend: the editor's last step for a masked photo, the
// photo over what lies beneath it through a grey mask, at the photo's
// transparency.
#include "cli/cli_command.h"
#include "cli/cli_pictures.h"
#include "imaging/alpha_blend.h"

#include <cstdio>

namespace quiltara::cli {
namespace {

// Dimensions as "W x H", used both in the size-mismatch message and in the summary line.
std::string sizeText(const imaging::Bitmap& b)
{
    return std::to_string(b.width()) + " x " + std::to_string(b.height());
}

int maskblend(const std::vector<std::string>& arguments)
{
    // Four files in order PHOTO, UNDER, MASK, OUT; --transparency is required and must lie in 0
    // ... 255, and quality defaults to 90.
    const PictureArguments parsed = parsePictureArguments(arguments, {"--transparency", "--quality"}, {}, 4);
    const int transparency = integerOption(parsed, "--transparency", 0, 255);
    const int quality = parsed.has("--quality") ? integerOption(parsed, "--quality", 0, 100) : 90;
    const imaging::Bitmap photo = loadPicture(parsed.files[0]);
    const imaging::Bitmap under = loadPicture(parsed.files[1]);
    const imaging::Bitmap mask = loadPicture(parsed.files[2]);
    // UNDER and MASK must match the photo exactly; for example an 800 x 600 photo with a 640 x 480
    // mask named m.png fails with "m.png is 640 x 480, the photo 800 x 600", exit code 1, so no
    // usage line follows.
    for (const auto& [picture, name] :
         {std::pair{&under, &parsed.files[1]}, std::pair{&mask, &parsed.files[2]}})
        if (picture->width() != photo.width() || picture->height() != photo.height())
            throw CliError{1, *name + " is " + sizeText(*picture) + ", the photo " + sizeText(photo) +
                                  ": they must be the same size"};
    // The output has 3 bytes per pixel whatever the inputs hold.
    imaging::Bitmap out(photo.width(), photo.height(), 3);
    const imaging::PixelView maskView = mask.view();
    // The mask is passed by pointer, so its view is kept in a named variable that outlives the
    // call.
    imaging::alphaBlend(under.view(), photo.view(), &maskView, out.view(), transparency);
    savePicture(parsed.output, out, quality);
    std::printf("%s: %s\n", parsed.output.c_str(), sizeText(out).c_str());
    return 0;
}

const CliRegistration registration({
    "maskblend",
    "maskblend PHOTO UNDER MASK OUT --transparency T",
    "PHOTO over UNDER through MASK (white shows the photo, black UNDER), transparency T 0 ... 255",
    &maskblend,
});

} // namespace
} // namespace quiltara::cli
