#pragma once

#include <string>
#include <vector>

namespace quiltara::document {

// A photo of a collage that was not found: where its copy in the project's
// data folder should be, and the file it was added from.
struct MissingPhoto {
    std::string copy;
    std::string fileName;
    friend bool operator==(const MissingPhoto&, const MissingPhoto&) = default;
};

// The one box an open shows for the photos it did not find: "File [" + copy
// + "] is missing " for each (with the file it was added from when that is
// another place), and, when the check kept the file as it was before its
// repairs, where that copy is and how it brings the photos back.
std::string missingPhotosMessage(const std::vector<MissingPhoto>& photos, const std::string& path,
                                 const std::string& keptAs);

} // namespace quiltara::document
