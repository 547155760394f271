#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quiltara::document {

// app::replaceFileContents for a project file: a failure at any point leaves
// the file that was there as it was. Throws SaveError naming the cause.
void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace quiltara::document
