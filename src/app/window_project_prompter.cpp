/*
 * Answers the project commands' questions and boxes for the main window. Each method that opens a
 * dialog or box first builds a NormalCursor. That object pops every override cursor while the
 * dialog is open and pushes the same number of hourglasses back when the method returns.
 * showStatus opens nothing and leaves the cursor alone. File dialogs start at a path built by
 * startPath from the command's FileDialogState.
 */
#include "app/window_project_prompter.h"

#include "app/main_window.h"
#include "app/status_bar.h"
#include "app/texts.h"
#include "base/folders.h"
#include "dialogs/document/canvas_size_dialog.h"
#include "dialogs/document/new_collage_dialog.h"
#include "document/texts.h"
#include "ui/prompter.h"

#include <QGuiApplication>

namespace quiltara::app {
namespace {

QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

// The commands run with the hourglass; a dialog they open is worked with the
// ordinary pointer, and the hourglass comes back when it closes.
class NormalCursor {
public:
    NormalCursor()
    {
        // Pops until Qt reports no override cursor, counting each pop; an hourglass set twice
        // gives m_released 2.
        while (QGuiApplication::overrideCursor()) {
            QGuiApplication::restoreOverrideCursor();
            ++m_released;
        }
    }
    ~NormalCursor()
    {
        // Pushes back m_released wait cursors, whatever shapes were popped.
        for (int i = 0; i < m_released; ++i)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Not copyable, so the popped cursors are restored by one object, exactly once.
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    int m_released = 0;
};

// Where a file dialog starts: the file it offers when it has one (a full
// path stands on its own, a bare name lies in the dialog's folder), else its
// folder.
QString startPath(const document::FileDialogState& dialog)
{
    // With folder "/home/a": fileName "x" gives "/home/a/x", fileName "/tmp/y" is used as it is,
    // and an empty fileName gives "/home/a".
    if (dialog.fileName.empty())
        return toQString(dialog.folder);
    if (dialog.fileName.front() == '/' || dialog.folder.empty())
        return toQString(dialog.fileName);
    return toQString(joinPath(dialog.folder, dialog.fileName));
}

} // namespace

WindowProjectPrompter::WindowProjectPrompter(TfrmMain& window) : m_window(window) {}

document::Reply WindowProjectPrompter::askYesNoCancel(const std::string& text)
{
    NormalCursor pointer;
    // The third argument asks for a Cancel button as well; Cancel falls out of the switch to the
    // final return.
    switch (prompter().question(&m_window, toQString(text), true)) {
    case Answer::Yes:
        return document::Reply::Yes;
    case Answer::No:
        return document::Reply::No;
    case Answer::Cancel:
        break;
    }
    return document::Reply::Cancel;
}

bool WindowProjectPrompter::askWarningYesNo(const std::string& text)
{
    NormalCursor pointer;
    return prompter().warningQuestion(&m_window, toQString(text)) == Answer::Yes;
}

std::string WindowProjectPrompter::chooseSaveFile(const document::FileDialogState& dialog)
{
    NormalCursor pointer;
    // toStdString gives the chosen name as UTF-8.
    return prompter()
        .saveFileName(&m_window, QString::fromUtf8(document::texts::kSaveDialogTitle), startPath(dialog),
                      QString::fromUtf8(texts::kCollageFilter))
        .toStdString();
}

std::string WindowProjectPrompter::chooseOpenFile(const document::FileDialogState& dialog)
{
    NormalCursor pointer;
    return prompter()
        .openFileName(&m_window, QString::fromUtf8(document::texts::kOpenDialogTitle), startPath(dialog),
                      QString::fromUtf8(texts::kCollageFilter))
        .toStdString();
}

bool WindowProjectPrompter::editNewCollage(document::NewCollageForm& form)
{
    NormalCursor pointer;
    // Returns what the document's own dialog returns; the form is passed by reference to it.
    return document::NewCollageDialog::edit(&m_window, form);
}

bool WindowProjectPrompter::editCanvasSize(document::CanvasSizeForm& form)
{
    NormalCursor pointer;
    return document::CanvasSizeDialog::edit(&m_window, form);
}

void WindowProjectPrompter::showError(const std::string& text)
{
    NormalCursor pointer;
    prompter().message(&m_window, BoxKind::Error, toQString(text));
}

void WindowProjectPrompter::showStatus(const std::string& text)
{
    // No NormalCursor here: setting status text opens no dialog, so the hourglass stays.
    m_window.setStatusText(MainStatusBar::kStatusPanel, toQString(text));
}

} // namespace quiltara::app
