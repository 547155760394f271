#include "base/texture_folder.h"

#include "base/folders.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace quiltara::app {
namespace {

bool exists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string upperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::vector<std::string> listTextureFolder(const std::string& folder)
{
    std::vector<std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return files;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    // One pass per pattern, in the patterns' order, as the folder search
    // makes them; the list is sorted at the end anyway. Photos from phones
    // and the web (WebP, HEIC/HEIF, AVIF) serve as textures too.
    for (const char* extension : {".JPG", ".JPEG", ".GIF", ".BMP", ".WEBP", ".HEIC", ".HEIF", ".AVIF"}) {
        const std::string_view ext(extension);
        for (const std::string& name : names) {
            const std::string upper = upperCase(name);
            if (upper.size() > ext.size() && upper.ends_with(ext) && !exists(joinPath(folder, name) + "/"))
                files.push_back(upperCase(joinPath(folder, name)));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace quiltara::app
