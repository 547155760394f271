/*
 * SelectionCommands connects the main window to a canvas::Selection. It registers itself as the
 * canvas's mouse handler and as an application-wide event filter. It turns Qt buttons, keys and
 * cursor kinds into the canvas's own enums and hands them to m_selection. The selection calls back
 * through the SelectionHost methods to set cursors and status text, pop up menus, repaint, prompt
 * the user and leave stamp mode. Drags, keys and stamp strokes are wrapped in CommandScope objects
 * so that each becomes one named step. The destructor undoes only the registrations that still
 * point at this object.
 */
#include "app/selection_commands.h"

#include "app/command_gate.h"
#include "app/control_bar.h"
#include "app/cursors.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "app/tool_panel.h"
#include "canvas/background.h"
#include "canvas/collage_view.h"
#include "pipeline/render_pass.h"
#include "ui/command_boundary.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

#include <optional>

namespace quiltara::app {
namespace {

using canvas::CursorKind;
using canvas::EditKey;

// Maps only the ten keys the selection handles; any other key gives nullopt, so windowKeyEvent
// lets it pass to the focused widget untouched.
std::optional<EditKey> editKeyOf(int key)
{
    switch (key) {
    case Qt::Key_PageDown:
        return EditKey::PageDown;
    case Qt::Key_PageUp:
        return EditKey::PageUp;
    case Qt::Key_Delete:
        return EditKey::Delete;
    case Qt::Key_F5:
        return EditKey::F5;
    case Qt::Key_F8:
        return EditKey::F8;
    case Qt::Key_Escape:
        return EditKey::Escape;
    case Qt::Key_Left:
        return EditKey::Left;
    case Qt::Key_Right:
        return EditKey::Right;
    case Qt::Key_Up:
        return EditKey::Up;
    case Qt::Key_Down:
        return EditKey::Down;
    default:
        return std::nullopt;
    }
}

// What a key does to the document, as a step's name.
std::string keyStepCaption(EditKey key)
{
    // PageUp, PageDown, F5 and F8 have no case of their own and fall to the general edit caption.
    switch (key) {
    case EditKey::Delete:
        return texts::kStepDelete;
    case EditKey::Escape:
        return texts::kStepUndoRubberStamp; // the stamp mode's Escape
    case EditKey::Left:
    case EditKey::Right:
    case EditKey::Up:
    case EditKey::Down:
        return texts::kStepMove;
    default:
        return texts::kStepEdit;
    }
}

// Default, like any kind without a case, ends at the arrow cursor below.
QCursor cursorFor(CursorKind kind)
{
    switch (kind) {
    case CursorKind::HandPoint:
        return Qt::PointingHandCursor;
    case CursorKind::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case CursorKind::SizeNESW:
        return Qt::SizeBDiagCursor;
    case CursorKind::SizeNS:
        return Qt::SizeVerCursor;
    case CursorKind::SizeWE:
        return Qt::SizeHorCursor;
    case CursorKind::SizeAll:
        return Qt::SizeAllCursor;
    case CursorKind::Drag:
        return Qt::DragMoveCursor;
    case CursorKind::Stamp:
        return programCursor(STAMP_CURSOR);
    case CursorKind::Default:
        break;
    }
    return Qt::ArrowCursor;
}

// Every button other than left or right, extra buttons included, reaches the selection as Middle.
canvas::MouseButton buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return canvas::MouseButton::Left;
    case Qt::RightButton:
        return canvas::MouseButton::Right;
    default:
        return canvas::MouseButton::Middle;
    }
}

} // namespace

// Members initialise in declaration order, so m_pipelineHost is not yet set when m_selection is
// built; that is why the selection gets the pipelineHost parameter rather than the member.
SelectionCommands::SelectionCommands(TfrmMain& window, pipeline::PipelineHost& pipelineHost)
    : QObject(&window), m_window(window),
      m_selection(window.collage(), window.scrollBoxCollage()->requests(), *this, pipelineHost),
      m_pipelineHost(pipelineHost)
{
    view().setMouseHandler(this);
    // The filter on the paint box is what lets eventFilter swallow its ContextMenu events.
    view().paintBox()->installEventFilter(this);
    view().paintBox()->setAcceptDrops(true);
    // An application-wide filter sees key events for every widget before the widget does, which is
    // how the window's edit keys reach windowKeyEvent ahead of menus and focused controls.
    qApp->installEventFilter(this);
    wireCommands();
}

// Each registration is undone only if it still points here, so a handler or selection installed
// since by something else is left alone; qApp may already be gone at shutdown.
SelectionCommands::~SelectionCommands()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (view().mouseHandler() == this)
        view().setMouseHandler(nullptr);
    if (m_window.selection() == &m_selection)
        m_window.setSelection(nullptr);
}

void SelectionCommands::wireCommands()
{
    MainCommands& c = m_window.commands();
    canvas::Selection& s = m_selection;
    // Every action runs its body through runCommand with the operation name for the log and the
    // failure text converted from UTF-8. s refers to m_selection, which lives as long as this
    // object.
    const auto wire = [this](QAction* action, const char* operation, const char* failure, auto body) {
        wireCommand(action, &m_window, [this, operation, failure, body] {
            runCommand(&m_window, operation, QString::fromUtf8(failure), body);
        });
    };
    wire(c.photoMenuBringToFront, "BringToFront", texts::kBringToFrontFailed,
         [&s] { s.bringToFrontCommand(); });
    wire(c.photoMenuSendToBack, "SendToBack", texts::kSendToBackFailed, [&s] { s.sendToBackCommand(); });
    wire(c.menuNextObject, "menuNextObjectClick", texts::kErrorSelectingObject,
         [&s] { s.nextObjectCommand(); });
    wire(c.menuPreviousObject, "menuPreviousObjectClick", texts::kErrorSelectingObject,
         [&s] { s.previousObjectCommand(); });
    wire(c.photoMenuLock, "photoMenuLockClick", texts::kErrorLockingObject, [&s] { s.lockCommand(); });
    wire(c.lockMenuUnlock, "lockMenuUnlockClick", texts::kErrorUnlockingObject, [&s] { s.unlockCommand(); });
    wire(c.photoMenuEnlarge, "photoMenuEnlargeClick", texts::kErrorEnlargingPhoto,
         [&s] { s.enlargeToFitCommand(); });
    // Four actions share one body, so deleting from the menu, the pop-up or the tool button goes
    // through the same selection command.
    for (QAction* remove : {c.menuRemovePhoto, c.RemoveText1, c.photoMenuRemove, c.ToolButtonDelete})
        wire(remove, "deletePhoto", texts::kErrorRemovingObject, [&s] { s.removeSelectedCommand(); });
    // The two Remove All entries differ only in the flag they pass to the selection.
    wire(c.menuRemoveAllObjects, "menuRemoveAllObjectsClick", texts::kErrorRemovingObjects,
         [&s] { s.removeAllObjectsCommand(true); });
    wire(c.collageMenuRemoveAllObjects, "menuRemoveAllObjectsClick", texts::kErrorRemovingObjects,
         [&s] { s.removeAllObjectsCommand(false); });
    wire(c.menuClearSelectionBox, "menuClearSelectionBoxClick", texts::kErrorClearingSelectionBox,
         [&s] { s.clearSelectionBoxCommand(); });
    wire(c.menuShowSelectionBox, "menuShowSelectionBoxClick", texts::kErrorShowingSelectionBox,
         [&s] { s.showSelectionBoxCommand(); });
    // The Objects menu's entries select through this selection.
    m_window.setSelection(&m_selection);
}

bool SelectionCommands::eventFilter(QObject* watched, QEvent* event)
{
    // The press has already opened the pop-up.
    if (watched == view().paintBox() && event->type() == QEvent::ContextMenu)
        return true;
    if (windowKeyEvent(watched, event))
        return true;
    return QObject::eventFilter(watched, event);
}

canvas::ScrollBoxCollage& SelectionCommands::view()
{
    return *m_window.scrollBoxCollage();
}

// Only a left press in stamp mode opens a new scope, and it opens before the selection sees the
// press, so the first stamp already falls inside it.
void SelectionCommands::mouseDown(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers)
{
    // The stamps of one click or one drag are one command, which the
    // release ends.
    m_stampStroke.reset();
    if (stampMode() && button == Qt::LeftButton)
        m_stampStroke.emplace(texts::kStepRubberStamp);
    m_selection.PaintBoxCollageMouseDown(buttonOf(button), x, y);
}

void SelectionCommands::mouseMove(Qt::MouseButtons buttons, int x, int y)
{
    if (m_window.JustOpened)
        m_selection.OpeningFile = true;
    // Refreshed on every move, so the selection always sees whether the view's draw timer is
    // repainting right now.
    m_selection.DrawTimerBusy = view().drawTimerRepainting();
    const bool leftHeld = (buttons & Qt::LeftButton) != 0;
    // A move that arrives with Dragging still set but the left button up, outside stamp mode, is
    // the tail end of a finished drag.
    if (m_window.collage().Dragging && !leftHeld && !stampMode()) {
        // The drop's render (and a resized photo's proportions) finish the
        // drag the release recorded.
        CommandScope drop(dragCaption(), CommandScope::Joins::Last);
        m_selection.PaintBoxCollageMouseMove(leftHeld, x, y);
        return;
    }
    m_selection.PaintBoxCollageMouseMove(leftHeld, x, y);
}

// Dragging is read before the selection handles the release, so the step matches the state the
// drag was in while the button was held.
void SelectionCommands::mouseUp(Qt::MouseButton button, int x, int y)
{
    const bool dragged = m_window.collage().Dragging && !stampMode();
    m_selection.PaintBoxCollageMouseUp(buttonOf(button), x, y);
    // A drag is one step however many moves it took.
    if (dragged)
        CommandScope drag(dragCaption());
    // A stamp stroke opened by the press closes here; outside stamp mode the optional is already
    // empty.
    m_stampStroke.reset();
}

std::string SelectionCommands::dragCaption() const
{
    // Only kMoveHandle counts as moving; any other sizing handle is named Resize.
    return m_window.collage().SizingHandle == canvas::kMoveHandle ? texts::kStepMove : texts::kStepResize;
}

bool SelectionCommands::dragOver(int, int)
{
    // Always accepts; the coordinates are not passed on.
    m_selection.PaintBoxCollageDragOver();
    return true;
}

// Handles only KeyPress and ShortcutOverride events on widgets of this window while no modal
// dialog is open. Example: Shift+Left gives EditKey::Left with shift true, and the step is
// captioned Move.
bool SelectionCommands::windowKeyEvent(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window || QApplication::activeModalWidget())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<EditKey> editKey = editKeyOf(key->key());
    if (!editKey)
        return false;
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress instead of firing a menu
    // short-cut.
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's key handler takes these keys before any menu
        // short-cut (Del and F5 are short-cuts of several items).
        event->accept();
        return true;
    }
    bool used = false;
    // The scope spans the selection's handling of the key, so whatever the key changes becomes one
    // step.
    CommandScope command(keyStepCaption(*editKey));
    runCommand(&m_window, "FormKeyDown", QStringLiteral("Error processing key"),
               [&] { used = m_selection.FormKeyDown(*editKey, ctrl, shift); });
    // An unused key returns false and continues to its widget.
    return used;
}

void SelectionCommands::setCursor(CursorKind cursor)
{
    m_window.scrollBoxCollage()->paintBox()->setCursor(cursorFor(cursor));
}

void SelectionCommands::setStatusText(int panel, const std::string& text)
{
    m_window.setStatusText(panel, QString::fromStdString(text));
}

document::Point32 SelectionCommands::cursorScreenPos() const
{
    // Device pixels, as the surface's mouse positions it is compared with.
    const QPoint p = m_window.scrollBoxCollage()->cursorDevicePos();
    return {p.x(), p.y()};
}

void SelectionCommands::processEvents()
{
    // Pending paints and timers run, but clicks and keys are held back, so user input cannot
    // re-enter the selection in the middle of an operation.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SelectionCommands::popupMenu(canvas::PopupKind kind)
{
    MainCommands& c = m_window.commands();
    // Collage and Lock have their own menus; every other kind gets the photo menu.
    QMenu* menu = kind == canvas::PopupKind::Collage ? c.menuCollage
                  : kind == canvas::PopupKind::Lock  ? c.menuLock
                                                     : c.menuPhoto;
    // popup() does not block; it opens at the global cursor position.
    menu->popup(QCursor::pos());
}

void SelectionCommands::invalidate()
{
    // Schedules a paint; repaintNow paints at once.
    m_window.scrollBoxCollage()->paintBox()->update();
}

void SelectionCommands::repaintNow()
{
    view().repaintNow();
}

void SelectionCommands::paintBackground()
{
    view().paintBackground();
}

void SelectionCommands::refresh()
{
    // When Refresh is wired, triggering it runs the same path as the menu; otherwise every object
    // is marked and rendered here.
    QAction* refresh = m_window.commands().menuRefresh;
    if (commandWired(refresh))
        refresh->trigger();
    else
        renderAndRepaint([this] { document::MarkToRefreshAllObjects(m_window.collage()); });
}

void SelectionCommands::bestView()
{
    // The fallback marks only the objects within the renderer's viewport.
    QAction* bestView = m_window.commands().menuBestView;
    if (commandWired(bestView))
        bestView->trigger();
    else
        renderAndRepaint([this] {
            document::MarkToRefreshAllOnScreenObjects(m_window.collage(), view().renderer().viewport());
        });
}

void SelectionCommands::renderAndRepaint(const std::function<void()>& mark)
{
    // Marks must come first, because RenderAllMarkedPhotos renders only marked photos; the full
    // repaint is requested after rendering so the new pictures are drawn.
    mark();
    pipeline::RenderAllMarkedPhotos(m_window.collage(), m_pipelineHost);
    document::requestFullRepaint(view().requests());
    invalidate();
}

void SelectionCommands::scrollTo(int x, int y)
{
    view().scrollTo(x, y);
}

void SelectionCommands::showError(const std::string& text)
{
    prompter().message(&m_window, BoxKind::Error, QString::fromStdString(text));
}

bool SelectionCommands::confirm(const std::string& text)
{
    // Any answer other than Yes counts as no.
    return prompter().question(&m_window, QString::fromStdString(text)) == Answer::Yes;
}

bool SelectionCommands::stampMode() const
{
    // Read from the view's requests on every call, so it always reflects the current mode.
    return m_window.scrollBoxCollage()->requests().StampMode;
}

void SelectionCommands::endStampMode()
{
    MainCommands& c = m_window.commands();
    m_window.controlBar()->setEnabled(true);
    m_window.scrollBoxTools()->setEnabled(true);
    // Turns the control bar, the tool panel and all six main menus back on before the flag is
    // cleared.
    for (QMenu* menu : {c.mainMenuCollage, c.mainMenuFile, c.mainMenuEdit, c.mainMenuObjects, c.mainMenuView,
                        c.mainMenuZoom})
        menu->setEnabled(true);
    view().requests().StampMode = false;
}

void SelectionCommands::undoLastStamp()
{
    QAction* undo = m_window.commands().mainmenuUndoRubberStamp;
    // When the undo command is disabled, the call does nothing.
    if (undo->isEnabled())
        undo->trigger();
}

} // namespace quiltara::app
