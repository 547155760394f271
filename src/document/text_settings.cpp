/*
 * Converts a text object's attributes between the SCREENOBJECT record and TextSettings and copies
 * them between objects. textSettingsOf reads every text member into a TextSettings, and
 * storeTextSettings writes one back after checking the face name and cutting the text to its
 * field. copyTextAttributes and pasteTextAttributes move the raw attribute block from TextLine
 * onward, and copyFontAttributes moves only the font members. Every path clamps TextSize to 1 ...
 * 1000, so a record read or pasted with any size comes out in range.
 */
#include "document/text_settings.h"

#include "document/document_error.h"
#include "document/text_field.h"
#include "document/texts.h"

#include <algorithm>
#include <cstring>

namespace quiltara::document {

int clampedTextSize(int points)
{
    return std::clamp(points, kMinTextSize, kMaxTextSize);
}

std::string cutOnCharacter(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    // Only reached when the text is longer than maxBytes, so text[end] is a valid byte. For
    // example, with maxBytes 4 and "abc" followed by a two-byte character at bytes 3 and 4, byte 4
    // is a continuation byte, end steps back to 3, and the result is "abc".
    std::size_t end = maxBytes;
    // Continuation bytes are 10xxxxxx: step back to the start of the
    // character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

std::vector<std::string> splitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    // Tracks whether characters follow the last LF, so a trailing LF adds no line and an empty
    // text gives no lines.
    bool open = false;
    for (char c : text) {
        if (c == '\n') {
            // An empty line is kept as a single blank so that it still counts as a line.
            lines.push_back(line.empty() ? std::string(" ") : line);
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    // Text after the last LF is the final line, and it is never empty here.
    if (open)
        lines.push_back(line);
    return lines;
}

TextSettings textSettingsOf(const SCREENOBJECT& o)
{
    TextSettings s;
    s.TextLine = textOf(o.TextLine);
    s.TextFontName = textOf(o.TextFontName);
    // The record's size is clamped on reading, so a size outside 1 ... 1000 in a file still gives
    // a usable setting.
    s.TextSize = clampedTextSize(o.TextSize);
    s.TextBold = o.TextBold;
    s.TextItalic = o.TextItalic;
    s.TextUnderline = o.TextUnderline;
    s.TextAntiAlias = o.TextAntiAlias;
    s.TextDropShadow = o.TextDropShadow;
    s.TextHalo = o.TextHalo;
    s.TextOutline = o.TextOutline;
    s.TextTransparent = o.TextTransparent;
    s.TextBackground = o.TextBackground;
    s.TextRotationAngle = o.TextRotationAngle;
    s.TextColor = o.TextColor;
    s.TextHaloColor = o.TextHaloColor;
    s.TextOutlineColor = o.TextOutlineColor;
    s.TextBgColor = o.TextBgColor;
    s.TextAlignment = o.TextAlignment;
    s.TextHaloDepth = o.TextHaloDepth;
    s.TextShadowIntensity = o.TextShadowIntensity;
    s.TextShadowDepth = o.TextShadowDepth;
    s.TextBorder = o.TextBorder;
    s.TextBgOutlineColor = o.TextBgOutlineColor;
    s.TextBorderWidth = o.TextBorderWidth;
    s.TextEnableTexture = o.TextEnableTexture;
    s.TextTextureIndex = o.TextTextureIndex;
    s.TextGradient = o.TextGradient;
    s.TextGradientStartColor = o.TextGradientStartColor;
    s.TextGradientEndColor = o.TextGradientEndColor;
    s.TextGradientType = o.TextGradientType;
    return s;
}

void storeTextSettings(SCREENOBJECT& o, const TextSettings& s)
{
    // The face name needs room for its NUL, so a name as long as the field is refused. The check
    // comes before any write, which leaves the object unchanged when it throws.
    if (s.TextFontName.size() >= sizeof o.TextFontName)
        throw DocumentError(texts::kFaceNameTooLong);
    // The text is cut on a character boundary first, so the stored field never ends in half a
    // UTF-8 character.
    storeTextCut(o.TextLine, cutOnCharacter(s.TextLine, kMaxTextBytes));
    storeText(o.TextFontName, s.TextFontName);
    o.TextSize = clampedTextSize(s.TextSize);
    o.TextBold = s.TextBold;
    o.TextItalic = s.TextItalic;
    o.TextUnderline = s.TextUnderline;
    o.TextAntiAlias = s.TextAntiAlias;
    o.TextDropShadow = s.TextDropShadow;
    o.TextHalo = s.TextHalo;
    o.TextOutline = s.TextOutline;
    o.TextTransparent = s.TextTransparent;
    o.TextBackground = s.TextBackground;
    o.TextRotationAngle = s.TextRotationAngle;
    o.TextColor = s.TextColor;
    o.TextHaloColor = s.TextHaloColor;
    o.TextOutlineColor = s.TextOutlineColor;
    o.TextBgColor = s.TextBgColor;
    o.TextAlignment = s.TextAlignment;
    o.TextHaloDepth = s.TextHaloDepth;
    o.TextShadowIntensity = s.TextShadowIntensity;
    o.TextShadowDepth = s.TextShadowDepth;
    o.TextBorder = s.TextBorder;
    o.TextBgOutlineColor = s.TextBgOutlineColor;
    o.TextBorderWidth = s.TextBorderWidth;
    o.TextEnableTexture = s.TextEnableTexture;
    o.TextTextureIndex = s.TextTextureIndex;
    o.TextGradient = s.TextGradient;
    o.TextGradientStartColor = s.TextGradientStartColor;
    o.TextGradientEndColor = s.TextGradientEndColor;
    o.TextGradientType = s.TextGradientType;
}

int normalisedTextAngle(int degrees)
{
    // The C++ % operator keeps the sign of the dividend, so -90 gives -90 and is raised to 270,
    // while 720 gives 0.
    const int a = degrees % 360;
    return a < 0 ? a + 360 : a;
}

TextAttributeClipboard copyTextAttributes(const SCREENOBJECT& object)
{
    // Copies the kTextAttributeBytes bytes starting at TextLine as they lie in the record, padding
    // and reserved bytes included.
    TextAttributeClipboard bytes{};
    std::memcpy(bytes.data(),
                reinterpret_cast<const std::uint8_t*>(&object) + offsetof(SCREENOBJECT, TextLine),
                bytes.size());
    return bytes;
}

void pasteTextAttributes(SCREENOBJECT& object, const TextAttributeClipboard& attributes)
{
    // Saves the target's own text and angle before the block copy overwrites them, then restores
    // them afterwards.
    char text[sizeof object.TextLine];
    std::memcpy(text, object.TextLine, sizeof text);
    const std::int32_t angle = object.TextRotationAngle;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&object) + offsetof(SCREENOBJECT, TextLine),
                attributes.data(), attributes.size());
    std::memcpy(object.TextLine, text, sizeof text);
    object.TextRotationAngle = angle;
    // The pasted bytes may hold any size, so it is clamped after the copy.
    object.TextSize = clampedTextSize(object.TextSize);
}

void copyFontAttributes(const SCREENOBJECT& from, SCREENOBJECT& to)
{
    // Copies the whole face-name field, terminator included, so nothing of the target's old name
    // is left behind.
    std::memcpy(to.TextFontName, from.TextFontName, sizeof to.TextFontName);
    to.TextSize = clampedTextSize(from.TextSize);
    to.TextBold = from.TextBold;
    to.TextItalic = from.TextItalic;
    to.TextUnderline = from.TextUnderline;
    to.TextAntiAlias = from.TextAntiAlias;
}

} // namespace quiltara::document
