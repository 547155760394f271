#pragma once

#include "imaging/bitmap.h"

#include <cstdint>
#include <filesystem>
#include <list>

namespace quiltara::imaging {

// The decoded mask pictures, one per file, so that a zoom change with many
// masked photos does not decode every mask again. A file that changed on
// disk (its size or time) is decoded anew; the least recently used pictures
// are let go once together they take more than the byte limit.
class MaskPictureCache {
public:
    explicit MaskPictureCache(std::size_t byteLimit = std::size_t{256} << 20);

    // The file's picture as 24-bit pixels, valid until the next call.
    // Throws what the decoder throws (PictureError) for a file it cannot read.
    const Bitmap& picture(const std::filesystem::path& path);

    // How many files were decoded so far (not taken from the cache).
    int decodes() const { return m_decodes; }

    void clear() { m_entries.clear(); }
    // 0 keeps only the picture asked for last.
    void setByteLimit(std::size_t byteLimit) { m_byteLimit = byteLimit; }

private:
    struct Entry {
        std::filesystem::path path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        Bitmap picture;
    };
    std::list<Entry> m_entries; // most recently used first
    std::size_t m_byteLimit;
    int m_decodes = 0;
};

} // namespace quiltara::imaging
