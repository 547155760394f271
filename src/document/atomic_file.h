#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quiltara::document {

// app::replaceFileContents for a project file: a failure at any point leaves
// the file that was there as it was. Throws SaveError naming the cause.
void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

// Copies the file source to target the same way: target is either what it
// was or a whole copy. Throws SaveError naming the cause.
void copyFileOver(const std::string& source, const std::string& target);

// app::removeStaleSaveFiles: the temporary files of stopped saves go.
void removeStaleSaveFiles(const std::string& path);

} // namespace quiltara::document
