/*
 * Tests the miscellaneous settings dialog on its own: loading values into its controls, reading
 * them back, and how the quality box filters typed text. It then drives the dialog from the main
 * window's Settings command and checks the repaint timer and the stored config. It also checks
 * that the help commands open their pages in the help window while the website goes to the
 * desktop, and that every named help page file exists. Dialog answers are registered with
 * whenShown before the menu action that opens the dialog is triggered.
 */
#include "dialogs/app/settings_dialog.h"
#include "ui/help_window.h"
#include "window_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace quiltara::app::testing {
namespace {

TEST(SettingsDialog, ShowsTheSettingsWithTheInvertedBoxes)
{
    TfrmSettings dialog;
    EXPECT_EQ(dialog.windowTitle(), "Miscellaneous Settings");
    // Two of the boxes show the opposite of their setting: splashScreen false leaves Hide Splash
    // checked, and resamplePreview true leaves Quick Preview unchecked, while shrinkEmail and
    // fastRubberband map straight across.
    dialog.load({.jpegCompression = 75,
                 .splashScreen = false,
                 .resamplePreview = true,
                 .shrinkEmail = false,
                 .fastRubberband = true});
    EXPECT_EQ(dialog.edQuality()->text(), "75");
    EXPECT_TRUE(dialog.cbHideSplash()->isChecked());
    EXPECT_FALSE(dialog.cbQuickPreview()->isChecked());
    EXPECT_FALSE(dialog.cbShrinkEmail()->isChecked());
    EXPECT_TRUE(dialog.cbFastRubberband()->isChecked());
    EXPECT_EQ(dialog.cbQuickPreview()->text(), "Enable Quick Preview in Full-Screen Mode  (No resampling)");
    EXPECT_EQ(dialog.cbShrinkEmail()->text(), "Send a smaller vesion of collage when sending email");
    EXPECT_EQ(dialog.cbFastRubberband()->text(), "Repaint canvas less frequently (for slow machines)");

    // settings() reads the controls back, so the inverted boxes must turn into the values loaded;
    // increaseAutoCollageLimit was never loaded and is still expected true.
    const MiscSettings saved = dialog.settings();
    EXPECT_EQ(saved.jpegCompression, 75);
    EXPECT_FALSE(saved.splashScreen);
    EXPECT_TRUE(saved.resamplePreview);
    EXPECT_TRUE(saved.increaseAutoCollageLimit);
}

TEST(SettingsDialog, QualityEditTakesThreeDigitsOrDotsAndTheRuleGivesHundred)
{
    TfrmSettings dialog;
    QLineEdit* edit = dialog.edQuality();
    edit->clear();
    // Typing goes through the edit's key handling, unlike setText, so the filter applies:
    // "a1-5x0.7" loses 'a', '-' and 'x', and of "150.7" only "150" fits.
    QTest::keyClicks(edit, "a1-5x0.7");
    EXPECT_EQ(edit->text(), "150"); // letters and '-' dropped, three characters at most
    // The box shows 150 but settings() gives 100, while "15" reads as 15; an empty box and "9.5"
    // both also read as 100.
    EXPECT_EQ(dialog.settings().jpegCompression, 100);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "15");
    EXPECT_EQ(dialog.settings().jpegCompression, 15);
    edit->clear();
    EXPECT_EQ(dialog.settings().jpegCompression, 100);
    edit->setText("9.5");
    EXPECT_EQ(dialog.settings().jpegCompression, 100);
}

TEST_F(WindowTest, SavingSettingsStoresThemAndSetsTheRepaintPeriod)
{
    // With Fast Rubberband off in the config, the window starts with a 30 ms draw timer.
    writeConfig("[Settings]\nFast Rubberband=0\n");
    TfrmMain& window = start();
    EXPECT_EQ(window.DrawTimer()->interval(), 30);
    whenShown<TfrmSettings>([](TfrmSettings* dialog) {
        dialog->edQuality()->setText("150");
        dialog->cbFastRubberband()->setChecked(true);
        dialog->btnSave()->click();
    });
    // The dialog answer is registered first; triggering the menu opens the dialog, and the
    // registered lambda fills it and presses Save.
    window.commands().menuSettings->trigger();
    // Saving with Fast Rubberband checked gives 300 ms, and the quality typed as 150 is stored as
    // 100 both in the window's settings and in the config text.
    EXPECT_EQ(window.DrawTimer()->interval(), 300);
    EXPECT_EQ(window.settings().misc.jpegCompression, 100);
    const std::string text = config();
    EXPECT_NE(text.find("JPEG Compression=100"), std::string::npos) << text;
    EXPECT_NE(text.find("Fast Rubberband=1"), std::string::npos);
    EXPECT_NE(text.find("Increase Auto Collage Limit=1"), std::string::npos);

    whenShown<TfrmSettings>([](TfrmSettings* dialog) {
        dialog->cbFastRubberband()->setChecked(false);
        dialog->btnSave()->click();
    });
    window.commands().menuSettings->trigger();
    // Unchecking it again gives 50 ms, not the 30 ms the window started with from the config.
    EXPECT_EQ(window.DrawTimer()->interval(), 50);

    // Cancel writes nothing.
    const std::string before = config();
    whenShown<TfrmSettings>([](TfrmSettings* dialog) {
        dialog->edQuality()->setText("5");
        dialog->btnCancel()->click();
    });
    window.commands().menuSettings->trigger();
    // The config text is compared whole, so Cancel must not rewrite the file even with the same
    // content; the quality 5 typed before Cancel is also not taken.
    EXPECT_EQ(config(), before);
    EXPECT_EQ(window.settings().misc.jpegCompression, 100);
}

// Collects the addresses the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every address handed to open, in arrival order.
    QList<QUrl> urls;
public slots:
    // Public slot so QDesktopServices can call it by the name "open" given to setUrlHandler.
    void open(const QUrl& url) { urls << url; }
};

TEST_F(WindowTest, HelpCommandsShowThePagesBesideTheProgramInTheHelpWindow)
{
    writeConfig("");
    TfrmMain& window = start();
    UrlCatcher catcher;
    // Both file and https addresses come here, so a help page opened through the desktop would
    // show up in urls as well.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    std::vector<std::string> shown;
    // The file the help window currently shows, or an empty string while no help window exists.
    const auto page = [&] {
        return HelpWindow::existing()
                   ? HelpWindow::existing()->browser()->source().toLocalFile().toStdString()
                   : std::string();
    };
    window.commands().WhatsNew1->trigger();
    shown.push_back(page());
    window.commands().menuHelpSystem->trigger();
    shown.push_back(page());
    // The website command opens no help page, so no entry is pushed for it.
    window.commands().menuVisitWebsite->trigger();
    whenShown<TfrmSettings>([](TfrmSettings* dialog) {
        // The settings dialog's Help button opens its own page; Cancel then closes the dialog so
        // the trigger below can return.
        dialog->btnHelp()->click();
        dialog->btnCancel()->click();
    });
    window.commands().menuSettings->trigger();
    shown.push_back(page());
    // The handlers are removed before catcher leaves scope, and the help window is deleted so it
    // does not carry into later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    delete HelpWindow::existing();

    EXPECT_EQ(shown, (std::vector<std::string>{(m_folder / "help" / "WhatsNew.htm").string(),
                                               (m_folder / "help" / "index.htm").string(),
                                               (m_folder / "help" / "Settings.htm").string()}));
    // Only the website goes to the desktop's browser.
    ASSERT_EQ(catcher.urls.size(), 1);
    // The single address is the website; none of the three help pages came through the file
    // handler.
    EXPECT_EQ(catcher.urls[0].scheme(), "https");
}

TEST(HelpPages, EveryNamedPageExistsBesideTheProgram)
{
    // The page names are checked in the program folder's help directory; a failure names the
    // missing page.
    for (const char* page :
         {"index",         "NewCollage", "CanvasResize", "Settings",     "Print",         "CropVersusStretch",
          "Masks",         "CustomMask", "Shadow",       "Halo",         "Border",        "Transparency",
          "Rotation",      "Stamps",     "TextDialog",   "OrnateFrames", "LayoutManager", "AutoCollage",
          "CropDialogBox", "WhatsNew"})
        EXPECT_TRUE(fs::exists(fs::path(QUILTARA_PROGRAM_DIR) / "help" / (std::string(page) + ".htm")))
            << page;
}

} // namespace
} // namespace quiltara::app::testing

#include "dialogs_test.moc"
