/*
 * Tests that drive the new-collage and canvas-size dialogs offscreen through their named child
 * widgets, checking labels, enabled states, input filtering and what OK accepts or refuses. The
 * Dialogs fixture adds to ProjectTest by installing a RecordingPrompter around each test, so every
 * message box a dialog raises becomes a string in a vector that the test can compare against texts
 * constants. Each test builds a form with openNewCollageForm or openCanvasSizeForm, wraps it in a
 * dialog, shows it, then clicks and types and reads the labels and form() back. main sets the
 * offscreen platform when none is given and builds the QApplication before Google Test runs.
 */
#include "../../document/project_fixture.h"
#include "dialogs/document/canvas_size_dialog.h"
#include "dialogs/document/new_collage_dialog.h"
#include "document/collage.h"
#include "document/texts.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace quiltara::document {
namespace {

using namespace testing;

// Records the boxes instead of showing them.
class RecordingPrompter : public app::Prompter {
public:
    // Keeps only the text; the kind and the caption are dropped, so tests compare plain strings in
    // the order the boxes were raised.
    void message(QWidget*, app::BoxKind kind, const QString& text, const QString&) override
    {
        messages.push_back(text.toStdString());
    }
    // Never cleared within a test, so later checks look at back() for the newest box.
    std::vector<std::string> messages;
};

class Dialogs : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Installed after the base SetUp so any box raised during the test reaches m_prompter
        // rather than the screen.
        app::setPrompter(&m_prompter);
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so no pointer to this fixture's member remains
        // installed once the fixture is gone.
        app::setPrompter(nullptr);
        ProjectTest::TearDown();
    }

    // Finds a child by objectName; a missing one records a non-fatal failure naming it and returns
    // nullptr.
    template <typename Widget>
    static Widget* child(QWidget& dialog, const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The dialogs show derived values in labels, so most checks read a label's text by name.
    static QString label(QWidget& dialog, const char* name) { return child<QLabel>(dialog, name)->text(); }

    RecordingPrompter m_prompter;
};

TEST_F(Dialogs, NewCollageShowsWhatTheChoicesMake)
{
    Collage collage;
    collage.CanvasWidth = 1600;
    collage.CanvasHeight = 1200;
    // An empty options set lets the form choose its defaults; here print size 1 in orientation 1
    // gives 900 x 600.
    NewCollageDialog dialog(nullptr, openNewCollageForm(collage, {}));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "New Collage");
    // The title bar has no close button, so the dialog can only be left through its own buttons.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbPrintSize1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbOrientation1")->isChecked());
    EXPECT_EQ(label(dialog, "lblPixelWidth"), "900");
    EXPECT_EQ(label(dialog, "lblPixelHeight"), "600");
    // Below one megapixel a bound is shown instead of the value: 900 x 600 is 540000 pixels.
    EXPECT_EQ(label(dialog, "lblMegaPixels"), "< 1.0");
    EXPECT_EQ(label(dialog, "lblPrintSize"), "4\" x 6\"");
    EXPECT_FALSE(child<QLineEdit>(dialog, "edWidth")->isEnabled());

    child<QRadioButton>(dialog, "rbPrintSize3")->click();
    child<QRadioButton>(dialog, "rbOrientation0")->click();
    // Row 0 of the resolution list together with print size 3 in orientation 0 gives 576 x 720.
    child<QListWidget>(dialog, "lbResolution")->setCurrentRow(0);
    EXPECT_EQ(label(dialog, "lblPixelWidth"), "576");
    EXPECT_EQ(label(dialog, "lblPixelHeight"), "720");
    EXPECT_EQ(child<QLineEdit>(dialog, "edWidth")->text(), "576");
    // 576 / 720 = 0.80; width below height is reported as Portrait.
    EXPECT_EQ(label(dialog, "lblAspect"), "0.80");
    EXPECT_EQ(label(dialog, "lblOrientation"), "Portrait");

    // Digital print overrides the resolution list: it is disabled, shows its fixed entry, and the
    // width rises to 1712.
    child<QCheckBox>(dialog, "cbDigitalPrint")->setChecked(true);
    EXPECT_EQ(label(dialog, "lblPixelWidth"), "1712");
    EXPECT_FALSE(child<QListWidget>(dialog, "lbResolution")->isEnabled());
    EXPECT_EQ(child<QListWidget>(dialog, "lbResolution")->currentItem()->text(), "Digital Print Processing");

    // The custom size enables the width field and disables digital print, since the pixel size is
    // then typed.
    child<QRadioButton>(dialog, "rbPrintSize5")->click();
    EXPECT_TRUE(child<QLineEdit>(dialog, "edWidth")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbDigitalPrint")->isEnabled());
    EXPECT_EQ(label(dialog, "lblPrintSize"), "Custom");
}

TEST_F(Dialogs, NewCollageTakesOnlyWhatItsEditsAllow)
{
    Collage collage;
    // Opened on the custom size so the width field accepts typing.
    NewCollageDialog dialog(nullptr, openNewCollageForm(collage, {.printSize = kCustomSize}));
    dialog.show();
    auto* name = child<QLineEdit>(dialog, "edName");
    // Spaces become underscores and "/" and ":" are refused, so "my trip/2:x" ends as "my_trip2x".
    QTest::keyClicks(name, "my trip/2:x");
    EXPECT_EQ(name->text(), "my_trip2x");
    auto* width = child<QLineEdit>(dialog, "edWidth");
    // Selecting all first makes the typed digits replace the default width rather than append to
    // it.
    width->selectAll();
    QTest::keyClicks(width, "12a34x");
    EXPECT_EQ(width->text(), "1234");
    // The label and the form follow each keystroke, without waiting for OK.
    EXPECT_EQ(label(dialog, "lblPixelWidth"), "1234");
    EXPECT_EQ(dialog.form().pixelWidth, 1234);
}

TEST_F(Dialogs, NewCollageOkChecksBeforeClosing)
{
    // A folder of this name in the project makes "Taken" collide on OK.
    fs::create_directories(projectFolder("Taken"));
    Collage collage;
    NewCollageDialog dialog(nullptr, openNewCollageForm(collage, {}));
    dialog.show();
    auto* ok = child<QPushButton>(dialog, "btnOK");
    ok->click();
    // With no name the first check fails alone: exactly one box, and the dialog stays open.
    EXPECT_EQ(m_prompter.messages, std::vector<std::string>{texts::kEnterName});
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClicks(child<QLineEdit>(dialog, "edName"), "Taken");
    ok->click();
    EXPECT_EQ(m_prompter.messages.back(), texts::kFolderExists);

    // Print size 4 at resolution row 2 passes the name checks but is too large; row 1 of the same
    // size gives 2100 x 1650 and is accepted.
    child<QRadioButton>(dialog, "rbPrintSize4")->click();
    child<QListWidget>(dialog, "lbResolution")->setCurrentRow(2);
    ok->click();
    EXPECT_EQ(m_prompter.messages.back(), texts::kNewCollageTooLarge);

    child<QListWidget>(dialog, "lbResolution")->setCurrentRow(1);
    // keyClicks appends, so the old name is cleared first.
    child<QLineEdit>(dialog, "edName")->clear();
    QTest::keyClicks(child<QLineEdit>(dialog, "edName"), "Fresh");
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.form().name, "Fresh");
    EXPECT_EQ(dialog.form().pixelWidth, 2100);
    EXPECT_EQ(dialog.form().pixelHeight, 1650);
}

TEST_F(Dialogs, CanvasSizeRefusesWhatItMustAndTakesTheRest)
{
    Collage collage;
    collage.CanvasWidth = 800;
    collage.CanvasHeight = 600;
    CanvasSizeDialog dialog(nullptr, openCanvasSizeForm(collage));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Collage Size");
    EXPECT_EQ(label(dialog, "lblCollageWidth"), "800");
    auto* width = child<QLineEdit>(dialog, "edNewWidth");
    auto* height = child<QLineEdit>(dialog, "edNewHeight");
    EXPECT_EQ(width->text(), "800");

    width->clear();
    // The letter is filtered out, leaving 19, which OK then refuses as out of range.
    QTest::keyClicks(width, "19x");
    EXPECT_EQ(width->text(), "19");
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(m_prompter.messages, std::vector<std::string>{texts::kWidthOutOfRange});
    // A refused OK leaves the dialog without an Accepted result.
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    width->setText("4000");
    height->setText("3000");
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The form keeps the width as text.
    EXPECT_EQ(dialog.form().widthText, "4000");
}

} // namespace
} // namespace quiltara::document

// QApplication must exist before any test builds a widget; an explicit QT_QPA_PLATFORM from the
// environment is left as it is.
int main(int argc, char** argv)
{
    // Also when ctest lists the tests, which it does without the test
    // environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
