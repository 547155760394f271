/*
 * Passes project-file writes to the app layer's replace helpers and turns each FileReplaceError
 * into a SaveError that carries the affected path and the cause text.
 */
#include "document/atomic_file.h"

#include "base/file_replace.h"
#include "document/project_error.h"

namespace quiltara::document {

void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes)
{
    try {
        app::replaceFileContents(path, bytes);
    }
    catch (const app::FileReplaceError& e) {
        throw SaveError(path, e.what());
    }
}

void copyFileOver(const std::string& source, const std::string& target)
{
    try {
        app::copyFileOver(source, target);
    }
    catch (const app::FileReplaceError& e) {
        // The error names the target, the file whose contents were at stake, and not the source.
        throw SaveError(target, e.what());
    }
}

void removeStaleSaveFiles(const std::string& path)
{
    app::removeStaleSaveFiles(path);
}

} // namespace quiltara::document
