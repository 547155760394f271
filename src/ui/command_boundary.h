#pragma once

#include "base/action_log.h"
#include "base/failure_text.h"
#include "ui/command_steps.h"
#include "ui/prompter.h"

#include <QGuiApplication>
#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace quiltara::app {

// Shows the hourglass for as long as it lives, however the scope ends.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs one user command. Code below the windows throws and never shows
// anything; this is the one place that logs the failure under the
// operation's name and tells the user with an error box. What the completed
// steps changed stays as it is (and is one step of the undo history).
// Returns true when the body completed.
template <typename Body>
bool runCommand(QWidget* parent, const char* operation, const QString& failureText, Body&& body,
                bool showCause = false)
{
    CommandScope command(operation);
    std::string cause;
    try {
        BusyCursor busy; // restored before the message box opens
        std::forward<Body>(body)();
        return true;
    }
    catch (const std::exception& e) {
        LogError(e, operation);
        cause = e.what();
    }
    catch (...) {
        LogError("unknown exception", operation);
    }
    prompter().message(parent, BoxKind::Error,
                       showCause ? QString::fromStdString(withCause(failureText.toStdString(), cause))
                                 : failureText);
    return false;
}

// runCommand whose failure box ends with the failure's own cause, for boxes
// whose fixed text only guesses at it.
template <typename Body>
bool runCommandShowingCause(QWidget* parent, const char* operation, const QString& failureText, Body&& body)
{
    return runCommand(parent, operation, failureText, std::forward<Body>(body), true);
}

} // namespace quiltara::app
