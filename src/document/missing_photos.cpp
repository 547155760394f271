/*
 * Builds the text of the box for photos an open did not find: an intro, one line per photo, and a
 * closing part when a copy was kept.
 */
#include "document/missing_photos.h"

#include "document/texts.h"

namespace quiltara::document {

std::string missingPhotosMessage(const std::vector<MissingPhoto>& photos, const std::string& path,
                                 const std::string& keptAs)
{
    std::string text = texts::kPhotosMissingIntro;
    for (const MissingPhoto& photo : photos) {
        text += texts::kPhotoMissingStart + photo.copy + texts::kPhotoMissingEnd;
        // The source file is named only when it is known and differs from the copy, so the same
        // path is not shown twice.
        if (!photo.fileName.empty() && photo.fileName != photo.copy)
            text += texts::kPhotoAlsoMissingStart + photo.fileName + texts::kPhotoAlsoMissingEnd;
        text += "\r\n";
    }
    if (!keptAs.empty())
        text +=
            texts::kOriginalKeptStart + keptAs + texts::kOriginalKeptMiddle + path + texts::kOriginalKeptEnd;
    return text;
}

} // namespace quiltara::document
