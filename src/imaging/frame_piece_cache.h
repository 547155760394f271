#pragma once

#include "imaging/ornate_frame.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace quiltara::imaging {

// The frames in use, by tile file, frame size and pixel format, so that
// scrolling, zooming and rendering a framed photo again neither read the
// tile nor build its pieces again. A tile file that changes on disk (its
// size or time) is read again; the least recently used frame goes when
// more than kMaxFrames are held.
class FramePieceCache {
public:
    static constexpr std::size_t kMaxFrames = 16;

    struct Frame {
        int tileWidth = 0;
        OrnateFramePieces pieces;
    };

    // The frame of that tile file drawn in that style. Throws ImagingError
    // as loadFrameTile and buildOrnateFramePieces do; nothing is kept then.
    std::shared_ptr<const Frame> frame(const std::filesystem::path& tileFile, const FrameStyle& style,
                                       int bytesPerPixel);

    std::size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }

private:
    struct Stamp {
        std::uintmax_t bytes = 0;
        std::filesystem::file_time_type time;

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Entry {
        std::filesystem::path file;
        Stamp stamp;
        FrameSize size = FrameSize::Standard;
        int bytesPerPixel = 4;
        std::shared_ptr<const Frame> frame;
        std::uint64_t lastUse = 0;
    };

    std::vector<Entry> m_entries;
    std::uint64_t m_uses = 0;
};

} // namespace quiltara::imaging
