/*
 * Keeps the main window's undo history and runs its Undo and Redo commands. Once set as the
 * command observer, it gets commandStarting and commandEnded around every command; the history
 * notes the collage at the start and checkpoints it at the end under the command's caption. An
 * undo or redo takes a stored state from the history, and putBack restores it into the collage and
 * renders the marked photos. It then tells the history the state is restored and brings menus,
 * selection, background and caption into line with it.
 */
#include "app/history_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/selection_commands.h"
#include "app/texts.h"
#include "base/action_log.h"
#include "canvas/background.h"
#include "canvas/collage_view.h"
#include "document/reload_images.h"
#include "document/text_field.h"
#include "pipeline/history_restore.h"
#include "pipeline/render_pass.h"
#include "ui/command_boundary.h"

#include <QAction>
#include <QMenu>

#include <exception>

namespace quiltara::app {

HistoryCommands::HistoryCommands(TfrmMain& window, pipeline::PipelineHost& pipelineHost,
                                 document::PhotoReloader& reloader, SelectionCommands& selection,
                                 const document::ProjectSession& project)
    : m_window(window), m_pipelineHost(pipelineHost), m_reloader(reloader), m_selection(selection),
      m_project(project)
{
    // The menu item and its tool button share one handler, so both always undo or redo the same
    // step.
    MainCommands& c = m_window.commands();
    for (QAction* undo : {c.menuUndo, c.ToolButtonUndo})
        wireCommand(undo, this, [this] { menuUndoClick(); });
    for (QAction* redo : {c.menuRedo, c.ToolButtonRedo})
        wireCommand(redo, this, [this] { menuRedoClick(); });
    // The history starts from the collage as it is now. Only after that does this object become
    // the observer, so the first command reported finds a history already reset.
    m_history.reset(m_window.collage());
    setCommandObserver(this);
    updateActions();
}

HistoryCommands::~HistoryCommands()
{
    // The observer is cleared only if it is still this object, so an observer set later stays in
    // place.
    if (commandObserver() == this)
        setCommandObserver(nullptr);
}

void HistoryCommands::commandStarting()
{
    // A failure to note the start is logged and not rethrown, so the command itself still runs.
    try {
        m_history.commandStarting(m_window.collage());
    }
    catch (const std::exception& e) {
        LogError(e, "UndoHistory");
    }
}

void HistoryCommands::commandEnded(const std::string& caption, bool continuesLast)
{
    try {
        m_history.checkpoint(m_window.collage(), caption, continuesLast);
    }
    catch (const std::exception& e) {
        // Without memory for the step the edit stays, only not undoable.
        LogError(e, "UndoHistory");
    }
    // This runs even when the checkpoint threw, so the Undo and Redo texts always match the
    // history.
    updateActions();
}

void HistoryCommands::menuUndoClick()
{
    runCommand(&m_window, "menuUndoClick", QString::fromUtf8(texts::kUndoFailed), [this] {
        // The caption is logged before stepping, so it names the step being undone.
        LogAction("menuUndoClick", m_history.undoCaption());
        putBack(m_history.stepBack());
    });
}

void HistoryCommands::menuRedoClick()
{
    runCommand(&m_window, "menuRedoClick", QString::fromUtf8(texts::kRedoFailed), [this] {
        LogAction("menuRedoClick", m_history.redoCaption());
        putBack(m_history.stepForward());
    });
}

void HistoryCommands::putBack(const document::DocumentState* state)
{
    // A null state means there is no step in that direction, and nothing changes.
    if (!state)
        return;
    document::Collage& collage = m_window.collage();
    // A drop still waiting for its render belongs to the state left behind.
    m_selection.selection().RenderAfterDrop = false;
    m_selection.selection().LeftDown = false;
    const pipeline::RestoreResult result =
        pipeline::restoreDocumentState(collage, *state, m_reloader, m_pipelineHost);
    // The surface is resized before the background is painted, so the painted background covers
    // the restored size.
    if (result.canvasSizeChanged)
        m_window.scrollBoxCollage()->updateSurfaceGeometry();
    if (result.backgroundChanged || result.canvasSizeChanged) {
        // Every object is blended over what lies beneath it: all are drawn
        // again over the background as it was.
        m_window.scrollBoxCollage()->paintBackground();
        document::MarkToRefreshAllObjects(collage);
    }
    // This renders every photo that the restore or MarkToRefreshAllObjects marked.
    pipeline::RenderAllMarkedPhotos(collage, m_pipelineHost);
    // The history learns that the collage now matches state only after the restore and render have
    // run without throwing.
    m_history.restored(collage, *state);
    followRestoredDocument(result.backgroundChanged, result.canvasSizeChanged);
    updateActions();
}

void HistoryCommands::followRestoredDocument(bool backgroundChanged, bool canvasSizeChanged)
{
    document::Collage& collage = m_window.collage();
    // The Objects menu lists the live objects under their captions.
    for (int slot = 0; slot < document::kMaxObjects; ++slot)
        m_window.RemoveObjectMenuEntry(slot);
    for (int slot = 0; slot < collage.NumSlots; ++slot)
        if (collage.isLive(slot))
            m_window.AddObjectMenuEntry(QString::fromStdString(document::ObjectCaption(collage.object(slot))),
                                        slot);
    m_window.commands().mainMenuObjects->setEnabled(collage.NumSlots > 0);

    // A hidden selection counts as no selection. Then the photo and text menus are both disabled,
    // and the photo menu and object info are left as they were.
    const bool live = collage.isLive(collage.SelIndex) && !collage.SelectionHidden;
    const bool text = live && collage.object(collage.SelIndex).IsText;
    m_window.objectMenusEnabled(live && !text, live && text);
    m_window.EnablePhotoCommands(live && !text);
    if (live) {
        m_window.UpdatePhotoMenu();
        m_window.RefreshObjectMenu(collage.SelIndex);
        m_selection.selection().ShowObjectInfo(collage.SelIndex);
    }

    if (backgroundChanged) {
        m_window.backgroundRestored(document::restoredBackgroundOf(collage));
        // The refill request says whether the restored background names a texture file.
        collage.observer().wallpaperRefillRequested(!document::textOf(collage.BgTextureFile).empty());
    }
    if (canvasSizeChanged)
        m_window.UpdateCaption(m_project.collagePath());
    m_window.requestCanvasRepaint();
}

void HistoryCommands::updateActions()
{
    MainCommands& c = m_window.commands();
    // When a step exists, the text is the step prefix plus its caption; otherwise it is the plain
    // button text.
    const QString undo = m_history.canUndo() ? QString::fromUtf8(texts::kUndoStep) +
                                                   QString::fromStdString(m_history.undoCaption())
                                             : QString::fromUtf8(texts::kUndoButton);
    const QString redo = m_history.canRedo() ? QString::fromUtf8(texts::kRedoStep) +
                                                   QString::fromStdString(m_history.redoCaption())
                                             : QString::fromUtf8(texts::kRedoButton);
    // The items keep their accelerator on the first letter.
    c.menuUndo->setText(QStringLiteral("&") + undo);
    c.menuRedo->setText(QStringLiteral("&") + redo);
    c.ToolButtonUndo->setToolTip(undo);
    c.ToolButtonRedo->setToolTip(redo);
    for (QAction* action : {c.menuUndo, c.ToolButtonUndo})
        setCommandEnabled(action, m_history.canUndo());
    for (QAction* action : {c.menuRedo, c.ToolButtonRedo})
        setCommandEnabled(action, m_history.canRedo());
}

} // namespace quiltara::app
