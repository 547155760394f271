/*
 * Keeps copies of photo files in a collage's data folder without overwriting anything.
 * photoCopyFolder picks the folder, and planPhotoCopy chooses the target name and whether an
 * existing file can be reused. makePhotoCopy then writes that plan, and freshClipboardFileName
 * picks an unused name for a picture saved there.
 */
#include "pipeline/data_folder_copy.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/atomic_file.h"
#include "document/document_error.h"
#include "document/project_error.h"
#include "document/text_field.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace quiltara::pipeline {
namespace {

namespace fs = std::filesystem;

// True when both files hold the same bytes.
bool sameContents(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    const auto sizeA = fs::file_size(a, error);
    if (error)
        return false;
    const auto sizeB = fs::file_size(b, error);
    // Files of different sizes, or whose size cannot be read, count as different without being
    // read.
    if (error || sizeA != sizeB)
        return false;
    std::ifstream inA(a, std::ios::binary);
    std::ifstream inB(b, std::ios::binary);
    if (!inA || !inB)
        return false;
    constexpr std::size_t kChunk = 1 << 16;
    std::vector<char> bufferA(kChunk);
    std::vector<char> bufferB(kChunk);
    while (inA && inB) {
        inA.read(bufferA.data(), kChunk);
        inB.read(bufferB.data(), kChunk);
        // Each pair of chunks must match in length and bytes; the loop ends when either stream
        // reaches its end.
        if (inA.gcount() != inB.gcount() ||
            !std::equal(bufferA.begin(), bufferA.begin() + inA.gcount(), bufferB.begin()))
            return false;
    }
    // Equal only if both reached their end together.
    return inA.eof() && inB.eof();
}

bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

[[noreturn]] void copyFailed(const std::string& source, const fs::path& target, const std::string& why)
{
    throw document::DocumentError("Cannot copy " + source + " to " + target.string() + ": " + why);
}

} // namespace

std::string photoCopyFolder(const document::Collage& collage)
{
    const std::string name = document::textOf(collage.CollageName);
    if (!name.empty()) {
        const std::string project = app::joinPath(app::DataFolder(), name);
        if (app::FolderExistsQuiet(project))
            return project;
    }
    return app::TempDataFolder();
}

PhotoCopy planPhotoCopy(const std::string& source, const std::string& folder)
{
    std::error_code error;
    const fs::path from(source);
    const std::string name = app::fileNamePart(source);
    const fs::path stem = fs::path(name).stem();
    const fs::path extension = fs::path(name).extension();

    fs::path target = fs::path(folder) / name;
    bool exists = false;
    // An error while checking existence ends the search as if the name were free. Example: with
    // photo.jpg holding other bytes, photo-2.jpg is tried, then photo-3.jpg.
    for (int n = 2; fs::exists(target, error); ++n) {
        if (sameFile(from, target) || sameContents(from, target)) {
            exists = true;
            break;
        }
        if (n > 100000)
            copyFailed(source, target, "no free file name");
        target = fs::path(folder) / (stem.string() + "-" + std::to_string(n) + extension.string());
    }
    // A reused file can still be renamed, such as an identical photo-2.jpg.
    return {target.string(), target.filename() != fs::path(name), exists};
}

void makePhotoCopy(const std::string& source, const PhotoCopy& copy)
{
    if (copy.exists)
        return;
    std::error_code error;
    const fs::path target(copy.path);
    // A failure to create the folder is not reported here.
    fs::create_directories(target.parent_path(), error); // an existing folder is no error
    // Copied under a temporary name and renamed when whole: a full disk
    // leaves no part of a photo behind.
    try {
        document::copyFileOver(source, copy.path);
    }
    catch (const document::SaveError& e) {
        // The save error's cause is rethrown as a DocumentError naming the source and the target.
        copyFailed(source, target, e.cause());
    }
    app::LogAction("CopyPhotoToDataFolder", source + " -> " + copy.path);
}

std::string freshClipboardFileName(const std::string& folder)
{
    // Seeded once from the clock on the first call and shared by later calls.
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> draw(0, 9999998);
    std::string name;
    // Draws until a name has no file in the folder, for at most 1000 tries.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        name = "CLIP" + std::to_string(draw(generator)) + ".bmp";
        if (!app::FileExistsQuiet(app::joinPath(folder, name)))
            break;
    }
    return name;
}

} // namespace quiltara::pipeline
