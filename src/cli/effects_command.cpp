// quiltara-cli effects: a photo's colour settings applied to a whole picture,
// as the editor applies them to a photo on the canvas.
#include "cli/cli_command.h"
#include "cli/cli_pictures.h"
#include "imaging/color_effects.h"

#include <charconv>
#include <cstdio>

namespace quiltara::cli {
namespace {

// "H,S,V": hue 0 ... 360, saturation and value 0 ... 255.
void colorizeOption(const PictureArguments& parsed, imaging::ColorSettings& settings)
{
    // This is only called after has("--colorize"), and a value option always stores a value, so
    // the dereference has something to read.
    const std::string text = *parsed.value("--colorize");
    int values[3] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    bool ok = true;
    // Reads three integers separated by commas and stops at the first failure: "30,128,200"
    // passes, while "30,128" fails because the second number ends the text instead of a comma.
    for (int i = 0; i < 3 && ok; ++i) {
        const auto [next, error] = std::from_chars(at, end, values[i]);
        ok = error == std::errc() && (i < 2 ? next != end && *next == ',' : next == end);
        // Steps past the comma. After the third number this pointer is no longer read.
        at = next + 1;
    }
    if (!ok || values[0] < 0 || values[0] > 360 || values[1] < 0 || values[1] > 255 || values[2] < 0 ||
        values[2] > 255)
        throw CliError{2, "--colorize must be H,S,V with H from 0 to 360 and S and V from 0 to 255, not '" +
                              text + "'"};
    settings.colorize = true;
    settings.hue = values[0];
    settings.saturation = values[1];
    settings.value = values[2];
}

int effects(const std::vector<std::string>& arguments)
{
    const PictureArguments parsed =
        parsePictureArguments(arguments, {"--brightness", "--contrast", "--colorize", "--quality"},
                              {"--grayscale", "--negative", "--sepia"});
    // Options that are not given keep the default values of ColorSettings.
    imaging::ColorSettings settings;
    if (parsed.has("--brightness"))
        settings.brightness = integerOption(parsed, "--brightness", -250, 250);
    if (parsed.has("--contrast"))
        settings.contrast = integerOption(parsed, "--contrast", -127, 128);
    settings.grayscale = parsed.has("--grayscale");
    settings.negative = parsed.has("--negative");
    // The conflict is checked before either option is applied, since both write hue, saturation
    // and value.
    if (parsed.has("--colorize") && parsed.has("--sepia"))
        throw CliError{2, "--colorize and --sepia both set the tint; give one of them"};
    if (parsed.has("--colorize"))
        colorizeOption(parsed, settings);
    if (parsed.has("--sepia")) {
        settings.colorize = true;
        settings.hue = imaging::kSepiaHue;
        settings.saturation = imaging::kSepiaSaturation;
        settings.value = imaging::kSepiaValue;
    }
    const int quality = parsed.has("--quality") ? integerOption(parsed, "--quality", 0, 100) : 90;
    imaging::Bitmap picture = loadPicture(parsed.input);
    // The effects change the pixels in place before the picture is saved with the chosen quality,
    // which defaults to 90.
    imaging::ApplyColorEffects(picture.view(), settings);
    savePicture(parsed.output, picture, quality);
    std::printf("%s: %d x %d\n", parsed.output.c_str(), picture.width(), picture.height());
    return 0;
}

const CliRegistration registration({
    "effects",
    "effects IN OUT [--brightness B] [--contrast C] [--grayscale] [--negative] [--colorize H,S,V] [--sepia]",
    "a photo's colour settings on IN: B -250 ... 250, C -127 ... 128, H 0 ... 360, S and V 0 ... 255",
    &effects,
});

} // namespace
} // namespace quiltara::cli
