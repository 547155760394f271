#include "dialogs/canvas/palette_window.h"

#include "../../canvas/canvas_test_support.h"
#include "canvas/background.h"
#include "canvas/texts.h"
#include "document/text_field.h"
#include "imaging/gradient_fill.h"
#include "imaging/pixel_format.h"
#include "pipeline/pipeline_host.h"
#include "pipeline/resized_photo.h"
#include "ui/command_steps.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quiltara::canvas {
namespace {

namespace fs = std::filesystem;
using testing::CanvasTest;
using testing::patternPicture;
using testing::pixelAt;
using testing::writeBmp;

// What the pipeline showed: its status texts, and the render passes that
// had objects to render (each shows the hourglass).
struct RecordingHost final : pipeline::PipelineHost {
    std::vector<std::string> status;
    int passes = 0;
    // The window the passes render for: the canvas's, as the main window's
    // host does.
    document::ShownWindow* window = nullptr;
    void showStatus(const std::string& text) override { status.push_back(text); }
    void beginBusy() override { ++passes; }
    document::ShownWindow* shownWindow() override { return window; }
};

// The steps of the undo history the palette's changes end.
struct RecordingSteps final : app::CommandObserver {
    std::vector<std::string> captions;
    void commandEnded(const std::string& caption, bool) override { captions.push_back(caption); }
};

// The palette over the test's collage, with its lists built from the test's
// program folder (two textures, one theme, one file that is no picture).
class PaletteTest : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        setCanvas(100, 60, 1.0f);
        writeBmp(programFolder() / "Textures" / "wood.bmp", patternPicture(12, 10));
        writeBmp(programFolder() / "Textures" / "linen.bmp", patternPicture(9, 9));
        writeBmp(programFolder() / "Textures" / "Themes" / "stars.bmp", patternPicture(5, 5));
        LoadTextureList();
        LoadTextureThemeList();
        m_host.window = &m_window;
        m_palette = std::make_unique<TfrmPalette>(m_collage, m_requests, m_window, m_host, m_memory);
        app::setCommandObserver(&m_steps);
    }

    void TearDown() override
    {
        app::setCommandObserver(nullptr);
        m_palette.reset();
        CanvasTest::TearDown();
    }

    // The palette's repaints: each ends one "Background" step.
    int repaints() const { return static_cast<int>(m_steps.captions.size()); }

    // The user picks a fill type in the list.
    void chooseFillType(int index)
    {
        m_palette->fillTypeList()->setCurrentIndex(index);
        m_palette->cbFillTypeChange(index);
    }

    app::PaletteSettings m_memory;
    document::RenderRequests m_requests;
    std::unique_ptr<TfrmPalette> m_palette;
    RecordingHost m_host;
    RecordingSteps m_steps;
};

TEST_F(PaletteTest, WindowHasItsCaptionTabsAndLists)
{
    EXPECT_EQ(m_palette->windowTitle(), QStringLiteral("Color Palette & Textures"));
    EXPECT_TRUE(m_palette->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ((m_palette->windowFlags() & Qt::Tool), Qt::Tool);
    ASSERT_EQ(m_palette->pages()->count(), 3);
    EXPECT_EQ(m_palette->pages()->tabText(0), QStringLiteral("Colors"));
    EXPECT_EQ(m_palette->pages()->tabText(1), QStringLiteral("Textures"));
    EXPECT_EQ(m_palette->pages()->tabText(2), QStringLiteral("Themes"));
    ASSERT_EQ(m_palette->fillTypeList()->count(), 6);
    EXPECT_EQ(m_palette->fillTypeList()->itemText(1), QStringLiteral("Top To Bottom Gradient  "));
    ASSERT_EQ(m_palette->textureList()->count(), 3);
    EXPECT_EQ(m_palette->textureList()->item(0)->text(), QStringLiteral("No Pattern"));
    EXPECT_TRUE(m_palette->textureList()->item(1)->text().endsWith(QStringLiteral("/TEXTURES/LINEN.BMP")));
    ASSERT_EQ(m_palette->themeList()->count(), 2);

    m_palette->show();
    EXPECT_EQ(m_palette->textureList()->currentRow(), 0);
    EXPECT_EQ(m_palette->themeList()->currentRow(), 0);
    EXPECT_FALSE(m_palette->endColorBox()->isVisible());
    EXPECT_FALSE(m_palette->swapButton()->isVisible());
    EXPECT_EQ(m_palette->textureList()->visualItemRect(m_palette->textureList()->item(1)).height(), 80);
}

// A fill type records the choice and shows or hides the end colour; nothing
// is painted until Apply.
TEST_F(PaletteTest, FillTypeChangesStateButPaintsNothing)
{
    m_palette->show();
    chooseFillType(3);
    EXPECT_EQ(m_palette->colorLabel()->text(), QStringLiteral("Gradient Start Color"));
    EXPECT_TRUE(m_palette->endColorBox()->isVisible());
    EXPECT_TRUE(m_palette->swapButton()->isEnabled());
    EXPECT_EQ(m_collage.FillType, 3);
    EXPECT_EQ(m_collage.Background.PaletteFillType, 3);
    EXPECT_EQ(m_collage.Background.BackgroundKind, 2);
    EXPECT_EQ(pixelAt(m_wallpaper, 5, 5), 0x010101u);
    EXPECT_EQ(repaints(), 0);

    chooseFillType(0);
    EXPECT_EQ(m_palette->colorLabel()->text(), QStringLiteral("Background Color"));
    EXPECT_FALSE(m_palette->endColorBox()->isVisible());
    EXPECT_EQ(m_collage.Background.BackgroundKind, 0);
}

// Each colour box opens the colour dialog with its own 16 custom colours;
// OK takes the colour into the box, the state and the hint, and drops the
// texture; Cancel changes nothing.
TEST_F(PaletteTest, ColourBoxesTakeTheChosenColourAndKeepTheirCustomColours)
{
    m_memory.customColors[0] = 0x0000FF;
    m_memory.customGradientColors[0] = 0x00FF00;
    document::storeText(m_collage.BgTextureFile, "/x/wood.jpg");
    struct SeeingPrompter : testing::ScriptedPrompter {
        std::vector<QColor> customSeen;
        std::optional<QColor> colour(QWidget* w, const QColor& c, const QString& t) override
        {
            customSeen.push_back(QColorDialog::customColor(0));
            QColorDialog::setCustomColor(1, QColor(1, 2, 3));
            return ScriptedPrompter::colour(w, c, t);
        }
    } prompter;
    app::setPrompter(&prompter);
    prompter.colours = {QColor(0x1E, 0x3C, 0x5A), QColor(0xAB, 0xCD, 0xEF), std::nullopt};

    m_palette->pnlColorClick();
    EXPECT_EQ(m_palette->boxColour(), 0x5A3C1Eu);
    EXPECT_EQ(m_collage.BgColor, 0x5A3C1Eu);
    EXPECT_EQ(m_collage.Background.PaletteColor, 0x5A3C1Eu);
    EXPECT_EQ(m_palette->colorBox()->toolTip(), QStringLiteral("Background Color  (Hex: 1E3C5A)"));
    EXPECT_EQ(document::textOf(m_collage.BgTextureFile), "");

    m_palette->pnlEndColorClick();
    EXPECT_EQ(m_collage.BgEndColor, 0xEFCDABu);
    EXPECT_EQ(m_collage.Background.PaletteEndColor, 0xEFCDABu);
    EXPECT_EQ(m_palette->endColorBox()->toolTip(), QStringLiteral("Gradient End Color  (Hex: ABCDEF)"));

    m_palette->pnlColorClick(); // cancelled
    EXPECT_EQ(m_collage.BgColor, 0x5A3C1Eu);

    ASSERT_EQ(prompter.customSeen.size(), 3u);
    EXPECT_EQ(prompter.customSeen[0], QColor(255, 0, 0));
    EXPECT_EQ(prompter.customSeen[1], QColor(0, 255, 0));
    EXPECT_EQ(m_memory.customColors[1], 0x030201u);
    EXPECT_EQ(m_memory.customGradientColors[1], 0x030201u);
    app::setPrompter(&m_prompter);
}

// Apply paints the gradient; Swap Colors and Apply again paints it
// reversed.
TEST_F(PaletteTest, SwapColorsThenApplyReversesTheGradient)
{
    m_prompter.colours = {QColor(255, 0, 0), QColor(0, 0, 255)};
    m_palette->pnlColorClick();
    m_palette->pnlEndColorClick();
    chooseFillType(imaging::kLeftToRightGradient);

    m_palette->btnApplyClick();
    EXPECT_EQ(m_collage.Background.BackgroundKind, 2);
    EXPECT_EQ(pixelAt(m_wallpaper, 0, 10), 0x0000FFu);
    EXPECT_EQ(pixelAt(m_wallpaper, 99, 10), imaging::gradientStep(0x0000FF, 0xFF0000, 99, 100));
    EXPECT_EQ(m_steps.captions, std::vector<std::string>{"Background"});
    EXPECT_TRUE(m_requests.RepaintPending && m_requests.PaintObjects && m_requests.StampsDirty);

    m_palette->btnSwapClick();
    EXPECT_EQ(m_palette->boxColour(), 0xFF0000u);
    EXPECT_EQ(m_collage.BgColor, 0xFF0000u);
    EXPECT_EQ(m_collage.Background.PaletteEndColor, 0x0000FFu);
    EXPECT_EQ(pixelAt(m_wallpaper, 0, 10), 0x0000FFu); // nothing painted yet
    m_palette->btnApplyClick();
    EXPECT_EQ(pixelAt(m_wallpaper, 0, 10), 0xFF0000u);
    EXPECT_EQ(pixelAt(m_wallpaper, 99, 10), imaging::gradientStep(0xFF0000, 0x0000FF, 99, 100));
}

// A texture replaces the colour; "No Pattern" returns to the gradient
// chosen last.
TEST_F(PaletteTest, NoPatternReturnsToTheColourOrGradient)
{
    m_prompter.colours = {QColor(0, 0, 0), QColor(255, 255, 255)};
    m_palette->pnlColorClick();
    m_palette->pnlEndColorClick();
    chooseFillType(imaging::kTopToBottomGradient);
    m_palette->btnApplyClick();
    const imaging::Bitmap gradient = m_wallpaper;

    m_palette->cbTextureClick(2); // WOOD.BMP
    EXPECT_EQ(m_collage.Background.BackgroundKind, 1);
    EXPECT_TRUE(m_collage.CollageModified);
    EXPECT_EQ(m_collage.Background.CurrentTexture, m_palette->textureList()->item(2)->text().toStdString());
    EXPECT_EQ(document::textOf(m_collage.BgTextureFile), m_collage.Background.CurrentTexture);
    EXPECT_EQ(pixelAt(m_wallpaper, 13, 11), pixelAt(patternPicture(12, 10), 1, 1));
    EXPECT_EQ(m_memory.textureIndex, 2);

    m_palette->cbTextureClick(0);
    EXPECT_EQ(m_collage.Background.BackgroundKind, 2);
    EXPECT_EQ(document::textOf(m_collage.BgTextureFile), "");
    for (int y : {0, 30, 59})
        EXPECT_EQ(pixelAt(m_wallpaper, 13, y), pixelAt(gradient, 13, y));

    m_palette->cbThemesClick(1);
    EXPECT_EQ(pixelAt(m_wallpaper, 6, 7), pixelAt(patternPicture(5, 5), 1, 2));
    EXPECT_EQ(m_host.passes, 0); // no objects
    EXPECT_EQ(repaints(), 4);
}

// With objects, Apply renders them again, and a rotated selected photo whose
// corners carry another colour is rotated again first.
TEST_F(PaletteTest, ApplyRendersObjectsAndRotatesTheSelectedPhotoAgain)
{
    const int slot = document::AddNewSelection(m_collage, 10, 10, 30, 20);
    document::ScreenObject& o = m_collage.object(slot);
    o.InUse = 1;
    o.IsPhoto = 1;
    imaging::Bitmap photo(30, 20, imaging::workingBytesPerPixel());
    photo.fill(0x00336699);
    o.DiskPhotoStream->store(photo.view());
    o.Rotated = 1;
    o.RotationAngle = 30;
    pipeline::renderResizedPhotoBmp(m_collage, slot, false, pipeline::silentHost());
    o.RotationFillColor = 0xFFFFFF;
    m_prompter.colours = {QColor(0, 128, 0)};
    m_palette->pnlColorClick();
    m_palette->btnApplyClick();
    // Turned again over the new colour, then rendered once.
    EXPECT_EQ(o.RotationFillColor, m_collage.BgColor);
    ASSERT_FALSE(m_host.status.empty());
    EXPECT_EQ(m_host.status.front(), "Status: Rotating photo .. ");
    EXPECT_EQ(m_host.passes, 1);
    EXPECT_FALSE(o.NeedsRefresh);
    EXPECT_EQ(repaints(), 1);

    m_host.status.clear();
    m_palette->btnApplyClick();
    EXPECT_EQ(m_host.passes, 2);
    EXPECT_EQ(std::count(m_host.status.begin(), m_host.status.end(), "Status: Rotating photo .. "), 0);
}

// An item that cannot be drawn is reported once and leaves its list; key
// presses in the lists choose nothing.
TEST_F(PaletteTest, ListItemsThatCannotBeDrawnAreRemovedAndKeysAreIgnored)
{
    std::ofstream(programFolder() / "Textures" / "broken.bmp") << "not a picture";
    LoadTextureList();
    TfrmPalette palette(m_collage, m_requests, m_window, pipeline::silentHost(), m_memory);
    palette.show();
    palette.pages()->setCurrentIndex(1);
    QListWidget* list = palette.textureList();
    ASSERT_EQ(list->count(), 4);
    list->grab();
    QApplication::processEvents();
    list->grab();
    QApplication::processEvents();
    ASSERT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_EQ(m_prompter.messages[0].text, QStringLiteral("TexturDrawItem() failed"));
    ASSERT_EQ(list->count(), 3);
    for (int row = 1; row < list->count(); ++row)
        EXPECT_FALSE(list->item(row)->text().contains(QStringLiteral("BROKEN")));

    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(m_collage.Background.BackgroundKind, 0);
}

// An opened collage's background shows in the palette; a new collage
// returns it to white and no pattern.
TEST_F(PaletteTest, FollowsRestoredAndResetBackgrounds)
{
    document::RestoredBackground restored;
    restored.fillType = 4;
    restored.colour = 0x112233;
    restored.endColour = 0x445566;
    m_palette->show();
    m_palette->restoreBackground(restored);
    EXPECT_EQ(m_palette->fillTypeList()->currentIndex(), 4);
    EXPECT_TRUE(m_palette->endColorBox()->isVisible());
    EXPECT_EQ(m_palette->boxColour(), 0x112233u);
    EXPECT_EQ(m_palette->endColorBox()->toolTip(), QStringLiteral("Gradient End Color  (Hex: 665544)"));

    restored.texture = true;
    restored.textureFile = m_palette->textureList()->item(2)->text().toLower().toStdString();
    m_palette->restoreBackground(restored);
    EXPECT_EQ(m_palette->textureList()->currentRow(), 2);

    m_palette->resetBackground();
    EXPECT_EQ(m_palette->fillTypeList()->currentIndex(), 0);
    EXPECT_FALSE(m_palette->endColorBox()->isVisible());
    EXPECT_EQ(m_palette->boxColour(), 0xFFFFFFu);
    EXPECT_EQ(m_palette->textureList()->currentRow(), 0);
}

} // namespace
} // namespace quiltara::canvas
