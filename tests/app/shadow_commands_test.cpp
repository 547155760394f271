/*
 * Tests the drop shadow, halo and border commands against a running main window with one 120 by 90
 * photo selected. The fixture builds the window, then the pipeline commands, then the shadow
 * commands, because the shadow commands take the pipeline's host. It resets them in the opposite
 * order before the window goes. Each test swaps the commands' chooser hooks (chooseShadow,
 * chooseHalo, chooseBorder) for lambdas that record what was offered and return a form, or nothing
 * for cancel. It then checks the photo's fields, its re-rendered display bitmap, the menu check
 * marks and the custom colours written to the settings file. The last test drives the real halo
 * dialog instead.
 */
#include "app/shadow_commands.h"

#include "app/pipeline_commands.h"
#include "base/settings_file.h"
#include "canvas/collage_view.h"
#include "dialogs/pipeline/effect_dialog_parts.h"
#include "dialogs/pipeline/halo_settings_dialog.h"
#include "imaging/pixel_format.h"
#include "pipeline/resized_photo.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

namespace quiltara::app::testing {
namespace {

using pipeline::effect_forms::BorderForm;
using pipeline::effect_forms::HaloForm;
using pipeline::effect_forms::ShadowForm;

// The window with its pipeline and the shadow commands, and one photo
// selected.
class ShadowCommandsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Starts from an empty settings file, so a custom colour that was never saved reads back
        // as 0, which the first halo check relies on.
        writeConfig("");
        m_win = &start();
        m_pipeline = std::make_unique<PipelineCommands>(*m_win);
        // Built after the pipeline commands because it takes their host; TearDown resets the two
        // in the opposite order.
        m_commands = std::make_unique<ShadowCommands>(*m_win, m_pipeline->host());
        document::Collage& collage = m_win->collage();
        // A view of the canvas's top-left, as the shown window would have.
        buffers().View = {0, 0, 600, 400};
        // The wallpaper matches the 600 by 400 view and uses the working pixel size chosen at
        // start-up.
        buffers().Wallpaper.resize(600, 400, imaging::workingBytesPerPixel());
        buffers().Wallpaper.fill(0x00FFFFFF);
        // A 120 by 90 selection at (100, 100); the fields set below mark it as a live photo whose
        // source is the same size.
        m_slot = document::AddNewSelection(collage, 100, 100, 120, 90);
        document::ScreenObject& o = collage.object(m_slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        o.SourceWidth = 120;
        o.SourceHeight = 90;
        imaging::Bitmap photo(120, 90, imaging::workingBytesPerPixel());
        photo.fill(0x00336699);
        // The source pixels go into the disk stream first, and renderResizedPhotoBmp then renders
        // the displayed bitmap from them.
        o.DiskPhotoStream->store(photo.view());
        pipeline::renderResizedPhotoBmp(collage, m_slot, false, quietHost());
        collage.SelIndex = m_slot;
        // Selecting the photo and refreshing the photo menu enables the shadow, halo and border
        // items that the first test checks.
        m_win->UpdatePhotoMenu();
    }

    void TearDown() override
    {
        // The commands are dropped before the window they were built on.
        m_commands.reset();
        m_pipeline.reset();
        WindowTest::TearDown();
    }

    document::ScreenObject& photo() { return m_win->collage().object(m_slot); }
    // Reads back the 16 custom colours that the named dialog section holds in the settings file.
    std::array<std::uint32_t, 16> savedColours(const char* section) const
    {
        return ReadCustomColours(configPath().string(), section);
    }

    TfrmMain* m_win = nullptr;
    std::unique_ptr<PipelineCommands> m_pipeline;
    std::unique_ptr<ShadowCommands> m_commands;
    int m_slot = -1;
};

TEST_F(ShadowCommandsTest, TheItemsAndTheButtonFollowTheSelectedObject)
{
    const MainCommands& c = m_win->commands();
    // With an unmasked photo selected, each of these six items is enabled.
    for (QAction* item : {c.menuDropShadow, c.photoMenuDropShadow, c.ToolButtonShadow, c.photoMenuHalo,
                          c.menuBorder, c.photoMenuSolidFrame})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    // A masked photo takes a halo but no border.
    photo().Masked = 1;
    m_win->UpdatePhotoMenu();
    EXPECT_TRUE(c.photoMenuHalo->isEnabled());
    EXPECT_FALSE(c.menuBorder->isEnabled());
    EXPECT_FALSE(c.photoMenuSolidFrame->isEnabled());
    bool asked = false;
    // The hook only records a call; BorderClick must not reach it while the border item is
    // disabled for a masked photo.
    m_commands->chooseBorder = [&](QWidget*, const BorderForm&, int, ShadowCommands::CustomColours&, bool&) {
        asked = true;
        return std::optional<BorderForm>();
    };
    m_commands->BorderClick();
    EXPECT_FALSE(asked);
}

TEST_F(ShadowCommandsTest, ShadowAndHaloTakeEachOthersPlace)
{
    std::vector<ShadowForm> offered;
    // Records the offered form and answers OK with the shadow on, depth 5 and intensity 2.
    m_commands->chooseShadow = [&](QWidget*, const ShadowForm& form) -> std::optional<ShadowForm> {
        offered.push_back(form);
        return ShadowForm{true, 5, 2};
    };
    m_win->commands().ToolButtonShadow->trigger();
    ASSERT_EQ(offered.size(), 1u);
    // The photo starts with no shadow, so the form arrives unticked at depth 3; the stored
    // intensity is the form's value times 25, so the stored 120 comes back as 4, rounded down.
    EXPECT_FALSE(offered[0].enabled);
    EXPECT_EQ(offered[0].depth, 3);
    EXPECT_EQ(offered[0].intensity, 4); // the stored 120
    EXPECT_TRUE(photo().Shadow);
    EXPECT_EQ(photo().ShadowDepth, 5);
    // Intensity 2 is stored as 2 times 25 = 50.
    EXPECT_EQ(photo().ShadowIntensity, 50);
    // The trigger re-renders the display bitmap and asks the collage view for a repaint.
    ASSERT_TRUE(photo().DisplayPhotoStream);
    EXPECT_EQ(photo().DisplayPhotoStream->width(), 120 + 160); // rendered with its margin
    EXPECT_TRUE(m_win->commands().photoMenuDropShadow->isChecked());
    EXPECT_TRUE(m_win->scrollBoxCollage()->requests().RepaintPending);

    // The halo's custom colours are kept in collage.cfg after OK only.
    m_commands->chooseHalo = [](QWidget*, const HaloForm& form, ShadowCommands::CustomColours& custom) {
        custom[2] = 0x00ABCDEF;
        return std::optional<HaloForm>();
    };
    m_win->commands().photoMenuHalo->trigger();
    // Cancelled, so index 2 still reads 0 from the empty settings file even though the hook
    // changed it.
    EXPECT_EQ(savedColours("Halo Dialog Box")[2], 0u);
    m_commands->chooseHalo = [](QWidget*, const HaloForm&, ShadowCommands::CustomColours& custom) {
        custom[2] = 0x00ABCDEF;
        // OK with the halo on, intensity 3 and colour 0x000000FF; turning the halo on clears the
        // shadow.
        return std::optional<HaloForm>(HaloForm{true, 6, 3, 0x000000FF});
    };
    m_win->commands().photoMenuHalo->trigger();
    EXPECT_FALSE(photo().Shadow);
    EXPECT_TRUE(photo().Halo);
    // Intensity 3 is stored as 3 times 25 = 75.
    EXPECT_EQ(photo().HaloIntensity, 75);
    EXPECT_EQ(photo().HaloColor, 0x000000FFu);
    EXPECT_EQ(savedColours("Halo Dialog Box")[2], 0x00ABCDEFu);
    // The custom colour is written as hex without leading zeros under a key that ends in its
    // index.
    EXPECT_NE(config().find("Custom Color 2=ABCDEF"), std::string::npos);
    EXPECT_FALSE(m_win->commands().photoMenuDropShadow->isChecked());
    EXPECT_TRUE(m_win->commands().photoMenuHalo->isChecked());
    EXPECT_TRUE(m_prompter.messages.empty());
}

TEST_F(ShadowCommandsTest, TheBorderStartsAtFourInWhiteAndKeepsColoursPickedBeforeCancel)
{
    // A zero width and a non-white colour show that the dialog offers its own starting border
    // rather than the photo's stored one.
    photo().BorderWidth = 0;
    photo().BorderColor = 0x00123456;
    std::vector<std::pair<BorderForm, int>> offered;
    m_commands->chooseBorder = [&](QWidget*, const BorderForm& form, int maxWidth,
                                   ShadowCommands::CustomColours& custom, bool& used) {
        // Picks a custom colour and reports it as used, then cancels.
        offered.push_back({form, maxWidth});
        custom[0] = 0x00010203;
        used = true;
        return std::optional<BorderForm>();
    };
    m_win->commands().menuBorder->trigger();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first.width, 4);
    EXPECT_EQ(offered[0].first.colour, 0x00FFFFFFu);
    EXPECT_EQ(offered[0].second, 90); // the photo's smaller side
    EXPECT_FALSE(photo().Border);
    // Even on Cancel, a custom colour reported as used is saved to the BorderWindow section.
    EXPECT_EQ(savedColours("BorderWindow")[0], 0x00010203u);

    // Applying a solid border must drop an ornate frame that was set beforehand.
    photo().OrnateFrame = 1;
    m_commands->chooseBorder = [](QWidget*, const BorderForm&, int, ShadowCommands::CustomColours&, bool&) {
        return std::optional<BorderForm>(BorderForm{true, 6, 0x000000FF});
    };
    m_win->commands().photoMenuSolidFrame->trigger();
    EXPECT_TRUE(photo().Border);
    EXPECT_FALSE(photo().OrnateFrame);
    EXPECT_EQ(photo().BorderWidth, 6);
    // The border is drawn inside the photo, so its width stays 120.
    EXPECT_EQ(photo().Width, 120);
    ASSERT_TRUE(photo().DisplayPhotoStream);
    const imaging::PixelView display = photo().DisplayPhotoStream->pixels();
    // Colour 0x000000FF puts 0xFF in each pixel's third byte and zero in the first two.
    const auto red = [&](int x, int y) {
        const std::uint8_t* p = display.pixel(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0xFF;
    };
    // With width 6, columns 0 to 5 are border and column 6 is photo, checked at row 40.
    EXPECT_TRUE(red(5, 40));
    EXPECT_FALSE(red(6, 40));
    EXPECT_TRUE(m_win->commands().photoMenuSolidFrame->isChecked());
}

// The real dialog, answered as a user would: the halo colour picked in the
// colour dialog (through the prompter), the box ticked, OK.
TEST_F(ShadowCommandsTest, TheHaloDialogsColourAndCustomColoursReachThePhotoAndTheSettings)
{
    // Stands in for the colour picker: it adds custom colour 5 the way the colour dialog would,
    // then returns the chosen colour.
    struct ColourPrompter : RecordingPrompter {
        std::optional<QColor> colour(QWidget*, const QColor&, const QString&) override
        {
            QColorDialog::setCustomColor(5, QColor(0x11, 0x22, 0x33));
            return QColor(0x00, 0x80, 0xFF);
        }
    } prompter;
    setPrompter(&prompter);
    // Runs when the halo dialog appears: the click on the colour panel asks the prompter, then the
    // enable box is ticked and OK is pressed.
    whenShown<pipeline::HaloSettingsDialog>([](pipeline::HaloSettingsDialog* dialog) {
        QTest::mouseClick(dialog->colourPanel(), Qt::LeftButton);
        dialog->enableBox()->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    m_commands->HaloClick();
    EXPECT_TRUE(photo().Halo);
    // QColor(0x00, 0x80, 0xFF) is stored with red in the low byte, giving 0x00FF8000.
    EXPECT_EQ(photo().HaloColor, 0x00FF8000u);
    // Custom colour 5 uses the same byte order, so (0x11, 0x22, 0x33) reads back as 0x00332211.
    EXPECT_EQ(savedColours("Halo Dialog Box")[5], 0x00332211u);
    EXPECT_TRUE(prompter.messages.empty());
    // Puts the fixture's prompter back before the local one goes out of scope.
    setPrompter(&m_prompter);
}

} // namespace
} // namespace quiltara::app::testing
