#include "base/ini_file.h"

// Only narrow strings are used: no wide-character converter is needed.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION // Debian's header keeps the template bodies behind this
#include <SimpleIni.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace quiltara::app {

struct IniFile::Data {
    CSimpleIniA ini{false, false, false}; // case-insensitive, single keys, single lines
};

namespace {

// SimpleIni keeps its texts NUL-terminated. So that a NUL byte stays a
// character of its line instead of ending the file there, the texts it holds
// are escaped: NUL becomes kEscape '0' and kEscape itself kEscape '1'. Every
// text goes in escaped and comes out unescaped, so the escape is never seen.
constexpr char kEscape = '\x01';

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\0' || c == kEscape) {
            out += kEscape;
            out += c == '\0' ? '0' : '1';
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kEscape && i + 1 < text.size() && (text[i + 1] == '0' || text[i + 1] == '1'))
            out += text[++i] == '0' ? '\0' : kEscape;
        else
            out += text[i];
    }
    return out;
}

// SimpleIni takes a line that opens a section name without closing it
// ("[Settings") for the start of a name that runs on into the lines below,
// and such a file changes on every write. That line is no section header:
// it is kept as a comment, and its keys stay in the section above it.
std::string brokenSectionsAsComments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // A UTF-8 signature, which SimpleIni passes over, is not part of the line.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    out.append(text.substr(0, start));
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] == '[' &&
            line.find(']', first) == std::string_view::npos)
            out += ';';
        out.append(line);
        // The line break as it stands.
        while (end < text.size() && (text[end] == '\r' || text[end] == '\n')) {
            out += text[end];
            ++end;
            if (text[end - 1] == '\n')
                break;
        }
        start = end;
    }
    return out;
}

enum class ReadOutcome { Read, Missing, Unreadable };

// The file's bytes. Missing: no file at all. Unreadable: something is there
// that cannot be read (not a regular file, no permission, too large).
ReadOutcome readWholeFile(const std::string& path, std::string& bytes)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > IniFile::kMaxFileSize)
        return ReadOutcome::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ReadOutcome::Unreadable;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > IniFile::kMaxFileSize)
            return ReadOutcome::Unreadable; // grew while being read
    }
    return in.bad() ? ReadOutcome::Unreadable : ReadOutcome::Read;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::optional<int> parseIniInteger(std::string_view value)
{
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    bool negative = false;
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    int base = 10;
    if (!value.empty() && value.front() == '$') {
        base = 16;
        value.remove_prefix(1);
    } else if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        base = 16;
        value.remove_prefix(2);
    }
    if (value.empty())
        return std::nullopt;
    // Digits only: from_chars would accept a second sign.
    for (const char c : value)
        if (!(c >= '0' && c <= '9') && !(base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))))
            return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), magnitude, base);
    if (error != std::errc() || end != value.data() + value.size() || magnitude > 0xFFFFFFFFull)
        return std::nullopt;
    if (base == 16) {
        // "$FFFFFFFF" is -1, as the INI routines read it.
        const auto bits =
            static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude)));
        const std::int64_t signedBits = negative ? -bits : bits;
        if (signedBits > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(signedBits);
    }
    const std::int64_t signedValue =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(signedValue);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    std::string temporary = path + ".XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    temporary = name.data();
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // mkstemp makes the file private; a settings file is as readable as
    // any other file the user writes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

IniFile::IniFile(std::string path) : m_path(std::move(path)), m_data(std::make_unique<Data>())
{
    m_data->ini.SetSpaces(false); // "key=value", as the platform's INI routines write it
    std::string bytes;
    switch (readWholeFile(m_path, bytes)) {
    case ReadOutcome::Read:
        m_unreadable = !load(bytes);
        break;
    case ReadOutcome::Missing:
        break;
    case ReadOutcome::Unreadable:
        m_unreadable = true;
        break;
    }
}

IniFile::IniFile(std::string path, std::string_view text)
    : m_path(std::move(path)), m_data(std::make_unique<Data>())
{
    m_data->ini.SetSpaces(false);
    m_unreadable = text.size() > kMaxFileSize || !load(text);
}

bool IniFile::load(std::string_view text)
{
    const std::string data = escaped(brokenSectionsAsComments(text));
    if (m_data->ini.LoadData(data.data(), data.size()) >= 0)
        return true;
    m_data->ini.Reset();
    return false;
}

IniFile::~IniFile() = default;

const char* IniFile::lookUp(std::string_view section, std::string_view key) const
{
    return m_data->ini.GetValue(escaped(section).c_str(), escaped(key).c_str(), nullptr);
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const
{
    return lookUp(section, key) != nullptr;
}

std::size_t IniFile::keyCount(std::string_view section) const
{
    const int count = m_data->ini.GetSectionSize(escaped(section).c_str());
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const
{
    const char* text = lookUp(section, key);
    return text ? unescaped(text) : std::string(fallback);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const
{
    const char* text = lookUp(section, key);
    if (!text)
        return fallback;
    return parseIniInteger(unescaped(text)).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // One line per key: what follows a line break would turn into a bogus
    // key of its own, and a reader only ever got the first line back.
    const std::string line = escaped(value.substr(0, value.find_first_of("\r\n")));
    m_data->ini.SetValue(escaped(section).c_str(), escaped(key).c_str(), line.c_str());
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

std::string IniFile::text() const
{
    std::string bytes;
    if (m_data->ini.Save(bytes) < 0)
        bytes.clear();
    return unescaped(bytes);
}

bool IniFile::save() const
{
    std::string bytes;
    if (m_data->ini.Save(bytes) < 0)
        return false;
    if (m_unreadable) {
        if (std::rename(m_path.c_str(), (m_path + ".bad").c_str()) != 0 && errno != ENOENT)
            return false;
        m_unreadable = false;
    }
    return writeFileAtomically(m_path, unescaped(bytes));
}

} // namespace quiltara::app
