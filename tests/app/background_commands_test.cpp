// The background commands as the main window runs them: the two texture
// commands, the palette handed to the window, and the palette following an
// opened collage.
#include "app/background_commands.h"

#include "app/canvas_commands.h"
#include "canvas/background.h"
#include "canvas/collage_view.h"
#include "imaging/gradient_fill.h"

#include "app/command_gate.h"
#include "app/project_commands.h"
#include "canvas/texts.h"
#include "document/project_writer.h"
#include "document/text_field.h"
#include "imaging/picture_encoder.h"
#include "imaging/pixel_format.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>

#include <cmath>
#include <cstdlib>

namespace quiltara::app::testing {
namespace {

// Records the folder the texture command offers and answers with a scripted path. An empty answer
// acts as a cancel.
class TexturePrompter : public RecordingPrompter {
public:
    QString pictureAnswer;
    QString pictureFolder;
    QString pictureFileName(QWidget*, const QString&, const QString& folder, const QString&) override
    {
        pictureFolder = folder;
        return pictureAnswer;
    }
};

// A 10 x 8 picture: red = 20 x, green = 30 y, blue = 99.
imaging::Bitmap pattern()
{
    imaging::Bitmap picture(10, 8, 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            // Bytes go blue, green, red, which is the order QImage::Format_BGR888 reads when the
            // same bitmap goes to the clipboard.
            std::uint8_t* p = picture.view().pixel(x, y);
            p[0] = 99;
            p[1] = static_cast<std::uint8_t>(30 * y);
            p[2] = static_cast<std::uint8_t>(20 * x);
        }
    return picture;
}

std::uint32_t pixelAt(const imaging::Bitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.view().pixel(x, y);
    // Packs as blue << 16 | green << 8 | red. The pattern pixel (3, 1), with red 60, green 30 and
    // blue 99, gives 0x631E3C.
    return p[2] | p[1] << 8 | p[0] << 16;
}

class BackgroundCommandsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        const char* home = std::getenv("HOME");
        // An unset HOME comes back as an empty HOME in TearDown, not as an unset one.
        m_oldHome = home ? home : "";
        // A short home: the collage keeps texture paths of at most 139
        // characters.
        m_home = fs::temp_directory_path() / ("qbg-" + std::to_string(::getpid()));
        fs::create_directories(m_home);
        ::setenv("HOME", m_home.c_str(), 1);
        setPrompter(&m_script);
        writeConfig("");
        // One texture in Textures and one in Themes. The start-up test expects exactly one entry
        // in each list.
        fs::create_directories(m_folder / "Textures" / "Themes");
        imaging::saveGraphicFile(m_folder / "Textures" / "wood.bmp", pattern().view(),
                                 imaging::GraphicFormat::Bmp, 85);
        imaging::saveGraphicFile(m_folder / "Textures" / "Themes" / "sea.bmp", pattern().view(),
                                 imaging::GraphicFormat::Bmp, 85);
        TfrmMain& window = start();
        m_project = std::make_unique<ProjectCommands>(window);
        m_background = std::make_unique<BackgroundCommands>(window, quietHost());
        // The 0x010101 fill marks unpainted wallpaper. Any pixel that still has it was not drawn
        // by a command.
        buffers().View = {0, 0, 120, 90};
        buffers().Wallpaper.resize(120, 90, imaging::workingBytesPerPixel());
        buffers().Wallpaper.fill(0x010101);
    }

    void TearDown() override
    {
        // The command objects hold the window, so they go before the window's own teardown.
        m_background.reset();
        m_project.reset();
        WindowTest::TearDown();
        ::setenv("HOME", m_oldHome.c_str(), 1);
        fs::remove_all(m_home);
    }

    document::Collage& collage() { return m_window->collage(); }

    TexturePrompter m_script;
    std::unique_ptr<ProjectCommands> m_project;
    std::unique_ptr<BackgroundCommands> m_background;
    std::string m_oldHome;
    fs::path m_home;
};

TEST_F(BackgroundCommandsTest, StartUpBuildsTheListsAndHandsThePaletteToTheWindow)
{
    // The texture list stores the full program path in upper case.
    ASSERT_EQ(canvas::textureLists().TextureList.size(), 1u);
    EXPECT_EQ(canvas::textureLists().TextureList[0],
              QString::fromStdString(programPath("Textures/wood.bmp")).toUpper().toStdString());
    EXPECT_EQ(canvas::textureLists().ThemeList.size(), 1u);
    EXPECT_EQ(m_background->palette().textureList()->count(), 2);
    MainCommands& c = m_window->commands();
    EXPECT_TRUE(commandWired(c.sbPaletteAction));
    EXPECT_TRUE(commandWired(c.menuAddBackgroundTexture));
    EXPECT_TRUE(commandWired(c.menuPasteClipboardGraphicAsTexture));
}

// New colours recorded on the canvas reach the palette's colour boxes through
// the collage's observer, which the window is.
TEST_F(BackgroundCommandsTest, RecordedColoursShowInThePalette)
{
    // The colour and end colour go into the canvas record. The palette learns of them only through
    // the collage's observer.
    canvas::ChangeBackgroundColor(collage(), buffers(), 0x00336699, 2, 0x00FFEEDD, {});
    EXPECT_EQ(m_background->palette().boxColour(), 0x00336699u);
    EXPECT_EQ(m_background->palette().endBoxColour(), 0x00FFEEDDu);
}

TEST_F(BackgroundCommandsTest, BackgroundTextureCommandTilesTheChosenPicture)
{
    // On a cancel the folder is still offered, but the background kind, stretch and modified flag
    // stay as they were.
    m_script.pictureAnswer.clear();
    m_background->menuAddBackgroundTextureClick();
    EXPECT_EQ(m_script.pictureFolder, QString::fromStdString(programPath("Textures")));
    EXPECT_EQ(collage().Background.BackgroundKind, 0);
    EXPECT_FALSE(collage().CollageModified);

    const std::string chosen = (m_folder / "Textures" / "wood.bmp").string();
    m_script.pictureAnswer = QString::fromStdString(chosen);
    // Stretch is set first to show that choosing a texture turns it back to 0.
    collage().BgStretch = 1;
    m_background->menuAddBackgroundTextureClick();
    EXPECT_EQ(document::textOf(collage().BgTextureFile), chosen);
    EXPECT_EQ(collage().Background.CurrentTexture, chosen);
    EXPECT_EQ(collage().Background.BackgroundKind, 1);
    EXPECT_EQ(collage().BgStretch, 0);
    EXPECT_TRUE(collage().CollageModified);
    EXPECT_TRUE(m_window->scrollBoxCollage()->requests().RepaintPending);
    EXPECT_EQ(m_background->palette().textureList()->currentRow(), 1);
    // Texture tiling repeats the 10 x 8 picture, so wallpaper (13, 9) takes pattern (13 mod 10, 9
    // mod 8) = (3, 1).
    EXPECT_EQ(pixelAt(buffers().Wallpaper, 13, 9), pixelAt(pattern(), 3, 1));
    EXPECT_TRUE(m_script.messages.empty());
}

// With an empty clipboard only the box shows; a clipboard picture is stored
// as TEXTUREn.bmp, in the collage's data folder when it exists, else in
// data/temp, and the collage names the data-folder path either way.
TEST_F(BackgroundCommandsTest, ClipboardTexturesAreStoredAndPainted)
{
    // An empty clipboard yields only the information box. The background and wallpaper keep their
    // old state.
    QGuiApplication::clipboard()->clear();
    m_window->commands().menuPasteClipboardGraphicAsTexture->trigger();
    ASSERT_EQ(m_script.messages.size(), 1u);
    EXPECT_EQ(m_script.messages[0].kind, BoxKind::Information);
    EXPECT_EQ(m_script.messages[0].text,
              QStringLiteral("Can not perform paste operation.\r\nClipboard is empty."));
    EXPECT_EQ(collage().Background.BackgroundKind, 0);
    EXPECT_EQ(pixelAt(buffers().Wallpaper, 5, 5), 0x010101u);

    const imaging::Bitmap picture = pattern();
    // This QImage wraps the bitmap's memory without copying. copy() gives the clipboard its own
    // pixels, which outlive the local bitmap.
    const QImage image(picture.data(), picture.width(), picture.height(),
                       static_cast<qsizetype>(picture.stride()), QImage::Format_BGR888);
    QGuiApplication::clipboard()->setImage(image.copy());
    // A fixed number makes the stored name predictable: TEXTURE9999998.bmp.
    m_background->setTextureNumberSource([] { return 9999998u; });
    m_window->commands().menuPasteClipboardGraphicAsTexture->trigger();
    const fs::path temp = fs::path(TempDataFolder()) / "TEXTURE9999998.bmp";
    EXPECT_TRUE(fs::exists(temp));
    const std::string named = joinPath(DataFolder(), "TEXTURE9999998.bmp");
    EXPECT_EQ(document::textOf(collage().BgTextureFile), named);
    EXPECT_EQ(collage().Background.CurrentTexture, named);
    EXPECT_EQ(collage().Background.BackgroundKind, 1);
    // Tiling again: wallpaper (12, 9) is pattern (2, 1).
    EXPECT_EQ(pixelAt(buffers().Wallpaper, 12, 9), pixelAt(picture, 2, 1));

    // With the collage named "Trip" and its folder present, the file lands there. The message
    // count stays at one, so no box appears.
    document::storeTextCut(collage().CollageName, "Trip");
    fs::create_directories(fs::path(DataFolder()) / "Trip");
    m_background->setTextureNumberSource([] { return 0u; });
    m_background->AddTextureFromClipboard(image);
    const std::string inProject = joinPath(joinPath(DataFolder(), "Trip"), "TEXTURE0.bmp");
    EXPECT_TRUE(fs::exists(inProject));
    EXPECT_EQ(document::textOf(collage().BgTextureFile), inProject);
    EXPECT_EQ(m_script.messages.size(), 1u);

    // A path the collage cannot keep is refused with the command's box.
    const std::string longName(140, 'n');
    // The texture path under the 140-character home folder exceeds the 139 characters the collage
    // keeps.
    document::storeTextCut(collage().CollageName, "Trip");
    m_background->setTextureNumberSource([] { return 7u; });
    fs::create_directories(fs::path(DataFolder()) / "Trip");
    const std::string before = document::textOf(collage().BgTextureFile);
    ::setenv("HOME", (m_home / longName).c_str(), 1);
    // The temp folder exists, so the missing TEXTURE7.bmp comes from the refused path, not from a
    // missing directory.
    fs::create_directories(TempDataFolder());
    m_background->AddTextureFromClipboard(image);
    EXPECT_FALSE(fs::exists(fs::path(TempDataFolder()) / "TEXTURE7.bmp"));
    ::setenv("HOME", m_home.c_str(), 1);
    // HOME is restored before the ASSERT. A failing assertion then cannot leave the long home in
    // place for TearDown.
    ASSERT_EQ(m_script.messages.size(), 2u);
    EXPECT_EQ(m_script.messages[1].text, QStringLiteral("Add Texture from clipboard failed"));
    EXPECT_EQ(document::textOf(collage().BgTextureFile), before);
}

// Opening a collage with a gradient shows its fill type and colours in the
// palette.
TEST_F(BackgroundCommandsTest, PaletteFollowsAnOpenedCollage)
{
    // The collage is written to disk with fill type 3 and two colours, so opening it must carry
    // them into the palette.
    document::Collage stored;
    document::storeTextCut(stored.CollageName, "Sea");
    stored.CanvasWidth = stored.ZoomedWidth = 300;
    stored.CanvasHeight = stored.ZoomedHeight = 200;
    stored.FillType = 3;
    stored.BgColor = 0x0000FF;
    stored.BgEndColor = 0x00FF00;
    fs::create_directories(fs::path(DataFolder()) / "Sea");
    fs::create_directories(CollagesFolder());
    const fs::path path = fs::path(CollagesFolder()) / "Sea.CLG";
    document::SaveCollage(stored, path.string());

    // The renderer's commands repaint the background when the window asks.
    CanvasCommands canvasCommands(*m_window);
    // The marker is refilled so that only the open's repaint can change the checked pixel.
    buffers().Wallpaper.fill(0x010101);
    ASSERT_TRUE(m_project->openCollageFile(path.string()));
    canvas::TfrmPalette& palette = m_background->palette();
    EXPECT_EQ(palette.fillTypeList()->currentIndex(), 3);
    EXPECT_EQ(palette.boxColour(), 0x0000FFu);
    EXPECT_EQ(palette.endBoxColour(), 0x00FF00u);
    EXPECT_EQ(collage().Background.BackgroundKind, 2);
    EXPECT_EQ(collage().Background.PaletteFillType, 3);
    // The repaint during the open already drew the diagonal gradient.
    ASSERT_GT(buffers().Wallpaper.width(), 40);
    ASSERT_GT(buffers().Wallpaper.height(), 30);
    // The paint box offsets are zero or negative, so negating them gives how far the view is
    // scrolled into the canvas.
    const int left = -buffers().View.PaintBoxLeft, top = -buffers().View.PaintBoxTop;
    // The diagonal of a 300 x 200 canvas is sqrt(130000) ≈ 360.56, rounded to 361 gradient steps.
    const int steps = static_cast<int>(std::lround(std::sqrt(300.0 * 300.0 + 200.0 * 200.0)));
    // The step index is the pixel's canvas x + y. With no scroll that is 40 + 30 = 70 out of 361.
    EXPECT_EQ(pixelAt(buffers().Wallpaper, 40, 30),
              imaging::gradientStep(0x0000FF, 0x00FF00, 70 + left + top, steps));
}

} // namespace
} // namespace quiltara::app::testing
