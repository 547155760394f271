/*
 * Turns the raw bytes of a collage project file into indented JSON: its header, the object records
 * the header announces and the stamp records that follow them. Each record is copied out of the
 * byte span, and the document's field visitors walk its fields, with each field written by the
 * Members::add overload that matches its type. A Members writes one brace-enclosed object, opening
 * it in its constructor and closing it in its destructor, so each writer's scope marks where its
 * object ends. A truncated file yields only the whole records it holds, and projectJson throws
 * only when the file is shorter than a header.
 */
#include "cli/project_json.h"

#include "cli/cli_command.h"
#include "document/record_fields.h"
#include "document/text_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace quiltara::cli {
namespace {

using namespace document;

// Checks that each lead byte announces 1 to 4 bytes and that the announced count of continuation
// bytes follows it: C3 A9 passes as one two-byte character, while a lone A9 is no lead byte and
// fails.
bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80           ? 1
                                   : (byte >> 5) == 0x6  ? 2
                                   : (byte >> 4) == 0xE  ? 3
                                   : (byte >> 3) == 0x1E ? 4
                                                         : 0;
        // A sequence cut short at the end of the text also fails.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A JSON string. Text that is not UTF-8 is taken as single-byte Latin-1.
std::string quoted(std::string_view text)
{
    const bool utf8 = isUtf8(text);
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char escape[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || (!utf8 && byte >= 0x80)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// Writes the members of one JSON object, one per line.
class Members {
public:
    // The brace opens at once; the closing brace goes on its own line at the given indent when the
    // object is destroyed, so each writer keeps a Members alive exactly as long as its object.
    Members(std::string& out, int indent) : m_out(out), m_indent(indent) { m_out += "{"; }
    ~Members()
    {
        m_out += '\n';
        m_out.append(static_cast<std::size_t>(m_indent), ' ');
        m_out += '}';
    }
    // Copying is forbidden because each copy would write a closing brace of its own.
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;

    // Every member comes through here: a comma before all but the first, then the name indented
    // two spaces deeper than the object's brace.
    void raw(const char* name, const std::string& value)
    {
        m_out += m_first ? "\n" : ",\n";
        m_first = false;
        m_out.append(static_cast<std::size_t>(m_indent + 2), ' ');
        m_out += quoted(name) + ": " + value;
    }
    void add(const char* name, std::int32_t value) { raw(name, std::to_string(value)); }
    void add(const char* name, std::uint32_t value) { raw(name, std::to_string(value)); }
    // uint8_t goes through to_string as a number, not as a character.
    void add(const char* name, std::uint8_t value) { raw(name, std::to_string(value)); }
    void add(const char* name, float value)
    {
        // JSON has no NaN or infinity, so such floats become null.
        if (!std::isfinite(value)) {
            raw(name, "null");
            return;
        }
        char text[32];
        // to_chars without a precision writes the shortest text that reads back as the same float,
        // without regard to locale.
        raw(name, std::string(text, std::to_chars(text, text + sizeof text, value).ptr));
    }
    template <std::size_t N>
    void add(const char* name, const char (&field)[N])
    {
        raw(name, quoted(textOf(field)));
    }
    void add(const char* name, const Rect32& r)
    {
        raw(name, "{\"Left\": " + std::to_string(r.Left) + ", \"Top\": " + std::to_string(r.Top) +
                      ", \"Right\": " + std::to_string(r.Right) +
                      ", \"Bottom\": " + std::to_string(r.Bottom) + "}");
    }
    void add(const char* name, const Point32& p)
    {
        raw(name, "{\"X\": " + std::to_string(p.X) + ", \"Y\": " + std::to_string(p.Y) + "}");
    }
    template <std::size_t N>
    void add(const char* name, const Point32 (&points)[N])
    {
        std::string list = "[";
        // Each point becomes an X, Y object, all of them on one line.
        for (std::size_t i = 0; i < N; ++i)
            list += (i ? ", {\"X\": " : "{\"X\": ") + std::to_string(points[i].X) +
                    ", \"Y\": " + std::to_string(points[i].Y) + "}";
        raw(name, list + "]");
    }

private:
    std::string& m_out;
    int m_indent;
    bool m_first = true;
};

// Header members sit at indent 2, object and stamp members at 4, matching how deeply each is
// nested in the output.
void writeHeader(std::string& out, const CollageHeader& h)
{
    Members members(out, 2);
    visitHeaderFields(h, [&](const char* name, const auto& field) { members.add(name, field); });
}

void writeObject(std::string& out, int slot, const SCREENOBJECT& o)
{
    Members members(out, 4);
    members.add("slot", static_cast<std::int32_t>(slot));
    // The visitor's third argument is not needed for JSON and is ignored.
    visitObjectFields(o, [&](const char* name, const auto& field, const auto&) { members.add(name, field); });
}

void writeStamp(std::string& out, const StampRecord& s)
{
    Members members(out, 4);
    visitStampFields(s, [&](const char* name, const auto& field) { members.add(name, field); });
}

template <typename Record>
Record recordAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // Copying out through memcpy avoids reading a record through a possibly misaligned pointer
    // into the byte buffer; callers make sure offset plus the record's size lies within the span.
    Record record;
    std::memcpy(&record, bytes.data() + offset, sizeof record);
    return record;
}

// Writes a JSON array with one element per call of each(out, i).
template <typename Each>
void writeList(std::string& out, std::size_t count, Each each)
{
    out += "[";
    for (std::size_t i = 0; i < count; ++i) {
        out += i ? ",\n    " : "\n    ";
        each(out, i);
    }
    // An empty list stays "[]" on one line.
    out += count ? "\n  ]" : "]";
}

} // namespace

std::string projectJson(std::span<const std::uint8_t> bytes)
{
    // Too short for even a header: exit code 1, with both lengths in the message.
    if (bytes.size() < sizeof(CollageHeader))
        throw CliError{1, "the file is " + std::to_string(bytes.size()) +
                              " bytes long, shorter than a header (" + std::to_string(sizeof(CollageHeader)) +
                              " bytes)"};
    const auto header = recordAt<CollageHeader>(bytes, 0);

    // The records the header announces, as far as the file holds them.
    const std::size_t announced = static_cast<std::size_t>(std::clamp(header.NumSlots, 0, kMaxObjects));
    // Example: a header announcing 10 objects in a file with room for only 7 lists 7; a negative
    // count is clamped to 0 and a count above kMaxObjects to kMaxObjects.
    const std::size_t objects = std::min(announced, (bytes.size() - sizeof header) / sizeof(SCREENOBJECT));
    const std::size_t stampStart = sizeof header + objects * sizeof(SCREENOBJECT);
    // Stamps are read only when every announced object is present, because they follow the
    // objects; bytes left over that make less than a whole stamp are ignored, and at most
    // kMaxStamps are listed.
    const std::size_t stamps =
        objects < announced
            ? 0
            : std::min<std::size_t>((bytes.size() - stampStart) / sizeof(StampRecord), kMaxStamps);

    // The top level opens with the file's length in bytes.
    std::string out = "{\n  \"size\": " + std::to_string(bytes.size()) + ",\n  \"header\": ";
    writeHeader(out, header);
    out += ",\n  \"objects\": ";
    writeList(out, objects, [&](std::string& o, std::size_t i) {
        writeObject(o, static_cast<int>(i),
                    recordAt<SCREENOBJECT>(bytes, sizeof header + i * sizeof(SCREENOBJECT)));
    });
    out += ",\n  \"stamps\": ";
    writeList(out, stamps, [&](std::string& o, std::size_t i) {
        writeStamp(o, recordAt<StampRecord>(bytes, stampStart + i * sizeof(StampRecord)));
    });
    out += "\n}\n";
    return out;
}

} // namespace quiltara::cli
