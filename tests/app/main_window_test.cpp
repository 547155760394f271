/*
 * Exercises the main window that start() builds: its menu bar and menus, short cuts, both tool
 * bars, the status bar panels, the caption and title, the tool panel cards, the palette placement,
 * the Objects menu and the canvas popup. Each test gets a fresh window from the WindowTest fixture
 * and compares the texts, keys, checks, sizes and enabled states reachable through MainCommands
 * against fixed expectations. The tests expect an item to be enabled when the window wants it and
 * a command is wired to it. That is why wireCommand, setCommandEnabled, setPaletteWindow or
 * setSelection run before the checks that depend on them. Tests that read geometry show the window
 * first and poll with waitFor until layout has settled.
 */
#include "app/button_icons.h"
#include "app/command_gate.h"
#include "app/control_bar.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "canvas/collage_view.h"
#include "dialogs/canvas/palette_window.h"
#include "document/collage.h"
#include "document/text_field.h"
#include "editing/selection.h"
#include "pipeline/pipeline_host.h"
#include "window_test_support.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace quiltara::app::testing {
namespace {

// Collects the texts of a menu's actions in their order and skips separators, so the expected
// lists name only real items. A submenu shows up under its own title, because it is also one of
// its parent's actions, for example "Open Recent" in the File menu.
QStringList captionsOf(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << action->text();
    return captions;
}

// Each top-level menu is one action of MainMenu1, so the titles come from those actions.
// Separators are not filtered here, so a separator in the bar would add an empty title and fail
// the comparison.
TEST_F(WindowTest, MenuBarHoldsTheNineMenusInOrder)
{
    TfrmMain& window = start();
    QStringList titles;
    for (const QAction* menu : window.commands().MainMenu1->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Collage", "&Photo", "&Text", "&View", "&Objects",
                                   "&Zoom", "&Help"}));
}

// The expected captions are compared exactly, including doubled and trailing spaces such as "Add
// Photo    " and "What's New ". Trimming or retyping a caption therefore breaks this test as
// surely as reordering the items.
TEST_F(WindowTest, MenusHoldTheirItemsInOrderWithTheirTexts)
{
    TfrmMain& window = start();
    const MainCommands& c = window.commands();
    EXPECT_EQ(captionsOf(c.mainMenuFile),
              (QStringList{"&New", "&Open Collage  ..", "Open Recent", "&Save Collage", "Save Collage As ..",
                           "&Save As Graphic ..", "Email Collage ..", "P&rinter Setup ..",
                           "&Print Collage ..", "Configuration Settin&gs ..", "&Import 2.x Collages ..",
                           "Clean Temp Files ..", "&Exit"}));
    EXPECT_EQ(
        captionsOf(c.mainMenuEdit),
        (QStringList{"&Undo", "&Redo", "&Copy Collage To System Clipboard", "Paste Photo From Clipboard",
                     "Paste Transparent Photo From Clipboard", "Apply Background Texture From Clipboard",
                     "&Undo Last Rubber Stamp", "&Clear All Rubber Stamps"}));
    EXPECT_EQ(captionsOf(c.mainMenuCollage),
              (QStringList{"Modify &Canvas Size ..", "Layout Manager ..", "Auto-Collage",
                           "Preview Full Screen", "Preview Full Screen  (w/ Resample)",
                           "Create Desktop Wallpaper", "&Add  Photo    ", "Add &Text ..", "Rubber Stamps ..",
                           "Next Object    (PageDn)", "Previous Object    (PageUp)", "Clear Selection box",
                           "&Show Selection Box", "Remove All Objects", "Batch Operations ..", "&Refresh"}));
    EXPECT_EQ(captionsOf(c.menuAddPhoto),
              (QStringList{"Photo From &Disk ..", "Photo &From Clipboard", "Transparent Photo From Disk ..",
                           "Transparent Photo From Clipboard"}));
    EXPECT_EQ(captionsOf(c.mainMenuPhoto),
              (QStringList{"Select &Mask from Disk ..", "&Custom Mask ..", "&Clear Mask", "&Crop ..",
                           "&Replace Photo ..", "&Drop Shadow ..", "&Border ..", "Picture Frame ..",
                           "Rotation ..", "&Remove Photo", "Colorize ..", "Brightness/Contrast ..",
                           "&Grayscale Effect", "&Negative Effect"}));
    EXPECT_EQ(captionsOf(c.mainMenuText),
              (QStringList{"&Edit Text ..", "&Duplicate Text ..", "&Copy Text Object Attributes",
                           "&Paste Text Object Attributes", "Copy Font Attributes  To All Text Objects",
                           "&Remove Text"}));
    EXPECT_EQ(captionsOf(c.mainMenuView), (QStringList{"Show Toolbars", "Show Button Captions",
                                                       "Show Control Panel (Left Panel)", "Show Grid"}));
    EXPECT_EQ(captionsOf(c.mainMenuZoom),
              (QStringList{"&Zoom 100%", "Zoom 75%", "Zoom 50%", "Zoom 40%", "Zoom 25%"}));
    EXPECT_EQ(captionsOf(c.mainMenuHelp), (QStringList{"What's New ", "&About", "&Help", "&Visit Website",
                                                       "Download Additional Graphics .."}));
    // menuCollage is the popup that the right-click test at the end of this file opens; the lists
    // from here on belong to popup and submenu menus rather than to the bar.
    EXPECT_EQ(captionsOf(c.menuCollage),
              (QStringList{"Add Object", "Remove All Objects", "Background Texture ..", "&Layout Manager ..",
                           "&Preview Full Screen", "&Create Desktop Wallpaper", "&Undo Last Rubber Stamp",
                           "Clear All Rubber Stamps", "&Refresh"}));
    EXPECT_EQ(captionsOf(c.collageMenuAddObject),
              (QStringList{"&Text ..", "&Photo From Disk ..", "Photo From &Clipboard",
                           "Transparent photo From Disk ..", "Transparent Photo From Clipboard"}));
    EXPECT_EQ(captionsOf(c.menuPhoto), (QStringList{"Crop Photo ..",
                                                    "Rotate ..",
                                                    "&Replace Photo ..",
                                                    "Clone Photo",
                                                    "&Enlarge To Fit Collage",
                                                    "&Mask",
                                                    "&Drop Shadow ..",
                                                    "&Halo ..",
                                                    "&Picture Frame ...",
                                                    "Transparency ..",
                                                    "Color Enhancement",
                                                    "&Edit Text ..",
                                                    "Duplicate &Text ..",
                                                    "Copy Text Object Attributes",
                                                    "Paste Text Object Attributes",
                                                    "&Remove Photo",
                                                    "&Send to Back",
                                                    "&Bring To Front",
                                                    "&Best View (Center)",
                                                    "Lock Object",
                                                    "Properties",
                                                    "Re&fresh"}));
    EXPECT_EQ(captionsOf(c.photoMenuMask),
              (QStringList{"&Mask  From Disk ..", "Custom Mask ..", "&Clear Mask", "&Help on Masks"}));
    EXPECT_EQ(captionsOf(c.photoMenuColorEnhancement),
              (QStringList{"Colorize..", "Brightness/Contrast ..", "Gray Scale Effect", "Negative Effect"}));
    EXPECT_EQ(captionsOf(c.menuLock), (QStringList{"&Unlock Object"}));
    EXPECT_EQ(captionsOf(c.popupAddPhoto),
              (QStringList{"Photo From Disk ..", "Photo From Window's Clipboard",
                           "Transparent Photo From Disk ..", "Transparent Photo From Clipboard "}));
}

// An empty QKeySequence asserts that an item has no key at all, so both rubber-stamp undo items
// must stay without a short cut. F5, F10, F11 and Delete are each shared by items in the bar menus
// and in the popups.
TEST_F(WindowTest, ItemsCarryTheirShortCuts)
{
    TfrmMain& window = start();
    const MainCommands& c = window.commands();
    const std::pair<QAction*, QKeySequence> keys[] = {
        {c.menuUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {c.menuRedo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {c.mainmenuUndoRubberStamp, QKeySequence()},
        {c.menuUndoRubberStamp, QKeySequence()},
        {c.menuLayoutManager, QKeySequence(Qt::Key_F10)},
        {c.collageMenuLayoutManager, QKeySequence(Qt::Key_F10)},
        {c.DisplayFullScreen1, QKeySequence(Qt::Key_F11)},
        {c.collageMenuPreviewFullScreen, QKeySequence(Qt::Key_F11)},
        {c.menuFullScreenResample, QKeySequence(Qt::Key_F12)},
        {c.menuRefresh, QKeySequence(Qt::Key_F5)},
        {c.collageMenuRefresh, QKeySequence(Qt::Key_F5)},
        {c.photoMenuRefresh, QKeySequence(Qt::Key_F5)},
        {c.menuRemovePhoto, QKeySequence(Qt::Key_Delete)},
        {c.RemoveText1, QKeySequence(Qt::Key_Delete)},
        {c.photoMenuRemove, QKeySequence(Qt::Key_Delete)},
    };
    // shortcut() returns only the first key of an action; the object name streamed after the check
    // tells which item failed.
    for (const auto& [action, key] : keys)
        EXPECT_EQ(action->shortcut(), key) << action->objectName().toStdString();
    // Redo carries two keys, and their order matters: Ctrl+Shift+Z is the primary one and Ctrl+Y
    // the second, which the shortcut() check above cannot see.
    EXPECT_EQ(c.menuRedo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                            QKeySequence(Qt::CTRL | Qt::Key_Y)}));
}

// Each button is recorded as "text=tooltip", so a caption and its hint are checked together.
TEST_F(WindowTest, ToolBarsHoldTheirButtonsWithCaptionsAndHints)
{
    TfrmMain& window = start();
    const MainCommands& c = window.commands();
    EXPECT_EQ(c.ToolBarMain->windowTitle(), "Main Toolbar");
    EXPECT_EQ(c.ToolBarOps->windowTitle(), "Photo Toolbar");
    QStringList main;
    // Separators are recorded as "|", so the separator positions in the main bar are part of the
    // expectation.
    for (const QAction* a : c.ToolBarMain->actions())
        main << (a->isSeparator() ? QStringLiteral("|") : a->text() + QStringLiteral("=") + a->toolTip());
    EXPECT_EQ(
        main,
        (QStringList{"New=New Collage", "Open=Open Collage", "Save=Save Collage", "Print=Print Collage", "|",
                     "Undo=Undo", "Redo=Redo", "|", "Preview=Preview Collage in Full Screen Mode",
                     "Layout=Collage Layout Manager", "Photo=Add a photo to the collage",
                     "Add Text=Add text to the collage", "Stamp=Apply Rubber Stamps", "Auto=Auto-Collage"}));
    QStringList ops;
    // Separators are not special-cased for the photo bar, so a separator there would appear as "="
    // and fail the comparison.
    for (const QAction* a : c.ToolBarOps->actions())
        ops << a->text() + QStringLiteral("=") + a->toolTip();
    EXPECT_EQ(ops, (QStringList{"Shadow=Drop Shadow", "Grayscale=Toggle Grayscale Effect", "Mask=Apply Mask",
                                "Frame=Ornate Frame", "Colorize=Colorize Photo",
                                "Brightness=Brightness/Contrast Level", "Rotate=Free Rotation",
                                "Crop=Crop Photo", "Delete=Delete Selected Object"}));
    // The Photo button widget is reached through its action. MenuButtonPopup means that clicking
    // the button runs its action, while its arrow opens popupAddPhoto.
    auto* photo = qobject_cast<QToolButton*>(c.ToolBarMain->widgetForAction(c.ToolButtonPhoto));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->menu(), c.popupAddPhoto);
    EXPECT_EQ(photo->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(WindowTest, RightAfterStartUpTheCollageMenuAndSaveCommandsAreWantedAndTheRestWaits)
{
    TfrmMain& window = start();
    const MainCommands& c = window.commands();
    // With no collage content, the Edit, Photo, Text and Objects menus are disabled as a whole,
    // while the Collage menu stays usable.
    for (const QMenu* menu : {c.mainMenuEdit, c.mainMenuPhoto, c.mainMenuText, c.mainMenuObjects})
        EXPECT_FALSE(menu->isEnabled()) << menu->objectName().toStdString();
    EXPECT_TRUE(c.mainMenuCollage->isEnabled());
    for (QAction* button : c.ToolBarOps->actions())
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // The window wants these on; they come on once their commands exist.
    for (QAction* item : {c.menuSaveCollage, c.menuSaveCollageAs, c.menuSaveGraphic, c.menuPrintCollage,
                          c.menuDeleteOrphanedFiles, c.ToolButtonSave, c.ToolButtonText})
        EXPECT_TRUE(commandWanted(item)) << item->objectName().toStdString();
    // commandWanted reports the window's wish apart from wiring: at start-up these three items are
    // not wanted even once a command exists.
    for (QAction* item : {c.CopyCollageToClipboard, c.menuCopyTextAttributes, c.menuPasteTextAttributes})
        EXPECT_FALSE(commandWanted(item)) << item->objectName().toStdString();
    EXPECT_TRUE(c.menuZoom100->isChecked());
    EXPECT_TRUE(c.menuShowToolPanel->isChecked());
    EXPECT_FALSE(c.menuShowGrid->isChecked());

    // No enabled item is without a command.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->isEnabled() && !action->menu() && !action->isSeparator() &&
            !action->objectName().isEmpty() && !action->objectName().startsWith(QStringLiteral("qt_"))) {
            EXPECT_TRUE(commandWired(action)) << action->objectName().toStdString();
        }
    }
    // The window's own commands are there.
    for (QAction* own :
         {c.menuSettings, c.Exit1, c.menuShowAllButtons, c.menuShowButtonCaptions, c.menuShowToolPanel,
          c.WhatsNew1, c.menuAbout, c.menuHelpSystem, c.menuVisitWebsite, c.sbToolbarAction})
        EXPECT_TRUE(own->isEnabled()) << own->objectName().toStdString();
    EXPECT_FALSE(c.sbPaletteAction->isEnabled()); // until a palette window is set
}

// wireCommand attaches a handler. The item turns on only if the window also wants it, and
// setCommandEnabled supplies that wish later.
TEST_F(WindowTest, WiringACommandEnablesItAsFarAsTheWindowWants)
{
    TfrmMain& window = start();
    const MainCommands& c = window.commands();
    int saved = 0;
    wireCommand(c.menuSaveCollage, &window, [&] { ++saved; });
    wireCommand(c.CopyCollageToClipboard, &window, [] {});
    EXPECT_TRUE(c.menuSaveCollage->isEnabled());
    EXPECT_FALSE(c.CopyCollageToClipboard->isEnabled()); // wired, but not wanted yet
    // Triggering reaches the wired lambda exactly once, which proves the connection is made a
    // single time.
    c.menuSaveCollage->trigger();
    EXPECT_EQ(saved, 1);
    setCommandEnabled(c.CopyCollageToClipboard, true);
    EXPECT_TRUE(c.CopyCollageToClipboard->isEnabled());
}

// Each row gives a panel's start-up text and width. Panel 6 has no text, is 140 wide and hosts the
// progress bar.
TEST_F(WindowTest, StatusBarHasEightPanelsWithTheProgressBarInPanelSix)
{
    TfrmMain& window = start();
    MainStatusBar* bar = window.statusPanels();
    const std::pair<const char*, int> panels[] = {{"X: 0, Y:0", 100}, {"Left: 0", 60},   {"Top: 0", 60},
                                                  {"Width: 0", 80},   {"Height: 0", 80}, {"FreeMem:", 120},
                                                  {"", 140},          {"Status : ", 50}};
    // All eight panels use bold Arial, checked on each panel widget rather than on the bar.
    for (int i = 0; i < MainStatusBar::kPanelCount; ++i) {
        EXPECT_EQ(bar->panelText(i), QString::fromUtf8(panels[i].first)) << i;
        EXPECT_EQ(bar->panelWidth(i), panels[i].second) << i;
        EXPECT_TRUE(bar->panelWidget(i)->font().bold());
        EXPECT_EQ(bar->panelWidget(i)->font().family(), "Arial");
    }
    QProgressBar* progress = bar->ProgressBar1();
    EXPECT_EQ(progress->parentWidget(), bar->panelWidget(MainStatusBar::kProgressPanel));
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 100);
    // Showing the window lets layout size the panels. waitFor then polls until the progress bar
    // exactly fills panel 6.
    window.show();
    ASSERT_TRUE(waitFor([&] { return progress->geometry() == bar->panelWidget(6)->rect(); }));
    // The free-memory figure depends on the machine, so only its "FreeMem: " prefix and " MB"
    // suffix are checked.
    EXPECT_TRUE(window.statusText(5).startsWith("FreeMem: ") && window.statusText(5).endsWith(" MB"));
}

TEST_F(WindowTest, CaptionNamesTheFileTheCanvasSizeAndTheZoom)
{
    TfrmMain& window = start();
    EXPECT_EQ(window.caption(), "Quiltara 3.00  - [Unnamed Collage] - 1600 X 1200  [Zoom 100%]");
    // A zoom of 0.76 is expected to read as 75%, so the caption tolerates a zoom that is near but
    // not equal to a listed level. At 0.3, which matches none of the levels, only the two
    // separating spaces remain.
    const std::pair<float, const char*> zooms[] = {{0.76f, "  [Zoom 75%]"},
                                                   {0.5f, "  [Zoom 50%]"},
                                                   {0.4f, "  [Zoom 40%]"},
                                                   {0.25f, "  [Zoom 25%]"},
                                                   {0.3f, "  "}};
    for (const auto& [zoom, text] : zooms) {
        window.collage().Zoom = zoom;
        // UpdateCaption is given a full path, but the caption shows only the file name, for
        // example "Beach.CLG".
        window.UpdateCaption("/home/u/Quiltara Projects/Collages/Beach.CLG");
        EXPECT_EQ(window.caption(), QStringLiteral("Quiltara 3.00  - [Beach.CLG] - 1600 X 1200") + text);
    }
}

TEST_F(WindowTest, HidingTheToolBarsDisablesButtonCaptions)
{
    TfrmMain& window = start();
    window.show();
    const MainCommands& c = window.commands();
    // The first trigger hides the tool bars and clears the check. With no bars shown, the
    // button-caption item is disabled; the second trigger restores both.
    c.menuShowAllButtons->trigger();
    EXPECT_FALSE(c.menuShowAllButtons->isChecked());
    EXPECT_FALSE(window.controlBar()->isVisible());
    EXPECT_FALSE(c.menuShowButtonCaptions->isEnabled());
    c.menuShowAllButtons->trigger();
    EXPECT_TRUE(window.controlBar()->isVisible());
    EXPECT_TRUE(c.menuShowButtonCaptions->isEnabled());
}

TEST_F(WindowTest, ButtonCaptionsToggleSizesBothBarsAndPacksTheRow)
{
    // The config places ToolBar2 at Left 700, Top 0 before start(), so the photo bar begins in the
    // main bar's row. That is what lets the packing check below detect a gap.
    writeConfig("[ToolBar2]\nLeft=700\nTop=0\n");
    TfrmMain& window = start();
    window.show();
    const MainCommands& c = window.commands();
    ControlBar* band = window.controlBar();
    // The bars start with different button sizes, 40 by 50 and 50 by 40. After captions are turned
    // off and on again, both use 50 by 40.
    EXPECT_EQ(window.mainToolBarButtonSize(), QSize(40, 50));
    EXPECT_EQ(window.photoToolBarButtonSize(), QSize(50, 40));

    c.menuShowButtonCaptions->trigger();
    EXPECT_FALSE(window.toolBarsShowCaptions());
    EXPECT_EQ(window.mainToolBarButtonSize(), QSize(20, 20));
    EXPECT_EQ(window.photoToolBarButtonSize(), QSize(20, 20));
    EXPECT_EQ(c.ToolBarMain->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The photo bar stood in the main bar's row: it now starts right after it.
    EXPECT_EQ(band->barPosition(c.ToolBarOps).x(), band->barRight(c.ToolBarMain));
    // Each bar ends at its last button.
    const QWidget* last = c.ToolBarMain->widgetForAction(c.ToolButtonAuto);
    // Layout is asynchronous, so the test waits until the last button has its icon-only width and
    // a real position.
    ASSERT_TRUE(waitFor([&] { return last->width() == 20 && last->x() > 0; }));
    // The main bar must end at its last button, allowing at most 2 pixels of slack and never
    // cutting the button off.
    EXPECT_LE(c.ToolBarMain->width() - (last->geometry().right() + 1), 2);
    EXPECT_GE(c.ToolBarMain->width(), last->geometry().right() + 1);

    c.menuShowButtonCaptions->trigger();
    EXPECT_EQ(window.mainToolBarButtonSize(), QSize(50, 40));
    EXPECT_EQ(window.photoToolBarButtonSize(), QSize(50, 40));
    EXPECT_EQ(c.ToolBarOps->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // Grown again, the bars do not overlap.
    EXPECT_GE(band->barPosition(c.ToolBarOps).x(), band->barRight(c.ToolBarMain));
}

TEST_F(WindowTest, TheFileCommandsHaveTheDesktopsKeysAndNoKeyIsTakenTwice)
{
    TfrmMain& window = start();
    const MainCommands& c = window.commands();
    const std::pair<QAction*, QKeySequence> keys[] = {
        {c.menuNewCollage, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {c.menuOpenCollage, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {c.menuSaveCollage, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {c.menuSaveCollageAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {c.Exit1, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    // ADD_FAILURE keeps scanning, so every clash is reported. Only each action's primary shortcut
    // is compared, so a clash with a second key such as Redo's Ctrl+Y is not detected here.
    for (const auto& [item, key] : keys) {
        EXPECT_EQ(item->shortcut(), key) << item->objectName().toStdString();
        // No other item of the window answers the key.
        for (QAction* other : window.findChildren<QAction*>())
            if (other != item && other->shortcut() == key)
                ADD_FAILURE() << other->objectName().toStdString() << " also has "
                              << key.toString().toStdString();
    }
}

// windowTitle() carries Qt's "[*]" placeholder, which shows a mark while isWindowModified() is
// true. caption() returns the text without it, so the caption checks stay unchanged.
TEST_F(WindowTest, TheTitleMarksUnsavedChangesAndTheCaptionStaysAsItReads)
{
    TfrmMain& window = start();
    EXPECT_EQ(window.caption(), "Quiltara 3.00  - [Unnamed Collage] - 1600 X 1200  [Zoom 100%]");
    EXPECT_TRUE(window.windowTitle().endsWith("[*]"));
    EXPECT_FALSE(window.isWindowModified());
    document::markModified(window.collage());
    window.showModifiedMark(); // what the timer and each composition do
    EXPECT_TRUE(window.isWindowModified());
    // Clearing the collage's flag and then updating the caption is expected to drop the mark
    // again.
    document::clearModified(window.collage());
    window.UpdateCaption("Beach.CLG");
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(window.caption(), "Quiltara 3.00  - [Beach.CLG] - 1600 X 1200  [Zoom 100%]");
}

// Each tool panel card is one click target, and it carries the same hint as its button.
TEST_F(WindowTest, EachToolPanelCardIsOneClickTargetWithTheButtonsHint)
{
    TfrmMain& window = start();
    MainCommands& c = window.commands();
    int photoClicks = 0;
    wireCommand(c.sbPhotoAction, &window, [&] { ++photoClicks; });
    auto* photoCard = window.findChild<PanelCard*>(QStringLiteral("sbPhotoCard"));
    ASSERT_TRUE(photoCard);
    EXPECT_EQ(photoCard->toolTip(), "Add Photo To Collage");
    // The label, left of the round picture, is part of the button.
    EXPECT_TRUE(photoCard->geometry().contains(QPoint(20, 90)));
    EXPECT_TRUE(photoCard->geometry().contains(c.sbPhoto->geometry()));
    // Sends a press and a release straight to the widget, so no shown window or event loop is
    // needed. The release reports no held buttons, because the left button has just been let go.
    const auto click = [](QWidget* target, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    };
    click(photoCard, QPoint(20, 20));
    EXPECT_EQ(photoClicks, 1);

    // A command that does not exist yet: disabled like its tool-bar twin,
    // and a click on its card does nothing.
    EXPECT_FALSE(c.sbFullScreenAction->isEnabled());
    EXPECT_FALSE(c.sbFullScreen->isEnabled());
    int fullScreen = 0;
    // Counting triggers makes the zero below proof that the card's click reached no command.
    QObject::connect(c.sbFullScreenAction, &QAction::triggered, [&] { ++fullScreen; });
    click(window.findChild<PanelCard*>(QStringLiteral("sbFullScreenCard")), QPoint(20, 20));
    EXPECT_EQ(fullScreen, 0);
}

TEST_F(WindowTest, DisabledButtonPicturesAreDrawnGreyed)
{
    start();
    for (const char* name : {"crop", "rotate", "panel_auto"}) {
        // For each name, the icon's normal and disabled 32-pixel images are converted to ARGB32 so
        // that pixel() yields alpha as well.
        const QIcon icon = buttonIcon(name);
        const QImage normal = icon.pixmap(32, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage disabled =
            icon.pixmap(32, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(normal.isNull()) << name;
        // The darkest pixel a person sees, over a light bar.
        const auto darkest = [](const QImage& image) {
            int least = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    // Blends the pixel's gray level over a background of 240 by its alpha. An
                    // opaque black pixel gives 0 and a fully transparent one gives 240. A black
                    // pixel at alpha 128 gives (0 + 240 × 127) / 255 = 119.
                    const int over = (qGray(p) * qAlpha(p) + 240 * (255 - qAlpha(p))) / 255;
                    least = std::min(least, over);
                }
            return least;
        };
        // The normal picture must have some pixel darker than 120, while every pixel of the
        // disabled one must stay above 180, so the greyed version is clearly lighter.
        EXPECT_LT(darkest(normal), 120) << name;
        EXPECT_GT(darkest(disabled), 180) << name;
    }
}

TEST_F(WindowTest, ToolPanelButtonAndMenuItemToggleThePanel)
{
    TfrmMain& window = start();
    const MainCommands& c = window.commands();
    ScrollBoxTools* panel = window.scrollBoxTools();
    // The expanded panel is 140 wide, with its toggle at x 124. The five buttons sit in one column
    // at x 83.
    EXPECT_EQ(panel->width(), 140);
    EXPECT_EQ(c.sbToolbar->geometry(), QRect(124, 8, 14, 16));
    EXPECT_EQ(c.sbToolbar->toolTip(), "Hide Panel");
    const std::pair<QToolButton*, QPoint> buttons[] = {{c.sbPhoto, {83, 74}},
                                                       {c.sbText, {83, 168}},
                                                       {c.sbPalette, {83, 265}},
                                                       {c.sbAutoCollage, {83, 353}},
                                                       {c.sbFullScreen, {83, 440}}};
    for (const auto& [button, position] : buttons)
        EXPECT_EQ(button->pos(), position) << button->objectName().toStdString();
    EXPECT_EQ(c.sbPhoto->toolTip(), "Add Photo To Collage");
    EXPECT_EQ(c.sbText->toolTip(), "Add Text To Collage");

    // Collapsing with the button leaves the menu's check mark.
    c.sbToolbar->click();
    // Collapsed, the panel shrinks to 13 pixels, the toggle moves to x 0 and its hint changes to
    // "Expand Panel".
    EXPECT_EQ(panel->width(), 13);
    EXPECT_EQ(c.sbToolbar->x(), 0);
    EXPECT_EQ(c.sbToolbar->toolTip(), "Expand Panel");
    EXPECT_TRUE(c.menuShowToolPanel->isChecked());
    // The item then opens the panel and loses its check mark.
    c.menuShowToolPanel->trigger();
    EXPECT_EQ(panel->width(), 140);
    EXPECT_EQ(c.sbToolbar->x(), 124);
    EXPECT_FALSE(c.menuShowToolPanel->isChecked());
}

TEST_F(WindowTest, PaletteButtonPlacesThePaletteAtTheRightEdge)
{
    TfrmMain& window = start();
    PaletteSettings memory;
    // The palette is built on the window's own collage, view requests and renderer window, with a
    // silent pipeline host and a local PaletteSettings.
    canvas::TfrmPalette palette(window.collage(), window.scrollBoxCollage()->requests(),
                                window.scrollBoxCollage()->renderer().window(), pipeline::silentHost(),
                                memory);
    // Handing the window a palette enables sbPaletteAction, which stays disabled until then
    // according to the start-up test.
    window.setPaletteWindow(&palette);
    ASSERT_TRUE(window.commands().sbPaletteAction->isEnabled());
    window.commands().sbPalette->click();
    EXPECT_TRUE(palette.isVisible());
    const auto& m = window.systemMetrics();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The palette's right edge keeps the window border, the frame and a scroll bar's width clear
    // of the screen edge, and its top sits at the menu height. For example, a 1920-wide screen, a
    // 200-wide palette, border 1, frame 3 and scroll bar 17 give x = 1920 − 200 − 4 − 17 = 1699.
    EXPECT_EQ(palette.pos(),
              QPoint(screenWidth - palette.width() - (m.borderWidth + m.frameWidth) - m.scrollBarHeight,
                     m.menuHeight));
    // The palette opens non-modal, so the window stays usable beside it.
    EXPECT_FALSE(palette.isModal());
}

TEST_F(WindowTest, ObjectsMenuListsObjectsAndChecksTheSelectedOne)
{
    TfrmMain& window = start();
    document::Collage& collage = window.collage();
    // AddNewSelection returns the index of the new object, and that index is used as the menu
    // entry's key.
    const int first = document::AddNewSelection(collage, 0, 0, 20, 20);
    collage.object(first).InUse = 1;
    collage.object(first).IsPhoto = 1;
    // The "&" in the file name must appear doubled in the entry text; otherwise Qt would treat it
    // as a mnemonic instead of showing it.
    document::storeTextCut(collage.object(first).FileName, "/pics/Tom & Jerry.jpg");
    window.AddObjectMenuEntry(QString::fromStdString(document::ObjectCaption(collage.object(first))), first);
    const int second = document::AddNewSelection(collage, 0, 0, 100, 100);
    collage.object(second).InUse = 1;
    collage.object(second).IsText = 1;
    // The caption is cut to its first 19 characters, "A caption of more t", followed by "..". The
    // second line after the newline is dropped.
    document::storeTextCut(collage.object(second).TextLine, "A caption of more than nineteen\nsecond");
    window.AddObjectMenuEntry(QString::fromStdString(document::ObjectCaption(collage.object(second))),
                              second);

    QMenu* objects = window.commands().mainMenuObjects;
    EXPECT_TRUE(objects->isEnabled()); // taking a slot enabled it
    ASSERT_EQ(objects->actions().size(), 2);
    EXPECT_EQ(objects->actions()[0]->text(), "Photo: Tom && Jerry.jpg (Layer 0)");
    EXPECT_EQ(objects->actions()[1]->text(), "Text: A caption of more t.. (Layer 0)");

    // Refreshing with the second object relabels the entries and checks only the selected one:
    // after it, the photo entry reads Layer 1.
    window.RefreshObjectMenu(second);
    EXPECT_EQ(objects->actions()[0]->text(), "Photo: Tom && Jerry.jpg (Layer 1)");
    EXPECT_FALSE(objects->actions()[0]->isChecked());
    EXPECT_TRUE(objects->actions()[1]->isChecked());

    // Entries choose their object once the selection command exists.
    EXPECT_FALSE(objects->actions()[0]->isEnabled());
    // A Selection built on the same collage is handed to the window. That enables the entries, and
    // triggering one then selects its object.
    canvas::SelectionHost host;
    canvas::Selection selection(collage, window.scrollBoxCollage()->requests(), host, pipeline::silentHost());
    window.setSelection(&selection);
    EXPECT_TRUE(objects->actions()[0]->isEnabled());
    objects->actions()[0]->trigger();
    EXPECT_EQ(collage.SelIndex, first);

    document::deletePhoto(collage, first); // removes the entry through the observer
    ASSERT_EQ(objects->actions().size(), 1);
    // Each entry keeps its object index in data(), so the remaining entry still points at the
    // second object after the first was deleted.
    EXPECT_EQ(objects->actions()[0]->data().toInt(), second);
}

TEST_F(WindowTest, RightClickOnAnEmptyCanvasOpensTheCollagePopup)
{
    TfrmMain& window = start();
    window.show();
    // No object has been added, so the point (50, 50) on the paint box hits empty canvas.
    QWidget* canvas = window.scrollBoxCollage()->paintBox();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(50, 50), canvas->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(canvas, &click);
    EXPECT_TRUE(window.commands().menuCollage->isVisible());
    // The popup is hidden again so that it is not still open when later tests run.
    window.commands().menuCollage->hide();
}

} // namespace
} // namespace quiltara::app::testing
