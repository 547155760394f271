#include "base/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace quiltara::app {
namespace {

constexpr std::string_view kSavingSuffix = ".saving-";
constexpr std::size_t kUniqueLetters = 6; // mkstemp's XXXXXX

[[noreturn]] void fail(int error)
{
    throw FileReplaceError(error, std::strerror(error));
}

std::string folderOf(const std::string& path)
{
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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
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

// The file a save to requested writes: the file a link leads to.
std::string resolvedTarget(const std::string& requested)
{
    char resolved[PATH_MAX];
    return ::realpath(requested.c_str(), resolved) ? std::string(resolved) : requested;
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

    // Made and locked: a save that runs at the same time never takes it
    // for the leftover of a stopped one.
    bool create()
    {
        m_fd = ::mkostemp(m_path.data(), O_CLOEXEC);
        return m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0;
    }
    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    void keep() { m_kept = true; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_kept = false;
};

// Writes a file through a locked temporary file beside it, which fill
// writes (false: a failure, errno telling why), and renames it over the old
// one once it is flushed to the disk.
template <typename Fill>
void replaceFile(const std::string& requested, Fill fill)
{
    std::string path = requested;
    struct stat info {};
    const bool exists = ::stat(requested.c_str(), &info) == 0;
    if (exists) {
        if (!S_ISREG(info.st_mode))
            throw FileReplaceError(EISDIR, "it is not a file");
        if (::access(requested.c_str(), W_OK) != 0)
            fail(errno);
        path = resolvedTarget(requested);
    }

    const std::string folder = folderOf(path);
    TemporaryFile temporary(path + std::string(kSavingSuffix) + std::string(kUniqueLetters, 'X'));
    if (!temporary.create())
        fail(errno);
    errno = 0;
    if (::fchmod(temporary.fd(), modeFor(exists ? &info : nullptr)) != 0 || !fill(temporary.fd()) ||
        ::fsync(temporary.fd()) != 0)
        fail(errno ? errno : EIO);
    // Renamed while still open, so still locked: the bytes are on the disk.
    if (::rename(temporary.path().c_str(), path.c_str()) != 0)
        fail(errno);
    temporary.keep();
    temporary.close();

    // Makes the rename itself durable; a failure here loses nothing.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

void replaceFileContents(const std::string& requested, std::span<const std::uint8_t> bytes)
{
    replaceFile(requested, [bytes](int fd) { return writeAll(fd, bytes); });
}

void copyFileOver(const std::string& source, const std::string& target)
{
    const int from = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (from < 0)
        fail(errno);
    struct stat info {};
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(from);
        throw FileReplaceError(EISDIR, source + " is not a file");
    }
    try {
        replaceFile(target, [from](int fd) {
            std::vector<std::uint8_t> buffer(1 << 16);
            for (;;) {
                const ssize_t n = ::read(from, buffer.data(), buffer.size());
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return n == 0;
                if (!writeAll(fd, {buffer.data(), static_cast<std::size_t>(n)}))
                    return false;
            }
        });
    }
    catch (...) {
        ::close(from);
        throw;
    }
    ::close(from);
}

void removeStaleSaveFiles(const std::string& requested)
{
    const std::string path = resolvedTarget(requested);
    const std::string folder = folderOf(path);
    const std::string prefix = path.substr(path.rfind('/') + 1) + std::string(kSavingSuffix);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kUniqueLetters || !name.starts_with(prefix))
            continue;
        const std::string stale = folder + "/" + std::string(name);
        const int fd = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        // Unlocked: the save that made it has ended without renaming it.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(stale.c_str());
        ::close(fd);
    }
    ::closedir(listing);
}

} // namespace quiltara::app
