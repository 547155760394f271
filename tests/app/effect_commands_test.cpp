/*
 * Tests the photo effect commands (masks, colour changes, transparency) against a started main
 * window, through its menu and tool button actions. The fixture gives the window a 400 x 300 view
 * over a plain wallpaper and adds one selected 80 x 60 photo of a single colour. Dialogs are
 * replaced: MaskPrompter answers the picture dialog from a queue, and each test sets the
 * EffectCommands hooks (editCustomMask, chooseColorize and others) to lambdas returning a choice
 * or an empty optional. Checks cover the object's flags, the rendered display pixels, and the
 * checked, enabled and visible states of the menu items.
 */
#include "app/effect_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "document/text_field.h"
#include "imaging/bmp_stream.h"
#include "imaging/pixel_format.h"
#include "pipeline/resized_photo.h"
#include "ui/picture_dialog.h"
#include "window_test_support.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <deque>

namespace quiltara::app {
namespace {

using namespace testing;

constexpr std::uint32_t kWallpaper = 0x00F0E0D0;

// Answers the picture dialog from a list and records where it opened.
class MaskPrompter : public RecordingPrompter {
public:
    // Answers handed out front first; when empty, the dialog answers with an empty name, as if
    // cancelled.
    std::deque<QString> pictures;
    // The starting folder of every call, kept even when no answer is left.
    std::vector<QString> folders;

    QString pictureFileName(QWidget*, const QString& caption, const QString& folder,
                            const QString& filter) override
    {
        // Only the mask dialog is expected here; any other caption or filter fails the test.
        EXPECT_EQ(caption, QString::fromUtf8(texts::kSelectMaskTitle));
        EXPECT_EQ(filter, QString::fromUtf8(texts::kMaskFilter));
        folders.push_back(folder);
        if (pictures.empty())
            return {};
        const QString answer = pictures.front();
        pictures.pop_front();
        return answer;
    }
};

class EffectCommandsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The prompter is installed before the window is started.
        setPrompter(&m_masks);
        writeConfig("");
        TfrmMain& window = start();
        // The view size and wallpaper are set before any photo is rendered, so renders use this
        // 400 x 300 background.
        buffers().View.ClientWidth = 400;
        buffers().View.ClientHeight = 300;
        // What lies beneath the photos: a plain wallpaper.
        buffers().Wallpaper.resize(400, 300, imaging::workingBytesPerPixel());
        buffers().Wallpaper.fill(kWallpaper);
        // Built last because it takes the started window.
        m_effects = std::make_unique<EffectCommands>(window, quietHost());
    }

    void TearDown() override
    {
        // Released before the base tear-down, so the effect commands are gone before the window
        // goes.
        m_effects.reset();
        WindowTest::TearDown();
    }

    // A 0x00336699 photo of 80 x 60 at (10, 10), selected.
    int addPhoto(bool transparent = false)
    {
        document::Collage& collage = m_window->collage();
        // AddNewSelection returns the slot the object was given; the flags below make it a live
        // photo.
        const int slot = document::AddNewSelection(collage, 10, 10, 80, 60);
        document::ScreenObject& o = collage.object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        o.Transparent = transparent;
        imaging::Bitmap photo(80, 60, imaging::workingBytesPerPixel());
        photo.fill(0x00336699);
        // The bitmap is stored as the photo's source and then rendered, so the display stream has
        // pixels to inspect.
        o.DiskPhotoStream->store(photo.view());
        pipeline::renderResizedPhotoBmp(collage, slot, false, quietHost());
        collage.SelIndex = slot;
        // Refreshes the photo menu from the new selection; the enabled states checked in the tests
        // depend on it.
        m_window->UpdatePhotoMenu();
        return slot;
    }

    // A mask in the program's MASKS folder: the left half black.
    QString writeMask()
    {
        const fs::path path = m_folder / "MASKS" / "half.bmp";
        fs::create_directories(path.parent_path());
        // 40 x 20 with 3 bytes per pixel: all black, then columns 20 to 39 set to 255 in every
        // byte, so the right half is white.
        imaging::Bitmap mask(40, 20, 3);
        mask.fill(0);
        for (int y = 0; y < 20; ++y)
            for (int x = 20; x < 40; ++x)
                std::fill_n(mask.view().pixel(x, y), 3, std::uint8_t{255});
        // Encoded as a BMP file so the mask commands read it from disk like any user mask.
        const auto bytes = imaging::encodeBmp(mask.view());
        writeFile(path, std::string(bytes.begin(), bytes.end()));
        return QString::fromStdString(path.string());
    }

    std::uint32_t displayPixel(int slot, int x, int y)
    {
        const imaging::PixelView display = m_window->collage().object(slot).DisplayPhotoStream->pixels();
        const std::uint8_t* p = display.pixel(x, y);
        // The first byte lands in bits 16 to 23: bytes 0x33, 0x66, 0x99 give 0x00336699, the fill
        // used by addPhoto.
        return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }

    MainCommands& c() { return m_window->commands(); }

    MaskPrompter m_masks;
    std::unique_ptr<EffectCommands> m_effects;
};

TEST_F(EffectCommandsTest, TheMaskCommandsAndTheirCheckMarks)
{
    const QString mask = writeMask();
    const int slot = addPhoto();
    EXPECT_TRUE(c().ToolButtonMask->isEnabled());
    EXPECT_TRUE(c().menuCustomMask->isEnabled());
    EXPECT_FALSE(c().photoMenuClearMask->isEnabled());

    m_masks.pictures.push_back(mask);
    c().ToolButtonMask->trigger();
    // The queued mask is taken by the one dialog call, which opened inside the program's MASKS
    // folder.
    ASSERT_EQ(m_masks.folders.size(), 1u);
    EXPECT_TRUE(m_masks.folders[0].startsWith(QString::fromStdString((m_folder / "MASKS").string())))
        << m_masks.folders[0].toStdString();
    const document::ScreenObject& o = m_window->collage().object(slot);
    EXPECT_TRUE(o.Masked);
    EXPECT_EQ(document::textOf(o.MaskFileName), mask.toStdString());
    // Rendered: the black half shows what lies beneath, the white half the photo.
    EXPECT_EQ(displayPixel(slot, 5, 30), kWallpaper);
    EXPECT_EQ(displayPixel(slot, 75, 30), 0x00336699u);
    EXPECT_TRUE(c().photoMenuMask->menuAction()->isChecked());
    EXPECT_TRUE(c().photoMenuMaskFromDisk->isChecked());
    EXPECT_FALSE(c().photoMenuCustomMask->isChecked());
    EXPECT_TRUE(c().photoMenuClearMask->isEnabled());
    // A mask on the photo rules the border command out; it is wanted again once the mask is
    // cleared.
    EXPECT_FALSE(commandWanted(c().menuBorder)) << "no border while a mask is on";

    // A custom mask replaces it.
    m_effects->editCustomMask =
        [](QWidget*, const imaging::PixelView& photo,
           const imaging::CustomMaskStart& start) -> std::optional<pipeline::CustomMaskChoice> {
        EXPECT_EQ(photo.width, 80);
        // The hook is given the photo and a starting outline of 12 points; it answers style 3 with
        // that preset scaled to the preview size.
        EXPECT_EQ(start.outline.count, 12);
        pipeline::CustomMaskChoice choice;
        choice.preview = imaging::customMaskPreviewSize({80, 60});
        choice.style = 3;
        choice.outline = imaging::customMaskPreset(3, choice.preview, 10);
        choice.outlineChanged = true;
        return choice;
    };
    c().photoMenuCustomMask->trigger();
    EXPECT_TRUE(o.CustomMasked);
    // A custom mask clears the mask file name, so the From Disk check mark goes off.
    EXPECT_EQ(o.MaskFileName[0], 0);
    EXPECT_TRUE(c().photoMenuCustomMask->isChecked());
    EXPECT_FALSE(c().photoMenuMaskFromDisk->isChecked());
    EXPECT_EQ(displayPixel(slot, 40, 30), 0x00336699u);

    c().photoMenuClearMask->trigger();
    EXPECT_FALSE(o.Masked || o.CustomMasked);
    EXPECT_FALSE(c().photoMenuMask->menuAction()->isChecked());
    EXPECT_FALSE(c().photoMenuClearMask->isEnabled());
    EXPECT_TRUE(commandWanted(c().menuBorder));
    EXPECT_EQ(displayPixel(slot, 5, 30), 0x00336699u);

    // Cancelling the picture dialog changes nothing.
    c().menuSelectMask->trigger();
    EXPECT_FALSE(o.Masked);
}

TEST_F(EffectCommandsTest, TheMaskDialogShowsThePhotosMaskAsItOpens)
{
    const QString mask = writeMask();
    PictureDialog opened(nullptr, QString::fromUtf8(texts::kSelectMaskTitle), mask,
                         QString::fromUtf8(texts::kMaskFilter));
    // Opened on a mask file, the dialog previews it at once with its size; opened on a folder, the
    // caption stays empty.
    EXPECT_EQ(opened.previewCaption()->text(), QStringLiteral("40 x 20"));
    EXPECT_FALSE(opened.previewPicture()->pixmap().isNull());

    PictureDialog folder(nullptr, QString::fromUtf8(texts::kSelectMaskTitle), QFileInfo(mask).absolutePath(),
                         QString::fromUtf8(texts::kMaskFilter));
    EXPECT_TRUE(folder.previewCaption()->text().isEmpty());
}

TEST_F(EffectCommandsTest, TheColourCommandsAndTheirCheckMarks)
{
    const int slot = addPhoto();
    const document::ScreenObject& o = m_window->collage().object(slot);
    EXPECT_FALSE(c().photoMenuColorEnhancement->menuAction()->isChecked());

    c().ToolButtonGrayscale->trigger();
    EXPECT_TRUE(o.Grayscale);
    EXPECT_TRUE(c().photoMenuGrayscale->isChecked());
    EXPECT_TRUE(c().photoMenuColorEnhancement->menuAction()->isChecked());
    // 0x33, 0x66 and 0x99 are 51, 102 and 153; their mean 102 is 0x66 in each byte.
    EXPECT_EQ(displayPixel(slot, 5, 5), 0x00666666u) << "(0x33 + 0x66 + 0x99) / 3";
    // Toggled off again so the negative below works on the plain photo colours.
    c().menuGrayscale->trigger();
    EXPECT_FALSE(c().photoMenuGrayscale->isChecked());

    c().photoMenuNegative->trigger();
    EXPECT_TRUE(c().photoMenuNegative->isChecked());
    // Each byte is 0xFF minus the original: 0x33, 0x66, 0x99 become 0xCC, 0x99, 0x66.
    EXPECT_EQ(displayPixel(slot, 5, 5), 0x00CC9966u);
    c().menuNegative->trigger();

    m_effects->chooseColorize = [](QWidget*, const imaging::Bitmap& preview, const imaging::ColorSettings&) {
        EXPECT_EQ(preview.width(), 300);
        // The preview handed to the dialog is 300 wide; the answer turns sepia on.
        return std::optional<pipeline::ColorizeDialog::Choice>({true, 40, 90, 255});
    };
    c().ToolButtonColorize->trigger();
    EXPECT_TRUE(o.Sepia);
    EXPECT_TRUE(c().photoMenuColorize->isChecked());

    m_effects->chooseBrightnessContrast = [](QWidget*, const imaging::Bitmap&,
                                             const imaging::ColorSettings& s) {
        // The colour settings passed to this dialog already carry the colorize just chosen.
        EXPECT_TRUE(s.colorize);
        return std::optional<pipeline::BrightnessContrastDialog::Choice>({60, -20});
    };
    c().menuBrightnessContrast->trigger();
    EXPECT_EQ(o.Brightness, 60);
    EXPECT_EQ(o.Contrast, -20);
    EXPECT_TRUE(c().photoMenuBrightness->isChecked());

    m_effects->chooseTransparency = [](QWidget*, int) { return std::optional<int>(128); };
    c().photoMenuTransparency->trigger();
    EXPECT_EQ(o.Transparency, 128);
    EXPECT_TRUE(c().photoMenuTransparency->isChecked());

    // Cancel keeps the settings.
    m_effects->chooseColorize = [](QWidget*, const imaging::Bitmap&, const imaging::ColorSettings&) {
        // An empty optional stands for Cancel.
        return std::optional<pipeline::ColorizeDialog::Choice>();
    };
    c().menuColorize->trigger();
    EXPECT_TRUE(o.Sepia);
}

TEST_F(EffectCommandsTest, ATransparentPhotoTakesOnlyATransparencyAndGrayscale)
{
    const int slot = addPhoto(true);
    // A transparent photo disables every mask and colour item except grayscale and transparency,
    // and hides both submenus.
    for (QAction* item : {c().menuSelectMask, c().menuCustomMask, c().menuClearMask, c().menuColorize,
                          c().menuNegative, c().menuBrightnessContrast})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_FALSE(c().photoMenuMask->menuAction()->isVisible());
    EXPECT_FALSE(c().photoMenuColorEnhancement->menuAction()->isVisible());
    // Even when called, the commands leave it alone.
    m_effects->NegativeClick();
    EXPECT_FALSE(m_window->collage().object(slot).Negative);
    c().menuGrayscale->trigger();
    EXPECT_TRUE(m_window->collage().object(slot).Grayscale);
    m_effects->chooseTransparency = [](QWidget*, int) { return std::optional<int>(200); };
    c().photoMenuTransparency->trigger();
    EXPECT_EQ(m_window->collage().object(slot).Transparency, 200);
}

} // namespace
} // namespace quiltara::app
