// quiltara-cli frame: the editor's ornate frame on a whole picture, drawn
// over its outer edge as the editor draws it on a photo.
#include "cli/cli_command.h"
#include "cli/cli_pictures.h"
#include "imaging/ornate_frame.h"

#include <cstdio>

namespace quiltara::cli {
namespace {

// Maps the --size text to a frame size; no --size means standard, and any other spelling fails
// with exit code 2, which main answers by also printing the command's usage line.
imaging::FrameSize sizeOption(const PictureArguments& parsed)
{
    const std::string size = parsed.value("--size").value_or("standard");
    if (size == "standard")
        return imaging::FrameSize::Standard;
    if (size == "small")
        return imaging::FrameSize::Small;
    if (size == "large")
        return imaging::FrameSize::Large;
    throw CliError{2, "--size must be standard, small or large, not '" + size + "'"};
}

// Besides IN and OUT only --tile is required; --matte is a flag, and --quality defaults to 90 when
// absent, otherwise it must lie in 0 ... 100.
int frame(const std::vector<std::string>& arguments)
{
    const PictureArguments parsed =
        parsePictureArguments(arguments, {"--tile", "--size", "--quality"}, {"--matte"});
    const std::optional<std::string> tileFile = parsed.value("--tile");
    if (!tileFile)
        throw CliError{2, "--tile is required"};
    const imaging::FrameStyle style{sizeOption(parsed), parsed.has("--matte"), false};
    const int quality = parsed.has("--quality") ? integerOption(parsed, "--quality", 0, 100) : 90;

    const imaging::Bitmap picture = loadPicture(parsed.input);
    // The tile is loaded and its pieces are built at the picture's bytes per pixel, so the pieces
    // match the pixel layout they are drawn into.
    const imaging::Bitmap tile = imaging::loadFrameTile(*tileFile, picture.bytesPerPixel());
    // The frame's side width comes from the style applied to the tile's width, and that same
    // pieces.side is what the summary line reports.
    const imaging::OrnateFramePieces pieces = imaging::buildOrnateFramePieces(
        tile.view(), style.side(tile.width()), picture.bytesPerPixel(), false);
    // Draws into the loaded picture's own pixels, so the frame covers its outer edge and the saved
    // picture keeps the input's width and height.
    imaging::drawOrnateFrame(picture.view(), tile.width(), pieces, style);
    savePicture(parsed.output, picture, quality);
    std::printf("%s: %d x %d, frame %d pixels wide%s\n", parsed.output.c_str(), picture.width(),
                picture.height(), pieces.side, style.includeMatte ? " with a matte" : "");
    return 0;
}

const CliRegistration registration({
    "frame",
    "frame IN OUT --tile TILE [--size standard|small|large] [--matte]",
    "draw the ornate frame made from the tile picture TILE over IN's outer edge",
    &frame,
});

} // namespace
} // namespace quiltara::cli
