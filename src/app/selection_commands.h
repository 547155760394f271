#pragma once

#include "canvas/collage_view.h"
#include "editing/selection.h"
#include "editing/selection_host.h"
#include "pipeline/pipeline_host.h"

#include "ui/command_steps.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

namespace quiltara::app {

class TfrmMain;

// Selection and direct manipulation in the main window: the canvas's mouse
// events, the window's keys (it sees them first), the layer, lock, enlarge,
// remove and selection-box commands, the Objects menu entries and the
// pop-ups at the cursor. main() makes one beside the window; tests make
// their own.
class SelectionCommands : public QObject, public canvas::SelectionHost, public canvas::CanvasMouseHandler {
    Q_OBJECT

public:
    // Renders and rebuilds resized photos through pipelineHost.
    SelectionCommands(TfrmMain& window, pipeline::PipelineHost& pipelineHost);
    ~SelectionCommands() override;

    canvas::Selection& selection() { return m_selection; }

    // CanvasMouseHandler
    void mouseDown(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) override;
    void mouseMove(Qt::MouseButtons buttons, int x, int y) override;
    void mouseUp(Qt::MouseButton button, int x, int y) override;
    bool dragOver(int x, int y) override;

    // SelectionHost
    void setCursor(canvas::CursorKind cursor) override;
    void setStatusText(int panel, const std::string& text) override;
    document::Point32 cursorScreenPos() const override;
    void processEvents() override;
    void popupMenu(canvas::PopupKind kind) override;
    void invalidate() override;
    void repaintNow() override;
    void paintBackground() override;
    void refresh() override;
    void bestView() override;
    void scrollTo(int x, int y) override;
    void showError(const std::string& text) override;
    bool confirm(const std::string& text) override;
    bool stampMode() const override;
    void endStampMode() override;
    void undoLastStamp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireCommands();
    canvas::ScrollBoxCollage& view();
    // Without the canvas commands: marks, renders and repaints.
    void renderAndRepaint(const std::function<void()>& mark);
    bool windowKeyEvent(QObject* watched, QEvent* event);
    // "Move" or "Resize", by the handle being dragged.
    std::string dragCaption() const;

    TfrmMain& m_window;
    canvas::Selection m_selection;
    pipeline::PipelineHost& m_pipelineHost;
    // Open from a press in stamp mode to the release.
    std::optional<CommandScope> m_stampStroke;
};

} // namespace quiltara::app
