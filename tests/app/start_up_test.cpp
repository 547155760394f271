/*
 * Start-up and shut-down tests of the main window. Each starts it through the WindowTest fixture,
 * with a settings file written beforehand or none at all, and a recording prompter in place of
 * message boxes. They check the defaults on a first start, and how a stored desktop and tool bar
 * layout is restored, kept on the screen and written back at exit. They also cover the note for
 * displays under 32 bits, the welcome dialog's flow with a scripted collage life cycle, the
 * minimum window size kept by the timer, the save question on exit, and the splash and about
 * windows. Many tests wait on the event loop with waitFor, because the welcome dialog and the
 * error reports only come after show().
 */
#include "app/command_gate.h"
#include "app/control_bar.h"
#include "app/tool_panel.h"
#include "base/action_log.h"
#include "canvas/collage_view.h"
#include "dialogs/app/about_window.h"
#include "dialogs/app/welcome_dialog.h"
#include "imaging/pixel_format.h"
#include "window_test_support.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace quiltara::app::testing {
namespace {

// Start options that report a display of the given colour depth.
StartOptions display(int bitsPerPixel)
{
    StartOptions options;
    options.displayBitsPerPixel = bitsPerPixel;
    return options;
}

// Start options with a single command-line argument, such as a collage path given at launch.
StartOptions withArgument(const char* argument)
{
    StartOptions options;
    options.arguments = QStringList{QString::fromUtf8(argument)};
    return options;
}

TEST_F(WindowTest, FirstStartWithoutSettingsFileUsesTheDefaults)
{
    // There is no writeConfig here, so start() finds no settings file at all.
    TfrmMain& window = start();
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(window.toolBarsShowCaptions());
    EXPECT_TRUE(window.commands().menuShowAllButtons->isChecked());
    EXPECT_EQ(window.scrollBoxTools()->width(), 140);
    EXPECT_EQ(window.settings().misc.jpegCompression, 90);
    EXPECT_TRUE(window.settings().misc.splashScreen);
    EXPECT_EQ(window.settings().folders.photoOpen, PicturesFolder());
    EXPECT_EQ(window.settings().folders.photoSave, PicturesFolder());
    // The draw timer's default is 30 ms; the stored Fast Rubberband setting in the next test makes
    // it 100.
    EXPECT_EQ(window.DrawTimer()->interval(), 30);
    // The empty collage.
    const document::Collage& collage = window.collage();
    EXPECT_EQ(collage.CanvasWidth, 1600);
    EXPECT_EQ(collage.CanvasHeight, 1200);
    EXPECT_EQ(collage.Zoom, 1.0f);
    EXPECT_EQ(collage.FillType, 0);
    EXPECT_EQ(collage.Background.PaletteColor, document::kWhite);
    EXPECT_EQ(collage.NumSlots, 0);
    // The workspace tree.
    for (const std::string& folder : {WorkspaceRoot(), CollagesFolder(), DataFolder(), TempDataFolder(),
                                      joinPath(TempDataFolder(), "Textures")})
        EXPECT_TRUE(FolderExistsQuiet(folder)) << folder;
    // The action log records form creation and initialisation; the padding after each name is the
    // log's fixed-width column.
    const std::string log = readFile(m_folder / "actions.log");
    EXPECT_NE(log.find("FormCreate                     | START "), std::string::npos);
    EXPECT_NE(log.find("Initialize                     | \n"), std::string::npos);
}

TEST_F(WindowTest, StoredLayoutIsRestoredAndWrittenBackAtExit)
{
    // Fast Rubberband=1 is what sets the draw timer to 100 ms below, and Visible=0 folds the
    // vertical tool panel.
    writeConfig("[Desktop]\nLeft=0\nTop=30\nWidth=780\nHeight=500\n"
                "[ToolBar1]\nButtonHeight=60\nButtonWidth=45\nShowCaptions=1\n"
                "[VertToolBar]\nVisible=0\n[Settings]\nFast Rubberband=1\n");
    {
        TfrmMain& window = start();
        EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(window.size(), QSize(780, 500));
        EXPECT_EQ(window.mainToolBarButtonSize(), QSize(60, 45));
        // A folded tool panel is 13 pixels wide, against the default 140, and its toggle offers to
        // expand it.
        EXPECT_EQ(window.scrollBoxTools()->width(), 13);
        EXPECT_EQ(window.commands().sbToolbar->toolTip(), "Expand Panel");
        EXPECT_FALSE(window.commands().menuShowToolPanel->isChecked());
        EXPECT_EQ(window.DrawTimer()->interval(), 100);
        // Closing runs the exit steps that write the settings back.
        window.close();
    }
    const std::string text = config();
    const auto bar1 = text.find("[ToolBar1]");
    ASSERT_NE(bar1, std::string::npos);
    // The section runs up to the first blank line; Left and Top were not in the stored file, yet
    // they are written as 0.
    const std::string toolBar1 = text.substr(bar1, text.find("\n\n", bar1) - bar1);
    for (const char* key :
         {"\nLeft=0", "\nTop=0", "\nButtonHeight=60", "\nButtonWidth=45", "\nShowCaptions=1"})
        EXPECT_NE(toolBar1.find(key), std::string::npos) << key << " in " << toolBar1;
    EXPECT_NE(text.find("[VertToolBar]\nVisible=0\n"), std::string::npos);
    EXPECT_NE(text.find("Width=780\nHeight=500\n"), std::string::npos);
    // A tool bar absent from the stored file is still written, at 0, 0.
    EXPECT_NE(text.find("[CollageZoomToolbar]\nLeft=0\nTop=0\n"), std::string::npos);
    EXPECT_NE(readFile(m_folder / "actions.log").find("SaveDesktopSettings"), std::string::npos);

    // A second start reads the file just written and gets the same button size.
    TfrmMain& again = start();
    EXPECT_EQ(again.mainToolBarButtonSize(), QSize(60, 45));
}

TEST_F(WindowTest, AStoredWindowComesUpOnTheScreenAndNoLargerThanIt)
{
    // The available area of the primary screen, which every restored window that is not maximised
    // must fit inside.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* desktop;
        bool maximised;
    };
    // Positions off the screen on either side must be pulled back onto it; sizes larger than any
    // screen, up to the largest int, come up maximised instead.
    const Case cases[] = {
        {"Left=5000\nTop=5000\nWidth=300\nHeight=200\n", false},
        {"Left=-4000\nTop=10\nWidth=300\nHeight=200\n", false},
        {"Left=0\nTop=0\nWidth=20000\nHeight=20000\n", true},
        {"Left=0\nTop=0\nWidth=100000\nHeight=100000\n", true},
        {"Left=0\nTop=0\nWidth=2147483647\nHeight=2147483647\n", true},
    };
    for (const Case& c : cases) {
        // Each round also stores negative button sizes, which must be read, and written back, as
        // the default.
        writeConfig(std::string("[Desktop]\n") + c.desktop + "[ToolBar1]\nButtonHeight=-5\nButtonWidth=-5\n");
        {
            TfrmMain& window = start();
            window.show();
            EXPECT_EQ(bool(window.windowState() & Qt::WindowMaximized), c.maximised) << c.desktop;
            if (!c.maximised)
                EXPECT_TRUE(screen.contains(QRect(window.pos(), window.size()))) << c.desktop;
            // Tool bar buttons of a size no bar can show are read as the default.
            EXPECT_EQ(window.mainToolBarButtonSize(), QSize(40, 50));
            window.close();
        }
        // Read straight from the file after closing, so the stored position is checked as well as
        // the shown one.
        const Settings stored = ReadSettings(configPath().string(), "");
        if (!c.maximised) {
            EXPECT_TRUE(screen.contains(
                QRect(stored.desktop.left, stored.desktop.top, stored.desktop.width, stored.desktop.height)))
                << c.desktop << " came back as " << config();
        }
        EXPECT_EQ(stored.toolBar1.buttonWidth, 40);
    }
}

TEST_F(WindowTest, ResizedMainToolBarButtonsSurviveARestart)
{
    writeConfig("");
    {
        TfrmMain& window = start();
        // A size changed at run time must be saved at exit even though the settings file started
        // empty.
        window.setMainToolBarButtonSize(60, 45);
        window.close();
    }
    const std::string text = config();
    const auto section = text.find("[ToolBar1]");
    ASSERT_NE(section, std::string::npos);
    EXPECT_NE(text.find("ButtonHeight=60", section), std::string::npos);
    EXPECT_NE(text.find("ButtonWidth=45", section), std::string::npos);
    EXPECT_EQ(start().mainToolBarButtonSize(), QSize(60, 45));
}

TEST_F(WindowTest, ColourNoteIsShownOnceOnADisplayOfLessThan32Bits)
{
    writeConfig("");
    // A 16-bit display raises one information note and records CheckVideo=1, so later starts stay
    // silent.
    start(display(16));
    ASSERT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_EQ(m_prompter.messages[0].kind, BoxKind::Information);
    EXPECT_EQ(m_prompter.messages[0].text,
              "Note: For optimal performance a video card with 32-bit color  is recommended");
    EXPECT_NE(config().find("[VideoDriver]\nCheckVideo=1"), std::string::npos);
    // The working pixel size is 4 bytes on a 16-bit display, 3 on a 24-bit one and 4 again on 32.
    EXPECT_EQ(imaging::workingBytesPerPixel(), 4);

    start(display(16));
    EXPECT_EQ(m_prompter.messages.size(), 1u); // silent from now on

    start(display(24));
    EXPECT_EQ(imaging::workingBytesPerPixel(), 3);
    start(display(32));
    EXPECT_EQ(imaging::workingBytesPerPixel(), 4);
    // Neither 24 nor 32 bits raises the note.
    EXPECT_EQ(m_prompter.messages.size(), 1u);
}

TEST_F(WindowTest, WrongStartFolderIsReportedWhenThePanelPaintsAndTheProgramCloses)
{
    // Without the resources folder, the program is taken to be running from the wrong folder.
    fs::remove(m_folder / "resources");
    writeConfig("");
    TfrmMain& window = start();
    window.show();
    // The report waits until the panel paints, so it only comes after show().
    ASSERT_TRUE(waitFor([&] { return !m_prompter.messages.empty(); }));
    EXPECT_EQ(m_prompter.messages[0].text,
              "You seem to be running Quiltara from the wrong directory.\n"
              "Please run from the installation folder or reinstall if necessary");
    // After the report the window closes by itself, and that stays the only message.
    EXPECT_TRUE(waitFor([&] { return !window.isVisible(); }));
    EXPECT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_NE(readFile(m_folder / "actions.log").find("FormClose"), std::string::npos); // closing steps ran
}

TEST_F(WindowTest, WelcomeOffersOnlyWhatExistsAndExitEndsTheProgram)
{
    writeConfig("");
    TfrmMain& window = start();
    // Each flag starts at the opposite of the expected answer, so a callback that never runs fails
    // the checks.
    bool newEnabled = true;
    bool openEnabled = true;
    bool noCloseBox = false;
    // Runs when the welcome dialog appears; what it finds is copied out and checked after the
    // window has closed.
    whenShown<TfrmWelcome>([&](TfrmWelcome* welcome) {
        EXPECT_EQ(welcome->windowTitle(), "Welcome");
        EXPECT_TRUE(window.WelcomeShowing);
        newEnabled = welcome->btnNewCollage()->isEnabled();
        openEnabled = welcome->btnOpenCollage()->isEnabled();
        noCloseBox = !(welcome->windowFlags() & Qt::WindowCloseButtonHint);
        welcome->close(); // refused: only the buttons end it
        EXPECT_TRUE(welcome->isVisible());
        welcome->btnExit()->click();
    });
    window.show();
    // Exit on the welcome dialog ends the whole program, so the main window hides.
    ASSERT_TRUE(waitFor([&] { return !window.isVisible(); }, 5000));
    EXPECT_FALSE(newEnabled);
    EXPECT_FALSE(openEnabled);
    EXPECT_TRUE(noCloseBox);
    EXPECT_FALSE(config().empty()); // the closing steps wrote the settings
}

TEST_F(WindowTest, CommandLineCollageIsOpenedAndTheWelcomeDialogOnlyFollowsAFailure)
{
    // Runs the same start twice, once with an open that succeeds and once with one that fails.
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "opened" : "failed");
        writeConfig("");
        TfrmMain& window = start(withArgument("/tmp/Beach.CLG"));
        std::vector<std::string> events;
        ScriptedLifeCycle project;
        // Records the open and checks that nothing has been rendered before it.
        project.open = [&](const std::string& path) {
            events.push_back("open " + path);
            EXPECT_EQ(renderPassesLogged(m_folder / "actions.log"), 0);
            return opens;
        };
        window.setCollageLifeCycle(&project);
        // Only a failed open should bring up the welcome dialog, so the callback is set only then.
        if (!opens)
            whenShown<TfrmWelcome>([&](TfrmWelcome* welcome) {
                events.push_back("welcome");
                welcome->btnExit()->click();
            });
        window.show();
        if (opens) {
            // The 200 ms timer runs on, and no Welcome dialog comes.
            ASSERT_TRUE(waitFor([&] { return window.Timer1()->interval() == 200; }));
            // Waits 300 ms more to give any welcome dialog time to appear.
            QTest::qWait(300);
            EXPECT_FALSE(window.findChild<TfrmWelcome*>());
            EXPECT_TRUE(window.isVisible());
            // Opened, then rendered; the timer's later redraws may render
            // again.
            ASSERT_GE(events.size(), 1u);
            EXPECT_EQ(events[0], "open /tmp/Beach.CLG");
            EXPECT_GE(renderPassesLogged(m_folder / "actions.log"), 1);
            EXPECT_EQ(std::count(events.begin(), events.end(), "welcome"), 0);
            window.close();
        } else {
            ASSERT_TRUE(waitFor([&] { return !window.isVisible(); }, 5000));
            EXPECT_EQ(events, (std::vector<std::string>{"open /tmp/Beach.CLG", "welcome"}));
            // A failed open leads straight to the welcome dialog with no render pass.
            EXPECT_EQ(renderPassesLogged(m_folder / "actions.log"), 0);
        }
    }
}

TEST_F(WindowTest, CommandLineCollageIsLoggedWhileOpeningDoesNotExist)
{
    writeConfig("");
    // No scripted life cycle is set, so the window's own opening runs on a path that does not
    // exist, and the path must still reach the action log.
    TfrmMain& window = start(withArgument("/tmp/Beach.CLG"));
    whenShown<TfrmWelcome>([&](TfrmWelcome* welcome) { welcome->btnExit()->click(); });
    window.show();
    ASSERT_TRUE(waitFor([&] { return !window.isVisible(); }, 5000));
    EXPECT_NE(readFile(m_folder / "actions.log").find("/tmp/Beach.CLG"), std::string::npos);
}

TEST_F(WindowTest, WelcomeOpenHidesTheDialogAndShowsItAgainWhenOpeningFails)
{
    writeConfig("");
    TfrmMain& window = start();
    int attempts = 0;
    bool hiddenWhileOpening = false;
    ScriptedLifeCycle project;
    window.setCollageLifeCycle(&project);
    // Checked on each open: the welcome dialog is hidden and status panel 7 shows the opening
    // text; only the second attempt succeeds.
    project.open = [&](const std::string& path) {
        hiddenWhileOpening = !window.findChild<TfrmWelcome*>()->isVisible();
        EXPECT_EQ(window.statusText(7), "Status: Opening Collage ... ");
        EXPECT_EQ(path, "/tmp/x.CLG");
        return ++attempts == 2;
    };
    // The prompter answers the open-file question with this path.
    m_prompter.openAnswer = "/tmp/x.CLG";
    // A modified collage must come back unmodified after a successful open.
    window.collage().CollageModified = true;
    whenShown<TfrmWelcome>([&](TfrmWelcome* welcome) {
        welcome->btnOpenCollage()->click(); // fails: the dialog comes back
        EXPECT_TRUE(welcome->isVisible());
        welcome->btnOpenCollage()->click();
    });
    window.show();
    // Waits for both attempts and for the timer to be set to 200 ms.
    ASSERT_TRUE(waitFor([&] { return attempts == 2 && window.Timer1()->interval() == 200; }, 5000));
    EXPECT_TRUE(hiddenWhileOpening);
    EXPECT_GE(renderPassesLogged(m_folder / "actions.log"), 1);
    EXPECT_FALSE(window.collage().CollageModified);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(WindowTest, AfterTheWelcomeTheTimerKeepsTheMinimumWindowSize)
{
    // A stored 800 by 600 window, so it starts unmaximised and can be resized.
    writeConfig("[Desktop]\nLeft=10\nTop=10\nWidth=800\nHeight=600\n");
    TfrmMain& window = start();
    ScriptedLifeCycle project;
    window.setCollageLifeCycle(&project);
    whenShown<TfrmWelcome>([&](TfrmWelcome* welcome) { welcome->btnNewCollage()->click(); });
    window.show();
    ASSERT_TRUE(
        waitFor([&] { return window.Timer1()->interval() == 200 && window.Timer1()->isActive(); }, 5000));
    // Smaller than the 640 by 480 minimum that the timer restores.
    window.resize(500, 300);
    ASSERT_TRUE(waitFor([&] { return window.width() >= 640 && window.height() >= 480; }, 1000));
    // The status bar's fixed panels may keep the window wider than 640.
    EXPECT_EQ(window.height(), 480);
    EXPECT_GE(window.width(), 640);

    // A grown view is redrawn (and its objects rendered) on the next tick.
    const int passes = renderPassesLogged(m_folder / "actions.log");
    // Setting the flag by hand stands for a grown view; the next tick clears it and adds exactly
    // one render pass.
    window.WindowGrown = true;
    ASSERT_TRUE(waitFor([&] { return !window.WindowGrown; }, 1000));
    EXPECT_EQ(renderPassesLogged(m_folder / "actions.log"), passes + 1);
}

TEST_F(WindowTest, ClosingAsksToSaveAndStaysOpenWhenCancelled)
{
    writeConfig("");
    TfrmMain& window = start();
    window.show();
    bool allow = false;
    int asked = 0;
    ScriptedLifeCycle project;
    window.setCollageLifeCycle(&project);
    // The save question, whose answer decides whether closing goes ahead.
    project.save = [&] {
        ++asked;
        return allow;
    };
    window.commands().Exit1->trigger();
    // A refused save keeps the window open after Exit.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(asked, 1);
    allow = true;
    window.commands().Exit1->trigger();
    EXPECT_FALSE(window.isVisible());
    // A completed exit also closes the action log.
    EXPECT_FALSE(ActionLogOpen());
}

TEST_F(WindowTest, SplashScreenClosesItselfAfterThreeSeconds)
{
    // Built on its own, the splash starts its 3000 ms timer at once.
    TfrmAbout splash;
    EXPECT_TRUE(splash.Timer1()->isActive());
    EXPECT_EQ(splash.Timer1()->interval(), 3000);
    EXPECT_EQ(splash.lblVersion()->text(), "Version. 3.00 Rel B  [Release Date: Aug 2008]");
    EXPECT_EQ(splash.lblVersion()->y(), 440);
    // The version label is centred across the 610-pixel width.
    EXPECT_EQ(splash.lblVersion()->x(), (610 - splash.lblVersion()->width()) / 2);
    EXPECT_FALSE(splash.lblAppName()->isVisible());
    splash.show();
    EXPECT_TRUE(splash.pictureLoaded());
    EXPECT_EQ(splash.size(), QSize(610, 500));
    // Firing the timeout by hand closes the splash without waiting three seconds.
    QMetaObject::invokeMethod(splash.Timer1(), "timeout");
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(WindowTest, AboutStaysUntilClicked)
{
    writeConfig("");
    TfrmMain& window = start();
    bool timerStopped = false;
    whenShown<TfrmAbout>([&](TfrmAbout* about) {
        // Opened from the menu as the about box, the window has its self-closing timer stopped, so
        // only a click ends it.
        timerStopped = !about->Timer1()->isActive();
        // A left press on the picture is the click that closes it.
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(about->Image1(), &click);
    });
    window.commands().menuAbout->trigger();
    EXPECT_TRUE(timerStopped);
    EXPECT_TRUE(m_prompter.messages.empty());
}

TEST_F(WindowTest, MissingSplashPictureClosesTheProgram)
{
    // Without the resources the splash picture cannot load, so opening the about box reports it
    // and closes the program.
    fs::remove(m_folder / "Resources");
    writeConfig("");
    TfrmMain& window = start();
    window.show();
    window.commands().menuAbout->trigger();
    ASSERT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_EQ(m_prompter.messages[0].text, "Please run Quiltara from the installation directory");
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace quiltara::app::testing
