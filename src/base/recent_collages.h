#pragma once

#include <string>
#include <vector>

namespace quiltara::app {

// The collages opened or saved last, newest first, for File > "Open Recent".
// They are kept in collage.cfg, section "Recent Collages", keys "File1" to
// "File8" (an empty value is no entry).
inline constexpr std::size_t kMaxRecentCollages = 8;

std::vector<std::string> ReadRecentCollages(const std::string& settingsPath);
// Written at once, so a list survives a run that does not end in order.
void WriteRecentCollages(const std::string& settingsPath, const std::vector<std::string>& files);

// The list with file in front: once only, at most kMaxRecentCollages long.
std::vector<std::string> withRecentCollage(std::vector<std::string> files, const std::string& file);

} // namespace quiltara::app
