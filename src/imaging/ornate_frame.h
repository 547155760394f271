#pragma once

#include "imaging/bitmap.h"
#include "imaging/geometry.h"
#include "imaging/pixel_view.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace quiltara::imaging {

// An ornate frame is built from one square tile, a piece of frame moulding
// whose top row is the frame's outer edge: the tile is turned into the four
// edge pieces and mitred into the four corners, the edge pieces are
// stretched along the photo's sides, and the frame covers the outer pixels
// of the photo (the photo does not grow).

// An object's OrnateFrameSize: the frame is as wide as the tile, half as
// wide or twice as wide.
enum class FrameSize { Standard = 0, Small = 1, Large = 2 };

// Tiles are refused below this side (a small frame halves it) and above
// the largest (a large frame doubles it, and eight pieces are built).
inline constexpr int kMinFrameTileSide = 4;
inline constexpr int kMaxFrameTileSide = 1024;

// The eight square pieces of one frame rendering (TOrnateFrames), all of
// side `side` in one pixel format.
struct OrnateFramePieces {
    int side = 0;
    int bytesPerPixel = 4;
    Bitmap TopPiece;    // the tile itself
    Bitmap RightPiece;  // turned 90 degrees clockwise
    Bitmap BottomPiece; // turned 180 degrees
    Bitmap LeftPiece;   // turned 90 degrees counter-clockwise
    Bitmap TopLeftCorner;
    Bitmap TopRightCorner;
    Bitmap BottomLeftCorner;
    Bitmap BottomRightCorner;
};

// Throws ImagingError naming the tile when it is smaller than
// kMinFrameTileSide or larger than kMaxFrameTileSide either way.
void checkFrameTileSize(Size tile, const std::string& name);

// Builds the pieces of side `side` (1 ... 2 * kMaxFrameTileSide) from the
// whole tile: the tile is stretched to side x side (Lanczos3 with resample,
// else the plain stretch), and every pixel of it is turned and mitred.
// Throws ImagingError for a tile checkFrameTileSize refuses.
OrnateFramePieces buildOrnateFramePieces(const PixelView& tile, int side, int bytesPerPixel, bool resample);

// The side of the pieces for a tile of that width.
int frameSide(int tileWidth, FrameSize size);

// The four white bands of the matte inside the frame on a photo of that
// size: top, bottom, left, right. They start where a frame of that size
// ends.
std::array<Rect, 4> matteRects(Size photo, int tileWidth, FrameSize size);

// Where the edge pieces go along one side of `length` pixels, between the
// corners of side `side`: from, to (exclusive) for each piece, in order.
// The inner length is shared out into whole pieces, each near `side` long.
struct FrameSpan {
    int from = 0;
    int to = 0;

    friend bool operator==(const FrameSpan&, const FrameSpan&) = default;
};
std::vector<FrameSpan> frameSpans(int length, int side);

// How a frame is drawn: thumbnails (the frame dialog's cells) have no matte
// and take the tile's own side whatever the size.
struct FrameStyle {
    FrameSize size = FrameSize::Standard;
    bool includeMatte = false;
    bool thumbnail = false;

    int side(int tileWidth) const { return thumbnail ? tileWidth : frameSide(tileWidth, size); }
};

// Draws the matte (when the style has one) and the pieces over the photo's
// outer pieces.side pixels. The pieces must be of the photo's pixel format
// and of the style's side for a tile tileWidth wide; whatever falls outside
// a small photo is left out.
void drawOrnateFrame(const PixelView& photo, int tileWidth, const OrnateFramePieces& pieces,
                     const FrameStyle& style);
// The same for a part of a photo of size `photo`: target holds the photo's
// pixels from origin on (a cut of it), and gets exactly the pixels that
// framing the whole photo would give that part. The screen shows a framed
// photo this way without copying and framing all of it.
void drawOrnateFrame(const PixelView& target, Point origin, Size photo, int tileWidth,
                     const OrnateFramePieces& pieces, const FrameStyle& style);

// Reads a frame tile file (a BMP, or any picture the program reads) into
// that pixel format. Throws ImagingError naming the file when it is
// missing, unreadable, or refused by checkFrameTileSize.
Bitmap loadFrameTile(const std::filesystem::path& file, int bytesPerPixel);
// The same for the bytes of a tile file called name.
Bitmap decodeFrameTile(std::span<const std::uint8_t> file, const std::string& name, int bytesPerPixel);

} // namespace quiltara::imaging
