/*
 * Builds and draws ornate frames from one square tile. buildOrnateFramePieces stretches the tile
 * into the top piece, turns it into the other three edges and mitres pairs of edges into the four
 * corners. frameSpans divides each side between the corners into whole-piece spans, and matteRects
 * places the white bands just inside the frame. drawOrnateFrame works out every position in
 * whole-photo coordinates, shifts it by the origin and clips it to the target, so drawing a cut
 * gives the same pixels as drawing the whole photo. loadFrameTile and decodeFrameTile read a tile
 * file, check its size and prefix errors with the tile's name.
 */
#include "imaging/ornate_frame.h"

#include "imaging/imaging_error.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_info.h"
#include "imaging/plain_stretch.h"
#include "imaging/resample.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace quiltara::imaging {
namespace {

constexpr std::uint32_t kMatteWhite = 0x00FFFFFF;

// Turns the top piece into another edge piece: target pixel (x, y) takes
// top pixel from(x, y).
template <int Bpp, typename From>
void turnPiece(const Bitmap& top, Bitmap& target, From from)
{
    // The pieces are square, so the top piece's width serves as both sides.
    const int n = top.width();
    const PixelView source = top.view();
    const PixelView out = target.view();
    for (int y = 0; y < n; ++y) {
        std::uint8_t* p = out.rowData(y);
        for (int x = 0; x < n; ++x, p += Bpp) {
            // The mapping runs from target to source, so each target pixel is written exactly once
            // and no holes are left.
            const Point at = from(x, y);
            std::memcpy(p, source.pixel(at.x, at.y), Bpp);
        }
    }
}

template <int Bpp>
void turnPieces(OrnateFramePieces& pieces)
{
    const int last = pieces.side - 1;
    // RightPiece(n-1-y, x) = TopPiece(x, y), and so on: each target pixel
    // asks which top pixel lands on it.
    turnPiece<Bpp>(pieces.TopPiece, pieces.RightPiece, [last](int x, int y) { return Point{y, last - x}; });
    turnPiece<Bpp>(pieces.TopPiece, pieces.LeftPiece, [last](int x, int y) { return Point{last - y, x}; });
    turnPiece<Bpp>(pieces.TopPiece, pieces.BottomPiece, [last](int x, int y) {
        return Point{last - x, last - y};
    });
}

// A corner mitred along a diagonal: row y takes its first split(y) pixels
// from one piece and the rest from the other.
template <typename Split>
void mitre(const Bitmap& first, const Bitmap& second, Bitmap& corner, Split split)
{
    const int n = corner.width();
    const int bpp = corner.bytesPerPixel();
    for (int y = 0; y < n; ++y) {
        // The split is clamped to 0 ... n, so n - y at y = 0 takes the whole row from the first
        // piece. The second memcpy starts at the same byte offset in the second piece, so columns
        // keep their place.
        const std::size_t head = static_cast<std::size_t>(std::clamp(split(y), 0, n)) * bpp;
        const std::size_t row = static_cast<std::size_t>(n) * bpp;
        std::memcpy(corner.view().rowData(y), first.view().rowData(y), head);
        std::memcpy(corner.view().rowData(y) + head, second.view().rowData(y) + head, row - head);
    }
}

Rect clipped(const Rect& r, const PixelView& photo)
{
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, photo.width),
            std::min(r.bottom, photo.height)};
}

void fillRect(const PixelView& photo, const Rect& rect, std::uint32_t colour)
{
    // A rectangle lying wholly outside the photo clips to a width or height of 0 or less, and
    // nothing is drawn.
    const Rect r = clipped(rect, photo);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    fillPixels({photo.pixel(r.left, r.top), r.width(), r.height(), photo.bytesPerPixel, photo.stride},
               colour);
}

template <int Bpp>
void stretchRows(const PixelView& piece, const PixelView& photo, const Rect& place, const Rect& r,
                 const std::vector<std::ptrdiff_t>& columns)
{
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* source = piece.rowData(
            static_cast<int>(static_cast<long long>(y - place.top) * piece.height / place.height()));
        std::uint8_t* p = photo.pixel(r.left, y);
        for (const std::ptrdiff_t offset : columns) {
            std::memcpy(p, source + offset, Bpp);
            p += Bpp;
        }
    }
}

// The plain stretch of a whole piece into place on the photo; place may
// reach past the photo's edges, and only what lies inside is drawn.
void stretchPiece(const Bitmap& piece, const PixelView& photo, const Rect& place)
{
    const Rect r = clipped(place, photo);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int bpp = photo.bytesPerPixel;
    // The column byte offsets are the same for every row, so they are computed once per piece
    // rather than per pixel.
    std::vector<std::ptrdiff_t> columns(static_cast<std::size_t>(r.width()));
    for (int x = r.left; x < r.right; ++x)
        columns[x - r.left] = static_cast<std::ptrdiff_t>(static_cast<long long>(x - place.left) *
                                                          piece.width() / place.width()) *
                              bpp;
    // Any pixel size other than 3 is drawn as 4 bytes per pixel.
    if (bpp == 3)
        stretchRows<3>(piece.view(), photo, place, r, columns);
    else
        stretchRows<4>(piece.view(), photo, place, r, columns);
}

} // namespace

void checkFrameTileSize(Size tile, const std::string& name)
{
    if (tile.width < kMinFrameTileSide || tile.height < kMinFrameTileSide)
        throw ImagingError("The frame tile " + name + " is too small (" + std::to_string(tile.width) + " x " +
                           std::to_string(tile.height) + " pixels); a tile needs at least " +
                           std::to_string(kMinFrameTileSide) + " x " + std::to_string(kMinFrameTileSide) +
                           " pixels");
    if (tile.width > kMaxFrameTileSide || tile.height > kMaxFrameTileSide)
        throw ImagingError("The frame tile " + name + " is too large (" + std::to_string(tile.width) + " x " +
                           std::to_string(tile.height) + " pixels); a tile may have at most " +
                           std::to_string(kMaxFrameTileSide) + " x " + std::to_string(kMaxFrameTileSide) +
                           " pixels");
}

OrnateFramePieces buildOrnateFramePieces(const PixelView& tile, int side, int bytesPerPixel, bool resample)
{
    checkFrameTileSize({tile.width, tile.height}, "");
    // The upper limit is twice the largest tile because a large frame doubles the tile's side.
    if (side < 1 || side > 2 * kMaxFrameTileSide)
        throw ImagingError("Frame pieces of side " + std::to_string(side) + " cannot be built");
    OrnateFramePieces pieces;
    pieces.side = side;
    pieces.bytesPerPixel = bytesPerPixel;
    for (Bitmap* piece :
         {&pieces.TopPiece, &pieces.RightPiece, &pieces.BottomPiece, &pieces.LeftPiece, &pieces.TopLeftCorner,
          &pieces.TopRightCorner, &pieces.BottomLeftCorner, &pieces.BottomRightCorner})
        piece->resize(side, side, bytesPerPixel);
    // Only the top piece comes from the tile; every other piece is built from it, so the tile's
    // top row ends up as the outer edge on all four sides.
    if (resample)
        resampleInto(tile, pieces.TopPiece.view());
    else
        plainStretch(tile, pieces.TopPiece.view());

    if (bytesPerPixel == 3)
        turnPieces<3>(pieces);
    else
        turnPieces<4>(pieces);

    // TopLeftCorner(x, y) is LeftPiece where x < y, else TopPiece;
    // TopRightCorner is RightPiece where x > n - 1 - y; BottomRightCorner
    // BottomPiece where x < y; BottomLeftCorner BottomPiece where
    // x > n - 1 - y.
    const int n = side;
    // With side 8, TopLeftCorner row 3 takes its first 3 pixels from LeftPiece and the other 5
    // from TopPiece.
    mitre(pieces.LeftPiece, pieces.TopPiece, pieces.TopLeftCorner, [](int y) { return y; });
    mitre(pieces.TopPiece, pieces.RightPiece, pieces.TopRightCorner, [n](int y) { return n - y; });
    mitre(pieces.BottomPiece, pieces.RightPiece, pieces.BottomRightCorner, [](int y) { return y; });
    mitre(pieces.LeftPiece, pieces.BottomPiece, pieces.BottomLeftCorner, [n](int y) { return n - y; });
    return pieces;
}

int frameSide(int tileWidth, FrameSize size)
{
    switch (size) {
    case FrameSize::Small:
        // Integer halving: a tile 5 wide gives side 2.
        return tileWidth / 2;
    case FrameSize::Large:
        return tileWidth * 2;
    case FrameSize::Standard:
        break;
    }
    return tileWidth;
}

std::array<Rect, 4> matteRects(Size photo, int tileWidth, FrameSize size)
{
    const int m = frameSide(tileWidth, size);
    // The matte thickness in pixels for each frame size.
    const int t = size == FrameSize::Small ? 7 : size == FrameSize::Large ? 25 : 15;
    const int w = photo.width;
    const int h = photo.height;
    // For a 400 x 300 photo, a tile 40 wide and a standard frame, the top band is (40, 40, 360,
    // 55).
    return {Rect{m, m, w - m, m + t}, Rect{m, h - m - t, w - m, h - m}, Rect{m, m, m + t, h - m},
            Rect{w - m - t, m, w - m, h - m}};
}

std::vector<FrameSpan> frameSpans(int length, int side)
{
    std::vector<FrameSpan> spans;
    const int inner = length - 2 * side;
    // There are no spans when the side is below 1 or the length leaves no room between the two
    // corners.
    if (side < 1 || inner <= 0)
        return spans;
    // A remainder of more than half a side adds one more piece. For length 500 and side 40, the
    // inner length is 420, giving 10 pieces of step 42. An inner length of 430 has remainder 30,
    // which is more than 20, so it gives 11 pieces of about 39.09.
    int count = inner / side;
    if (inner % side > side / 2)
        ++count;
    // An inner length shorter than one side still gets one piece, squeezed to fit: inner 15 with
    // side 40 gives a single span of 15 pixels.
    count = std::max(count, 1);
    const float step = static_cast<float>(inner) / static_cast<float>(count);
    // Each piece's start is side + i * step, not a running sum of steps, so
    // that rounding cannot add a piece or leave a gap before the corner.
    for (int i = 0; i < count; ++i) {
        const double x = static_cast<double>(side) + static_cast<double>(i) * static_cast<double>(step);
        // The 0.05 nudge lifts float results that fall just short of an integer (41.9999) to that
        // integer (42), so the last span ends at length - side.
        spans.push_back({static_cast<int>(x + 0.05), static_cast<int>(x + static_cast<double>(step) + 0.05)});
    }
    return spans;
}

void drawOrnateFrame(const PixelView& target, Point origin, Size photo, int tileWidth,
                     const OrnateFramePieces& pieces, const FrameStyle& style)
{
    if (target.empty() || photo.width <= 0 || photo.height <= 0)
        return;
    // The pieces must have been built for this pixel format and side; a mismatch throws rather
    // than drawing misplaced pixels.
    if (pieces.bytesPerPixel != target.bytesPerPixel || pieces.side != style.side(tileWidth))
        throw ImagingError("The frame pieces do not fit the photo");
    // Places are worked out on the whole photo and moved into the target;
    // only what falls inside it is drawn.
    const auto at = [origin](Rect r) {
        return Rect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    };
    // Thumbnails never get a matte, even when includeMatte is set.
    if (style.includeMatte && !style.thumbnail)
        for (const Rect& band : matteRects(photo, tileWidth, style.size))
            fillRect(target, at(band), kMatteWhite);

    const int r = pieces.side;
    const int w = photo.width;
    const int h = photo.height;
    // The corners are drawn last. On a photo shorter than two sides there are no spans, the
    // corners overlap, and a later corner covers an earlier one.
    for (const FrameSpan& s : frameSpans(w, r)) {
        stretchPiece(pieces.TopPiece, target, at({s.from, 0, s.to, r}));
        stretchPiece(pieces.BottomPiece, target, at({s.from, h - r, s.to, h}));
    }
    for (const FrameSpan& s : frameSpans(h, r)) {
        stretchPiece(pieces.LeftPiece, target, at({0, s.from, r, s.to}));
        stretchPiece(pieces.RightPiece, target, at({w - r, s.from, w, s.to}));
    }
    stretchPiece(pieces.TopLeftCorner, target, at({0, 0, r, r}));
    stretchPiece(pieces.TopRightCorner, target, at({w - r, 0, w, r}));
    stretchPiece(pieces.BottomLeftCorner, target, at({0, h - r, r, h}));
    stretchPiece(pieces.BottomRightCorner, target, at({w - r, h - r, w, h}));
}

void drawOrnateFrame(const PixelView& photo, int tileWidth, const OrnateFramePieces& pieces,
                     const FrameStyle& style)
{
    // The whole photo is its own target, with origin 0, 0.
    drawOrnateFrame(photo, {0, 0}, {photo.width, photo.height}, tileWidth, pieces, style);
}

Bitmap decodeFrameTile(std::span<const std::uint8_t> file, const std::string& name, int bytesPerPixel)
{
    // The decoders' messages say what is wrong, the prefix which tile it is.
    const auto readable = [&name](auto step) {
        // Only ImagingError is caught and rethrown with the tile's name; any other exception
        // passes through unchanged.
        try {
            return step();
        }
        catch (const ImagingError& e) {
            throw ImagingError("The frame tile " + name + " cannot be read: " + e.what());
        }
    };
    const PictureRoute route = routeForFileName(name);
    // The size is queried before decoding, so a tile outside the limits is refused without
    // decoding its pixels.
    checkFrameTileSize(readable([&] { return queryPicture(file, route).size; }), name);
    Bitmap tile;
    readable([&] { return decodePicture(file, route, decodeAs(bytesPerPixel), tile); });
    return tile;
}

Bitmap loadFrameTile(const std::filesystem::path& file, int bytesPerPixel)
{
    const std::string name = file.filename().string();
    std::error_code error;
    // The error_code overload makes a failed status check count as a missing file instead of
    // throwing a filesystem error.
    if (!std::filesystem::is_regular_file(file, error))
        throw ImagingError("The frame tile " + name + " is missing");
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readPictureFile(file);
    }
    catch (const ImagingError& e) {
        throw ImagingError("The frame tile " + name + " cannot be read: " + e.what());
    }
    return decodeFrameTile(bytes, name, bytesPerPixel);
}

} // namespace quiltara::imaging
