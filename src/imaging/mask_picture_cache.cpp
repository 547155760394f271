/*
 * Keeps decoded mask pictures in a list ordered by last use, one entry per path. picture()
 * compares the file's current size and write time with the cached entry's. A match moves the entry
 * to the front and returns it; a mismatch drops the entry and decodes the file again. A new
 * picture goes to the front, and the list is then trimmed to the byte limit.
 */
#include "imaging/mask_picture_cache.h"

#include "imaging/picture_decoder.h"

#include <system_error>

namespace quiltara::imaging {

MaskPictureCache::MaskPictureCache(std::size_t byteLimit) : m_byteLimit(byteLimit) {}

const Bitmap& MaskPictureCache::picture(const std::filesystem::path& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // If the size query fails, the time is not read and error stays set. Any cached entry for the
    // path then fails the match and is erased.
    const auto time =
        error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, error);
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->path != path)
            continue;
        if (!error && entry->size == size && entry->time == time) {
            m_entries.splice(m_entries.begin(), m_entries, entry);
            return m_entries.front().picture;
        }
        // The stale entry is erased before decoding. If the decoder throws, that path is left with
        // no entry and nothing is added.
        m_entries.erase(entry);
        break;
    }
    Entry fresh{path, size, time, {}};
    decodePictureFile(path, decodeAs(3), fresh.picture);
    ++m_decodes;
    m_entries.push_front(std::move(fresh));
    // Let the oldest go; the newest stays even when it alone is over the limit.
    std::size_t bytes = 0;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        const std::size_t b = entry->picture.sizeInBytes();
        // The front entry is always kept. Each later entry is erased once the running total plus
        // its bytes would pass the limit, so an older small picture can stay after a larger one is
        // dropped.
        if (entry != m_entries.begin() && bytes + b > m_byteLimit) {
            entry = m_entries.erase(entry);
        } else {
            bytes += b;
            ++entry;
        }
    }
    return m_entries.front().picture;
}

} // namespace quiltara::imaging
