/*
 * Measures text objects and draws them into pixels. textFont and measureText give the line height,
 * margin, line widths and block extents A and B; CalculateTextSize turns the text's rectangle to
 * find the block size, and GetTextOffsets with RotatedBlockShift places each line's top-left
 * origin in the block. makeTextPicture feeds those origins to one LineDrawer that draws the
 * blurred shadow or halo silhouette, the glyphs and, for a gradient or texture, a mask, so all
 * passes line up. Measuring happens on a shared 1 by 1 image, not a screen.
 */
#include "compose/text_drawing.h"

#include "base/action_log.h"
#include "compose/bitmap_image.h"
#include "document/document_error.h"
#include "document/record_limits.h"
#include "document/texts.h"
#include "imaging/gaussian_blur.h"
#include "imaging/imaging_error.h"
#include "imaging/picture_decoder.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace quiltara::compose {

namespace {

using document::TextSettings;

// π / 180.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Metrics are taken on an image, not the screen, so a block measures the
// same in the editor, under Xvfb and headless.
QPaintDevice* measuringDevice()
{
    // A function-local static: made on first use and kept for the rest of the run.
    static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return &device;
}

// (x, y) turned by the angle in radians, each coordinate truncated.
TextPoint turned(double x, double y, double theta)
{
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Casts truncate toward zero; y runs downward. (10, 0) at π / 2 gives (0, 10).
    return {static_cast<int>(x * c - y * s), static_cast<int>(x * s + y * c)};
}

int margin(int h)
{
    // Grows with the line height: h 18 gives 4 * 18 / 16 = 4, plus 3, so 7.
    return 4 * h / 16 + 3;
}

QImage premultipliedImageOf(const imaging::Bitmap& bitmap)
{
    // Shares the bitmap's pixels with no copy and needs 4 bytes per pixel; zero bytes are fully
    // transparent in this format.
    return QImage(bitmap.data(), bitmap.width(), bitmap.height(), static_cast<qsizetype>(bitmap.stride()),
                  QImage::Format_ARGB32_Premultiplied);
}

// Draws the lines of a text with their origins; outlineColour (when given)
// first at the four diagonal neighbours of each origin, then the line itself
// in glyphColour. Line by line, so a later line's outline covers an earlier
// line's glyphs, as the lines are drawn in order.
struct LineDrawer {
    const QFont& font;
    const std::vector<QString>& lines;
    const std::vector<TextPoint>& origins;
    int angle;

    void draw(QPainter& painter, const std::optional<QColor>& outlineColour,
              const std::optional<QColor>& glyphColour) const
    {
        painter.setFont(font);
        // Ascent is measured on the device drawn on; drawing at (0, ascent) puts the baseline
        // there, so the origin is the line's top-left.
        const int ascent = QFontMetrics(font, painter.device()).ascent();
        for (std::size_t j = 0; j < lines.size(); ++j) {
            if (outlineColour) {
                painter.setPen(*outlineColour);
                // One pixel out on each diagonal widens the line by a pixel all round in the
                // outline colour before the glyphs cover the middle.
                for (const auto [dx, dy] :
                     std::array<std::pair<int, int>, 4>{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}})
                    line(painter, j, dx, dy, ascent);
            }
            if (glyphColour) {
                painter.setPen(*glyphColour);
                line(painter, j, 0, 0, ascent);
            }
        }
    }

    void line(QPainter& painter, std::size_t j, int dx, int dy, int ascent) const
    {
        // Save and restore keep each line's translation and turn from reaching the next line.
        painter.save();
        // The outline offset is added before the turn, so it goes along the window's axes, not the
        // line's.
        painter.translate(origins[j].x + dx, origins[j].y + dy);
        if (angle != 0)
            painter.rotate(-angle);
        painter.drawText(QPointF(0, ascent), lines[j]);
        painter.restore();
    }
};

// The colour a fill gives each pixel of the drawn part, in the block's
// coordinates.
class Fill {
public:
    virtual ~Fill() = default;
    // A pixel as 0xAARRGGBB, which in little-endian memory is blue, green, red, alpha, like the
    // glyph bitmap.
    virtual std::uint32_t at(int x, int y) const = 0;
};

class GradientFill final : public Fill {
public:
    // Gradient type 0 runs down the rows, any other across the columns.
    GradientFill(const TextSettings& s, int blockWidth, int blockHeight) : m_rows(s.TextGradientType == 0)
    {
        // The bands span the whole block, not the drawn part, so a picture cut smaller keeps its
        // share of the full gradient.
        const int n = m_rows ? blockHeight : blockWidth;
        m_bands.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const document::Colour c =
                textGradientColour(s.TextGradientStartColor, s.TextGradientEndColor, i, n);
            m_bands[static_cast<std::size_t>(i)] =
                0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
    }
    std::uint32_t at(int x, int y) const override
    {
        return m_bands[static_cast<std::size_t>(m_rows ? y : x)];
    }

private:
    bool m_rows;
    std::vector<std::uint32_t> m_bands;
};

class TextureFill final : public Fill {
public:
    explicit TextureFill(const std::string& file)
    {
        // Decoded at 4 bytes per pixel; an empty tile throws rather than leave at() taking
        // remainders by zero.
        imaging::decodePictureFile(file, imaging::decodeAs(4), m_tile);
        if (m_tile.empty())
            throw imaging::ImagingError("the texture has no pixels");
    }
    std::uint32_t at(int x, int y) const override
    {
        std::uint32_t p;
        // Tiled from the block's (0, 0) by remainders; the pixel is copied as decoded, with alpha
        // forced opaque.
        std::memcpy(&p, m_tile.view().rowData(y % m_tile.height()) + 4 * (x % m_tile.width()), 4);
        return p | 0xFF000000u;
    }

private:
    imaging::Bitmap m_tile;
};

// Every glyph pixel whose mask pixel is fully covered (exactly black) takes
// the fill.
void applyFill(const QImage& mask, const Fill& fill, const imaging::Bitmap& glyphs)
{
    for (int y = 0; y < glyphs.height(); ++y) {
        const auto* m = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y));
        std::uint8_t* row = glyphs.view().rowData(y);
        for (int x = 0; x < glyphs.width(); ++x) {
            // Only exactly opaque black counts, so mask edge pixels blended toward white keep what
            // the outline pass left there.
            if (m[x] == 0xFF000000u) {
                const std::uint32_t p = fill.at(x, y);
                std::memcpy(row + 4 * x, &p, 4);
            }
        }
    }
}

// The silhouette on white, as a 24-bit bitmap, blurred.
imaging::Bitmap blurredSilhouette(const TextSettings& s, const LineDrawer& drawer, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Opaque white under everything keeps premultiplied values equal to plain ones, so the first
    // three bytes copied below are the colour.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Shadow in its intensity grey, halo in black; the outline offsets are drawn too, so the
        // silhouette is a pixel wider all round.
        const int grey = document::hasTextShadow(s) ? s.TextShadowIntensity : 0;
        const QColor colour(grey, grey, grey);
        drawer.draw(painter, colour, colour);
    }
    imaging::Bitmap silhouette(width, height, 3);
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const std::uint8_t*>(image.constScanLine(y));
        std::uint8_t* target = silhouette.view().rowData(y);
        for (int x = 0; x < width; ++x)
            std::memcpy(target + 3 * x, source + 4 * x, 3);
    }
    app::LogAction("Gaussian Text");
    imaging::GSBlur(silhouette, textBlurRadius(s));
    return silhouette;
}

} // namespace

QFont textFont(const std::string& face, int points, bool bold, bool italic, bool underline,
               QFont::StyleStrategy quality)
{
    // The default face of text objects has a metric twin on every Linux
    // desktop that has the Liberation fonts.
    static const bool substituted = [] {
        // Runs once per process, through the static's initialiser.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
    // Points to pixels at 96 to the inch, the + 36 rounding to nearest: 10 points gives 996 / 72 =
    // 13.
    font.setPixelSize((document::clampedTextSize(points) * 96 + 36) / 72);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStyleStrategy(quality);
    return font;
}

QFont::StyleStrategy textQuality(const TextSettings& s)
{
    if (s.TextEnableTexture)
        return QFont::NoAntialias;
    return s.TextAntiAlias ? QFont::PreferAntialias : QFont::PreferDefault;
}

TextMeasure measureText(const QFont& font, const std::string& text)
{
    const QFontMetrics metrics(font, measuringDevice());
    TextMeasure t;
    t.h = metrics.height();
    t.m = margin(t.h);
    t.lines = document::splitTextLines(text);
    for (const std::string& line : t.lines) {
        const int w =
            metrics.horizontalAdvance(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        t.widths.push_back(w);
        t.widest = std::max(t.widest, w);
    }
    // A is the widest line plus half a line height, B all lines' height plus half a line height:
    // widest 100, h 18 and two lines give A 109, B 45.
    t.A = t.widest + t.h / 2;
    t.B = static_cast<int>(t.lines.size()) * t.h + t.h / 2;
    return t;
}

TextBlockSize CalculateTextSize(bool bold, bool italic, bool underline, int size, const std::string& fontName,
                                int angle, const std::string& text)
{
    app::LogAction("CalculateTextSize");
    const TextMeasure t = measureText(textFont(fontName, size, bold, italic, underline), text);
    // The bare text rectangle, no margin, is turned; its turned extent plus 4 * h / 8 + 6 on each
    // axis is the block.
    const double w0 = t.widest;
    const double h0 = static_cast<double>(t.lines.size()) * t.h;
    const double theta = document::normalisedTextAngle(angle) * kRadiansPerDegree;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const auto [x, y] : std::array<std::pair<double, double>, 4>{{{0, 0}, {w0, 0}, {w0, h0}, {0, h0}}}) {
        const TextPoint p = turned(x, y, theta);
        minX = first ? p.x : std::min(minX, p.x);
        maxX = first ? p.x : std::max(maxX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxY = first ? p.y : std::max(maxY, p.y);
        first = false;
    }
    // With theta 0, widest 100 and two lines of h 18: 9 + 100 + 6 by 9 + 36 + 6, so 115 by 51.
    const TextBlockSize block{4 * t.h / 8 + std::abs(maxX - minX) + 6,
                              4 * t.h / 8 + std::abs(maxY - minY) + 6};
    // Either side over the limit throws instead of returning a block.
    if (block.width > document::kMaxObjectSide || block.height > document::kMaxObjectSide)
        throw document::DocumentError(document::texts::kTextBlockTooLarge);
    return block;
}

TextBlockSize CalculateTextSize(const TextSettings& s, int angle)
{
    return CalculateTextSize(s.TextBold, s.TextItalic, s.TextUnderline, s.TextSize, s.TextFontName, angle,
                             s.TextLine);
}

TextPoint RotatedBlockShift(int angle, int h, int n, int A)
{
    const int m = margin(h);
    // The same turn the painter gets from rotate(-angle), so the shift matches what is drawn.
    const double theta = -document::normalisedTextAngle(angle) * kRadiansPerDegree;
    const int bottom = m + h * n;
    int minX = 0, minY = 0;
    bool first = true;
    // The corners of the text area: from the margin to A across, and down to the last line's
    // bottom.
    for (const auto [x, y] : std::array<std::pair<int, int>, 4>{{{m, m}, {A, m}, {A, bottom}, {m, bottom}}}) {
        const TextPoint p = turned(x, y, theta);
        minX = first ? p.x : std::min(minX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        first = false;
    }
    // Shifts so the turned area's leftmost and topmost points come to the margin; an area already
    // there or beyond gets 0, as when nothing is turned.
    return {minX < m ? m - minX : 0, minY < m ? m - minY : 0};
}

TextPoint GetTextOffsets(int angle, int h, int A, int B, int j, int n, int alignment, int lineWidth)
{
    (void)B;
    // Logs on each call, which makeTextPicture makes once per line.
    app::LogAction("GetTextOffsets");
    const int m = margin(h);
    const int y0 = m + h * j;
    int x0 = m;
    if (alignment == 1)
        x0 = (A - lineWidth) / 2;
    else if (alignment == 2)
        x0 = (A - lineWidth) - m;
    // The line's top-left corner in the unturned block, turned, then moved by the shift shared by
    // all lines.
    const TextPoint p = turned(x0, y0, -document::normalisedTextAngle(angle) * kRadiansPerDegree);
    const TextPoint shift = RotatedBlockShift(angle, h, n, A);
    return {p.x + shift.x, p.y + shift.y};
}

document::Colour textGradientColour(document::Colour start, document::Colour end, int i, int n)
{
    // t reaches 1 only at i = n, so the last band stops short of end: 0 to 255 over n 4 gives 0,
    // 63, 127, 191.
    const double t = static_cast<double>(i) / n;
    document::Colour c = 0;
    // Shifts 0, 8 and 16 cover red, green and blue; the top byte stays zero.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int s = static_cast<int>((start >> shift) & 0xFF);
        const int e = static_cast<int>((end >> shift) & 0xFF);
        c |= static_cast<document::Colour>(s + static_cast<int>(t * (e - s))) << shift;
    }
    return c;
}

double textBlurRadius(const TextSettings& s)
{
    const double r = document::hasTextShadow(s) ? s.TextShadowDepth : s.TextHaloDepth;
    // Depths of 1 or less become 1.5 and over 10 become 10: depth 0 gives 1.5, 14 gives 10.
    if (r <= 1)
        return 1.5;
    return r > 10 ? 10.0 : r;
}

int textBlurReach(const TextSettings& s)
{
    // Half the kernel's width plus one, for the radius textBlurRadius gives.
    return imaging::gaussianKernel(textBlurRadius(s) + 0.0001).halfWidth + 1;
}

TextPicture makeTextPicture(int index, const TextSettings& s, int blockWidth, int blockHeight, int width,
                            int height, const std::string& textureFile)
{
    app::LogAction("RenderText", std::to_string(index));
    // The picture is the top-left part of the block; sizes beyond the block, or negative ones, are
    // clamped.
    width = std::clamp(width, 0, blockWidth);
    height = std::clamp(height, 0, blockHeight);
    TextPicture picture;
    picture.glyphs.resize(width, height, 4);
    // Zero is transparent, so pixels no pass draws stay clear.
    picture.glyphs.fill(0);
    if (width == 0 || height == 0)
        return picture;

    const QFont font =
        textFont(s.TextFontName, s.TextSize, s.TextBold, s.TextItalic, s.TextUnderline, textQuality(s));
    const TextMeasure t = measureText(font, s.TextLine);
    const int angle = document::normalisedTextAngle(s.TextRotationAngle);
    const int n = static_cast<int>(t.lines.size());
    std::vector<QString> lines;
    std::vector<TextPoint> origins;
    for (int j = 0; j < n; ++j) {
        const std::string& line = t.lines[static_cast<std::size_t>(j)];
        lines.push_back(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        // Origins are in block coordinates, so whatever lies beyond width and height is clipped
        // away.
        origins.push_back(GetTextOffsets(angle, t.h, t.A, t.B, j, n, s.TextAlignment,
                                         t.widths[static_cast<std::size_t>(j)]));
    }
    const LineDrawer drawer{font, lines, origins, angle};

    // One silhouette serves a shadow or a halo, drawn with the same drawer as the glyphs.
    if (document::hasTextShadow(s) || document::hasTextHalo(s))
        picture.blur = blurredSilhouette(s, drawer, width, height);

    std::unique_ptr<Fill> fill;
    // A texture wins over a gradient, and only when a texture file is given.
    if (s.TextEnableTexture && !textureFile.empty())
        fill = std::make_unique<TextureFill>(textureFile);
    else if (s.TextGradient)
        fill = std::make_unique<GradientFill>(s, blockWidth, blockHeight);

    QImage glyphs = premultipliedImageOf(picture.glyphs);
    const std::optional<QColor> outline =
        s.TextOutline ? std::optional<QColor>(qColour(s.TextOutlineColor)) : std::nullopt;
    // Plain colour: outline and glyphs drawn line by line, each line's outline over the earlier
    // lines' glyphs.
    if (!fill) {
        QPainter painter(&glyphs);
        drawer.draw(painter, outline, qColour(s.TextColor));
        return picture;
    }
    // The mask holds the glyphs alone in black on white, at the picture's size, to pick the pixels
    // the fill takes.
    QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::white);
    {
        // Both painters end at the closing brace, before applyFill reads the mask and writes the
        // glyph pixels.
        QPainter painter(&glyphs);
        drawer.draw(painter, outline, std::nullopt);
        QPainter maskPainter(&mask);
        drawer.draw(maskPainter, std::nullopt, QColor(Qt::black));
    }
    // With a fill, all outlines come first and the fill after, so every line's fill lies over
    // every outline, unlike the plain case.
    applyFill(mask, *fill, picture.glyphs);
    return picture;
}

} // namespace quiltara::compose
