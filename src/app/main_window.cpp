/*
 * Builds and runs the program's main window around one collage. Both public constructors forward
 * to a private one that either adopts the caller's collage or makes and owns one, registers the
 * window as that collage's observer, builds the timers, menus, bars, tool panel, canvas and status
 * bar, and then runs the start-up steps. After that the collage talks back through the observer
 * callbacks below, which pass its notifications on to the canvas view's request flags and buffers,
 * the palette window, the status bar and the menus. The destructor unhooks the observer so the
 * collage does not call into a destroyed window.
 */
#include "app/main_window.h"

#include "app/command_gate.h"
#include "app/control_bar.h"
#include "app/status_bar.h"
#include "app/texts.h"
#include "app/tool_panel.h"
#include "app/window_pipeline_host.h"
#include "base/action_log.h"
#include "base/folders.h"
#include "canvas/background.h"
#include "canvas/collage_view.h"
#include "dialogs/canvas/palette_window.h"
#include "document/collage_caption.h"
#include "pipeline/render_pass.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace quiltara::app {

TfrmMain::TfrmMain(StartOptions options, QWidget* parent) : TfrmMain(nullptr, std::move(options), parent) {}

TfrmMain::TfrmMain(document::Collage& collage, StartOptions options, QWidget* parent)
    : TfrmMain(&collage, std::move(options), parent)
{}

// m_ownCollage is declared before m_collage, so it is already built when m_collage binds to it;
// swapping those members would bind the reference through an empty pointer. With a given collage
// m_ownCollage stays null.
TfrmMain::TfrmMain(document::Collage* collage, StartOptions options, QWidget* parent)
    : QMainWindow(parent), m_options(std::move(options)),
      m_ownCollage(collage ? nullptr : std::make_unique<document::Collage>()),
      m_collage(collage ? *collage : *m_ownCollage),
      m_pipelineHost(std::make_unique<WindowPipelineHost>(*this))
{
    setObjectName(QStringLiteral("frmMain"));
    // Set before buildWindow, so any notification sent while widgets are still being made reaches
    // this window; this is why several callbacks check m_scrollBoxCollage for null.
    m_collage.Observer = this;
    buildWindow();

    // The start-up steps run only after buildWindow, so they find every widget, timer and command
    // in place.
    readStartSettings();
    initializeLayout();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // A window destroyed without being closed (tests, a failed start) still
    // releases the document; the log is left to whoever opened it.
    m_collage.Observer = nullptr;
}

void TfrmMain::buildWindow()
{
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    m_drawTimer = new QTimer(this);
    m_drawTimer->setObjectName(QStringLiteral("DrawTimer"));

    // Order matters below: the tool bars are built after the control bar exists, the tool panel
    // after its scroll box, and wireOwnCommands after the canvas, whose paint box it filters.
    buildMenus();
    buildCollagePopup();
    buildObjectPopup();

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_controlBar = new ControlBar(client);
    column->addWidget(m_controlBar);
    buildToolBars();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_scrollBoxTools = new ScrollBoxTools(client);
    row->addWidget(m_scrollBoxTools);
    buildToolPanel();
    m_scrollBoxCollage = new canvas::ScrollBoxCollage(m_collage, client);
    // Stretch factor 1 gives the canvas all the width the tool scroll box leaves; the row's own
    // factor on the next line gives it the height below the control bar.
    row->addWidget(m_scrollBoxCollage, 1);
    column->addLayout(row, 1);
    setCentralWidget(client);

    m_statusBar = new MainStatusBar(this);
    setStatusBar(m_statusBar);

    wireOwnCommands();
    applyStartStates();
}

std::string TfrmMain::settingsPath() const
{
    return joinPath(ownFilesFolder(OwnFiles::Settings), kSettingsFileName);
}

pipeline::PipelineHost& TfrmMain::pipelineHost()
{
    return *m_pipelineHost;
}

void TfrmMain::renderAllMarkedPhotos()
{
    pipeline::RenderAllMarkedPhotos(m_collage, *m_pipelineHost);
}

void TfrmMain::zoomObjects()
{
    pipeline::zoomObjects(m_collage, *m_pipelineHost);
}

// Background first, then the marked objects, so the full repaint that follows shows both.
void TfrmMain::requestCanvasRepaint()
{
    m_scrollBoxCollage->paintBackground();
    renderAllMarkedPhotos();
    m_scrollBoxCollage->requestFullRepaint();
}

void TfrmMain::setPaletteWindow(canvas::TfrmPalette* palette)
{
    m_paletteWindow = palette;
    // The palette button counts as wired only once a real palette window arrives; passing null
    // later does not undo that.
    if (palette)
        markCommandWired(m_commands.sbPaletteAction);
}

void TfrmMain::backgroundRestored(const document::RestoredBackground& background)
{
    // Without a palette window the whole step is skipped, including the renderer's follow step.
    if (!m_paletteWindow)
        return;
    // The renderer's working state follows the stored background before the
    // window repaints it.
    document::followStoredBackground(m_collage);
    m_paletteWindow->restoreBackground(background);
}

// For a 1200 by 900 canvas the title reads the program title, "  - [", the name from fileNamePart,
// "] - 1200 X 900", the zoom text and the "[*]" placeholder.
void TfrmMain::UpdateCaption(const std::string& fileName)
{
    // Qt shows its modified mark where the placeholder stands.
    setWindowTitle(QString::fromUtf8(texts::kApplicationTitle) + QStringLiteral("  - [") +
                   QString::fromStdString(fileNamePart(fileName)) + QStringLiteral("] - ") +
                   QString::number(m_collage.CanvasWidth) + QStringLiteral(" X ") +
                   QString::number(m_collage.CanvasHeight) +
                   QString::fromStdString(document::zoomCaptionText(m_collage.Zoom)) + kModifiedPlaceholder);
    // Runs after the title is set, since Qt shows or hides its mark at the placeholder according
    // to windowModified.
    showModifiedMark();
}

QString TfrmMain::caption() const
{
    QString text = windowTitle();
    // windowTitle still holds the literal placeholder, so it is stripped for callers that compare
    // or show the text.
    text.remove(kModifiedPlaceholder);
    return text;
}

void TfrmMain::showModifiedMark()
{
    setWindowModified(m_collage.CollageModified);
}

void TfrmMain::setStatusText(int panel, const QString& text)
{
    m_statusBar->setPanelText(panel, text);
}

QString TfrmMain::statusText(int panel) const
{
    return m_statusBar->panelText(panel);
}

void TfrmMain::objectsMenuEnabled()
{
    m_commands.mainMenuObjects->setEnabled(true);
}

void TfrmMain::objectMenuEntryRemoved(int slot)
{
    RemoveObjectMenuEntry(slot);
}

void TfrmMain::areaToRedraw(const document::Rect32&)
{
    // The objects a removed one uncovered are marked and rendered by the
    // caller; the area comes back from the composition.
    m_scrollBoxCollage->requestFullRepaint();
}

void TfrmMain::fullRepaintRequested()
{
    // Marks the full repaint in the view's request record instead of calling the view's own
    // requestFullRepaint.
    if (m_scrollBoxCollage)
        document::requestFullRepaint(m_scrollBoxCollage->requests());
}

void TfrmMain::objectsRendered()
{
    if (m_scrollBoxCollage)
        m_scrollBoxCollage->requests().PaintObjects = true;
}

void TfrmMain::wallpaperRefillRequested(bool texture)
{
    if (!m_scrollBoxCollage)
        return;
    document::RenderRequests& requests = m_scrollBoxCollage->requests();
    (texture ? requests.TexturePending : requests.BgFillPending) = true;
}

void TfrmMain::viewportBuffersRequested(int width, int height)
{
    if (m_scrollBoxCollage)
        m_scrollBoxCollage->renderer().makeBuffers(width, height);
}

void TfrmMain::viewportBuffersReleased()
{
    if (m_scrollBoxCollage)
        m_scrollBoxCollage->renderer().releaseBuffers();
}

void TfrmMain::backgroundColoursChanged(document::Colour colour, document::Colour endColour)
{
    if (m_paletteWindow)
        m_paletteWindow->showColours(colour, endColour);
}

void TfrmMain::backgroundPainted()
{
    if (m_statusBar)
        m_statusBar->repaint();
}

void TfrmMain::wallpaperRequested()
{
    if (m_scrollBoxCollage)
        m_scrollBoxCollage->renderer().makeWallpaperIfEmpty();
}

void TfrmMain::photoMenuChanged()
{
    UpdatePhotoMenu();
}

void TfrmMain::photoCommandsEnabled(bool enabled)
{
    EnablePhotoCommands(enabled);
}

void TfrmMain::objectMenusEnabled(bool photo, bool text)
{
    m_commands.mainMenuPhoto->setEnabled(photo);
    m_commands.mainMenuText->setEnabled(text);
}

void TfrmMain::objectMenuSelected(int slot)
{
    RefreshObjectMenu(slot);
}

} // namespace quiltara::app
