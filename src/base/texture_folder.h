#pragma once

#include <string>
#include <vector>

namespace quiltara::app {

// The picture files (*.jpg, *.jpeg, *.gif, *.bmp, *.webp, *.heic, *.heif,
// *.avif) of a folder as full paths in upper case, sorted: the texture lists
// that text and background records index into.
std::vector<std::string> listTextureFolder(const std::string& folder);

} // namespace quiltara::app
