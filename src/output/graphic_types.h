#pragma once

#include "imaging/picture_encoder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiltara::output {

// The file types of the graphic save dialog, numbered from 1 in the order
// of its filter list.
struct GraphicType {
    int index;
    imaging::GraphicFormat format;
    const char* filter;    // the dialog's filter entry
    const char* extension; // what the type change handler puts on the name
};

const std::vector<GraphicType>& graphicTypes();
const GraphicType& graphicTypeOf(int index);
// The filter entries in order.
std::vector<std::string> graphicFilters();

// The type the dialog opens with: that of the last graphic saved in this
// run when it was a JPEG, a GIF or a BMP, else the type used last.
int preselectedGraphicType(const std::string& lastGraphicFile, int lastUsedType);

// The writer for a save: the one the path's last extension names, else the
// chosen type's. A ".webp" name is written lossless when the type chosen is
// lossless WebP.
imaging::GraphicFormat graphicFormatToWrite(std::string_view path, int type);

// The type change handler: the name in the dialog's name box with its
// extension changed to the new type's (".JPG", ".PNG", ".GIF", ".BMP", ".WEBP"),
// without its folder. An empty name stays empty.
std::string fileNameForGraphicType(std::string_view name, int type);

// "Graphic file [" name "] already exists, overwrite?", the name without
// its folder.
std::string overwriteQuestion(std::string_view path);

// The box Save As Graphic shows for a failure: the JPEG layer's numbered
// failures in words, any other failure's own text.
std::string graphicSaveFailureText(std::string_view failure);

} // namespace quiltara::output
