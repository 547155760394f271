/*
 * Checks the Rotate Photo dialog, the Object Properties window and the rotate command run from the
 * main window. The dialog tests build RotatePhotoDialog on a starting angle and drive its radio
 * buttons, angle edit and up button with QTest. The command tests start a main window and place a
 * one-colour photo through addPhoto. They swap chooseAngle for a scripted lambda so no dialog
 * opens, then read the object's record and the status bar; the last test calls rotatePhotoAgain
 * itself after changing the background colour.
 */
#include "app/pipeline_commands.h"

#include "app/status_bar.h"
#include "dialogs/pipeline/object_properties_window.h"
#include "dialogs/pipeline/rotate_photo_dialog.h"
#include "imaging/pixel_format.h"
#include "pipeline/resized_photo.h"
#include "pipeline/rotate_photo.h"
#include "window_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace quiltara::app::testing {
namespace {

using pipeline::RotatePhotoDialog;
using pipeline::rotate_form::Choice;

TEST(RotatePhotoDialog, OpensOnTheObjectsAngleWithTheMatchingButton)
{
    // Each case pairs a starting angle with the button the dialog must check for it: 0, 90 and 270
    // have fixed buttons, while 33 matches none and falls to Custom.
    struct Case {
        int angle;
        Choice choice;
    };
    for (const Case c : {Case{0, Choice::NoRotation}, Case{90, Choice::Left90}, Case{270, Choice::Right90},
                         Case{33, Choice::Custom}}) {
        RotatePhotoDialog dialog(nullptr, c.angle);
        EXPECT_EQ(dialog.windowTitle(), "Rotate Photo");
        EXPECT_TRUE(dialog.choiceButton(c.choice)->isChecked()) << c.angle;
        EXPECT_EQ(dialog.angleEdit()->text(), QString::number(c.angle));
        // Only Custom enables the angle edit and the up button; a fixed choice leaves both
        // disabled.
        EXPECT_EQ(dialog.angleEdit()->isEnabled(), c.choice == Choice::Custom);
        EXPECT_EQ(dialog.upButton()->isEnabled(), c.choice == Choice::Custom);
    }
}

TEST(RotatePhotoDialog, TheCustomAngleTakesDigitsUpTo359)
{
    RotatePhotoDialog dialog(nullptr, 45);
    QLineEdit* edit = dialog.angleEdit();
    edit->clear();
    // Letters are dropped as they are typed; from this run of keys the edit must end up holding
    // only "0".
    QTest::keyClicks(edit, "4x0y0");
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(dialog.angle(), 0);
    edit->clear();
    QTest::keyClicks(edit, "ab12");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(dialog.angle(), 12);
    // The preview is kept so the check below shows that the up button redraws it.
    const QImage before = dialog.previewImage();
    // One click raises 12 to 17, a step of 5, and writes the new value back into the edit.
    QTest::mouseClick(dialog.upButton(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "17");
    EXPECT_EQ(dialog.angle(), 17);
    EXPECT_NE(dialog.previewImage(), before);
}

TEST(RotatePhotoDialog, FixedAnglesDisableTheCustomControls)
{
    RotatePhotoDialog dialog(nullptr, 45);
    // Picking the fixed 180 degree choice disables both custom controls, the down button as well
    // as the edit.
    QTest::mouseClick(dialog.choiceButton(Choice::UpsideDown), Qt::LeftButton);
    EXPECT_EQ(dialog.angle(), 180);
    EXPECT_FALSE(dialog.angleEdit()->isEnabled());
    EXPECT_FALSE(dialog.downButton()->isEnabled());
    // Returning to Custom keeps 180 rather than the 45 the dialog opened on.
    QTest::mouseClick(dialog.choiceButton(Choice::Custom), Qt::LeftButton);
    EXPECT_TRUE(dialog.angleEdit()->isEnabled());
    EXPECT_EQ(dialog.angle(), 180);
}

TEST(ObjectPropertiesWindow, ShowsTheLinesInACourierMemo)
{
    document::SCREENOBJECT o{};
    o.RotationAngle = 30;
    pipeline::ObjectPropertiesWindow window(nullptr, o);
    EXPECT_EQ(window.windowTitle(), "Object Properties");
    EXPECT_EQ(window.height(), 400);
    EXPECT_TRUE(window.memo()->isReadOnly());
    const QStringList lines = window.memo()->toPlainText().split('\n');
    // ASSERT ends the test before lines[13] is read if the memo holds fewer lines.
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[13], "Rotation Deg  : 30");
}

class PipelineCommandsTest : public WindowTest {
protected:
    // Adds a live photo of the given size at the origin, stores a one-colour bitmap as its disk
    // picture and renders its resized copy, returning the slot for the test to read.
    int addPhoto(TfrmMain& window, int width, int height)
    {
        document::Collage& collage = window.collage();
        const int slot = document::AddNewSelection(collage, 0, 0, width, height);
        document::ScreenObject& o = collage.object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        imaging::Bitmap photo(width, height, imaging::workingBytesPerPixel());
        photo.fill(0x00336699);
        o.DiskPhotoStream->store(photo.view());
        pipeline::renderResizedPhotoBmp(collage, slot, false, quietHost());
        return slot;
    }
};

TEST_F(PipelineCommandsTest, RotatesTheSelectedPhotoAndReportsIt)
{
    writeConfig("");
    TfrmMain& window = start();
    PipelineCommands commands(window);
    const int slot = addPhoto(window, 200, 100);
    std::vector<int> offered;
    // Records every angle the command offers; the first call answers 90 and later calls return
    // nullopt, which stands for Cancel.
    commands.chooseAngle = [&](QWidget*, int angle) -> std::optional<int> {
        offered.push_back(angle);
        return offered.size() == 1 ? std::optional<int>(90) : std::nullopt;
    };
    window.commands().ToolButtonRotate->setEnabled(true);
    commands.RotateClick();
    const document::ScreenObject& o = window.collage().object(slot);
    // A quarter turn swaps the sides: 200 x 100 becomes 100 x 200.
    EXPECT_EQ(o.RotationAngle, 90);
    EXPECT_EQ(o.Width, 100);
    EXPECT_EQ(o.Height, 200);
    EXPECT_EQ(window.statusText(MainStatusBar::kStatusPanel), "Status: Photo has been rotated.");

    window.setStatusText(MainStatusBar::kStatusPanel, "");
    commands.RotateClick(); // Cancel changes nothing but still reports
    // The second offer is 90, so the command opens the chooser on the object's current angle.
    EXPECT_EQ(offered, (std::vector<int>{0, 90}));
    EXPECT_EQ(o.Width, 100);
    EXPECT_EQ(window.statusText(MainStatusBar::kStatusPanel), "Status: Photo has been rotated.");
    EXPECT_TRUE(m_prompter.messages.empty());
}

TEST_F(PipelineCommandsTest, TheWindowRendersThroughItsOwnPipelineHost)
{
    writeConfig("");
    TfrmMain& window = start();
    PipelineCommands commands(window);
    EXPECT_EQ(&commands.host(), &window.pipelineHost());
    const int slot = addPhoto(window, 40, 30);
    window.renderAllMarkedPhotos();
    EXPECT_TRUE(window.collage().object(slot).ScreenValid);
    EXPECT_EQ(window.statusText(MainStatusBar::kStatusPanel), "Status: Collage Has Been Rendered");
}

TEST_F(PipelineCommandsTest, RotatingAgainGivesTheCornersTheNewBackgroundColour)
{
    // The palette's Apply turns a rotated photo again when the background
    // colour changed, so that its uncovered corners match.
    writeConfig("");
    TfrmMain& window = start();
    PipelineCommands commands(window);
    const int slot = addPhoto(window, 60, 40);
    commands.chooseAngle = [](QWidget*, int) -> std::optional<int> { return 30; };
    window.commands().ToolButtonRotate->setEnabled(true);
    commands.RotateClick();
    document::ScreenObject& o = window.collage().object(slot);
    ASSERT_EQ(o.RotationAngle, 30);
    EXPECT_EQ(o.RotationFillColor, document::kWhite);

    window.collage().BgColor = 0x000000FF;
    window.collage().Background.PaletteColor = 0x000000FF;
    // Cleared so the check below proves that rotatePhotoAgain marks the object for refresh.
    o.NeedsRefresh = 0;
    pipeline::rotatePhotoAgain(window.collage(), slot, commands.host());
    // The fill now follows the new background colour while the angle stays 30.
    EXPECT_EQ(o.RotationFillColor, 0x000000FFu);
    EXPECT_TRUE(o.NeedsRefresh);
    EXPECT_EQ(o.RotationAngle, 30);
}

} // namespace
} // namespace quiltara::app::testing
