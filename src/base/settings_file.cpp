/*
 * Maps the Settings record to and from the INI settings file. ReadSettings starts from
 * defaultSettings and replaces a field only when the file holds a value inside that field's range,
 * so missing, unparsable or out-of-range keys leave the default. Helpers read the tool bars, font,
 * misc options, folders, custom colours and stamps. Each writer that takes a path opens the file,
 * changes its own keys and saves, so keys it does not touch keep what the file held. Free helpers
 * fit a stored window to a screen, format and parse colours, parse a JPEG quality and map stored
 * stamps onto the current stamp list.
 */
#include "base/settings_file.h"

#include "base/action_log.h"
#include "base/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace quiltara::app {
namespace {

// The ranges a value from the file must lie in to be used; outside them it
// reads as its default. The window's place is fitted to the screen later.
constexpr int kMaxWindowSide = 32767; // what the window systems address
// Positions span the signed 16-bit range, so a window placed left of or above the origin keeps its
// place.
constexpr int kMinWindowPosition = -32768;
constexpr int kMaxWindowPosition = 32767;
// A stored button side of 8 or 300 reads as the tool bar's default.
constexpr int kMinButtonSide = 16;
constexpr int kMaxButtonSide = 256;
constexpr int kMaxBandLeft = 7680; // the width of the widest screens
constexpr int kMaxBandTop = 512;   // a few rows of the largest buttons
constexpr int kMaxFontSize = 1000;
constexpr int kMaxFillType = 5; // the palette's six fill types
constexpr int kMaxTextureIndex = 100000;
constexpr int kMaxAngle = 360;
constexpr int kMaxAlignment = 2; // left, centre, right
// Colours are 24-bit values, and anything above this reads as the default.
constexpr Colour kMaxColour = 0xFFFFFF;

int readInRange(const IniFile& ini, std::string_view section, std::string_view key, int fallback, int low,
                int high)
{
    const int value = ini.readInteger(section, key, fallback);
    return value >= low && value <= high ? value : fallback;
}

// Goes through readInteger, so a negative value gives the fallback. That includes "$FFFFFFFF",
// which parses to -1. A value above kMaxColour also gives the fallback.
Colour readColour(const IniFile& ini, std::string_view section, std::string_view key, Colour fallback)
{
    const int value = ini.readInteger(section, key, static_cast<int>(fallback));
    return value >= 0 && static_cast<Colour>(value) <= kMaxColour ? static_cast<Colour>(value) : fallback;
}

void writeColour(IniFile& ini, std::string_view section, std::string_view key, Colour colour)
{
    ini.writeInteger(section, key, static_cast<int>(colour));
}

// Hex digits with blanks around them, the form customColourText writes. Empty text, text over
// eight digits, non-hex text or a value above 0xFFFFFF all give 0. For example, " 00FF80 " gives
// 0x00FF80.
Colour parseCustomColour(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    Colour value = 0;
    if (text.empty() || text.size() > 8)
        return 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || value > kMaxColour)
        return 0;
    return value;
}

// Keys are the prefix plus an index from 0 to 15, such as "Custom Color 0" to "Custom Color 15". A
// missing key reads "000000", so its slot is 0.
void readCustomColours(const IniFile& ini, std::string_view section, std::string_view prefix,
                       std::array<Colour, 16>& colours)
{
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] =
            parseCustomColour(ini.readString(section, std::string(prefix) + std::to_string(i), "000000"));
}

// Every slot is written as six hex digits, which parseCustomColour reads back.
void writeCustomColours(IniFile& ini, std::string_view section, std::string_view prefix,
                        const std::array<Colour, 16>& colours)
{
    for (std::size_t i = 0; i < colours.size(); ++i)
        ini.writeString(section, std::string(prefix) + std::to_string(i), customColourText(colours[i]));
}

// Each field keeps the value bar already holds when its key is missing or out of range, so the
// caller's defaults survive.
void readToolBar(const IniFile& ini, std::string_view section, ToolBarLayout& bar, bool sizesExchanged)
{
    bar.showCaptions = ini.readBool(section, "ShowCaptions", bar.showCaptions);
    bar.left = readInRange(ini, section, "Left", bar.left, 0, kMaxBandLeft);
    bar.top = readInRange(ini, section, "Top", bar.top, 0, kMaxBandTop);
    // Both button sides share the 16 to 256 range.
    const auto side = [&](std::string_view key, int fallback) {
        return readInRange(ini, section, key, fallback, kMinButtonSide, kMaxButtonSide);
    };
    // The main tool bar has always kept its button width under ButtonHeight
    // and its height under ButtonWidth; stored files rely on it.
    if (sizesExchanged) {
        // For example, ButtonHeight=24 and ButtonWidth=40 give a bar 24 wide and 40 high.
        bar.buttonWidth = side("ButtonHeight", bar.buttonWidth);
        bar.buttonHeight = side("ButtonWidth", bar.buttonHeight);
    } else {
        bar.buttonHeight = side("ButtonHeight", bar.buttonHeight);
        bar.buttonWidth = side("ButtonWidth", bar.buttonWidth);
    }
}

// Mirrors readToolBar's exchange, so a bar that is written and read back keeps its sizes.
void writeToolBar(IniFile& ini, std::string_view section, const ToolBarLayout& bar, bool sizesExchanged)
{
    ini.writeInteger(section, "Left", bar.left);
    ini.writeInteger(section, "Top", bar.top);
    ini.writeInteger(section, "ButtonHeight", sizesExchanged ? bar.buttonWidth : bar.buttonHeight);
    ini.writeInteger(section, "ButtonWidth", sizesExchanged ? bar.buttonHeight : bar.buttonWidth);
    ini.writeInteger(section, "Width", bar.width);
    ini.writeBool(section, "ShowCaptions", bar.showCaptions);
}

// All keys are in section "Font", and each field keeps its default when its key is missing or out
// of range.
void readFont(const IniFile& ini, TextDefaults& font)
{
    constexpr std::string_view s = "Font";
    font.size = readInRange(ini, s, "Size", font.size, 1, kMaxFontSize);
    font.name = ini.readString(s, "Name", font.name);
    font.bold = ini.readBool(s, "Bold", font.bold);
    font.italic = ini.readBool(s, "Italic", font.italic);
    font.underline = ini.readBool(s, "Underline", font.underline);
    font.textOutline = ini.readBool(s, "TextOutline", font.textOutline);
    font.textBackground = ini.readBool(s, "TextBackground", font.textBackground);
    font.antiAlias = ini.readBool(s, "AntiAlias", font.antiAlias);
    font.halo = ini.readBool(s, "Halo", font.halo);
    font.transparent = ini.readBool(s, "Transparent", font.transparent);
    // Angles from -360 to 360 are kept.
    font.rotationAngle = readInRange(ini, s, "RotationAngle", font.rotationAngle, -kMaxAngle, kMaxAngle);
    // The text dialog stores the alignment under "Alignment Paragraph";
    // reading that key first lets the alignment survive a restart. Files
    // that only have the older "Paragraph Alignment" still give theirs.
    font.paragraphAlignment =
        readInRange(ini, s, "Paragraph Alignment", font.paragraphAlignment, 0, kMaxAlignment);
    // Because this key is read last, it wins when both keys are present. When it is absent, the
    // value from the first read is its fallback.
    font.paragraphAlignment =
        readInRange(ini, s, "Alignment Paragraph", font.paragraphAlignment, 0, kMaxAlignment);
    font.dropShadow = ini.readBool(s, "DropShadow", font.dropShadow);
    font.textColor = readColour(ini, s, "TextColor", font.textColor);
    font.outlineColor = readColour(ini, s, "OutlineColor", font.outlineColor);
    font.haloColor = readColour(ini, s, "HaloColor", font.haloColor);
    font.gradientStartColor = readColour(ini, s, "GradientStartColor", font.gradientStartColor);
    font.gradientEndColor = readColour(ini, s, "GradientEndColor", font.gradientEndColor);
    font.bgColor = readColour(ini, s, "BgColor", font.bgColor);
    font.textLine = ini.readString(s, "TextLine", font.textLine);
}

// Options of section "Settings". The JPEG quality must lie in 0..100.
void readMisc(const IniFile& ini, MiscSettings& misc)
{
    constexpr std::string_view s = "Settings";
    misc.jpegCompression = readInRange(ini, s, "JPEG Compression", misc.jpegCompression, 0, 100);
    misc.splashScreen = ini.readBool(s, "Splash Screen", misc.splashScreen);
    misc.resamplePreview = ini.readBool(s, "Resample Preview", misc.resamplePreview);
    misc.shrinkEmail = ini.readBool(s, "Shrink Email", misc.shrinkEmail);
    misc.fastRubberband = ini.readBool(s, "Fast Rubberband", misc.fastRubberband);
    misc.increaseAutoCollageLimit =
        ini.readBool(s, "Increase Auto Collage Limit", misc.increaseAutoCollageLimit);
}

// Only indexes below both Stamp Count and the section's key count are tried, and an index with no
// key is skipped rather than read as empty. For example, Stamp Count=3 with FileName0 and
// FileName2 present gives two names.
void readStamps(const IniFile& ini, StampSelection& stamps)
{
    constexpr std::string_view s = "Stamps";
    // The count comes from the file: only names that are there count, and
    // no more are looked for than the section holds keys.
    const int count = ini.readInteger(s, "Stamp Count", 0);
    // Capped at 100000 so that the cast to int stays in range.
    const int keys = static_cast<int>(std::min<std::size_t>(ini.keyCount(s), 100000));
    for (int j = 0; j < count && j < keys; ++j) {
        const std::string key = "Stamp FileName" + std::to_string(j);
        if (ini.hasKey(s, key))
            stamps.fileNames.push_back(ini.readString(s, key, ""));
    }
    // Above the number of groups it is -1 once the groups are known.
    stamps.lastStampGroup =
        readInRange(ini, s, "Last Stamp Group", stamps.lastStampGroup, -1, std::numeric_limits<int>::max());
}

} // namespace

// The layout is left as stored when a side is -1 (maximised) or the screen is unknown. A window
// larger than the screen becomes maximised. Otherwise the window is moved just far enough to lie
// wholly on the screen: on a 1920 by 1080 screen at 0,0, left 1800 with width 400 becomes 1520.
DesktopLayout fittedToScreen(const DesktopLayout& stored, const ScreenArea& screen)
{
    if (stored.width == -1 || stored.height == -1 || screen.width <= 0 || screen.height <= 0)
        return stored;
    DesktopLayout fitted = stored;
    if (stored.width > screen.width || stored.height > screen.height) {
        fitted.width = fitted.height = -1; // as large as the screen allows: maximised
        return fitted;
    }
    // The window fits at this point, so the upper bound is never below the lower one, as
    // std::clamp requires.
    fitted.left = std::clamp(stored.left, screen.left, screen.left + screen.width - stored.width);
    fitted.top = std::clamp(stored.top, screen.top, screen.top + screen.height - stored.height);
    return fitted;
}

// All three photo folders start at the pictures folder; every other field keeps Settings' own
// initial value.
Settings defaultSettings(const std::string& picturesFolder)
{
    Settings settings;
    settings.folders = {picturesFolder, picturesFolder, picturesFolder};
    return settings;
}

// The file is read once, and a missing or unreadable file gives the defaults.
Settings ReadSettings(const std::string& path, const std::string& picturesFolder)
{
    return ReadSettings(IniFile(path), picturesFolder);
}

// Works on an IniFile that is already loaded, such as one built from text.
Settings ReadSettings(const IniFile& ini, const std::string& picturesFolder)
{
    // The defaults come first because every read below uses the current field as its fallback.
    Settings settings = defaultSettings(picturesFolder);

    DesktopLayout& desktop = settings.desktop;
    desktop.left = readInRange(ini, "Desktop", "Left", desktop.left, kMinWindowPosition, kMaxWindowPosition);
    desktop.top = readInRange(ini, "Desktop", "Top", desktop.top, kMinWindowPosition, kMaxWindowPosition);
    // -1 (maximised) or a size the window system can make.
    const auto side = [&](std::string_view key, int fallback) {
        const int value = ini.readInteger("Desktop", key, fallback);
        // Width=0 or Width=-5 keeps the default, while -1 is kept.
        return value == -1 || (value >= 1 && value <= kMaxWindowSide) ? value : fallback;
    };
    desktop.width = side("Width", desktop.width);
    desktop.height = side("Height", desktop.height);

    settings.showToolbars = ini.readBool("ToolBars", "Show Toolbars", settings.showToolbars);

    // true: ToolBar1 keeps its width under ButtonHeight and its height under ButtonWidth.
    readToolBar(ini, "ToolBar1", settings.toolBar1, true);
    // The photo tool bar's position defaults to beside the main one, as it
    // was just read.
    settings.toolBar2.left = settings.toolBar1.left + 500;
    settings.toolBar2.top = settings.toolBar1.top;
    // Read after the derived position, so a stored Left or Top replaces it. For example, ToolBar1
    // Left=20 with no ToolBar2 keys puts ToolBar2 at 520.
    readToolBar(ini, "ToolBar2", settings.toolBar2, false);

    settings.vertToolBarVisible = ini.readBool("VertToolBar", "Visible", settings.vertToolBarVisible);

    PaletteSettings& palette = settings.palette;
    palette.textureIndex =
        readInRange(ini, "TextureWindow", "TextureIndex", palette.textureIndex, 0, kMaxTextureIndex);
    palette.color = readColour(ini, "TextureWindow", "Color", palette.color);
    palette.foregroundColor = readColour(ini, "TextureWindow", "ForegroundColor", palette.foregroundColor);
    // Fill types 0 to 5.
    palette.fillType = readInRange(ini, "TextureWindow", "FillType", palette.fillType, 0, kMaxFillType);

    readFont(ini, settings.font);
    readMisc(ini, settings.misc);

    PhotoFolders& folders = settings.folders;
    // Each folder keeps the pictures folder when its key is missing.
    folders.photoOpen = ini.readString("Directories", "PhotoOpenDirectory", folders.photoOpen);
    folders.photoSave = ini.readString("Directories", "PhotoSaveDirectory", folders.photoSave);
    folders.autoCollage = ini.readString("Directories", "AutoCollageDirectory", folders.autoCollage);

    // Read back so that the palette's pickers start with the colours the
    // user kept.
    readCustomColours(ini, "TextureWindow", "Custom Color ", palette.customColors);
    readCustomColours(ini, "TextureWindow", "Custom Gradient Color ", palette.customGradientColors);

    settings.checkVideo = ini.readBool("VideoDriver", "CheckVideo", settings.checkVideo);

    // Stamp names come last, from section "Stamps".
    readStamps(ini, settings.stamps);
    return settings;
}

void WriteExitSettings(const std::string& path, const Settings& settings)
{
    IniFile ini(path);
    WriteExitSettings(ini, settings);
    ini.save();
}

// Changes only the keys below and does not save. Other keys, such as the palette's index and
// colours or the misc options, keep what the IniFile holds.
void WriteExitSettings(IniFile& ini, const Settings& settings)
{
    ini.writeBool("ToolBars", "Show Toolbars", settings.showToolbars);
    ini.writeString("Font", "TextLine", settings.font.textLine);
    // Same exchange as on reading, with true for ToolBar1 only.
    writeToolBar(ini, "ToolBar1", settings.toolBar1, true);
    writeToolBar(ini, "ToolBar2", settings.toolBar2, false);
    ini.writeBool("VertToolBar", "Visible", settings.vertToolBarVisible);
    // The desktop is written as it stands, including -1 for maximised.
    ini.writeInteger("Desktop", "Left", settings.desktop.left);
    ini.writeInteger("Desktop", "Top", settings.desktop.top);
    ini.writeInteger("Desktop", "Width", settings.desktop.width);
    ini.writeInteger("Desktop", "Height", settings.desktop.height);
    // An empty folder means the dialog never had one: the key keeps what it
    // holds.
    if (!settings.folders.photoOpen.empty())
        ini.writeString("Directories", "PhotoOpenDirectory", settings.folders.photoOpen);
    if (!settings.folders.photoSave.empty())
        ini.writeString("Directories", "PhotoSaveDirectory", settings.folders.photoSave);
    // The palette's sixteen custom and sixteen gradient colours, as hex text.
    writeCustomColours(ini, "TextureWindow", "Custom Color ", settings.palette.customColors);
    writeCustomColours(ini, "TextureWindow", "Custom Gradient Color ", settings.palette.customGradientColors);
    const auto& names = settings.stamps.fileNames;
    // The count matches the names written, so readStamps finds every one. Names left from a longer
    // earlier list stay in the file beyond the count and are not read.
    ini.writeInteger("Stamps", "Stamp Count", static_cast<int>(names.size()));
    for (std::size_t j = 0; j < names.size(); ++j)
        ini.writeString("Stamps", "Stamp FileName" + std::to_string(j), names[j]);
    ini.writeInteger("Stamps", "Last Stamp Group", settings.stamps.lastStampGroup);
}

// Writes the palette's texture index and colours and the translucent tool bar's place. Three other
// windows' positions are always written as 0.
void SaveDesktopSettings(const std::string& path, const Settings& settings)
{
    LogAction("SaveDesktopSettings");
    IniFile ini(path);
    ini.writeInteger("CollageZoomToolbar", "Left", 0);
    ini.writeInteger("CollageZoomToolbar", "Top", 0);
    ini.writeInteger("TextureWindow", "Left", 0);
    ini.writeInteger("TextureWindow", "Top", 0);
    ini.writeInteger("TextureWindow", "TextureIndex", settings.palette.textureIndex);
    writeColour(ini, "TextureWindow", "Color", settings.palette.color);
    writeColour(ini, "TextureWindow", "ForegroundColor", settings.palette.foregroundColor);
    ini.writeInteger("PositionToolbar", "Left", 0);
    ini.writeInteger("PositionToolbar", "Top", 0);
    ini.writeInteger("TranslucentToolbar", "Left", settings.translucentLeft);
    ini.writeInteger("TranslucentToolbar", "Top", settings.translucentTop);
    ini.save();
}

// Increase Auto Collage Limit is always written as 1, whatever misc holds.
void WriteMiscSettings(const std::string& path, const MiscSettings& misc)
{
    IniFile ini(path);
    constexpr std::string_view s = "Settings";
    ini.writeInteger(s, "JPEG Compression", misc.jpegCompression);
    ini.writeBool(s, "Splash Screen", misc.splashScreen);
    ini.writeBool(s, "Resample Preview", misc.resamplePreview);
    ini.writeBool(s, "Shrink Email", misc.shrinkEmail);
    ini.writeBool(s, "Fast Rubberband", misc.fastRubberband);
    ini.writeBool(s, "Increase Auto Collage Limit", true);
    ini.save();
}

// Section "New Collage": the two measures are stored as text, the other keys as integers.
void WriteNewCollageKeys(const std::string& path, const NewCollageKeys& keys)
{
    IniFile ini(path);
    constexpr std::string_view s = "New Collage";
    ini.writeInteger(s, "Collage Size", keys.CollageSize);
    ini.writeInteger(s, "Orientation", keys.Orientation);
    ini.writeString(s, "Measure Width", keys.MeasureWidth);
    ini.writeString(s, "Measure Height", keys.MeasureHeight);
    ini.writeInteger(s, "Resolution", keys.Resolution);
    ini.save();
}

void WriteCheckVideo(const std::string& path, bool shown)
{
    IniFile ini(path);
    ini.writeBool("VideoDriver", "CheckVideo", shown);
    ini.save();
}

// Six upper-case hex digits, zero-padded: 0xFF80 gives "00FF80".
std::string customColourText(Colour colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", colour);
    return text;
}

// Gives 100 for anything but a decimal 0..100. For example, " 85 " gives 85, while "101", "abc"
// and "$10" give 100.
int jpegQualityFromText(std::string_view text)
{
    // Decimal only: the edit takes digits, so "$10" or "0x10" are not numbers here.
    if (text.find_first_of("$xX") != std::string_view::npos)
        return 100;
    // Blanks and a sign are accepted here, so "+85" gives 85.
    const auto quality = parseIniInteger(text);
    if (!quality || *quality < 0 || *quality > 100)
        return 100;
    return *quality;
}

// For each stored name found in stampList, its index there; names not in the list are skipped.
// Only the first stampList.size() stored names are tried. For example, stored b, x, a with the
// list a, b, c gives 1, 0.
std::vector<int> selectedStampPositions(const StampSelection& stored,
                                        const std::vector<std::string>& stampList)
{
    std::vector<int> positions;
    for (std::size_t j = 0; j < stored.fileNames.size() && j < stampList.size(); ++j) {
        const auto found = std::find(stampList.begin(), stampList.end(), stored.fileNames[j]);
        if (found != stampList.end())
            positions.push_back(static_cast<int>(found - stampList.begin()));
    }
    return positions;
}

// A stored group above groupCount becomes -1, while one equal to it is kept. For example, 5 with 4
// groups gives -1, and 4 gives 4.
int restoredStampGroup(const StampSelection& stored, int groupCount)
{
    return stored.lastStampGroup > groupCount ? -1 : stored.lastStampGroup;
}

// Reads through a temporary IniFile, so a missing file or key gives 0 for that slot.
std::array<Colour, 16> ReadCustomColours(const std::string& path, std::string_view section,
                                         std::string_view prefix)
{
    std::array<Colour, 16> colours{};
    readCustomColours(IniFile(path), section, prefix, colours);
    return colours;
}

// Opens the file, writes the sixteen colours and saves.
void WriteCustomColours(const std::string& path, std::string_view section,
                        const std::array<Colour, 16>& colours, std::string_view prefix)
{
    IniFile ini(path);
    writeCustomColours(ini, section, prefix, colours);
    ini.save();
}

} // namespace quiltara::app
