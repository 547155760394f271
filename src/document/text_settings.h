#pragma once

#include "document/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quiltara::document {

// The text attributes of a text object, one field for each text member of
// SCREENOBJECT with the same type, the text and the face name as UTF-8. It is
// also what the text dialog edits and what new text objects start from.
struct TextSettings {
    std::string TextLine;
    std::string TextFontName;
    std::int32_t TextSize = 0;
    Flag TextBold = 0;
    Flag TextItalic = 0;
    Flag TextUnderline = 0;
    Flag TextAntiAlias = 0;
    Flag TextDropShadow = 0;
    Flag TextHalo = 0;
    Flag TextOutline = 0;
    Flag TextTransparent = 0;
    Flag TextBackground = 0;
    std::int32_t TextRotationAngle = 0;
    Colour TextColor = 0;
    Colour TextHaloColor = 0;
    Colour TextOutlineColor = 0;
    Colour TextBgColor = 0;
    std::int32_t TextAlignment = 0;
    std::uint8_t TextHaloDepth = 0;
    std::uint8_t TextShadowIntensity = 0;
    std::uint8_t TextShadowDepth = 0;
    Flag TextBorder = 0;
    Colour TextBgOutlineColor = 0;
    std::uint8_t TextBorderWidth = 0;
    Flag TextEnableTexture = 0;
    std::int32_t TextTextureIndex = 0;
    Flag TextGradient = 0;
    Colour TextGradientStartColor = 0;
    Colour TextGradientEndColor = 0;
    std::uint8_t TextGradientType = 0;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// A text casts a drop shadow, or else glows with a halo; a record that asks
// for both gets the shadow.
inline bool hasTextShadow(const TextSettings& s)
{
    return s.TextDropShadow != 0;
}
inline bool hasTextHalo(const TextSettings& s)
{
    return s.TextDropShadow == 0 && s.TextHalo != 0;
}

// Font sizes are held to 1 ... 1000 points wherever they come from.
inline constexpr int kMinTextSize = 1;
inline constexpr int kMaxTextSize = 1000;
int clampedTextSize(int points);

// The text field holds at most 511 bytes of UTF-8 and its NUL.
inline constexpr std::size_t kMaxTextBytes = sizeof(SCREENOBJECT::TextLine) - 1;

// The text cut to at most maxBytes bytes, never inside a UTF-8 character.
std::string cutOnCharacter(std::string_view text, std::size_t maxBytes);

// The lines of a text: an LF ends a line and is not part of it, the end of
// the text ends the last one, an empty line becomes a single blank. So a
// trailing LF adds no line and "a\n\nb\n" gives "a", " ", "b".
std::vector<std::string> splitTextLines(std::string_view text);

// The text attributes of an object (the size clamped).
TextSettings textSettingsOf(const SCREENOBJECT& object);

// Copies the attributes into the object: the text cut to 511 bytes on a
// character boundary, the size clamped. Throws DocumentError when the face
// name does not fit its field; the object is unchanged then.
void storeTextSettings(SCREENOBJECT& object, const TextSettings& settings);

// The angle as the drawing uses it: 0 ... 359.
int normalisedTextAngle(int degrees);

// The bytes of an object from TextLine up to and including the reserved
// bytes after TextGradientType: what "Copy Text Object Attributes" keeps.
inline constexpr std::size_t kTextAttributeBytes = offsetof(SCREENOBJECT, reserved1077) +
                                                   sizeof(SCREENOBJECT::reserved1077) -
                                                   offsetof(SCREENOBJECT, TextLine);
static_assert(kTextAttributeBytes == 700);
using TextAttributeClipboard = std::array<std::uint8_t, kTextAttributeBytes>;

TextAttributeClipboard copyTextAttributes(const SCREENOBJECT& object);

// Copies the kept bytes over the object's, keeping its own text and angle;
// the size is clamped afterwards.
void pasteTextAttributes(SCREENOBJECT& object, const TextAttributeClipboard& attributes);

// The font attributes (face, size, bold, italic, underline, anti-alias) of
// one object copied onto another, which keeps everything else.
void copyFontAttributes(const SCREENOBJECT& from, SCREENOBJECT& to);

} // namespace quiltara::document
