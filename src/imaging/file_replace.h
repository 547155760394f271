#pragma once

#include "imaging/imaging_error.h"

#include <cstdint>
#include <span>
#include <string>

namespace quiltara::imaging {

// A file that could not be replaced: the cause as errno says it.
class FileReplaceError : public ImagingError {
public:
    FileReplaceError(int error, const std::string& message) : ImagingError(message), m_error(error) {}

    int error() const { return m_error; }

private:
    int m_error;
};

// Replaces the file at path with bytes so that a failure at any point leaves
// the file that was there as it was: the bytes go to a temporary file in the
// same folder, are flushed to the disk, and only then is the temporary file
// renamed over the old one. A file the user may not write is not replaced; a
// path that is a link replaces the file the link leads to; the new file keeps
// the old one's permissions. Throws FileReplaceError whose text is the cause
// ("No space left on device", "it is not a file").
void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace quiltara::imaging
