#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace quiltara::app {

// A file that could not be replaced: the cause as errno says it.
class FileReplaceError : public std::runtime_error {
public:
    FileReplaceError(int error, const std::string& message) : std::runtime_error(message), m_error(error) {}

    int error() const { return m_error; }

private:
    int m_error;
};

// Replaces the file at path with bytes so that a failure at any point leaves
// the file that was there as it was: the bytes go to a temporary file in the
// same folder (path + ".saving-XXXXXX", locked while it is written), are
// flushed to the disk, and only then is the temporary file renamed over the
// old one. A file the user may not write is not replaced; a path that is a
// link replaces the file the link leads to; the new file keeps the old one's
// permissions. Throws FileReplaceError whose text is the cause ("No space
// left on device", "it is not a file").
void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

// Copies the file source to target the same way: target is either what it
// was or a whole copy. Throws FileReplaceError.
void copyFileOver(const std::string& source, const std::string& target);

// Removes the temporary files that earlier replacements of path left when
// they were stopped before they ended (a crash, a kill, a power cut). One
// that a replacement still writes is locked by it and stays. Failures are
// ignored: a file that cannot be removed only takes room.
void removeStaleSaveFiles(const std::string& path);

} // namespace quiltara::app
