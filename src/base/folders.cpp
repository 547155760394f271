/*
 * Finds the folders the program reads and writes. These are the program folder set at start-up,
 * the user's documents and pictures folders from the XDG user-dirs file, the workspace tree under
 * documents, and the places for its own settings, logs and data. Names under the program folder
 * are matched ignoring case, so a shipped file is found whatever case a caller asks for. The
 * remaining helpers test for files and folders and read free memory without throwing.
 */
#include "base/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quiltara::app {
namespace {

// Empty until setProgramFolder runs; ProgramFolder and programPath read it.
std::string g_programFolder;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder()
{
    return environment("HOME");
}

// Reads XDG_<KEY>_DIR from the user-dirs.dirs file, as the desktop writes it:
// XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string xdgUserDir(std::string_view key)
{
    const std::string home = homeFolder();
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    // A missing or unreadable file leaves the stream failed, so the loop never runs and an empty
    // string comes back.
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string wanted = "XDG_" + std::string(key) + "_DIR";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto eq = line.find('=');
        // Only the first line naming the key is used; it returns either way.
        if (eq == std::string::npos || line.substr(0, eq) != wanted)
            continue;
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With HOME "/home/a", "$HOME/Documents" becomes "/home/a/Documents".
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // A value equal to the home folder counts as unset, and userFolder then uses home plus the
        // plain name.
        if (!value.empty() && value != home && value != home + "/")
            return value;
        return {};
    }
    return {};
}

std::string userFolder(std::string_view key, std::string_view fallbackName)
{
    const std::string home = homeFolder();
    // Without HOME there is no folder, and WorkspaceRoot becomes the relative "Quiltara Projects".
    if (home.empty())
        return {};
    std::string folder = xdgUserDir(key);
    if (folder.empty())
        folder = joinPath(home, fallbackName);
    return folder;
}

} // namespace

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    // A slash is added only when needed: ("a/", "b") and ("a", "b") both give "a/b", and an empty
    // folder gives the name alone.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string entryIgnoringCase(const std::string& folder, std::string_view name)
{
    const std::string exact = joinPath(folder, name);
    struct stat info {};
    // An exact match is kept as asked. Otherwise the first directory entry equal to it ignoring
    // case wins, and with none the name comes back unchanged.
    if (::stat(exact.c_str(), &info) == 0)
        return std::string(name);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return std::string(name);
    std::string found(name);
    while (const dirent* entry = ::readdir(dir)) {
        if (equalsIgnoringCase(entry->d_name, name)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::string existingPathIgnoringCase(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) == 0)
        return path;
    // Rebuilds the path one part at a time, each part being the entry found in the folder built so
    // far. If the result still does not exist, the original path is returned.
    std::string resolved = path.front() == '/' ? "/" : "";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part = std::string_view(path).substr(start, end - start);
        if (!part.empty()) {
            const std::string entry = entryIgnoringCase(resolved.empty() ? "." : resolved, part);
            resolved = resolved.empty() ? entry : joinPath(resolved, entry);
        }
        start = end + 1;
    }
    return ::stat(resolved.c_str(), &info) == 0 ? resolved : path;
}

std::string fileNamePart(std::string_view path)
{
    // Cuts after the last '/', '\\' or ':', so "C:\\pics\\a.jpg" gives "a.jpg".
    const auto cut = path.find_last_of("/\\:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

const std::string& ProgramFolder()
{
    return g_programFolder;
}

void setProgramFolder(std::string folder)
{
    // Trailing slashes are dropped, but a lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    g_programFolder = std::move(folder);
}

std::string executableFolder()
{
    std::array<char, 4096> buffer{};
    // readlink writes no terminating zero; length gives the valid bytes, and one byte of the
    // buffer is held back. A failure gives ".".
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return ".";
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string programPath(std::string_view relative)
{
    std::string path = g_programFolder;
    std::size_t start = 0;
    // Accepts '\\' as well as '/' between parts. Unlike existingPathIgnoringCase, it returns the
    // built path whether or not it exists.
    while (start <= relative.size()) {
        auto end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        if (!part.empty())
            path = joinPath(path, entryIgnoringCase(path, part));
        start = end + 1;
    }
    return path;
}

bool folderWritable(const std::string& folder)
{
    if (folder.empty())
        return false;
    // The process id in the probe name keeps two running copies apart. O_EXCL makes an existing
    // file of that name count as not writable.
    const std::string probe = joinPath(folder, ".quiltara-write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::string ownFilesFolder(OwnFiles kind)
{
    // A writable program folder serves every kind. Otherwise the XDG base for the kind is used,
    // with "quiltara" under it.
    if (folderWritable(ProgramFolder()))
        return ProgramFolder();
    const char* variable = kind == OwnFiles::Settings ? "XDG_CONFIG_HOME"
                           : kind == OwnFiles::Log    ? "XDG_STATE_HOME"
                                                      : "XDG_DATA_HOME";
    const char* fallback = kind == OwnFiles::Settings ? ".config"
                           : kind == OwnFiles::Log    ? ".local/state"
                                                      : ".local/share";
    const char* set = std::getenv(variable);
    const char* home = std::getenv("HOME");
    // The XDG rule: a relative path in the variable is to be ignored.
    const std::string base = set && set[0] == '/' ? std::string(set)
                             : home && home[0]    ? joinPath(home, fallback)
                                                  : std::string();
    // With no absolute variable and no HOME, the program folder is used even though it is not
    // writable.
    if (base.empty())
        return ProgramFolder();
    const std::string folder = joinPath(base, "quiltara");
    std::error_code ignored;
    // Creation errors are ignored; the path comes back whether or not it exists.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::string DocumentsFolder()
{
    return userFolder("DOCUMENTS", "Documents");
}

std::string PicturesFolder()
{
    return userFolder("PICTURES", "Pictures");
}

std::string WorkspaceRoot()
{
    return joinPath(DocumentsFolder(), "Quiltara Projects");
}

std::string CollagesFolder()
{
    return joinPath(WorkspaceRoot(), "Collages");
}

std::string DataFolder()
{
    return joinPath(WorkspaceRoot(), "data");
}

std::string TempDataFolder()
{
    return joinPath(DataFolder(), "temp");
}

void CreateWorkspaceFolders()
{
    const std::string documents = DocumentsFolder();
    if (!documents.empty())
        ::mkdir(documents.c_str(), 0755); // the documents folder itself may not exist yet
    // Parents come before children because mkdir makes one level at a time. Results are ignored,
    // so folders that already exist stay as they are.
    for (const std::string& folder : {WorkspaceRoot(), CollagesFolder(), DataFolder(), TempDataFolder(),
                                      joinPath(TempDataFolder(), "Textures")})
        ::mkdir(folder.c_str(), 0755);
}

bool FileExistsQuiet(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExistsQuiet(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::uint64_t AvailablePhysicalMemory()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    // Each line is read as a key and a number, and getline skips the rest of the line (the unit).
    // MemAvailable is in kB, hence the multiplication by 1024. The result is 0 when the line or
    // the file is missing.
    while (in >> key >> value) {
        std::getline(in, unit);
        if (key == "MemAvailable:")
            return value * 1024;
    }
    return 0;
}

std::string helpPagePath(std::string_view page)
{
    // Page "index" gives programPath("help") followed by "/index.htm".
    return joinPath(programPath("help"), std::string(page) + ".htm");
}

} // namespace quiltara::app
