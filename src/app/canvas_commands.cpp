/*
 * Binds CanvasCommands to the main window's collage view. The constructor makes it the view's
 * observer, hands the view the pipeline host, wires the refresh, grid, best-view and zoom items,
 * and passes on the window's draw timer. The destructor clears the observer and the host, so the
 * view never calls into a destroyed object. zoomItems is the one table of zoom items and factors,
 * used both for wiring and for setting the check in zoomChanged. After each composition, the
 * observer calls refresh the free-memory panel, the object panels and the modified mark.
 */
#include "app/canvas_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "app/texts.h"
#include "base/action_log.h"
#include "base/folders.h"
#include "canvas/background.h"
#include "canvas/collage_view.h"
#include "document/collage.h"
#include "editing/selection.h"

#include <QAction>

#include <array>
#include <utility>

namespace quiltara::app {
namespace {

// The Zoom menu's items and their zoom factors.
std::array<std::pair<QAction*, float>, 5> zoomItems(const MainCommands& c)
{
    // Zoom 75% is paired with 0.76, not 0.75.
    return {{{c.menuZoom100, 1.0f},
             {c.menuZoom75, 0.76f},
             {c.menuZoom50, 0.5f},
             {c.menuZoom40, 0.4f},
             {c.menuZoom25, 0.25f}}};
}

} // namespace

CanvasCommands::CanvasCommands(TfrmMain& window, const document::ProjectSession* project,
                               pipeline::PipelineHost* pipelineHost)
    : m_window(window), m_project(project)
{
    canvas::ScrollBoxCollage& v = view();
    v.setObserver(this);
    v.setPipelineHost(pipelineHost);

    MainCommands& c = m_window.commands();
    wireCommand(c.menuRefresh, this, [this] { menuRefreshClick(); });
    wireCommand(c.collageMenuRefresh, this, [this] { menuRefreshClick(); });
    wireCommand(c.photoMenuRefresh, this, [this] { photoMenuRefreshClick(); });
    wireCommand(c.menuShowGrid, this, [this] { menuShowGridClick(); });
    wireCommand(c.menuBestView, this, [this] { menuBestViewClick(); });
    // Each lambda holds its own item and factor by value, so the array returned by zoomItems need
    // not outlive this loop.
    for (const auto& [item, factor] : zoomItems(c))
        wireCommand(item, this, [this, item = item, factor = factor] { zoomClick(item, factor); });

    v.setDrawTimer(m_window.DrawTimer());
}

CanvasCommands::~CanvasCommands()
{
    view().setObserver(nullptr);
    view().setPipelineHost(nullptr);
}

canvas::ScrollBoxCollage& CanvasCommands::view()
{
    return *m_window.scrollBoxCollage();
}

void CanvasCommands::zoomChanged()
{
    const float zoom = m_window.collage().Zoom;
    // Compared exactly: only a Zoom equal to a table factor checks an item. Any other value, 0.75
    // among them, leaves the checks as they were.
    for (const auto& [item, factor] : zoomItems(m_window.commands()))
        if (factor == zoom)
            item->setChecked(true);
    // No project, or a project with an empty path, shows the unnamed-collage caption.
    const std::string name = m_project ? m_project->collagePath() : std::string();
    m_window.UpdateCaption(name.empty() ? texts::kUnnamedCollage : name);
}

void CanvasCommands::composed()
{
    // Megabytes of 1,000,000 bytes, rounded down: 2,500,000,000 bytes shows 2500.
    const std::uint64_t megabytes = AvailablePhysicalMemory() / 1000000;
    m_window.setStatusText(5, QString::fromUtf8(texts::kFreeMem) + QString::number(megabytes) +
                                  QString::fromUtf8(texts::kMegabytes));
    showSelectedObjectInfo();
    m_window.showModifiedMark();
}

void CanvasCommands::scrolledSideways()
{
    m_window.statusPanels()->repaint();
}

bool CanvasCommands::welcomeShowing() const
{
    return m_window.WelcomeShowing;
}

void CanvasCommands::viewGrown(bool grown)
{
    m_window.WindowGrown = grown;
}

void CanvasCommands::showSelectedObjectInfo()
{
    // Every change of an object ends in a composition, so after each one
    // the panels show the selected object as it is now (added, dragged,
    // sized, turned or zoomed).
    const document::Collage& collage = m_window.collage();
    // With no objects, SelIndex is not read and slot -1 is passed instead.
    const int slot = collage.NumObjects > 0 ? collage.SelIndex : -1;
    const auto panels = canvas::objectInfoTexts(collage, slot);
    // Panels 1 to 4 take entries 0 to 3; panel 5 holds the free memory set in composed.
    for (int panel = 1; panel <= 4; ++panel)
        m_window.setStatusText(panel, QString::fromStdString(panels[static_cast<std::size_t>(panel - 1)]));
}

void CanvasCommands::menuRefreshClick()
{
    LogAction("menuRefreshClick");
    document::MarkToRefreshAllObjects(m_window.collage());
    m_window.renderAllMarkedPhotos();
    // This full repaint is the only thing photoMenuRefreshClick does not also do.
    view().requestFullRepaint();
}

void CanvasCommands::photoMenuRefreshClick()
{
    LogAction("photoMenuRefreshClick");
    document::MarkToRefreshAllObjects(m_window.collage());
    m_window.renderAllMarkedPhotos();
}

void CanvasCommands::menuShowGridClick()
{
    LogAction("menuShowGridClick");
    document::Collage& collage = m_window.collage();
    // Qt toggles a checkable item before it sends triggered, so the flag follows the new check
    // state.
    view().requests().ShowGrid = m_window.commands().menuShowGrid->isChecked();
    view().paintBackground();
    // Only objects inside the viewport are marked for rendering again.
    canvas::markOnScreenObjectsForView(collage, view().renderer().viewport());
    m_window.renderAllMarkedPhotos();
    view().requestFullRepaint();
}

void CanvasCommands::zoomClick(QAction* item, float factor)
{
    // The group checks the item and unchecks the others.
    item->setChecked(true);
    view().setZoomFactor(true, factor);
}

void CanvasCommands::menuBestViewClick()
{
    view().menuBestViewClick();
}

} // namespace quiltara::app
