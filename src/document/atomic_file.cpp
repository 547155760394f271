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

} // namespace quiltara::document
