#pragma once

#include "imaging/bitmap.h"
#include "imaging/picture_encoder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quiltara::cli {

// The arguments of a picture subcommand: two file names, then options of
// the form "--name value" or "--flag".
struct PictureArguments {
    std::string input;  // the first file name
    std::string output; // the last file name
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::optional<std::string>>> options;

    // The value of --name, if given.
    std::optional<std::string> value(const std::string& name) const;
    bool has(const std::string& name) const;
};

// Parses IN OUT (or fileCount file names) and the options; valueOptions
// take a value, flagOptions do not. Throws CliError (exit code 2) for
// anything else.
PictureArguments parsePictureArguments(const std::vector<std::string>& arguments,
                                       const std::vector<std::string>& valueOptions,
                                       const std::vector<std::string>& flagOptions,
                                       std::size_t fileCount = 2);

// An integer option within limits; CliError (2) names the option otherwise.
int integerOption(const PictureArguments& arguments, const std::string& name, int low, int high);

// A real-number option within limits; CliError (2) names the option
// otherwise.
double realOption(const PictureArguments& arguments, const std::string& name, double low, double high);

// A colour option RRGGBB, as the editor shows colours, as 0x00BBGGRR;
// fallback when the option is not given. CliError (2) when it is not six
// hexadecimal digits.
std::uint32_t colourOption(const PictureArguments& arguments, const std::string& name,
                           std::uint32_t fallback);

// Decodes IN by the program's routing rules into 24-bit pixels.
imaging::Bitmap loadPicture(const std::string& path);

// The writer OUT's last extension names; CliError (2) for a name without
// one the program writes.
imaging::GraphicFormat outputFormat(const std::string& path);

// Encodes by OUT's last extension (.jpg, .png, .gif, .bmp, .webp, ...) and
// replaces the file only once the new one is whole; webpLossless asks for a
// lossless WebP (CliError 2 for another type).
void savePicture(const std::string& path, const imaging::Bitmap& picture, int jpegQuality,
                 bool webpLossless = false);

} // namespace quiltara::cli
