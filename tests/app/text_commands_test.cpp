/*
 * Tests the text commands, which add, edit and duplicate text objects and copy and paste their
 * settings through the text dialog. The fixture starts the main window and builds TextCommands on
 * it. answerDialog replaces the commands' runDialog hook with a script that loads the dialog's
 * controls, applies the test's steps, runs one preview tick with Timer1Timer and presses OK
 * through btnOKClick. OK only counts while the OK button is enabled, which the preview tick
 * decides. Other tests drive the dialog directly to check the preview timing, the options that
 * exclude each other and the limits on the numeric fields.
 */
#include "app/text_commands.h"

#include "compose/text_drawing.h"
#include "compose/text_object.h"
#include "dialogs/canvas/text_dialog.h"
#include "document/text_field.h"
#include "document/texts.h"
#include "pipeline/pipeline_host.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace quiltara::app::testing {
namespace {

using canvas::TfrmText;

class TextCommandsTest : public WindowTest {
protected:
    // Writes an empty settings file before starting, so every font key checked later comes from
    // this run.
    TfrmMain& startWithText()
    {
        writeConfig("");
        TfrmMain& window = start();
        m_text = std::make_unique<TextCommands>(window, quietHost(), m_textures);
        return window;
    }

    void TearDown() override
    {
        m_text.reset();
        WindowTest::TearDown();
    }

    // The dialog as a person uses it: the given steps, the preview's tick,
    // then OK (or Cancel).
    void answerDialog(const std::function<void(TfrmText&)>& steps, bool ok = true)
    {
        // Records each run, where the dialog sits and whether it has its hinted size, before
        // touching any control.
        m_text->runDialog = [steps, ok, this](TfrmText& dialog) {
            ++m_dialogRuns;
            m_dialogCentre = dialog.frameGeometry().center();
            m_dialogLaidOut = dialog.size() == dialog.sizeHint();
            dialog.loadControls();
            steps(dialog);
            // The preview tick is what enables OK, so it runs after the steps and before OK is
            // looked at.
            dialog.Timer1Timer();
            if (ok && dialog.okButton()->isEnabled())
                return m_text->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            return int(QDialog::Rejected);
        };
    }

    std::vector<std::string> m_textures;
    std::unique_ptr<TextCommands> m_text;
    int m_dialogRuns = 0;
    QPoint m_dialogCentre;
    bool m_dialogLaidOut = false;
};

TEST_F(TextCommandsTest, AddTextMakesATextObjectAndStoresTheFontKeys)
{
    TfrmMain& window = startWithText();
    answerDialog([](TfrmText& dialog) {
        // Each stored line, the last one included, ends in a newline.
        dialog.memo()->setPlainText(QStringLiteral("Hello\nQuiltara"));
        dialog.sizeBox()->setCurrentText(QStringLiteral("36"));
        dialog.attributes()->item(1)->setCheckState(Qt::Checked); // Bold
    });
    // A click on the tool panel's text button reaches the dialog through runDialog.
    QTest::mouseClick(window.commands().sbText, Qt::LeftButton);
    ASSERT_EQ(m_dialogRuns, 1);
    // Centred on the screen at its laid-out size.
    EXPECT_TRUE(m_dialogLaidOut);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Within 2 pixels of the screen's centre, allowing for rounding.
    EXPECT_LE((m_dialogCentre - screenCentre).manhattanLength(), 2)
        << m_dialogCentre.x() << "," << m_dialogCentre.y();
    const document::Collage& collage = window.collage();
    const int slot = collage.SelIndex;
    ASSERT_TRUE(collage.isLive(slot));
    const document::ScreenObject& o = collage.object(slot);
    EXPECT_TRUE(o.IsText);
    EXPECT_EQ(document::textOf(o.TextLine), "Hello\nQuiltara\n");
    EXPECT_EQ(o.TextSize, 36);
    EXPECT_TRUE(o.TextBold);
    EXPECT_TRUE(o.ScreenValid);
    // The object takes its size from the block that the dialog's preview measured.
    EXPECT_EQ(o.Width, m_text->dialog()->TextBlockWidth);
    EXPECT_EQ(o.UnrotatedWidth, m_text->dialog()->TextBlockUnrotatedWidth);
    EXPECT_EQ(window.settings().font.textLine, "Hello\nQuiltara\n");
    EXPECT_TRUE(m_prompter.messages.empty());

    const std::string cfg = config();
    EXPECT_NE(cfg.find("Size=36"), std::string::npos);
    EXPECT_NE(cfg.find("Bold=1"), std::string::npos);
    const std::size_t name = cfg.find("Name=");
    const std::size_t alignment = cfg.find("Alignment Paragraph=");
    ASSERT_NE(name, std::string::npos);
    ASSERT_NE(alignment, std::string::npos);
    // The font name key is written before the paragraph alignment key.
    EXPECT_LT(name, alignment);
    EXPECT_NE(cfg.find("Border Width="), std::string::npos);
}

TEST_F(TextCommandsTest, CancelKeepsWhatThePreviewReadForTheNextText)
{
    TfrmMain& window = startWithText();
    answerDialog(
        [](TfrmText& dialog) {
            dialog.memo()->setPlainText(QStringLiteral("draft"));
            dialog.sizeBox()->setCurrentText(QStringLiteral("52"));
        },
        false);
    // Cancels after the preview tick, so nothing joins the collage but the previewed size and text
    // stay.
    m_text->addTextClick(false, true);
    EXPECT_EQ(window.collage().NumObjects, 0);
    // Size 52 and the text were read by the preview tick, not by OK.
    EXPECT_EQ(m_text->TextSettings().TextSize, 52);
    EXPECT_EQ(m_text->TextSettings().TextLine, "draft\n");
    // It is the text written to the settings at exit.
    EXPECT_EQ(window.settings().font.textLine, "draft\n");
    // The next dialog opens on them.
    m_text->dialog()->loadControls();
    EXPECT_EQ(m_text->dialog()->sizeBox()->currentText(), "52");
    EXPECT_EQ(m_text->dialog()->memo()->toPlainText(), "draft");
}

TEST_F(TextCommandsTest, AnEmptyTextIsNotPreviewedAndOkStaysDisabled)
{
    startWithText();
    TfrmText& dialog = *m_text->dialog();
    dialog.loadControls();
    // With empty text, the tick leaves OK disabled.
    dialog.memo()->setPlainText(QString());
    dialog.Timer1Timer();
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // A text whose first line is empty also keeps OK disabled.
    dialog.memo()->setPlainText(QStringLiteral("\nsecond line only"));
    dialog.Timer1Timer();
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.memo()->setPlainText(QStringLiteral("now"));
    dialog.Timer1Timer();
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // Some text gives a preview image and enables OK.
    EXPECT_FALSE(dialog.previewImage().isNull());
}

// Typing waits for a whole second after the last key (on a monotonic clock);
// any other change is previewed at the next tick.
TEST_F(TextCommandsTest, TypingIsPreviewedASecondAfterTheLastKeyOtherChangesAtTheNextTick)
{
    startWithText();
    TfrmText& dialog = *m_text->dialog();
    dialog.loadControls();
    // A first tick on the loaded controls, so OK starts enabled.
    dialog.Timer1Timer();
    ASSERT_TRUE(dialog.okButton()->isEnabled());

    dialog.attributes()->item(2)->setCheckState(Qt::Checked); // Italic
    // Any change disables OK until the next tick previews it.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.Timer1Timer();
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_TRUE(m_text->TextSettings().TextItalic);

    QTest::keyClick(dialog.memo(), Qt::Key_Z);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // A tick straight after the key finds less than a second since the last key and keeps OK
    // disabled.
    dialog.Timer1Timer();
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // 1050 ms is just past the one-second wait.
    QTest::qWait(1050);
    dialog.Timer1Timer();
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // The Z key arrives in the text as a lowercase z.
    EXPECT_NE(m_text->TextSettings().TextLine.find('z'), std::string::npos);
}

TEST_F(TextCommandsTest, ShadowAndHaloExcludeEachOtherAsDoTextureAndGradient)
{
    startWithText();
    TfrmText& dialog = *m_text->dialog();
    dialog.loadControls();
    QTest::mouseClick(dialog.shadowBox(), Qt::LeftButton);
    // The shadow box is ticked; ticking the halo box next clears it.
    EXPECT_TRUE(dialog.shadowBox()->isChecked());
    QTest::mouseClick(dialog.haloBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog.haloBox()->isChecked());
    EXPECT_FALSE(dialog.shadowBox()->isChecked());
    // Page 3 holds the texture box and page 4 the gradient box.
    dialog.pages()->setCurrentIndex(3);
    QTest::mouseClick(dialog.textureBox(), Qt::LeftButton);
    dialog.pages()->setCurrentIndex(4);
    QTest::mouseClick(dialog.gradientBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog.gradientBox()->isChecked());
    EXPECT_FALSE(dialog.textureBox()->isChecked());
}

TEST_F(TextCommandsTest, IntensityDepthAndAngleEditsFollowTheirRules)
{
    startWithText();
    TfrmText& dialog = *m_text->dialog();
    dialog.loadControls();
    dialog.memo()->setPlainText(QStringLiteral("x"));
    struct Case {
        const char* intensity;
        int grey;
    };
    // The stored grey is 25 times the intensity: 1 gives 25, 10 gives 250, and 15, over the limit,
    // is set back to 5 and gives 125.
    for (const Case c : {Case{"1", 25}, Case{"10", 250}, Case{"15", 125}}) {
        dialog.intensityEdit()->setText(QString::fromUtf8(c.intensity));
        emit dialog.intensityEdit()->editingFinished();
        dialog.Timer1Timer();
        EXPECT_EQ(m_text->TextSettings().TextShadowIntensity, c.grey) << c.intensity;
    }
    // The field is left showing the value it was set back to.
    EXPECT_EQ(dialog.intensityEdit()->text(), "5");
    dialog.shadowDepthEdit()->setText(QStringLiteral("21"));
    // A depth of 21 is refused and the field goes back to 5; 15 is kept.
    emit dialog.shadowDepthEdit()->editingFinished();
    EXPECT_EQ(dialog.shadowDepthEdit()->text(), "5");
    dialog.shadowDepthEdit()->setText(QStringLiteral("15"));
    emit dialog.shadowDepthEdit()->editingFinished();
    EXPECT_EQ(dialog.shadowDepthEdit()->text(), "15");
    // The angle's up-down steps by 5 and wraps around.
    dialog.angleEdit()->setText(QStringLiteral("355"));
    emit dialog.angleEdit()->editingFinished();
    // One step up from 355 gives 360, which wraps to 0.
    QTest::mouseClick(dialog.angleUpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.angleEdit()->text(), "0");
    EXPECT_EQ(m_text->TextSettings().TextRotationAngle, 0);
    dialog.angleEdit()->setText(QStringLiteral("400"));
    // 400 is out of range and comes back as 0.
    emit dialog.angleEdit()->editingFinished();
    EXPECT_EQ(dialog.angleEdit()->text(), "0");
    // The dial points east at 0 and north at 90 (cos 270 degrees is a
    // hair below 0 in doubles, so the floor takes one pixel off).
    EXPECT_EQ(TfrmText::dialEnd(0, 34, 34), QPoint(32, 17));
    EXPECT_EQ(TfrmText::dialEnd(90, 34, 34), QPoint(16, 2));
    EXPECT_EQ(TfrmText::dialEnd(180, 34, 34), QPoint(2, 17));
}

TEST_F(TextCommandsTest, AFullCollageRefusesNewTextBeforeTheDialog)
{
    TfrmMain& window = startWithText();
    // Fills every slot with a live photo, so no room is left.
    for (int i = 0; i < document::kMaxObjects; ++i) {
        const int slot = document::AddNewSelection(window.collage(), 0, 0, 10, 10);
        window.collage().object(slot).InUse = 1;
        window.collage().object(slot).IsPhoto = 1;
    }
    answerDialog([](TfrmText&) {});
    m_text->addTextClick(false, true);
    // The collage is full, so the dialog never runs and the full-collage message is shown.
    EXPECT_EQ(m_dialogRuns, 0);
    ASSERT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_EQ(m_prompter.messages[0].text.toStdString(), document::kCollageFullMessage);
}

// The dialog's own OK button puts the text on the collage and closes the
// dialog as accepted; an OK the collage refuses shows why and leaves the
// dialog open.
TEST_F(TextCommandsTest, TheDialogsOkButtonAddsTheTextAndClosesTheDialogUnlessRefused)
{
    TfrmMain& window = startWithText();
    document::Collage& collage = window.collage();
    bool fillFirst = false;
    m_text->runDialog = [&](TfrmText& dialog) {
        dialog.loadControls();
        dialog.memo()->setPlainText(QStringLiteral("Hi"));
        dialog.Timer1Timer();
        // Room was checked before the dialog opened; it can go meanwhile.
        while (fillFirst && compose::hasFreeSlot(collage)) {
            const int slot = document::AddNewSelection(collage, 0, 0, 10, 10);
            collage.object(slot).InUse = 1;
            collage.object(slot).IsPhoto = 1;
        }
        // Starts as rejected, so the result read back is set by the OK click alone.
        dialog.setResult(QDialog::Rejected);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        return dialog.result();
    };
    m_text->addTextClick(false, true);
    // OK with room: the result is accepted, and the one text object is selected.
    EXPECT_EQ(m_text->dialog()->result(), QDialog::Accepted);
    ASSERT_EQ(collage.NumObjects, 1);
    EXPECT_EQ(document::textOf(collage.object(collage.SelIndex).TextLine), "Hi\n");
    EXPECT_TRUE(m_prompter.messages.empty());

    fillFirst = true;
    m_text->addTextClick(false, true);
    // OK after the fill: the collage refuses, the result stays rejected and one message explains
    // why; the count comes from the fill and has no text added.
    EXPECT_EQ(m_text->dialog()->result(), QDialog::Rejected);
    EXPECT_EQ(collage.NumObjects, document::kMaxObjects);
    ASSERT_EQ(m_prompter.messages.size(), 1u);
}

TEST_F(TextCommandsTest, EditDuplicateCopyAndPaste)
{
    TfrmMain& window = startWithText();
    document::Collage& collage = window.collage();
    answerDialog([](TfrmText& dialog) { dialog.memo()->setPlainText(QStringLiteral("first")); });
    m_text->addTextClick(false, true);
    const int first = collage.SelIndex;
    // Moving the object and updating its selection rectangle lets the edit show that it keeps the
    // position.
    collage.object(first).Left = 300;
    document::UpdateSelRect(collage, first);

    // Edit: the same object, in place, with the new text.
    answerDialog([](TfrmText& dialog) {
        EXPECT_EQ(dialog.memo()->toPlainText(), "first");
        dialog.memo()->setPlainText(QStringLiteral("first, longer"));
        dialog.backgroundBox()->setChecked(true);
    });
    // Edit reopens the dialog on the selected object's own text.
    m_text->menuPhotoEditTextClick();
    EXPECT_EQ(collage.NumObjects, 1);
    EXPECT_EQ(collage.object(first).Left, 300);
    EXPECT_EQ(document::textOf(collage.object(first).TextLine), "first, longer\n");
    EXPECT_TRUE(collage.object(first).TextBackground);

    // Duplicate: a new object that starts from the selected one.
    answerDialog([](TfrmText&) {});
    m_text->menuDuplicateTextClick();
    ASSERT_EQ(collage.NumObjects, 2);
    const int second = collage.SelIndex;
    EXPECT_NE(second, first);
    EXPECT_EQ(document::textOf(collage.object(second).TextLine), "first, longer\n");
    EXPECT_TRUE(collage.object(second).TextBackground);

    // Copy the first one's attributes onto a plain third one.
    collage.SelIndex = first;
    // Copies the first object's text attributes and raises the window's flag for pasting.
    m_text->menuCopyTextSettingsClick();
    EXPECT_TRUE(window.TextAttributesCopied);
    answerDialog([](TfrmText& dialog) {
        dialog.memo()->setPlainText(QStringLiteral("third"));
        dialog.backgroundBox()->setChecked(false);
        dialog.sizeBox()->setCurrentText(QStringLiteral("9"));
    });
    m_text->addTextClick(false, true);
    const int third = collage.SelIndex;
    EXPECT_FALSE(collage.object(third).TextBackground);
    // Pasting brings the first object's background and size, replacing the 9, while the third
    // object keeps its own text and is rendered again.
    m_text->menuPasteTextSettingsClick();
    EXPECT_TRUE(collage.object(third).TextBackground);
    EXPECT_EQ(document::textOf(collage.object(third).TextLine), "third\n");
    EXPECT_EQ(collage.object(third).TextSize, collage.object(first).TextSize);
    EXPECT_TRUE(collage.object(third).ScreenValid);
    EXPECT_TRUE(m_prompter.messages.empty());
}

} // namespace
} // namespace quiltara::app::testing
