/*
 * Runs the render and thumbnail commands on collages saved in the ProjectTest workspace and checks
 * the written pictures by sampling pixels, by comparing whole bitmaps, and by running the desktop
 * thumbnailer entry's Exec line. RenderCli::SetUp saves one collage to m_file whose photos are
 * solid 100 x 80 bitmaps in the project folder, plus one that points at a file never written.
 * Outputs go under elsewhere(), which each test creates itself.
 */
#include "../document/project_fixture.h"
#include "cli_run.h"
#include "document/project_writer.h"
#include "document/text_settings.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_encoder.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace quiltara::document {
namespace {

using namespace testing;

using testing_cli::cli;
using testing_cli::CliRun;
using testing_cli::quoted;
using testing_cli::runShell;

// Packs a pixel so byte 2 becomes the low byte, the layout fill takes: a pixel written from
// 0x000000FF reads back as 0x000000FFu.
std::uint32_t colourAt(const imaging::Bitmap& b, int x, int y)
{
    const std::uint8_t* p = b.view().pixel(x, y);
    return static_cast<std::uint32_t>(p[2] | p[1] << 8 | p[0] << 16); // 0x00BBGGRR
}

// A 1000 x 800 white collage with a red photo of 100 x 80 at (10, 20), a
// green one at (300, 200) and a third whose file is gone, saved in the
// workspace with the photos in its data folder.
class RenderCli : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        Collage collage;
        setUpHeader(collage, "Render");
        fs::create_directories(projectFolder("Render"));
        fs::create_directories(collages());
        addLivePhoto(collage, photo("red.bmp", 0x000000FF).string());
        const int green = addLivePhoto(collage, photo("green.bmp", 0x0000FF00).string());
        // The green photo is moved to (300, 200); its Bounds end at 400 and 280, the left and top
        // plus the bitmap's 100 x 80.
        collage.object(green).Left = 300;
        collage.object(green).Top = 200;
        collage.object(green).Bounds = {300, 200, 400, 280};
        // gone.bmp is never written, so rendering has one missing photo to report.
        addLivePhoto(collage, (elsewhere() / "gone.bmp").string());
        m_file = collages() / "Render.CLG";
        SaveCollage(collage, m_file.string());
    }

    fs::path photo(const char* name, std::uint32_t colour)
    {
        imaging::Bitmap picture(100, 80, 3);
        picture.fill(colour);
        const fs::path path = projectFolder("Render") / name;
        imaging::saveGraphicFile(path, picture.view(), imaging::GraphicFormat::Bmp, 90);
        return path;
    }

    imaging::Bitmap load(const fs::path& path)
    {
        imaging::Bitmap picture;
        imaging::decodePictureFile(path, imaging::decodeAs(3), picture);
        return picture;
    }

    fs::path m_file;
};

TEST_F(RenderCli, RenderWritesTheWholeCollageAndReportsTheMissingPhoto)
{
    const fs::path out = elsewhere() / "collage.png";
    fs::create_directories(elsewhere());
    const CliRun run = runShell(cli() + " render " + quoted(m_file) + " " + quoted(out));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("gone.bmp"), std::string::npos) << "the missing photo is reported\n" << run.out;
    const imaging::Bitmap picture = load(out);
    ASSERT_EQ(picture.width(), 1000);
    ASSERT_EQ(picture.height(), 800);
    // (15, 25) falls inside the red photo, (350, 250) inside the green one's 300..400 by 200..280
    // box, and (900, 700) on the white background.
    EXPECT_EQ(colourAt(picture, 15, 25), 0x000000FFu);
    EXPECT_EQ(colourAt(picture, 350, 250), 0x0000FF00u);
    EXPECT_EQ(colourAt(picture, 900, 700), 0x00FFFFFFu);

    // Windows of another size give the same picture.
    const fs::path small = elsewhere() / "small.bmp";
    // A 333 x 77 viewport must change neither the output size nor any pixel; the BMP decoded here
    // is compared byte for byte with the earlier PNG.
    ASSERT_EQ(
        runShell(cli() + " render " + quoted(m_file) + " " + quoted(small) + " --viewport 333x77").exitCode,
        0);
    EXPECT_EQ(load(small).width(), 1000);
    std::vector<std::uint8_t> a(picture.data(), picture.data() + picture.sizeInBytes());
    const imaging::Bitmap other = load(small);
    std::vector<std::uint8_t> b(other.data(), other.data() + other.sizeInBytes());
    EXPECT_TRUE(a == b);
}

// A text object is drawn from its attributes as the editor draws it.
TEST_F(RenderCli, RenderDrawsTheTextObjects)
{
    Collage collage;
    setUpHeader(collage, "Words");
    fs::create_directories(projectFolder("Words"));
    const int slot = addLiveText(collage, "WWW");
    TextSettings s;
    s.TextLine = "WWW";
    s.TextFontName = "Arial";
    s.TextSize = 48;
    s.TextColor = 0x000000;
    ScreenObject& o = collage.object(slot);
    storeTextSettings(o, s);
    o.Left = 400;
    o.Top = 300;
    o.Width = 300;
    o.Height = 120;
    o.Bounds = {400, 300, 700, 420};
    const fs::path file = collages() / "Words.CLG";
    SaveCollage(collage, file.string());

    const fs::path out = elsewhere() / "words.bmp";
    fs::create_directories(elsewhere());
    const CliRun run = runShell(cli() + " render " + quoted(file) + " " + quoted(out));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const imaging::Bitmap picture = load(out);
    // Counts pure black pixels inside the text object's 400..700 by 300..420 box; more than 100
    // means glyphs were drawn in TextColor 0, while (100, 100), outside every object, stays white.
    int dark = 0;
    for (int y = 300; y < 420; ++y)
        for (int x = 400; x < 700; ++x)
            dark += colourAt(picture, x, y) == 0x00000000u;
    EXPECT_GT(dark, 100) << "the glyphs are drawn";
    EXPECT_EQ(colourAt(picture, 100, 100), 0x00FFFFFFu);
}

TEST_F(RenderCli, ThumbnailsFitTheAskedSizeAndLeaveTheFileAsItWas)
{
    const auto before = readBytes(m_file);
    fs::create_directories(elsewhere());
    const fs::path out = elsewhere() / "preview.png";
    const CliRun run = runShell(cli() + " thumbnail " + quoted(m_file) + " " + quoted(out) + " --size 128");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const imaging::Bitmap preview = load(out);
    EXPECT_EQ(preview.width(), 128);
    // The 1000 x 800 collage scaled to width 128 gives 800 * 128 / 1000 = 102.4, which the command
    // makes 102 rows.
    EXPECT_EQ(preview.height(), 102);
    // The green photo, reduced by the Lanczos filter (which may ring a little).
    const std::uint8_t* green = preview.view().pixel(41, 29);
    EXPECT_TRUE(green[0] < 8 && green[1] > 245 && green[2] < 8)
        << int(green[2]) << ", " << int(green[1]) << ", " << int(green[0]);
    // Comparing with the bytes read before checks that thumbnail never writes the collage, even
    // with a missing photo in it.
    EXPECT_EQ(readBytes(m_file), before) << "the thumbnailer mended the file";

    // As a file manager runs the thumbnailer entry the repository installs.
    std::ifstream entry(std::string(QUILTARA_SOURCE_DIR) + "/desktop/quiltara.thumbnailer");
    std::string line, exec;
    // The last Exec= line wins; it must start with the program name, which is swapped for the
    // built binary before %i, %o and %s are replaced by the input, the output and the size 256.
    while (std::getline(entry, line))
        if (line.rfind("Exec=", 0) == 0)
            exec = line.substr(5);
    ASSERT_EQ(exec.rfind("quiltara-cli ", 0), 0u) << exec;
    exec = cli() + exec.substr(std::string("quiltara-cli").size());
    const fs::path managed = elsewhere() / "managed.png";
    for (const auto& [field, value] :
         {std::pair<std::string, std::string>{"%i", quoted(m_file)}, {"%o", quoted(managed)}, {"%s", "256"}})
        exec.replace(exec.find(field), 2, value);
    ASSERT_EQ(runShell(exec).exitCode, 0) << exec;
    // A width of 256 shows that the %s value reached the command.
    EXPECT_EQ(load(managed).width(), 256);
}

TEST_F(RenderCli, FailuresGiveOneLineAndANonZeroExit)
{
    fs::create_directories(elsewhere());
    writeBytes(elsewhere() / "short.CLG", {1, 2, 3});
    const struct {
        std::string arguments;
        int exitCode;
    } cases[] = {
        {"render " + quoted(elsewhere() / "none.CLG") + " " + quoted(elsewhere() / "a.png"), 1},
        {"render " + quoted(elsewhere() / "short.CLG") + " " + quoted(elsewhere() / "a.png"), 1},
        {"render " + quoted(m_file) + " " + quoted(elsewhere() / "a.tif"), 2},
        {"render " + quoted(m_file) + " " + quoted(elsewhere() / "a.png") + " --viewport 0x5", 2},
        {"render " + quoted(m_file) + " /nonexistent-folder/a.jpg", 1},
        {"thumbnail " + quoted(m_file) + " " + quoted(elsewhere() / "t.png"), 2},
        {"thumbnail " + quoted(elsewhere() / "short.CLG") + " " + quoted(elsewhere() / "t.png") +
             " --size 64",
         1},
    };
    for (const auto& c : cases) {
        const CliRun run = runShell(cli() + " " + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.out;
        EXPECT_EQ(run.out.rfind("quiltara-cli ", 0), 0u) << run.out;
        // a.png is checked after every case, so no failing render may leave an output file behind.
        EXPECT_FALSE(fs::exists(elsewhere() / "a.png"));
    }
}

} // namespace
} // namespace quiltara::document
