/*
 * Keeps the recent-collages list in the settings file's "Recent Collages" section, one key per
 * slot. Reading drops empty and repeated values. Writing sets every slot and saves at once.
 * withRecentCollage builds the new list in memory before it is written.
 */
#include "base/recent_collages.h"

#include "base/ini_file.h"

#include <algorithm>

namespace quiltara::app {
namespace {

constexpr const char* kSection = "Recent Collages";

std::string keyOf(std::size_t index)
{
    // Keys count from 1: index 0 is File1 and index 7 is File8.
    return "File" + std::to_string(index + 1);
}

} // namespace

std::vector<std::string> ReadRecentCollages(const std::string& settingsPath)
{
    const IniFile ini(settingsPath);
    std::vector<std::string> files;
    for (std::size_t i = 0; i < kMaxRecentCollages; ++i) {
        const std::string file = ini.readString(kSection, keyOf(i), "");
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    }
    return files;
}

void WriteRecentCollages(const std::string& settingsPath, const std::vector<std::string>& files)
{
    IniFile ini(settingsPath);
    for (std::size_t i = 0; i < kMaxRecentCollages; ++i)
        ini.writeString(kSection, keyOf(i), i < files.size() ? files[i] : std::string());
    ini.save();
}

std::vector<std::string> withRecentCollage(std::vector<std::string> files, const std::string& file)
{
    // A line break would end the value in the file.
    if (file.empty() || file.find_first_of("\r\n") != std::string::npos)
        return files;
    // An earlier copy is removed first, so moving "b" to the front of a, b, c gives b, a, c.
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
    files.insert(files.begin(), file);
    if (files.size() > kMaxRecentCollages)
        files.resize(kMaxRecentCollages);
    return files;
}

} // namespace quiltara::app
