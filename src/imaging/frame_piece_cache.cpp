/*
 * Keeps built ornate frame pieces keyed by tile file, frame size and pixel format. frame() reuses
 * a matching entry while the file's size and write time match its stamp; otherwise it reads the
 * tile, builds the pieces and stores them. Once kMaxFrames entries are held, it evicts the one
 * with the smallest lastUse, a value taken from the m_uses counter on every hit and insert.
 */
#include "imaging/frame_piece_cache.h"

#include <algorithm>
#include <system_error>

namespace quiltara::imaging {

std::shared_ptr<const FramePieceCache::Frame>
FramePieceCache::frame(const std::filesystem::path& tileFile, const FrameStyle& style, int bytesPerPixel)
{
    std::error_code sizeError;
    std::error_code timeError;
    const Stamp stamp{std::filesystem::file_size(tileFile, sizeError),
                      std::filesystem::last_write_time(tileFile, timeError)};
    // A failed size or time query gives an untrustworthy stamp, so such a call always rebuilds.
    const bool error = sizeError || timeError;
    // A thumbnail takes the tile's own side, as a standard frame does.
    const FrameSize size = style.thumbnail ? FrameSize::Standard : style.size;
    const auto same = [&](const Entry& e) {
        return e.file == tileFile && e.size == size && e.bytesPerPixel == bytesPerPixel;
    };
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), same);
    if (found != m_entries.end() && !error && found->stamp == stamp) {
        found->lastUse = ++m_uses;
        return found->frame;
    }
    // The stale entry goes before the load, so if loading or building throws, no entry remains for
    // that key.
    if (found != m_entries.end())
        m_entries.erase(found);

    auto built = std::make_shared<Frame>();
    const Bitmap tile = loadFrameTile(tileFile, bytesPerPixel);
    built->tileWidth = tile.width();
    built->pieces = buildOrnateFramePieces(tile.view(), frameSide(tile.width(), size), bytesPerPixel, false);
    if (m_entries.size() >= kMaxFrames)
        m_entries.erase(
            std::min_element(m_entries.begin(), m_entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
    m_entries.push_back({tileFile, stamp, size, bytesPerPixel, built, ++m_uses});
    return built;
}

} // namespace quiltara::imaging
