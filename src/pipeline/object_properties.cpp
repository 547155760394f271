/*
 * Turns one object record into the text lines of the Object Properties window, one line per
 * property. The helpers above format each value: flags read as yes or no, the transparent colour
 * as hex digits, and the aspect ratio as a float that reads back unchanged.
 */
#include "pipeline/object_properties.h"

#include "document/text_field.h"
#include "pipeline/pipeline_support.h"

#include <charconv>
#include <cstdio>

namespace quiltara::pipeline {

namespace {

std::string line(const char* label, const std::string& value)
{
    // The 32 bytes hold a 14-column label, the two-character separator and the terminator. A
    // longer label is cut by snprintf: a 40-character label keeps only its first 31 characters and
    // loses the ": ".
    char padded[32];
    std::snprintf(padded, sizeof padded, "%-14s: ", label);
    return padded + value;
}

std::string yesNo(bool value)
{
    return value ? "yes" : "no";
}

// The shortest text that reads back as the same 32-bit float.
std::string shortestFloat(float value)
{
    char text[32];
    // With no format given, to_chars writes the shortest exact form, so an aspect ratio of 4/3
    // prints as "1.3333334" and 1.5 prints as "1.5".
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string hexColour(std::uint32_t colour)
{
    char text[16];
    // %06X pads to at least six uppercase digits, so 0xFF gives "0000FF". A value above 0xFFFFFF
    // prints all its digits, up to eight, which the 16 bytes hold.
    std::snprintf(text, sizeof text, "%06X", colour);
    return text;
}

} // namespace

std::vector<std::string> objectPropertiesLines(const document::SCREENOBJECT& o)
{
    using std::to_string;
    return {
        "",
        line("Filename", baseName(document::textOf(o.FileName))),
        line("Mask Filename", baseName(document::textOf(o.MaskFileName))),
        line("Original Size", to_string(o.SourceWidth) + " x " + to_string(o.SourceHeight)),
        line("Transparent", yesNo(o.Transparent)),
        line("Transp Color", hexColour(o.TransparentColor) + " hex"),
        line("Transparency", to_string(o.Transparency) + " (1 = normal)"),
        line("Contrast", to_string(o.Contrast) + " (0 = normal)"),
        line("Brightness", to_string(o.Brightness) + " (0 = normal)"),
        line("Enable Shadow", yesNo(o.Shadow)),
        line("Shadow Depth", to_string(o.ShadowDepth)),
        line("Enable Halo", yesNo(o.Halo)),
        line("Halo Depth", to_string(o.HaloDepth)),
        line("Rotation Deg", to_string(o.RotationAngle)),
        line("Z Order", to_string(o.ZOrder)),
        line("Aspect Ratio", shortestFloat(o.AspectRatio)),
        line("Display Border", yesNo(o.Border)),
        line("Border Width", to_string(o.BorderWidth)),
        line("Hue", to_string(o.Hue)),
        line("Saturation", to_string(o.Saturation)),
        line("Value", to_string(o.Value)),
    };
}

} // namespace quiltara::pipeline
