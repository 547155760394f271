/*
 * Turns a picture subcommand's argument list into file names and options, reads integer, real and
 * colour options with range checks, and loads and saves pictures for those commands.
 * parsePictureArguments has to run first, because the option readers only look up what it stored
 * in PictureArguments::options. Every rejected input becomes a CliError with exit code 2, and its
 * message names the offending argument.
 */
#include "cli/cli_pictures.h"

#include "cli/cli_command.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_encoder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace quiltara::cli {

std::optional<std::string> PictureArguments::value(const std::string& name) const
{
    // A linear search that returns the first match. Duplicates are refused at parse time, so there
    // is at most one. A flag stores nullopt, so has(), not value(), tells whether a flag was
    // given.
    for (const auto& [option, given] : options)
        if (option == name)
            return given;
    return std::nullopt;
}

bool PictureArguments::has(const std::string& name) const
{
    return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

PictureArguments parsePictureArguments(const std::vector<std::string>& arguments,
                                       const std::vector<std::string>& valueOptions,
                                       const std::vector<std::string>& flagOptions, std::size_t fileCount)
{
    PictureArguments parsed;
    std::vector<std::string> files;
    const auto known = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "--" alone and single-dash words are taken as file names, because an option needs at
        // least one character after the dashes.
        if (argument.size() > 2 && argument.starts_with("--")) {
            if (parsed.has(argument))
                throw CliError{2, argument + " given twice"};
            if (known(flagOptions, argument)) {
                parsed.options.emplace_back(argument, std::nullopt);
            } else if (known(valueOptions, argument)) {
                // The next word is always consumed as the value, even when it starts with "--": in
                // "--radius --border", "--border" becomes the radius text and is rejected later by
                // realOption.
                if (i + 1 >= arguments.size())
                    throw CliError{2, argument + " needs a value"};
                parsed.options.emplace_back(argument, arguments[++i]);
            } else {
                throw CliError{2, "unknown option " + argument};
            }
        } else {
            files.push_back(argument);
        }
    }
    // The number of file names must equal fileCount exactly; none are optional.
    if (files.size() > fileCount)
        throw CliError{2, "too many file names"};
    if (files.size() < fileCount)
        throw CliError{2, fileCount == 2 ? std::string("an input and an output file are needed")
                                         : std::to_string(fileCount) + " file names are needed"};
    // With the default of two files, input is the first name and output the second.
    parsed.input = files.front();
    parsed.output = files.back();
    parsed.files = std::move(files);
    return parsed;
}

namespace {

// A number option within limits; kind and range name it in the message.
template <class Number>
Number numberOption(const PictureArguments& arguments, const std::string& name, Number low, Number high,
                    const char* kind, const char* rangeFormat)
{
    const std::optional<std::string> text = arguments.value(name);
    if (!text)
        throw CliError{2, name + " is required"};
    Number value{};
    // from_chars accepts neither leading spaces nor a '+' sign, and the end check rejects trailing
    // text, so "12px" fails even though "12" was read.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The negated range test also rejects NaN for doubles, because every comparison with NaN is
    // false.
    if (error != std::errc() || end != text->data() + text->size() || !(value >= low && value <= high)) {
        char range[80];
        // rangeFormat is "%d to %d" or "%g to %g", matching the Number type that low and high are
        // passed as.
        std::snprintf(range, sizeof range, rangeFormat, low, high);
        throw CliError{2, name + " must be " + kind + " from " + range + ", not '" + *text + "'"};
    }
    return value;
}

} // namespace

int integerOption(const PictureArguments& arguments, const std::string& name, int low, int high)
{
    return numberOption(arguments, name, low, high, "a whole number", "%d to %d");
}

double realOption(const PictureArguments& arguments, const std::string& name, double low, double high)
{
    return numberOption(arguments, name, low, high, "a number", "%g to %g");
}

std::uint32_t colourOption(const PictureArguments& arguments, const std::string& name, std::uint32_t fallback)
{
    const std::optional<std::string> text = arguments.value(name);
    if (!text)
        return fallback;
    unsigned int rgb = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), rgb, 16);
    // The length check rejects short forms such as "FFF", and from_chars rejects a "0x" prefix or
    // a sign, so only bare hex digits pass.
    if (text->size() != 6 || error != std::errc() || end != text->data() + text->size())
        throw CliError{2, name + " must be six hexadecimal digits RRGGBB, not '" + *text + "'"};
    // Swaps the red and blue bytes: "FF8000" reads as 0xFF8000 and is returned as 0x0080FF.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

imaging::Bitmap loadPicture(const std::string& path)
{
    imaging::Bitmap picture;
    imaging::decodePictureFile(path, imaging::decodeAs(3), picture);
    return picture;
}

imaging::GraphicFormat outputFormat(const std::string& path)
{
    const auto format = imaging::graphicFormatForFileName(path);
    if (!format) {
        std::string known;
        // Builds the error message from every writer's extension, joined with ", ".
        for (const auto& writer : imaging::graphicWriters())
            known += (known.empty() ? "" : ", ") + std::string(writer.extension);
        throw CliError{2, "the output name must end in one of " + known + ": " + path};
    }
    return *format;
}

void savePicture(const std::string& path, const imaging::Bitmap& picture, int jpegQuality, bool webpLossless)
{
    imaging::GraphicFormat format = outputFormat(path);
    // The check uses the format taken from the name, before it is replaced by the lossless
    // variant.
    if (webpLossless && format != imaging::GraphicFormat::Webp)
        throw CliError{2, "--lossless is for .webp files: " + path};
    if (webpLossless)
        format = imaging::GraphicFormat::WebpLossless;
    imaging::saveGraphicFile(path, picture.view(), format, jpegQuality);
}

} // namespace quiltara::cli
