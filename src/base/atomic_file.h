#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quiltara::app {

// A file that was not replaced; the file that was there is unchanged.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::string& path, const std::string& cause)
        : std::runtime_error(path + ": " + cause), m_path(path), m_cause(cause)
    {}
    const std::string& path() const { return m_path; }
    // What went wrong ("No space left on device", "Permission denied").
    const std::string& cause() const { return m_cause; }

private:
    std::string m_path;
    std::string m_cause;
};

// Replaces the file at path with bytes so that a failure at any point leaves
// the file that was there as it was: the bytes go to a temporary file in the
// same folder, are flushed to the disk, and only then is the temporary file
// renamed over the old one. A file the user may not write is not replaced.
// A path that is a link replaces the file the link leads to. Throws
// FileWriteError naming the cause.
void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);
void replaceFileContents(const std::string& path, std::string_view text);

} // namespace quiltara::app
