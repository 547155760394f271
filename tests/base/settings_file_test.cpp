/*
 * Tests the reading and writing of collage.cfg. It covers parseIniInteger's number rules,
 * ReadSettings falling back to defaults for missing, garbled or out-of-range values, and
 * WriteExitSettings keeping keys it does not own while never leaving a half-written file. It also
 * tests small helpers for window fitting, JPEG quality, repaint periods, stamp selection and
 * colour text. The SettingsFile fixture gives each test an empty folder named by process and test.
 * leftovers() lists anything other than collage.cfg in that folder, which is how tests check that
 * no temporary file stays behind. Most file tests compare the written bytes, not only a read-back,
 * so the on-disk text itself is pinned.
 */
#include "base/settings_file.h"

#include "base/ini_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace quiltara::app {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps NUL bytes and line ends intact, which the NUL-byte test relies on when it
// searches the written text.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The std::string carries any embedded NULs into the file. The temporary stream is flushed and
// closed at the end of the statement, before the code under test reads the file.
void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Naming the folder by process and test name keeps tests apart, and remove_all clears what
        // an interrupted earlier run left.
        m_folder =
            fs::temp_directory_path() / ("quiltara-settings-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string path() const { return (m_folder / "collage.cfg").string(); }
    // Any name returned here is a temporary, backup or other stray file that a write left beside
    // the settings file.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            if (entry.path().filename() != "collage.cfg")
                names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path m_folder;
};

// An empty value means the text must be rejected.
struct IntegerCase {
    const char* text;
    std::optional<int> value;
};

// As the INI routines read integers: decimal or "$"/"0x" hexadecimal, the
// whole text, 32 bits.
constexpr IntegerCase kIntegerCases[] = {
    {"0", 0},
    {"90", 90},
    {"-1", -1},
    {" 42 ", 42},
    {"+7", 7},
    {"$FF", 255},
    {"0x10", 16},
    {"$FFFFFFFF", -1},
    {"2147483647", 2147483647},
    {"2147483648", {}},
    {"-2147483648", -2147483647 - 1},
    {"", {}},
    {"abc", {}},
    {"12abc", {}},
    {"1.5", {}},
    {"--1", {}},
    {"0x", {}},
    {"$1FFFFFFFF", {}},
};

class IniInteger : public ::testing::TestWithParam<IntegerCase> {};

// A hex value fills all 32 bits and wraps into the sign, so "$FFFFFFFF" reads as -1. Decimal
// 2147483648 is one past the int range and is rejected, and so is the 33-bit "$1FFFFFFFF".
TEST_P(IniInteger, ParsesAsTheIniRoutinesDo)
{
    EXPECT_EQ(parseIniInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, IniInteger, ::testing::ValuesIn(kIntegerCases));

// Four inputs must give identical defaults: no file, an empty file, binary garbage with broken
// section lines, and keys whose values do not parse. "<missing>" skips the write, and it has to
// come first because every later pass leaves a file behind.
TEST_F(SettingsFile, MissingEmptyOrGarbledFileGivesTheDefaults)
{
    const Settings expected = defaultSettings("/home/u/Pictures");
    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs in the garbage string, where a plain literal would stop
    // at the first one.
    const std::string contents[] = {"<missing>", "",
                                    "\x00\x01\x02garbage\xff\xfe\n[[[\n=\n[Desktop]\x00Width=5\n"s,
                                    "[Settings]\nJPEG Compression=abc\n[Desktop]\nWidth=\n"};
    for (const std::string& content : contents) {
        if (content != "<missing>")
            writeFile(path(), content);
        const Settings read = ReadSettings(path(), "/home/u/Pictures");
        EXPECT_EQ(read.misc, expected.misc) << content;
        EXPECT_EQ(read.desktop.width, -1);
        EXPECT_EQ(read.desktop.height, -1);
        EXPECT_TRUE(read.showToolbars);
        EXPECT_TRUE(read.toolBar1.showCaptions);
        EXPECT_EQ(read.toolBar1.buttonWidth, 40);
        EXPECT_EQ(read.toolBar1.buttonHeight, 50);
        EXPECT_EQ(read.toolBar2.buttonWidth, 50);
        EXPECT_EQ(read.toolBar2.buttonHeight, 40);
        // With nothing stored, the photo tool bar sits 500 to the right of the main one.
        EXPECT_EQ(read.toolBar2.left, read.toolBar1.left + 500);
        EXPECT_TRUE(read.vertToolBarVisible);
        EXPECT_EQ(read.misc.jpegCompression, 90);
        EXPECT_TRUE(read.misc.splashScreen);
        EXPECT_EQ(read.folders.photoOpen, "/home/u/Pictures");
        EXPECT_EQ(read.folders.photoSave, "/home/u/Pictures");
        EXPECT_EQ(read.folders.autoCollage, "/home/u/Pictures");
        EXPECT_EQ(read.font.name, "Arial");
        EXPECT_EQ(read.font.size, 14);
        EXPECT_EQ(read.font.haloColor, 255u);
        EXPECT_EQ(read.font.bgColor, 0xFF0000u);
        EXPECT_EQ(read.font.textLine, "text");
        EXPECT_EQ(read.stamps.lastStampGroup, -1);
        EXPECT_TRUE(read.stamps.fileNames.empty());
    }
}

// Section and key names match regardless of case, as "[desktop]", "left" and "TOP" show.
TEST_F(SettingsFile, ReadsEveryKindOfValueWithoutRegardToLetterCase)
{
    writeFile(path(), "[desktop]\nleft=10\nTOP=20\nWidth=800\nHeight=600\n"
                      "[ToolBars]\nShow Toolbars=0\n"
                      "[ToolBar1]\nShowCaptions=0\nLeft=5\nTop=0\nButtonHeight=60\nButtonWidth=45\n"
                      "[ToolBar2]\nButtonHeight=33\nButtonWidth=44\n"
                      "[VertToolBar]\nVisible=0\n"
                      "[TextureWindow]\nColor=255\nCustom Color 3=0000FF\nCustom Gradient Color 15=FFFFFF\n"
                      "Custom Color 4=zz\n"
                      "[Font]\nName=Liberation Serif\nBold=7\nTextLine=Hello there\nParagraph Alignment=2\n"
                      "[Settings]\nJPEG Compression=75\nFast Rubberband=1\n"
                      "[Directories]\nPhotoOpenDirectory=/data/photos\n"
                      "[VideoDriver]\nCheckVideo=1\n"
                      "[Stamps]\nStamp Count=99999999\nStamp FileName0=heart.png\nStamp FileName1=star.png\n"
                      "Last Stamp Group=4\n");
    const Settings s = ReadSettings(path(), "/pics");
    EXPECT_EQ(s.desktop.left, 10);
    EXPECT_EQ(s.desktop.top, 20);
    EXPECT_EQ(s.desktop.width, 800);
    EXPECT_FALSE(s.showToolbars);
    EXPECT_FALSE(s.toolBar1.showCaptions);
    // The main tool bar keeps its width under ButtonHeight.
    EXPECT_EQ(s.toolBar1.buttonWidth, 60);
    EXPECT_EQ(s.toolBar1.buttonHeight, 45);
    // The photo tool bar keeps each under its own name; its position
    // defaults to beside the main one as stored.
    EXPECT_EQ(s.toolBar2.buttonHeight, 33);
    EXPECT_EQ(s.toolBar2.buttonWidth, 44);
    // 505 is ToolBar1's stored Left of 5 plus the 500 offset, because ToolBar2 stores no Left of
    // its own.
    EXPECT_EQ(s.toolBar2.left, 505);
    EXPECT_FALSE(s.vertToolBarVisible);
    EXPECT_EQ(s.palette.color, 255u);
    // Custom colours are read as hex without a prefix, so "0000FF" gives 0x0000FF. Slot 4's "zz"
    // does not parse and gives 0.
    EXPECT_EQ(s.palette.customColors[3], 0x0000FFu);
    EXPECT_EQ(s.palette.customColors[4], 0u);
    EXPECT_EQ(s.palette.customGradientColors[15], 0xFFFFFFu);
    EXPECT_EQ(s.font.name, "Liberation Serif");
    EXPECT_TRUE(s.font.bold);
    EXPECT_EQ(s.font.textLine, "Hello there");
    EXPECT_EQ(s.font.paragraphAlignment, 2);
    EXPECT_EQ(s.misc.jpegCompression, 75);
    EXPECT_TRUE(s.misc.fastRubberband);
    EXPECT_EQ(s.folders.photoOpen, "/data/photos");
    // photoSave is not in the file, so it takes the pictures folder passed to ReadSettings.
    EXPECT_EQ(s.folders.photoSave, "/pics");
    EXPECT_TRUE(s.checkVideo);
    // A huge count reads only the names that are there.
    EXPECT_EQ(s.stamps.fileNames, (std::vector<std::string>{"heart.png", "star.png"}));
    EXPECT_EQ(s.stamps.lastStampGroup, 4);
}

TEST_F(SettingsFile, ANulByteIsACharacterOfItsLineAndTheKeysAfterItSurvive)
{
    using namespace std::string_literals;
    // The NUL and the \x01 belong to TextLine's value, and the sections after that line still
    // parse.
    writeFile(path(), "[Font]\nTextLine=ab\0cd\x01\n[Settings]\nJPEG Compression=55\n[Desktop]\nLeft=7\n"s);
    const Settings s = ReadSettings(path(), "/pics");
    EXPECT_EQ(s.font.textLine, "ab\0cd\x01"s);
    EXPECT_EQ(s.misc.jpegCompression, 55);
    EXPECT_EQ(s.desktop.left, 7);

    // Writing back must reproduce the same bytes, NUL included, and leave the other keys readable.
    WriteExitSettings(path(), s);
    const std::string text = readFile(path());
    EXPECT_NE(text.find("TextLine=ab\0cd\x01\n"s), std::string::npos);
    EXPECT_NE(text.find("JPEG Compression=55\n"), std::string::npos);
    EXPECT_EQ(ReadSettings(path(), "/pics").misc.jpegCompression, 55);
}

// "[Font" has no closing bracket, so it is not taken as a section. On writing, that line comes out
// behind a ';' together with its Size line. A second read and write gives identical bytes, so the
// ';' is not added again.
TEST_F(SettingsFile, AnUnclosedSectionLineIsKeptAndTheFileKeepsItsShapeFromExitToExit)
{
    writeFile(path(), "[Settings]\nJPEG Compression=55\n[Font\nSize=20\n");
    EXPECT_EQ(ReadSettings(path(), "/pics").misc.jpegCompression, 55);
    WriteExitSettings(path(), ReadSettings(path(), "/pics"));
    const std::string once = readFile(path());
    EXPECT_NE(once.find(";[Font\nSize=20\n"), std::string::npos) << once;
    WriteExitSettings(path(), ReadSettings(path(), "/pics"));
    EXPECT_EQ(readFile(path()), once);
}

TEST_F(SettingsFile, AFileOfSeveralMegabytesIsReadWhole)
{
    // 5 << 20 is 5 MiB of filler in a section the settings do not use. It must be read past, and
    // written back unchanged, even when the written settings are the defaults.
    const std::string filler(5 << 20, 'x');
    writeFile(path(), "[Pad]\nFiller=" + filler + "\n[Settings]\nJPEG Compression=55\n");
    EXPECT_EQ(ReadSettings(path(), "/pics").misc.jpegCompression, 55);
    WriteExitSettings(path(), defaultSettings("/pics"));
    const std::string text = readFile(path());
    EXPECT_NE(text.find("Filler=" + filler + "\n"), std::string::npos);
    EXPECT_NE(text.find("JPEG Compression=55\n"), std::string::npos);
}

// A file ReadSettings refuses to read must not simply be overwritten. WriteExitSettings renames it
// to collage.cfg.bad, replacing an older .bad, and then writes a fresh file.
TEST_F(SettingsFile, AFileThatCannotBeReadIsMovedAsideBeforeAFreshOneIsWritten)
{
    writeFile(m_folder / "collage.cfg.bad", "an older one");
    // Larger than any settings file is read: sparse, so it costs no disk.
    writeFile(path(), "[Settings]\nJPEG Compression=55\n");
    // 64 MiB plus one byte, 67108865, is larger than the reader accepts, so the stored 55 is
    // ignored and the default 90 comes back.
    fs::resize_file(path(), (64u << 20) + 1);
    EXPECT_EQ(ReadSettings(path(), "/pics").misc.jpegCompression, 90);

    WriteExitSettings(path(), defaultSettings("/pics"));
    EXPECT_EQ(fs::file_size(m_folder / "collage.cfg.bad"), (64u << 20) + 1);
    EXPECT_LT(fs::file_size(path()), 4096u);
    EXPECT_EQ(ReadSettings(path(), "/pics").misc.jpegCompression, 90);
    EXPECT_EQ(leftovers(), std::vector<std::string>{"collage.cfg.bad"});
}

// Each value outside its sane range reads as its default; a value at the
// edge of its range stays.
struct RangeCase {
    const char* text;
    // Picks from the read settings the one field the case checks.
    std::function<int(const Settings&)> value;
    int expected;
};

TEST_F(SettingsFile, ValuesOutsideTheirRangeReadAsTheirDefaults)
{
    const auto width = [](const Settings& s) { return s.desktop.width; };
    const auto height = [](const Settings& s) { return s.desktop.height; };
    const auto left = [](const Settings& s) { return s.desktop.left; };
    const auto bar1Width = [](const Settings& s) { return s.toolBar1.buttonWidth; };
    const auto bar2Width = [](const Settings& s) { return s.toolBar2.buttonWidth; };
    const auto bar2Height = [](const Settings& s) { return s.toolBar2.buttonHeight; };
    const auto bar1Top = [](const Settings& s) { return s.toolBar1.top; };
    const auto bar2Left = [](const Settings& s) { return s.toolBar2.left; };
    const auto quality = [](const Settings& s) { return s.misc.jpegCompression; };
    const auto fontSize = [](const Settings& s) { return s.font.size; };
    const auto colour = [](const Settings& s) { return static_cast<int>(s.font.textColor); };
    const auto fillType = [](const Settings& s) { return s.palette.fillType; };
    const auto custom = [](const Settings& s) { return static_cast<int>(s.palette.customColors[0]); };
    const auto stampGroup = [](const Settings& s) { return s.stamps.lastStampGroup; };
    // For example, Width=100000 gives -1 while 20000 stays, JPEG Compression 101 gives 90 while 0
    // stays, and Font Size 1001 gives 14 while 1000 stays. ToolBar1's ButtonHeight lands in
    // buttonWidth, so that field is checked for its cases. TextColor $FF000000 uses bits above 24
    // and reads as 0.
    const RangeCase cases[] = {
        {"[Desktop]\nWidth=100000\nHeight=700\n", width, -1},
        {"[Desktop]\nWidth=800\nHeight=2147483647\n", height, -1},
        {"[Desktop]\nWidth=0\nHeight=700\n", width, -1},
        {"[Desktop]\nWidth=20000\nHeight=20000\n", width, 20000}, // fitted to the screen later
        {"[Desktop]\nLeft=-2147483648\n", left, 0},
        {"[Desktop]\nLeft=5000\n", left, 5000}, // fitted to the screen later
        {"[ToolBar1]\nButtonHeight=-5\n", bar1Width, 40},
        {"[ToolBar1]\nButtonHeight=100000\n", bar1Width, 40},
        {"[ToolBar1]\nButtonHeight=16\n", bar1Width, 16},
        {"[ToolBar2]\nButtonWidth=-5\n", bar2Width, 50},
        {"[ToolBar2]\nButtonHeight=0\n", bar2Height, 40},
        {"[ToolBar2]\nButtonHeight=256\n", bar2Height, 256},
        {"[ToolBar1]\nTop=100000\n", bar1Top, 0},
        {"[ToolBar2]\nLeft=-7\n", bar2Left, 500},
        {"[Settings]\nJPEG Compression=101\n", quality, 90},
        {"[Settings]\nJPEG Compression=-1\n", quality, 90},
        {"[Settings]\nJPEG Compression=0\n", quality, 0},
        {"[Font]\nSize=0\n", fontSize, 14},
        {"[Font]\nSize=1001\n", fontSize, 14},
        {"[Font]\nSize=1000\n", fontSize, 1000},
        {"[Font]\nTextColor=$FF000000\n", colour, 0},
        {"[TextureWindow]\nFillType=6\n", fillType, 0},
        {"[TextureWindow]\nFillType=5\n", fillType, 5},
        {"[TextureWindow]\nCustom Color 0=FF0000FF\n", custom, 0},
        {"[Stamps]\nLast Stamp Group=-9\n", stampGroup, -1},
    };
    // Each case overwrites the whole file, so no value carries over from the case before.
    for (const RangeCase& c : cases) {
        writeFile(path(), c.text);
        EXPECT_EQ(c.value(ReadSettings(path(), "/pics")), c.expected) << c.text;
    }
}

// A count with no names behind it reads as an empty list. Writing then stores Stamp Count=0 and no
// Stamp FileName keys.
TEST_F(SettingsFile, AHugeStampCountIsNeverWrittenBackAsEmptyNames)
{
    writeFile(path(), "[Stamps]\nStamp Count=2147483647\nLast Stamp Group=1\n");
    const Settings s = ReadSettings(path(), "/pics");
    EXPECT_TRUE(s.stamps.fileNames.empty());
    WriteExitSettings(path(), s);
    const std::string text = readFile(path());
    EXPECT_NE(text.find("Stamp Count=0\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Stamp FileName"), std::string::npos) << text;
}

// fitted is the layout expected from fittedToScreen for stored on screen; width and height of -1
// mean maximised.
struct FitCase {
    DesktopLayout stored;
    ScreenArea screen;
    DesktopLayout fitted;
};

TEST(WindowOnScreen, ASavedWindowIsFittedToTheScreenItOpensOn)
{
    const ScreenArea hd{0, 0, 1920, 1080};
    // Worked case: 800x600 at 5000,5000 on 1920x1080 moves to 1920-800=1120 and 1080-600=480. A
    // window taller or wider than the screen becomes -1,-1 and keeps its left and top as stored.
    // On the screen starting at 1920, left 100 is raised to 1920 while top 100 stays.
    const FitCase cases[] = {
        {{40, 30, 900, 700}, hd, {40, 30, 900, 700}},            // fits: as stored
        {{5000, 5000, 800, 600}, hd, {1120, 480, 800, 600}},     // off the screen: moved onto it
        {{-3000, -20, 800, 600}, hd, {0, 0, 800, 600}},          //
        {{0, 0, 2880, 1560}, {0, 0, 1280, 720}, {0, 0, -1, -1}}, // larger than the screen: maximised
        {{20000, 0, 1000, 2000}, hd, {20000, 0, -1, -1}},
        {{0, 0, 1920, 1080}, hd, {0, 0, 1920, 1080}},
        {{100, 100, 800, 600}, {1920, 0, 1280, 1024}, {1920, 100, 800, 600}}, // a second screen
        {{0, 0, -1, -1}, hd, {0, 0, -1, -1}},                                 // maximised stays maximised
    };
    for (const FitCase& c : cases) {
        const DesktopLayout fitted = fittedToScreen(c.stored, c.screen);
        EXPECT_EQ(fitted.left, c.fitted.left) << c.stored.left << "," << c.stored.top;
        EXPECT_EQ(fitted.top, c.fitted.top) << c.stored.left << "," << c.stored.top;
        EXPECT_EQ(fitted.width, c.fitted.width) << c.stored.width;
        EXPECT_EQ(fitted.height, c.fitted.height) << c.stored.height;
    }
}

TEST_F(SettingsFile, TheTextDialogsAlignmentKeyWinsOverTheOlderOne)
{
    // With both keys present, "Alignment Paragraph" decides the value.
    writeFile(path(), "[Font]\nParagraph Alignment=1\nAlignment Paragraph=2\n");
    EXPECT_EQ(ReadSettings(path(), "").font.paragraphAlignment, 2);
}

TEST_F(SettingsFile, ExitKeysAreWrittenAsTheyStandAndReadBack)
{
    writeFile(path(), "[Printing]\nFitMethod=2\n[Directories]\nAutoCollageDirectory=/auto\n");
    Settings s = defaultSettings("/pics");
    s.toolBar1.buttonWidth = 60;
    s.toolBar1.buttonHeight = 45;
    s.toolBar1.width = 612;
    // The order is left, top, width and height, as the read-back checks below confirm.
    s.desktop = {12, 34, 1000, 700};
    s.palette.customColors[0] = 0x0000FF; // pure red
    s.palette.customColors[1] = 0x123456;
    s.stamps.fileNames = {"a.png", "b.png"};
    s.stamps.lastStampGroup = 2;
    // The line break cuts the stored text, so only "first line" reads back.
    s.font.textLine = "first line\nsecond line";
    WriteExitSettings(path(), s);
    // A second write to the same file, so the check below shows that the two writers together keep
    // both their own sections and the keys of other windows.
    SaveDesktopSettings(path(), s);

    const std::string text = readFile(path());
    // The main tool bar's buttonWidth of 60 is written under ButtonHeight and its buttonHeight of
    // 45 under ButtonWidth; the read-back checks rely on that swap.
    EXPECT_NE(
        text.find("[ToolBar1]\nLeft=0\nTop=0\nButtonHeight=60\nButtonWidth=45\nWidth=612\nShowCaptions=1\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Custom Color 0=0000FF\nCustom Color 1=123456\n"), std::string::npos);
    EXPECT_NE(
        text.find(
            "[Stamps]\nStamp Count=2\nStamp FileName0=a.png\nStamp FileName1=b.png\nLast Stamp Group=2\n"),
        std::string::npos);
    EXPECT_NE(text.find("TextLine=first line\n"), std::string::npos);
    EXPECT_NE(text.find("[CollageZoomToolbar]\nLeft=0\nTop=0\n"), std::string::npos);
    EXPECT_NE(text.find("Color=16777215"), std::string::npos); // colours in decimal
    // Keys of other windows are kept.
    EXPECT_NE(text.find("FitMethod=2"), std::string::npos);
    EXPECT_NE(text.find("AutoCollageDirectory=/auto"), std::string::npos);

    const Settings back = ReadSettings(path(), "/pics");
    EXPECT_EQ(back.toolBar1.buttonWidth, 60);
    EXPECT_EQ(back.toolBar1.buttonHeight, 45);
    EXPECT_EQ(back.desktop.left, 12);
    EXPECT_EQ(back.desktop.height, 700);
    EXPECT_EQ(back.palette.customColors, s.palette.customColors);
    EXPECT_EQ(back.stamps.fileNames, s.stamps.fileNames);
    EXPECT_EQ(back.font.textLine, "first line");
    // An empty list proves that both writes left no temporary file behind.
    EXPECT_TRUE(leftovers().empty());
}

// An empty photo folder is not written over the stored one, so "/kept" survives the exit write.
TEST_F(SettingsFile, AnEmptyPhotoFolderKeepsTheStoredValue)
{
    writeFile(path(), "[Directories]\nPhotoOpenDirectory=/kept\n");
    Settings s = defaultSettings("");
    s.folders.photoOpen.clear();
    WriteExitSettings(path(), s);
    EXPECT_EQ(ReadSettings(path(), "").folders.photoOpen, "/kept");
}

// increaseAutoCollageLimit is set to false, yet the written key reads 1, and the other keys appear
// in this fixed order.
TEST_F(SettingsFile, MiscSettingsAlwaysStoreTheAutoCollageLimit)
{
    MiscSettings misc;
    misc.jpegCompression = 55;
    misc.splashScreen = false;
    misc.increaseAutoCollageLimit = false;
    WriteMiscSettings(path(), misc);
    const std::string text = readFile(path());
    EXPECT_NE(
        text.find("[Settings]\nJPEG Compression=55\nSplash Screen=0\nResample Preview=1\nShrink Email=1\n"
                  "Fast Rubberband=0\nIncrease Auto Collage Limit=1\n"),
        std::string::npos)
        << text;
}

TEST_F(SettingsFile, AFailedWriteLeavesTheGoodFileAndNoTemporary)
{
    Settings good = defaultSettings("/pics");
    WriteExitSettings(path(), good);
    const std::string before = readFile(path());
    ASSERT_FALSE(before.empty());

    // Files may grow to 64 bytes only: the new file cannot be written whole.
    Settings bigger = good;
    // 50 names of 40 characters cannot fit in 64 bytes. SIGXFSZ is ignored so that hitting the
    // limit fails the write instead of ending the process. The limit and the handler are restored
    // before any check.
    bigger.stamps.fileNames.assign(50, std::string(40, 'x'));
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit limit = oldLimit;
    limit.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    WriteExitSettings(path(), bigger);
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    // The old file is still there byte for byte, and no partial temporary file remains.
    EXPECT_EQ(readFile(path()), before);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(SettingsFile, AWriteIntoAMissingFolderFailsQuietly)
{
    // The write returns false and creates nothing in the test folder.
    EXPECT_FALSE(writeFileAtomically((m_folder / "no-such-folder" / "collage.cfg").string(), "x"));
    EXPECT_TRUE(leftovers().empty());
}

TEST(JpegQualityText, IsAWholeNumberFromZeroToHundredOrElseHundred)
{
    // Only plain decimal digits count, so "007" gives 7. "150", "-5", "9.5", "0x5" and the empty
    // text all give 100.
    const std::pair<const char*, int> cases[] = {{"90", 90},   {"0", 0},     {"100", 100}, {"150", 100},
                                                 {"", 100},    {"9.5", 100}, {".", 100},   {"-5", 100},
                                                 {"0x5", 100}, {"007", 7}};
    for (const auto& [text, quality] : cases)
        EXPECT_EQ(jpegQualityFromText(text), quality) << '"' << text << '"';
}

TEST(RepaintPeriods, FollowFastRubberband)
{
    EXPECT_EQ(repaintPeriodAtStart(true), 100);
    EXPECT_EQ(repaintPeriodAtStart(false), 30);
    EXPECT_EQ(repaintPeriodAfterSave(true), 300);
    EXPECT_EQ(repaintPeriodAfterSave(false), 50);
}

// Only the first three stored names are checked, because the second argument is 3. "b.png" is at
// position 1 of the list and "a.png" at 0, and "gone.png" is skipped. Stored group 3 comes back
// with 3 and becomes -1 with 2.
TEST(StampSelectionRestore, SkipsNamesNoLongerListedAndLooksAtNoMoreThanTheListHolds)
{
    StampSelection stored{{"b.png", "gone.png", "a.png", "c.png"}, 3};
    const std::vector<std::string> list{"a.png", "b.png", "c.png"};
    // Only the first three stored names are looked at: "c.png" is fourth.
    EXPECT_EQ(selectedStampPositions(stored, list), (std::vector<int>{1, 0}));
    EXPECT_EQ(restoredStampGroup(stored, 3), 3);
    EXPECT_EQ(restoredStampGroup(stored, 2), -1);
}

TEST(CustomColourText, IsSixHexDigitsOfTheStoredValue)
{
    // Always six upper-case hex digits, padded with zeros, as 0 becoming "000000" shows.
    EXPECT_EQ(customColourText(0x0000FF), "0000FF");
    EXPECT_EQ(customColourText(0xFF0000), "FF0000");
    EXPECT_EQ(customColourText(0), "000000");
}

} // namespace
} // namespace quiltara::app
