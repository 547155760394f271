/*
 * Holds the Save As Graphic file types and the rules linking a dialog type number, a file name's
 * extension and the writer to use, plus the dialog's rename and message texts.
 */
#include "output/graphic_types.h"

#include "base/folders.h"
#include "output/texts.h"

#include <algorithm>

namespace quiltara::output {
const std::vector<GraphicType>& graphicTypes()
{
    // Built once on first use; indices run 1 to 6 in filter-list order.
    static const std::vector<GraphicType> types = {
        {1, imaging::GraphicFormat::Jpeg, "JPEG (*.jpg *.jpeg)", ".JPG"},
        {2, imaging::GraphicFormat::Png, "PNG (*.png)", ".PNG"},
        {3, imaging::GraphicFormat::Gif, "GIF (*.gif)", ".GIF"},
        {4, imaging::GraphicFormat::Bmp, "Bitmap (*.bmp)", ".BMP"},
        // The web's type, lossy at the JPEG quality setting.
        {5, imaging::GraphicFormat::Webp, "WebP (*.webp)", ".WEBP"},
        // The same file type with every pixel kept.
        {6, imaging::GraphicFormat::WebpLossless, "WebP lossless (*.webp)", ".WEBP"},
    };
    return types;
}

const GraphicType& graphicTypeOf(int index)
{
    const auto& types = graphicTypes();
    const auto found =
        std::find_if(types.begin(), types.end(), [&](const GraphicType& t) { return t.index == index; });
    // An unknown index, such as 0 or 7, falls back to the first entry, JPEG.
    return found == types.end() ? types.front() : *found;
}

std::vector<std::string> graphicFilters()
{
    std::vector<std::string> filters;
    for (const GraphicType& type : graphicTypes())
        filters.emplace_back(type.filter);
    return filters;
}

int preselectedGraphicType(const std::string& lastGraphicFile, int lastUsedType)
{
    // A name without a known extension counts as PNG here, so it, like a PNG or WebP name, keeps
    // the type used last; a last file ending .gif preselects 3.
    switch (imaging::graphicFormatForFileName(lastGraphicFile).value_or(imaging::GraphicFormat::Png)) {
    case imaging::GraphicFormat::Jpeg:
        return 1;
    case imaging::GraphicFormat::Gif:
        return 3;
    case imaging::GraphicFormat::Bmp:
        return 4;
    default:
        return lastUsedType;
    }
}

imaging::GraphicFormat graphicFormatToWrite(std::string_view path, int type)
{
    const imaging::GraphicFormat chosen = graphicTypeOf(type).format;
    const auto named = imaging::graphicFormatForFileName(path);
    if (!named)
        return chosen;
    // The name cannot tell a lossless WebP from a lossy one; the type can.
    if (*named == imaging::GraphicFormat::Webp && chosen == imaging::GraphicFormat::WebpLossless)
        return chosen;
    return *named;
}

std::string fileNameForGraphicType(std::string_view name, int type)
{
    const std::string file = app::fileNamePart(name);
    if (file.empty())
        return {};
    // With no dot, find_last_of gives npos and the whole name is kept: photo with type 2 becomes
    // photo.PNG, while a.b.jpg becomes a.b.PNG.
    return file.substr(0, file.find_last_of('.')) + graphicTypeOf(type).extension;
}

std::string overwriteQuestion(std::string_view path)
{
    return texts::kOverwritePrefix + app::fileNamePart(path) + texts::kOverwriteSuffix;
}

std::string graphicSaveFailureText(std::string_view failure)
{
    // Matched on the whole message text; any other text, a differently worded JPEG failure
    // included, is shown as it is.
    if (failure == "JPEG error #67" || failure == "JPEG error #60")
        return texts::kIncompleteJpeg;
    if (failure == "JPEG error #36")
        return texts::kOutOfDiskSpace;
    if (failure == "JPEG error #52")
        return texts::kNotAJpeg;
    if (failure == "JPEG error #53")
        return texts::kOutOfMemory;
    return std::string(failure);
}

} // namespace quiltara::output
