// The commands this window carries out itself.
#include "app/command_gate.h"
#include "app/main_window.h"
#include "ui/command_boundary.h"

#include "canvas/collage_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace quiltara::app {

void TfrmMain::wireOwnCommands()
{
    MainCommands& c = m_commands;
    wireCommand(c.menuSettings, this, [this] { menuSettingsClick(); });
    wireCommand(c.Exit1, this, [this] { Exit1Click(); });
    wireCommand(c.menuShowAllButtons, this, [this] { menuShowAllButtonsClick(); });
    wireCommand(c.menuShowButtonCaptions, this, [this] { menuShowButtonCaptionsClick(); });
    wireCommand(c.menuShowToolPanel, this, [this] { menuShowToolPanelClick(); });
    wireCommand(c.sbToolbarAction, this, [this] { sbToolbarClick(); });
    wireCommand(c.WhatsNew1, this, [this] { WhatsNew1Click(); });
    wireCommand(c.menuHelpSystem, this, [this] { menuHelpSystemClick(); });
    wireCommand(c.menuVisitWebsite, this, [this] { menuVisitWebsiteClick(); });
    wireCommand(c.menuAbout, this, [this] { menuAboutClick(); });
    wireCommand(c.photoMenuHelpMasks, this, [this] { ShowHelp(QStringLiteral("Masks")); });
    wireCommand(c.photoMenuHelpFrames, this, [this] { ShowHelp(QStringLiteral("OrnateFrames")); });
    // sbPalette is wired when the palette window is set (setPaletteWindow).
    connect(c.sbPaletteAction, &QAction::triggered, this, [this] { sbPaletteClick(); });

    // Lets eventFilter take the canvas paint box's context-menu events.
    m_scrollBoxCollage->paintBox()->installEventFilter(this);

    // Clone Selected Photo is the document's own operation.
    wireCommand(c.PerformClone1, this, [this] {
        LogAction("PerformClone1Click");
        // A full collage gets a warning and no clone attempt; kMaxObjects is the same bound
        // recordIn uses for slots.
        if (m_collage.NumObjects >= document::kMaxObjects) {
            prompter().message(this, BoxKind::Warning, QString::fromUtf8(document::kCollageFullMessage));
            return;
        }
        runCommand(this, "PerformClone1Click", QStringLiteral("Unable to clone photo"), [&] {
            // Clone, then mark every object for rendering, render them and repaint the canvas.
            document::CloneSelectedPhoto(m_collage);
            document::MarkToRefreshAllObjects(m_collage);
            renderAllMarkedPhotos();
            requestCanvasRepaint();
        });
    });
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only context-menu events on the paint box are handled here; everything else goes to
    // QMainWindow.
    if (watched == m_scrollBoxCollage->paintBox() && event->type() == QEvent::ContextMenu) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // The Collage pop-up appears only on a collage with no objects.
        if (m_collage.NumObjects == 0)
            m_commands.menuCollage->popup(menuEvent->globalPos());
        // The event is consumed either way, so with objects present no menu opens from this filter
        // and the paint box never sees the event.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quiltara::app
