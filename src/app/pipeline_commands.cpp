#include "app/pipeline_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "base/action_log.h"
#include "canvas/collage_view.h"
#include "dialogs/pipeline/object_properties_window.h"
#include "dialogs/pipeline/rotate_photo_dialog.h"
#include "pipeline/render_pass.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/texts.h"
#include "ui/prompter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>

namespace quiltara::app {

void WindowPipelineHost::showStatus(const std::string& text)
{
    m_window.setStatusText(MainStatusBar::kStatusPanel, QString::fromStdString(text));
}

void WindowPipelineHost::progressRange(int minimum, int maximum)
{
    m_window.statusPanels()->ProgressBar1()->setRange(minimum, maximum);
}

void WindowPipelineHost::progressPosition(int position)
{
    m_window.statusPanels()->ProgressBar1()->setValue(position);
}

void WindowPipelineHost::progressReset()
{
    QProgressBar* bar = m_window.statusPanels()->ProgressBar1();
    bar->setRange(0, 100);
    bar->setValue(0);
}

void WindowPipelineHost::processEvents()
{
    QCoreApplication::processEvents();
}

void WindowPipelineHost::beginBusy()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void WindowPipelineHost::endBusy()
{
    QGuiApplication::restoreOverrideCursor();
}

void WindowPipelineHost::showError(const std::string& text)
{
    // The box gets the arrow even while a pass shows the hourglass.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    prompter().message(&m_window, BoxKind::Error, QString::fromStdString(text));
    if (busy)
        QGuiApplication::restoreOverrideCursor();
}

document::ViewportBuffers* WindowPipelineHost::viewportBuffers()
{
    canvas::ScrollBoxCollage* view = m_window.scrollBoxCollage();
    return view ? &view->renderer().buffers() : nullptr;
}

bool WindowPipelineHost::askYesNo(const std::string& text)
{
    return prompter().question(&m_window, QString::fromStdString(text)) == Answer::Yes;
}

PipelineCommands::PipelineCommands(TfrmMain& window)
    : m_window(window), m_host(window), chooseAngle(&pipeline::RotatePhotoDialog::chooseAngle),
      showProperties(&pipeline::ObjectPropertiesWindow::showFor)
{
    MainHooks& hooks = window.hooks();
    hooks.renderAllMarkedPhotos = [this] { pipeline::RenderAllMarkedPhotos(m_window.collage(), m_host); };
    hooks.zoomObjects = [this] { pipeline::zoomObjects(m_window.collage(), m_host); };

    MainCommands& c = window.commands();
    for (QAction* rotate : {c.menuRotation, c.photoMenuRotate, c.ToolButtonRotate})
        wireCommand(rotate, this, [this] { RotateClick(); });
    wireCommand(c.photoMenuProperties, this, [this] { PropertiesClick(); });
}

PipelineCommands::~PipelineCommands()
{
    MainHooks& hooks = m_window.hooks();
    hooks.renderAllMarkedPhotos = nullptr;
    hooks.zoomObjects = nullptr;
}

int PipelineCommands::selectedPhoto() const
{
    const document::Collage& collage = m_window.collage();
    const int slot = collage.SelIndex;
    if (!collage.isLive(slot) || collage.object(slot).IsText)
        return -1;
    return slot;
}

void PipelineCommands::RotateClick()
{
    LogAction("RotatePhotoClick");
    const int slot = selectedPhoto();
    if (slot < 0)
        return;
    document::Collage& collage = m_window.collage();
    const std::optional<int> angle = chooseAngle(&m_window, collage.object(slot).RotationAngle);
    if (angle) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        pipeline::applyRotationAngle(collage, slot, *angle, m_host);
        QGuiApplication::restoreOverrideCursor();
        m_window.UpdatePhotoMenu();
        m_window.scrollBoxCollage()->paintBox()->update();
    }
    m_host.showStatus(pipeline::texts::kPhotoRotatedStatus);
}

void PipelineCommands::PropertiesClick()
{
    const int slot = selectedPhoto();
    if (slot >= 0)
        showProperties(&m_window, m_window.collage().object(slot));
}

} // namespace quiltara::app
