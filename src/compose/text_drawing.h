#pragma once

#include "document/text_settings.h"
#include "imaging/bitmap.h"

#include <QFont>

#include <string>
#include <vector>

namespace quiltara::compose {

// Text objects are drawn at 100 % from their attributes: the block is
// measured in its font, each line placed in the possibly turned block, the
// glyphs drawn with their outline and their texture or gradient fill. What
// lies beneath the block (background, shadow or halo, what is behind the
// object) is composed later by the render pass, so the drawing here is done
// once per change of the attributes, not on every scroll or zoom.

// The font of a text: the face name ("Arial" is found as Liberation Sans),
// the size clamped to 1 ... 1000 points at 96 pixels to the inch,
// independent of the screen, the style, and the glyph quality.
QFont textFont(const std::string& face, int points, bool bold, bool italic, bool underline,
               QFont::StyleStrategy quality = QFont::PreferDefault);

// The glyph quality a text is drawn with: no anti-aliasing under a texture
// fill (its mask must be exact), anti-aliased when asked, else the default.
QFont::StyleStrategy textQuality(const document::TextSettings& settings);

// The layout numbers of a text in its font: h the height of "Agp" (the line
// height), m = trunc(4h / 16) + 3 the inner margin, the lines and their
// pixel widths, A = the widest line + trunc(h / 2) and B = n x h + trunc(h /
// 2).
struct TextMeasure {
    int h = 0;
    int m = 0;
    std::vector<std::string> lines;
    std::vector<int> widths;
    int widest = 0;
    int A = 0;
    int B = 0;
};
TextMeasure measureText(const QFont& font, const std::string& text);

// The size of the turned block at 100 %: the corners of the widest line's
// width x (lines x h) turned by the angle, truncated, spanned, plus
// trunc(4h / 8) + 6 each way. Throws document::DocumentError with
// kTextBlockTooLarge when a side exceeds 50000 pixels.
struct TextBlockSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const TextBlockSize&, const TextBlockSize&) = default;
};
TextBlockSize CalculateTextSize(bool bold, bool italic, bool underline, int size, const std::string& fontName,
                                int angle, const std::string& text);
TextBlockSize CalculateTextSize(const document::TextSettings& settings, int angle);

// A point in the block's pixels.
struct TextPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TextPoint&, const TextPoint&) = default;
};

// The shift that keeps the turned block inside its bitmap: the block corners
// (m, m), (A, m), (A, m + h n), (m, m + h n) turned by -angle; m minus the
// smallest x (and y) where that is below m, else 0.
TextPoint RotatedBlockShift(int angle, int h, int n, int A);

// Where line j of n (pixel width lineWidth) is drawn in the turned block: its
// origin (x0, y0) = (m, m + h j) for left alignment (0), (trunc((A - w) / 2),
// ...) centred (1), ((A - w) - m, ...) right (2), turned by -angle and
// shifted by RotatedBlockShift.
TextPoint GetTextOffsets(int angle, int h, int A, int B, int j, int n, int alignment, int lineWidth);

// The text gradient's band i of n: per channel start + trunc((i / n) x (end -
// start)).
document::Colour textGradientColour(document::Colour start, document::Colour end, int i, int n);

// A text drawn over a transparent block, and the blurred silhouette a
// shadow or halo is made from.
struct TextPicture {
    // 32-bit pixels, blue, green, red premultiplied by the coverage in the
    // fourth byte: outline, glyphs and fill, nothing else.
    imaging::Bitmap glyphs;
    // 24-bit: the silhouette (grey I for a shadow, black for a halo, one
    // pixel thicker than the glyphs) on white, blurred with GSBlur of radius
    // textBlurRadius(). Empty without shadow or halo.
    imaging::Bitmap blur;
};

// The blur radius: the shadow depth for a shadow, the halo depth for a
// halo; 1 and below become 1.5, above 10 becomes 10.
double textBlurRadius(const document::TextSettings& settings);

// How far, in pixels, a silhouette pixel reaches in the blurred one.
int textBlurReach(const document::TextSettings& settings);

// Draws the top-left width x height part of the text's block (blockWidth x
// blockHeight, from CalculateTextSize): RenderText's outline copies at (x +-
// 1, y +- 1), the glyphs in the text colour, or, under a texture or gradient
// fill, the fill wherever the glyph mask is fully covered. The gradient spans
// the whole block and the texture (textureFile, empty for none) is tiled
// from the block's origin, so any part looks as it does in the whole.
// Throws on failure (a font that cannot be used, a picture that cannot be
// read, a size beyond the bitmap limit).
// index is the object's slot, -1 for the dialog's preview (for the log).
TextPicture makeTextPicture(int index, const document::TextSettings& settings, int blockWidth,
                            int blockHeight, int width, int height, const std::string& textureFile);

} // namespace quiltara::compose
