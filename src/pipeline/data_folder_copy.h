#pragma once

#include "document/collage.h"

#include <string>

namespace quiltara::pipeline {

// The folder that keeps the copies of a collage's photos: the project's data
// folder (WorkspaceRoot/data/CollageName) when it exists, else data/temp,
// which the first save renames to the project's folder. A collage without a
// name has no project folder yet.
std::string photoCopyFolder(const document::Collage& collage);

// Where a photo's copy goes in a folder.
struct PhotoCopy {
    std::string path;     // the copy in the folder
    bool renamed = false; // the copy has another name than the source
    bool exists = false;  // the folder already holds it (same file or same bytes)
};

// Chooses the copy of a photo file in the folder. A file of the same name
// that is the source itself or holds the same bytes is reused (adding the
// same photo twice keeps one copy); one that holds other bytes (a photo of
// the same name from another folder) is kept, and the copy gets the first
// free name "stem-2.ext", "stem-3.ext", ... So no file is ever overwritten.
PhotoCopy planPhotoCopy(const std::string& source, const std::string& folder);

// Makes the planned copy (nothing when it exists), creating the folder when
// it is missing. The copy appears only when it is whole. Throws
// DocumentError naming the cause when the copy cannot be made.
void makePhotoCopy(const std::string& source, const PhotoCopy& copy);

// A name in the folder for a picture that is to be saved there: "CLIP" + n +
// ".bmp" with n drawn from 0 ... 9999998, drawn again while a file of that
// name exists, so that a clipboard photo never overwrites another one.
std::string freshClipboardFileName(const std::string& folder);

} // namespace quiltara::pipeline
