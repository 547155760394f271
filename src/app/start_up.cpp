// Start-up: the steps of creating the main window, the first show, the
// start-up timer with the Welcome dialog, and the 200 ms timer after it.
#include "app/command_gate.h"
#include "app/control_bar.h"
#include "app/cursors.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "app/texts.h"
#include "app/tool_panel.h"
#include "base/action_log.h"
#include "base/display_depth.h"
#include "base/folders.h"
#include "canvas/collage_view.h"
#include "dialogs/app/about_window.h"
#include "dialogs/app/welcome_dialog.h"
#include "document/view_geometry.h"
#include "imaging/pixel_format.h"
#include "ui/prompter.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace quiltara::app {
namespace {

constexpr int kCanvasWidth = 1600;
constexpr int kCanvasHeight = 1200;
constexpr int kStartupTimerMs = 100;
constexpr int kRepeatTimerMs = 200;
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;

int primaryScreenBitsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return storageBitsPerPixel(screen ? screen->depth() : 32);
}

// The area of the screen a stored window stands on (mostly), else of the
// primary screen, that its inside may take once the frame, whose size is
// only known when the window is shown, has been allowed for.
ScreenArea screenAreaFor(const DesktopLayout& desktop, QSize frame)
{
    const QPoint centre(desktop.left + desktop.width / 2, desktop.top + desktop.height / 2);
    const QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width() - frame.width(), area.height() - frame.height()};
}

// What a window's frame adds to its size, as far as it is known before the
// window is shown.
QSize frameAllowance(const QWidget& window)
{
    const int border = 2 * window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border};
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window->move(area.width() / 2 - window->width() / 2, area.height() / 2 - window->height() / 2);
    }
}

} // namespace

void TfrmMain::readStartSettings()
{
    // Step 1: the application title and the cursors. The cursor pictures
    // are files of the program folder, which main() has fixed already.
    QCoreApplication::setApplicationName(QString::fromUtf8(texts::kApplicationTitle));
    RegisterCursors();

    // Step 3: the action log, rewritten on every run.
    OpenActionLog(joinPath(ownFilesFolder(OwnFiles::Log), "actions.log"));
    LogAction("FormCreate", "START " + QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() +
                                " " + ProgramFolder());

    // Step 4: collage.cfg.
    m_settings = ReadSettings(settingsPath(), PicturesFolder());
    const Settings& s = m_settings;
    MainCommands& c = m_commands;

    const DesktopLayout& desktop = s.desktop;
    const bool bareDefault = desktop.left == 0 && desktop.top == 0 && desktop.width == kMinimumWidth &&
                             desktop.height == kMinimumHeight;
    // Fitted to the screen it opens on: a stored place off every screen, or a
    // size from a larger screen or another scale, never leaves the window out
    // of reach. The window is never smaller than its least size, so that is
    // what has to fit.
    DesktopLayout wanted = desktop;
    if (wanted.width != -1 && wanted.height != -1) {
        const QSize least = minimumSizeHint().expandedTo({kMinimumWidth, kMinimumHeight});
        wanted.width = std::max(wanted.width, least.width());
        wanted.height = std::max(wanted.height, least.height());
    }
    const DesktopLayout fitted = fittedToScreen(wanted, screenAreaFor(wanted, frameAllowance(*this)));
    if (fitted.width == -1 || fitted.height == -1 || bareDefault) {
        // The size a maximised window gets, also where no window manager
        // acts on the request.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        move(fitted.left, fitted.top);
        resize(fitted.width, fitted.height);
    }

    c.menuShowAllButtons->setChecked(s.showToolbars);
    m_controlBar->setVisible(s.showToolbars);

    c.menuShowButtonCaptions->setChecked(s.toolBar1.showCaptions);
    setCommandEnabled(c.menuShowButtonCaptions, s.showToolbars);
    sizeToolBarButtons(c.ToolBarMain, s.toolBar1.buttonWidth, s.toolBar1.buttonHeight,
                       s.toolBar1.showCaptions);
    m_controlBar->moveBar(c.ToolBarMain, {s.toolBar1.left, s.toolBar1.top});
    sizeToolBarButtons(c.ToolBarOps, s.toolBar2.buttonWidth, s.toolBar2.buttonHeight,
                       s.toolBar2.showCaptions);
    m_controlBar->moveBar(c.ToolBarOps, {s.toolBar2.left, s.toolBar2.top});

    c.menuShowToolPanel->setChecked(s.vertToolBarVisible);

    // Step 5: the working pixel format, and the note on a display of less
    // than 32 bits per pixel.
    checkVideoDepth(m_options.displayBitsPerPixel.value_or(primaryScreenBitsPerPixel()));

    // Step 7: an empty collage of 1600 x 1200 on a white solid background.
    m_collage.CanvasWidth = kCanvasWidth;
    m_collage.CanvasHeight = kCanvasHeight;
    m_collage.Zoom = 1.0f;
    m_collage.ZoomedWidth = document::zoomTrunc(kCanvasWidth, m_collage.Zoom);
    m_collage.ZoomedHeight = document::zoomTrunc(kCanvasHeight, m_collage.Zoom);
    m_collage.FillType = 0;
    m_collage.BgColor = document::kWhite;
    m_collage.BgEndColor = document::kWhite;
    m_collage.Background = document::BackgroundState{};
    for (auto& slot : m_collage.Objects)
        slot.reset();
    UpdateCaption(texts::kUnnamedCollage);

    // The canvas repaint timer follows Fast Rubberband.
    m_drawTimer->setInterval(repaintPeriodAtStart(s.misc.fastRubberband));
}

void TfrmMain::checkVideoDepth(int bitsPerPixel)
{
    imaging::setWorkingBytesPerPixel(imaging::bytesPerPixelForDisplayDepth(bitsPerPixel));
    if (bitsPerPixel < 32 && !m_settings.checkVideo) {
        prompter().message(this, BoxKind::Information, QString::fromUtf8(texts::kVideoNote));
        m_settings.checkVideo = true;
        WriteCheckVideo(settingsPath(), true);
    }
}

void TfrmMain::initializeLayout()
{
    LogAction("Initialize");
    MainCommands& c = m_commands;

    m_metrics.menuHeight = menuBar()->sizeHint().height();
    m_metrics.captionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    m_metrics.frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    m_metrics.frameHeight = m_metrics.frameWidth;
    m_metrics.borderWidth = 1;
    m_metrics.scrollBarHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    setToolPanelOpen(m_settings.vertToolBarVisible);
    CollageOpenFolder.clear();
    m_collage.Background.PaletteColor = document::kWhite;
    m_collage.Background.PaletteEndColor = document::kWhite;

    for (QAction* item : {c.ToolButtonSave, c.ToolButtonText, c.menuSaveCollage, c.menuSaveCollageAs,
                          c.menuSaveGraphic, c.menuPrintCollage, c.menuDeleteOrphanedFiles})
        setCommandEnabled(item, true);
    c.mainMenuCollage->setEnabled(true);

    m_scrollBoxCollage->updateSurfaceGeometry();
    m_scrollBoxCollage->renderer().makeBuffers(0, 0);

    NewCollageSizeIndex = 1;
    NewCollageOrientation = 1;
    NewCollageResolutionIndex = 1;
}

void TfrmMain::FormCreate()
{
    m_statusBar->setPanelWidth(5, 120);
    m_statusBar->setPanelWidth(MainStatusBar::kProgressPanel, 140);
    m_statusBar->ProgressBar1()->setStyleSheet(
        QStringLiteral("QProgressBar::chunk { background: #0000ff; }"));
    CreateWorkspaceFolders();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmMain::FormShow()
{
    const std::uint64_t megabytes = AvailablePhysicalMemory() / 1000000;
    setStatusText(5, QString::fromUtf8(texts::kFreeMem) + QString::number(megabytes) +
                         QString::fromUtf8(texts::kMegabytes));
    if (m_firstShowDone)
        return;
    m_firstShowDone = true;
    // The rest waits until the window is on the screen: the splash screen is
    // modal.
    QTimer::singleShot(0, this, [this] {
        if (m_closing)
            return;
        if (m_settings.misc.splashScreen) {
            TfrmAbout splash(this);
            centreOnScreen(&splash);
            splash.exec();
            if (!splash.pictureLoaded()) {
                prompter().message(this, BoxKind::Error,
                                   QString::fromUtf8(texts::kRunFromInstallationDirectory));
                close();
                return;
            }
        }
        if (!m_options.arguments.isEmpty()) {
            const std::string path = m_options.arguments.first().toStdString();
            if (m_lifeCycle && m_lifeCycle->openCollageFile(path)) {
                // The collage asked for is open: the Welcome dialog would
                // only ask again what to do.
                m_welcomeShown = true;
                renderAllMarkedPhotos();
                m_timer1->setInterval(kRepeatTimerMs);
                m_timer1->start();
                return;
            }
            if (!m_lifeCycle)
                LogAction("FormShow", "Collage on the command line not opened: " + path);
        }
        m_timer1->setInterval(kStartupTimerMs);
        m_timer1->start();
    });
}

void TfrmMain::Timer1Timer()
{
    if (!m_welcomeShown) {
        m_timer1->stop();
        m_welcomeShown = true;
        if (m_options.welcome)
            showWelcome();
        if (m_closing)
            return;
        m_timer1->setInterval(kRepeatTimerMs);
        m_timer1->start();
        return;
    }

    showModifiedMark();
    if (WindowGrown && !m_forcingMinimumSize) {
        requestCanvasRepaint();
        WindowGrown = false;
    }
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        (width() < kMinimumWidth || height() < kMinimumHeight)) {
        m_forcingMinimumSize = true;
        resize(std::max(width(), kMinimumWidth), std::max(height(), kMinimumHeight));
        m_forcingMinimumSize = false;
    }
}

void TfrmMain::showWelcome()
{
    TfrmWelcome welcome(this);
    if (m_lifeCycle) {
        welcome.onNewCollage = [this] { return m_lifeCycle->newCollage(); };
        welcome.onOpenCollage = [this, &welcome] {
            const QString folder = CollageOpenFolder.empty() ? QString::fromStdString(CollagesFolder())
                                                             : QString::fromStdString(CollageOpenFolder);
            const QString path =
                prompter().openFileName(&welcome, QString::fromUtf8(texts::kOpenCollageTitle), folder,
                                        QString::fromUtf8(texts::kCollageFilter));
            if (path.isEmpty())
                return false;
            welcome.hide();
            setStatusText(MainStatusBar::kStatusPanel, QString::fromUtf8(texts::kOpeningCollage));
            if (!m_lifeCycle->openCollageFile(path.toStdString())) {
                welcome.show();
                return false;
            }
            document::clearModified(m_collage);
            return true;
        };
    }
    WelcomeShowing = true;
    const TfrmWelcome::Outcome outcome = welcome.run();
    WelcomeShowing = false;
    if (outcome == TfrmWelcome::ExitChosen) {
        close();
        return;
    }
    if (outcome == TfrmWelcome::Opened)
        renderAllMarkedPhotos();
}

} // namespace quiltara::app
