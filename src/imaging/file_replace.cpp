/*
 * Writes new contents through a temporary file beside the target and renames it over the original,
 * so the name shows either the old or the complete new contents. TemporaryFile owns the descriptor
 * and deletes the temporary file on any exit until keep() is called after the rename. fail turns
 * errno into FileReplaceError.
 */
#include "imaging/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace quiltara::imaging {
namespace {

[[noreturn]] void fail(int error)
{
    throw FileReplaceError(error, std::strerror(error));
}

std::string folderOf(const std::string& path)
{
    // Examples: "a.jpg" gives ".", "/a.jpg" gives "/", and "/x/a.jpg" gives "/x".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a new file gets: that of the file it replaces, else what the
// user's umask leaves of rw-rw-rw-.
mode_t modeFor(const struct stat* existing)
{
    if (existing)
        return existing->st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    // write may stop short or be interrupted by a signal, so the loop resumes where it left off.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Removes the temporary file whatever happens after it was made.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : m_path(std::move(path)) {}
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept)
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool create()
    {
        // mkstemp replaces the XXXXXX in m_path in place, so path() then names the file actually
        // made.
        m_fd = ::mkstemp(m_path.data());
        return m_fd >= 0;
    }
    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    bool close()
    {
        const int fd = m_fd;
        // m_fd is cleared first so the destructor does not close the descriptor again, even when
        // this close fails.
        m_fd = -1;
        return ::close(fd) == 0;
    }
    void keep() { m_kept = true; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_kept = false;
};

} // namespace

void replaceFileContents(const std::string& requested, std::span<const std::uint8_t> bytes)
{
    std::string path = requested;
    struct stat info {};
    const bool exists = ::stat(requested.c_str(), &info) == 0;
    if (exists) {
        if (!S_ISREG(info.st_mode))
            throw FileReplaceError(EISDIR, "it is not a file");
        if (::access(requested.c_str(), W_OK) != 0)
            fail(errno);
        char resolved[PATH_MAX];
        // Resolving links makes the rename replace the file a link leads to, not the link; if
        // realpath fails, the requested path is used.
        if (::realpath(requested.c_str(), resolved))
            path = resolved;
    }

    const std::string folder = folderOf(path);
    // The temporary file is made in the target's folder because rename replaces a file atomically
    // only within one file system.
    TemporaryFile temporary(path + ".saving-XXXXXX");
    if (!temporary.create())
        fail(errno);
    if (::fchmod(temporary.fd(), modeFor(exists ? &info : nullptr)) != 0 ||
        !writeAll(temporary.fd(), bytes) || ::fsync(temporary.fd()) != 0)
        fail(errno);
    if (!temporary.close())
        fail(errno);
    if (::rename(temporary.path().c_str(), path.c_str()) != 0)
        fail(errno);
    // After the rename the temporary name no longer exists, so the destructor must not unlink it.
    temporary.keep();

    // Makes the rename itself durable; a failure here loses nothing.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace quiltara::imaging
