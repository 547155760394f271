// The main window as the collage's observer for what making, opening and
// resizing a collage changed: caption, menus, view, palette and canvas.
#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "canvas/collage_view.h"
#include "dialogs/app/welcome_dialog.h"
#include "dialogs/canvas/palette_window.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace quiltara::app {
namespace {

QAction* zoomEntryAction(const MainCommands& c, document::ZoomEntry zoom)
{
    switch (zoom) {
    case document::ZoomEntry::Zoom100:
        return c.menuZoom100;
    case document::ZoomEntry::Zoom75:
        return c.menuZoom75;
    case document::ZoomEntry::Zoom50:
        return c.menuZoom50;
    case document::ZoomEntry::Zoom40:
        return c.menuZoom40;
    case document::ZoomEntry::Zoom25:
        return c.menuZoom25;
    case document::ZoomEntry::None:
        break;
    }
    return nullptr;
}

} // namespace

void TfrmMain::captionChanged(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption) + kModifiedPlaceholder);
    showModifiedMark();
}

void TfrmMain::collageCommandsEnabled(document::ZoomEntry zoom, bool objectsMenu)
{
    MainCommands& c = m_commands;
    for (QAction* item : {c.CopyCollageToClipboard, c.ToolButtonSave, c.ToolButtonText, c.ToolButtonPrint,
                          c.ToolButtonPhoto, c.menuSaveCollage, c.menuDeleteOrphanedFiles,
                          c.menuSaveCollageAs, c.menuSaveGraphic, c.menuPrintCollage})
        setCommandEnabled(item, true);
    c.mainMenuCollage->setEnabled(true);
    c.mainMenuEdit->setEnabled(true);

    if (QAction* entry = zoomEntryAction(c, zoom)) {
        entry->setChecked(true);
    } else if (QAction* checked = c.zoomGroup->checkedAction()) {
        // A zoom without an entry: no entry is checked.
        c.zoomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        checked->setChecked(false);
        c.zoomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
    // An empty collage has nothing to list.
    c.mainMenuObjects->setEnabled(objectsMenu);
}

void TfrmMain::objectMenuEntryAdded(int slot, const std::string& caption)
{
    AddObjectMenuEntry(QString::fromStdString(caption), slot);
}

// The view is sized and scrolled here; repaints go through
// requestCanvasRepaint (background, marked objects, full repaint request).

void TfrmMain::viewResetRequested()
{
    // Not a scroll by the user: the scroll handlers' marking and rendering
    // are left to what follows.
    m_scrollBoxCollage->scrollTo(0, 0);
    m_scrollBoxCollage->updateSurfaceGeometry();
}

void TfrmMain::displayRequested()
{
    m_statusBar->repaint();
    // The canvas paints now; what the user types waits for the command's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmMain::backgroundRead(const document::RestoredBackground& background)
{
    // The collage's header holds the background; the palette shows it and
    // the repaint paints what the renderer makes of it.
    backgroundRestored(background);
    requestCanvasRepaint();
}

void TfrmMain::backgroundReset()
{
    if (m_paletteWindow)
        m_paletteWindow->resetBackground();
    requestCanvasRepaint();
}

void TfrmMain::collageReloaded()
{
    RefreshObjectMenu(m_collage.SelIndex);
    UpdatePhotoMenu();
    m_scrollBoxTools->update();
    // Paints the background, then renders the marked objects over it.
    requestCanvasRepaint();
}

document::ViewportState TfrmMain::viewState() const
{
    return m_scrollBoxCollage->view();
}

void TfrmMain::canvasResized()
{
    m_scrollBoxCollage->updateSurfaceGeometry();
    requestCanvasRepaint();
}

void TfrmMain::openCommandRunning(bool running)
{
    JustOpened = running;
}

void TfrmMain::collageFileAccepted()
{
    SaveDesktopSettings(settingsPath(), m_settings);
}

void TfrmMain::newCollageCreated(const document::NewCollageKeys& keys)
{
    WriteNewCollageKeys(settingsPath(), keys);
    // The Welcome dialog, when it is open, moves out of sight.
    if (!WelcomeShowing)
        return;
    if (auto* welcome = findChild<TfrmWelcome*>())
        welcome->move(welcome->x(), -1000);
}

} // namespace quiltara::app
