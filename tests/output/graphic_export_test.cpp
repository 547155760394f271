/*
 * Tests the graphic export: the file type the save dialog preselects, how a name's extension
 * follows the chosen type, how JPEG failure messages become user text, and the whole save flow of
 * GraphicExport. The flow runs against a ScriptedWindow that answers the file dialog and the
 * overwrite question from its fields, and records statuses, errors and a working count, and
 * against a render callback owned by the fixture. Files go to a per-process temporary folder. They
 * are checked by their leading bytes, by decoding them back, and by what is left in the folder.
 */
#include "output/graphic_export.h"
#include "output/graphic_types.h"
#include "output/texts.h"

#include "imaging/picture_decoder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace quiltara::output {
namespace {

namespace fs = std::filesystem;

TEST(GraphicTypes, TheDialogOpensWithTheTypeOfTheLastJpegGifOrBmp)
{
    // lastUsed is the type chosen before. The expected type follows the last file's final
    // extension for JPG/JPEG, GIF and BMP names in any case, and otherwise stays lastUsed, as
    // after PNG, WebP or no file; the folder's extension, as in /p.gif, is ignored.
    const struct {
        const char* last;
        int lastUsed, expected;
    } cases[] = {
        {"", 1, 1},
        {"", 2, 2},
        {"/p/a.jpg", 2, 1},
        {"/p/a.JPEG", 3, 1},
        {"/p/a.gif", 1, 3},
        {"/p/a.bmp", 2, 4},
        {"/p/a.png", 3, 3}, // after a PNG the last used stays
        {"/p.gif/a.png", 1, 1},
        {"/p/a.bmp.jpg", 4, 1}, // by the name's last extension
        {"/p/a.webp", 5, 5},
        {"/p/a.webp", 6, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preselectedGraphicType(c.last, c.lastUsed), c.expected) << c.last;
}

TEST(GraphicTypes, ChangingTheTypeChangesTheNamesExtension)
{
    // The old extension is replaced by the new type's in capitals and the folder is dropped. A
    // name without an extension gets one, and an empty name stays empty. Types 1 to 4 give JPG,
    // PNG, GIF and BMP; both 5 and 6 give WEBP.
    const struct {
        const char* name;
        int type;
        const char* expected;
    } cases[] = {
        {"collage.jpg", 2, "collage.PNG"},
        {"/home/me/Pictures/collage.jpg", 3, "collage.GIF"},
        {"collage", 4, "collage.BMP"},
        {"my.collage.png", 1, "my.collage.JPG"},
        {"", 2, ""},
        {"collage.jpg", 5, "collage.WEBP"},
        {"collage.png", 6, "collage.WEBP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileNameForGraphicType(c.name, c.type), c.expected) << c.name;
    // The question names the file only, without its folder.
    EXPECT_EQ(overwriteQuestion("/home/me/Pictures/collage.jpg"),
              "Graphic file [collage.jpg] already exists, overwrite?");
}

TEST(GraphicTypes, JpegFailuresAreToldInWords)
{
    // A message that is not a JPEG error code passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"JPEG error #67", "Incomplete JPEG"},
        {"JPEG error #60", "Incomplete JPEG"},
        {"JPEG error #36", "File write error - out of disk space?"},
        {"JPEG error #52", "File is not a JPEG"},
        {"JPEG error #53", "Out of memory"},
        {"Cannot write a.png: No space left on device", "Cannot write a.png: No space left on device"},
    };
    for (const auto& [failure, text] : cases)
        EXPECT_EQ(graphicSaveFailureText(failure), text);
}

// A window that answers from a script and records what it was asked.
class ScriptedWindow : public GraphicExportWindow {
public:
    // Returned by the dialog. Left empty, the dialog returns nothing, which the tests use to open
    // it only to read the type it preselects.
    std::optional<Choice> choice;
    bool overwrite = false;
    std::vector<std::string> asked, statuses, errors;
    std::vector<int> preselected;
    std::vector<std::string> folders;
    // setWorking adds one for on and takes one away for off, so a count of 0 after a save means
    // every busy state that was started was also ended.
    int working = 0;

    std::optional<Choice> chooseGraphicFile(const std::string& folder, int type) override
    {
        folders.push_back(folder);
        preselected.push_back(type);
        return choice;
    }
    bool confirm(const std::string& question) override
    {
        asked.push_back(question);
        return overwrite;
    }
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    void setWorking(bool on) override { working += on ? 1 : -1; }
    void showError(const std::string& text) override { errors.push_back(text); }
};

class SaveAsGraphic : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named by process id so that parallel test processes use separate folders. TearDown
        // removes it whole.
        m_folder = fs::temp_directory_path() / ("quiltara-export-" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "pictures");
        // The start folder is never created. The export moves m_directory to the folder that a
        // file was chosen in.
        m_directory = (m_folder / "start").string();
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string path(const char* name) const { return (m_folder / "pictures" / name).string(); }
    std::string contents(const std::string& file) const
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder / "pictures"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Renders a 40 x 30 picture, one colour or a pattern that no lossy
    // encoding keeps exactly, or fails when told to.
    bool render(imaging::Bitmap& target)
    {
        ++m_renders;
        if (m_renderFails)
            return false;
        target.resize(40, 30, 4);
        // The fill gives one plain colour. The loop overwrites it only when m_patterned is set,
        // because that flag is part of the outer loop's condition.
        target.fill(0x00336699);
        for (int y = 0; m_patterned && y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                std::uint8_t* p = target.view().pixel(x, y);
                p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
                p[1] = static_cast<std::uint8_t>((x ^ y) * 29);
                p[2] = static_cast<std::uint8_t>(y * 53 + (x & 3) * 90);
            }
        // A 4-byte copy of what was rendered, kept for keepsEveryPixel to compare against.
        m_rendered.resize(target.width(), target.height(), 4);
        std::copy_n(target.data(), target.sizeInBytes(), m_rendered.data());
        return true;
    }

    // Whether the file decodes to the rendered colours, pixel for pixel.
    bool keepsEveryPixel(const std::string& file) const
    {
        imaging::Bitmap saved;
        // Decoded at 4 bytes per pixel, but only the first three bytes of each pixel are compared,
        // so alpha never decides the result.
        imaging::decodePictureFile(file, imaging::decodeAs(4), saved);
        if (saved.width() != m_rendered.width() || saved.height() != m_rendered.height())
            return false;
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x)
                if (!std::equal(saved.view().pixel(x, y), saved.view().pixel(x, y) + 3,
                                m_rendered.view().pixel(x, y)))
                    return false;
        return true;
    }

    fs::path m_folder;
    std::string m_directory;
    ScriptedWindow m_window;
    // Declared after m_window, so it is constructed after the window it refers to. The lambda
    // forwards each render request to render.
    GraphicExport m_export{m_window, [this](imaging::Bitmap& b) { return render(b); }};
    int m_renders = 0;
    bool m_renderFails = false;
    bool m_patterned = false;
    imaging::Bitmap m_rendered;
};

TEST_F(SaveAsGraphic, WritesByTheLastExtensionOrAddsTheChosenTypes)
{
    // The files' first bytes say what they are (the photo loader would go
    // by a part of the name).
    const struct {
        const char* name;
        int type;
        const char* written;
        std::string magic;
        int nextType;
    } cases[] = {
        {"collage", 2, "collage.png", "\x89PNG", 2}, {"picture.jpg.bmp", 1, "picture.jpg.bmp", "BM", 4},
        {"shot.tif", 3, "shot.tif.gif", "GIF8", 3},  {"final.JPG", 2, "final.JPG", "\xFF\xD8\xFF", 1},
        {"web", 5, "web.webp", "RIFF", 5},           {"shared.webp", 1, "shared.webp", "RIFF", 1},
    };
    for (const auto& c : cases) {
        m_window.choice = GraphicExportWindow::Choice{path(c.name), c.type};
        EXPECT_TRUE(m_export.menuSaveGraphicClick(m_directory, 90)) << c.name;
        EXPECT_EQ(contents(path(c.written)).substr(0, c.magic.size()), c.magic) << c.name;
        EXPECT_EQ(m_export.LastGraphicFile(), path(c.written));
        EXPECT_EQ(m_window.statuses.back(), texts::kGraphicSaved);
        // A successful save moves m_directory to the chosen file's folder.
        EXPECT_EQ(m_directory, (m_folder / "pictures").string());
        // The dialog is cancelled here, so this call saves nothing and only records which type is
        // preselected after the save above.
        m_window.choice.reset();
        m_export.menuSaveGraphicClick(m_directory, 90);
        EXPECT_EQ(m_window.preselected.back(), c.nextType) << "after " << c.name;
    }
    // Only the first dialog opened in the start folder; later dialogs followed the moved
    // m_directory.
    EXPECT_EQ(m_window.folders.front(), (m_folder / "start").string());
    EXPECT_EQ(m_window.statuses.front(), texts::kSavingGraphic);
    EXPECT_EQ(m_window.working, 0);
    EXPECT_TRUE(m_window.errors.empty());
    EXPECT_TRUE(m_window.asked.empty());
}

TEST_F(SaveAsGraphic, TheLosslessWebpTypeKeepsEveryPixelAndIsOfferedAgain)
{
    m_patterned = true;
    // The same names with the lossy type are the control: lossy WebP
    // cannot keep this pattern.
    const struct {
        const char* name;
        int type;
        const char* written;
        bool lossless;
    } cases[] = {
        {"exact", 6, "exact.webp", true},
        {"exact-named.WEBP", 6, "exact-named.WEBP", true},
        {"small", 5, "small.webp", false},
        {"small-named.webp", 5, "small-named.webp", false},
        {"chosen-png.webp", 2, "chosen-png.webp", false},
    };
    for (const auto& c : cases) {
        m_window.choice = GraphicExportWindow::Choice{path(c.name), c.type};
        ASSERT_TRUE(m_export.menuSaveGraphicClick(m_directory, 90)) << c.name;
        const std::string bytes = contents(path(c.written));
        ASSERT_GE(bytes.size(), 16u) << c.name;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << c.name;
        // In a WebP file, bytes 12 to 15 name the first chunk: VP8L for lossless, "VP8 " for
        // lossy. Choosing PNG for a .webp name gives the lossy kind.
        EXPECT_EQ(bytes.substr(12, 4), c.lossless ? "VP8L" : "VP8 ") << c.name;
        EXPECT_EQ(keepsEveryPixel(path(c.written)), c.lossless) << c.name;
        m_window.choice.reset();
        m_export.menuSaveGraphicClick(m_directory, 90);
        // After each save the same type is offered again: 6 after lossless, 5 after lossy, and 2
        // after the PNG choice.
        EXPECT_EQ(m_window.preselected.back(), c.type) << "after " << c.name;
    }
    EXPECT_TRUE(m_window.errors.empty());
}

TEST_F(SaveAsGraphic, AnsweringNoToTheOverwriteQuestionWritesNothing)
{
    std::ofstream(path("old.png")) << "old picture";
    m_window.choice = GraphicExportWindow::Choice{path("old.png"), 2};
    EXPECT_FALSE(m_export.menuSaveGraphicClick(m_directory, 90));
    EXPECT_EQ(m_window.asked, std::vector<std::string>{"Graphic file [old.png] already exists, overwrite?"});
    EXPECT_EQ(contents(path("old.png")), "old picture");
    // The question comes before rendering, so a no leaves m_renders at 0 and the dialog folder
    // unmoved.
    EXPECT_EQ(m_renders, 0);
    EXPECT_EQ(m_directory, (m_folder / "start").string());

    m_window.overwrite = true;
    EXPECT_TRUE(m_export.menuSaveGraphicClick(m_directory, 90));
    EXPECT_EQ(contents(path("old.png")).substr(0, 4), "\x89PNG");
}

TEST_F(SaveAsGraphic, AFailedRenderOrWriteLeavesTheOldPictureAndReportsNoSave)
{
    std::ofstream(path("old.jpg")) << "old picture";
    m_window.overwrite = true;
    m_window.choice = GraphicExportWindow::Choice{path("old.jpg"), 1};
    m_renderFails = true;
    EXPECT_FALSE(m_export.menuSaveGraphicClick(m_directory, 90));
    EXPECT_EQ(contents(path("old.jpg")), "old picture");
    EXPECT_TRUE(m_window.errors.empty()); // the render told the user itself

    // A full disk: files may grow to 100 bytes only.
    m_renderFails = false;
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending the
    // test process. The limit caps each file this process writes at 100 bytes.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit limit = oldLimit;
    limit.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool saved = m_export.menuSaveGraphicClick(m_directory, 90);
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    // Only the write failure is reported, as the disk-space text; the failed render earlier added
    // no error.
    EXPECT_EQ(m_window.errors, std::vector<std::string>{"File write error - out of disk space?"});

    EXPECT_EQ(contents(path("old.jpg")), "old picture");
    // No partial or temporary file is left beside old.jpg.
    EXPECT_EQ(files(), std::vector<std::string>{"old.jpg"});
    for (const std::string& status : m_window.statuses)
        EXPECT_NE(status, texts::kGraphicSaved);
    EXPECT_TRUE(m_export.LastGraphicFile().empty());
    EXPECT_EQ(m_window.working, 0);
    // The export was tried: the dialog opens there next time.
    EXPECT_EQ(m_directory, (m_folder / "pictures").string());
}

} // namespace
} // namespace quiltara::output
