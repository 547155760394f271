#pragma once

#include "document/history.h"
#include "document/project_session.h"
#include "document/reload_images.h"
#include "pipeline/pipeline_host.h"
#include "ui/command_steps.h"

#include <QObject>

#include <string>

namespace quiltara::app {

class TfrmMain;
class SelectionCommands;

// Undo and redo in the main window. Every command ends at the command
// boundary, which tells this object; when the command changed the
// document's records, that is one step of the history. "&Undo" and "&Redo"
// (Edit menu and tool bar) put a step's state back and draw what changed
// again. main() makes one after the other command objects; tests make their
// own.
class HistoryCommands final : public QObject, public CommandObserver {
    Q_OBJECT

public:
    // Photos without a picture in the step and text objects are drawn again
    // through reloader; the project's CollagePath gives the caption's file
    // name.
    HistoryCommands(TfrmMain& window, pipeline::PipelineHost& pipelineHost, document::PhotoReloader& reloader,
                    SelectionCommands& selection, const document::ProjectSession& project);
    ~HistoryCommands() override;

    document::UndoHistory& history() { return m_history; }

    void menuUndoClick();
    void menuRedoClick();

    // CommandObserver
    void commandStarting() override;
    void commandEnded(const std::string& caption, bool continuesLast) override;

private:
    void putBack(const document::DocumentState* state);
    void followRestoredDocument(bool backgroundChanged, bool canvasSizeChanged);
    void updateActions();

    TfrmMain& m_window;
    pipeline::PipelineHost& m_pipelineHost;
    document::PhotoReloader& m_reloader;
    SelectionCommands& m_selection;
    const document::ProjectSession& m_project;
    document::UndoHistory m_history;
};

} // namespace quiltara::app
