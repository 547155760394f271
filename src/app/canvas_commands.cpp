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

#include <QAction>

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
    };
    hooks.statusBarRepaint = [this] { m_window.statusPanels()->repaint(); };
    hooks.welcomeShowing = [this] { return m_window.WelcomeShowing; };
    hooks.windowGrown = [this](bool grown) { m_window.WindowGrown = grown; };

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

void CanvasCommands::renderAllMarkedPhotos()
{
    if (m_window.hooks().renderAllMarkedPhotos)
        m_window.hooks().renderAllMarkedPhotos();
}

void CanvasCommands::repaintBackgroundAndCanvas()
{
    canvas::PaintBackground(m_window.collage());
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
    canvas::PaintBackground(collage);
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

void CanvasCommands::menuBestViewClick()
{
    view().menuBestViewClick();
}

} // namespace quiltara::app
