/*
 * Carries out the photo pipeline's host calls on the main window. Status text goes to the status
 * panel, progress goes to the first progress bar of the status panels, the busy state is the
 * application-wide override cursor, and error boxes and questions go through the prompter. Qt
 * keeps override cursors as a stack, so each beginBusy needs exactly one matching endBusy.
 */
#include "app/window_pipeline_host.h"

#include "app/main_window.h"
#include "app/status_bar.h"
#include "canvas/collage_view.h"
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
    // Resets to 0 of 0..100, whatever range the last pass set with progressRange.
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
    // Pops only the arrow pushed above, so the pass's hourglass is on top again.
    if (busy)
        QGuiApplication::restoreOverrideCursor();
}

document::ShownWindow* WindowPipelineHost::shownWindow()
{
    // Null when the main window has no collage view; otherwise it is the window held by that
    // view's renderer.
    canvas::ScrollBoxCollage* view = m_window.scrollBoxCollage();
    return view ? &view->renderer().window() : nullptr;
}

bool WindowPipelineHost::askYesNo(const std::string& text)
{
    // Any answer other than Yes, including a closed box, counts as no.
    return prompter().question(&m_window, QString::fromStdString(text)) == Answer::Yes;
}

} // namespace quiltara::app
