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
#include <QScrollBar>

#include <utility>

namespace quiltara::app {

CanvasCommands::CanvasCommands(TfrmMain& window, std::function<std::string()> collageFileName)
    : m_window(window), m_collageFileName(std::move(collageFileName))
{
    canvas::ScrollBoxCollage& v = view();
    canvas::CanvasHooks& hooks = v.hooks();
    hooks.renderAllMarkedPhotos = [this] { renderAllMarkedPhotos(); };
    hooks.zoomObjects = [this] {
        if (m_window.hooks().zoomObjects)
            m_window.hooks().zoomObjects();
    };
    hooks.updateCaption = [this] {
        const std::string name = m_collageFileName ? m_collageFileName() : std::string();
        m_window.UpdateCaption(name.empty() ? texts::kUnnamedCollage : name);
    };
    hooks.painted = [this] {
        const std::uint64_t megabytes = AvailablePhysicalMemory() / 1000000;
        m_window.setStatusText(5, QString::fromUtf8(texts::kFreeMem) + QString::number(megabytes) +
                                      QString::fromUtf8(texts::kMegabytes));
        showSelectedObjectInfo();
        m_window.showModifiedMark();
    };
    hooks.statusBarRepaint = [this] { m_window.statusPanels()->repaint(); };
    hooks.welcomeShowing = [this] { return m_window.WelcomeShowing; };
    hooks.windowGrown = [this](bool grown) { m_window.WindowGrown = grown; };
    hooks.zoomStep = [this](int steps, QPoint at) { zoomStep(steps, at); };

    canvas::RendererHooks& drawing = v.renderer().hooks();
    drawing.stampMode = [this] { return m_window.StampMode; };

    MainHooks& windowHooks = m_window.hooks();
    windowHooks.repaintBackgroundAndCanvas = [this] { repaintBackgroundAndCanvas(); };
    // The objects a removed one uncovered are marked and rendered by the
    // caller; the area comes back from the composition.
    windowHooks.redrawArea = [this](const document::Rect32&) { view().requestFullRepaint(); };

    MainCommands& c = m_window.commands();
    wireCommand(c.menuRefresh, this, [this] { menuRefreshClick(); });
    wireCommand(c.collageMenuRefresh, this, [this] { menuRefreshClick(); });
    wireCommand(c.photoMenuRefresh, this, [this] { photoMenuRefreshClick(); });
    wireCommand(c.menuShowGrid, this, [this] { menuShowGridClick(); });
    wireCommand(c.menuBestView, this, [this] { menuBestViewClick(); });
    const std::pair<QAction*, float> zooms[] = {{c.menuZoom100, 1.0f},
                                                {c.menuZoom75, 0.76f},
                                                {c.menuZoom50, 0.5f},
                                                {c.menuZoom40, 0.4f},
                                                {c.menuZoom25, 0.25f}};
    for (const auto& [item, factor] : zooms)
        wireCommand(item, this, [this, item = item, factor = factor] { zoomClick(item, factor); });

    v.setDrawTimer(m_window.DrawTimer());
}

CanvasCommands::~CanvasCommands()
{
    MainHooks& windowHooks = m_window.hooks();
    windowHooks.repaintBackgroundAndCanvas = {};
    windowHooks.redrawArea = {};
    view().hooks() = {};
    view().renderer().hooks() = {};
}

canvas::ScrollBoxCollage& CanvasCommands::view()
{
    return *m_window.scrollBoxCollage();
}

void CanvasCommands::showSelectedObjectInfo()
{
    // Every change of an object ends in a composition, so after each one
    // the panels show the selected object as it is now (added, dragged,
    // sized, turned or zoomed).
    const document::Collage& collage = m_window.collage();
    const int slot = collage.NumObjects > 0 ? collage.SelIndex : -1;
    const auto panels = canvas::objectInfoTexts(collage, slot);
    for (int panel = 1; panel <= 4; ++panel)
        m_window.setStatusText(panel, QString::fromStdString(panels[static_cast<std::size_t>(panel - 1)]));
}

void CanvasCommands::renderAllMarkedPhotos()
{
    if (m_window.hooks().renderAllMarkedPhotos)
        m_window.hooks().renderAllMarkedPhotos();
}

void CanvasCommands::repaintBackgroundAndCanvas()
{
    view().paintBackground();
    renderAllMarkedPhotos();
    view().requestFullRepaint();
}

void CanvasCommands::menuRefreshClick()
{
    LogAction("menuRefreshClick");
    document::MarkToRefreshAllObjects(m_window.collage());
    renderAllMarkedPhotos();
    view().requestFullRepaint();
}

void CanvasCommands::photoMenuRefreshClick()
{
    LogAction("photoMenuRefreshClick");
    document::MarkToRefreshAllObjects(m_window.collage());
    renderAllMarkedPhotos();
}

void CanvasCommands::menuShowGridClick()
{
    LogAction("menuShowGridClick");
    document::Collage& collage = m_window.collage();
    view().requests().ShowGrid = m_window.commands().menuShowGrid->isChecked();
    view().paintBackground();
    canvas::markOnScreenObjectsForView(collage);
    renderAllMarkedPhotos();
    view().requestFullRepaint();
}

void CanvasCommands::zoomClick(QAction* item, float factor)
{
    // The group checks the item and unchecks the others.
    item->setChecked(true);
    view().setZoomFactor(true, factor);
}

void CanvasCommands::zoomStep(int steps, QPoint at)
{
    canvas::ScrollBoxCollage& v = view();
    const float oldZoom = m_window.collage().Zoom;
    const float newZoom = canvas::zoomLevelAfter(oldZoom, steps);
    if (newZoom == oldZoom)
        return;
    MainCommands& c = m_window.commands();
    const std::pair<QAction*, float> items[] = {{c.menuZoom100, 1.0f},
                                                {c.menuZoom75, 0.76f},
                                                {c.menuZoom50, 0.5f},
                                                {c.menuZoom40, 0.4f},
                                                {c.menuZoom25, 0.25f}};
    // Where the cursor stands on the surface, also when the surface is
    // smaller than the view and stands away from its corner.
    const QPoint onSurface = v.paintBox()->mapFrom(v.viewport(), at);
    for (const auto& [item, factor] : items)
        if (factor == newZoom)
            zoomClick(item, factor);
    // The scroll handlers bring the objects newly in view.
    v.horizontalScrollBar()->setValue(canvas::scrollKeepingPoint(onSurface.x(), at.x(), oldZoom, newZoom));
    v.verticalScrollBar()->setValue(canvas::scrollKeepingPoint(onSurface.y(), at.y(), oldZoom, newZoom));
}

void CanvasCommands::menuBestViewClick()
{
    view().menuBestViewClick();
}

} // namespace quiltara::app
