/*
 * Helpers for the size dialogs: filling an edit without moving its cursor, setting a dialog's
 * window flags and position, building its OK, Cancel and Help row, and opening help pages through
 * the program's help window. The button row's connections use the dialog as their context, so they
 * go away when the dialog is destroyed.
 */
#include "ui/dialog_support.h"

#include "base/folders.h"
#include "ui/help_window.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace quiltara::document {

void showText(QLineEdit* edit, std::string_view text)
{
    const QString shown = toQString(text);
    if (edit->text() != shown)
        edit->setText(shown);
}

void prepareDialogWindow(QDialog* dialog, const QString& caption)
{
    dialog->setWindowTitle(caption);
    // CustomizeWindowHint turns off the default title-bar buttons, and only the title hint is
    // turned back on.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setModal(true);
}

void centreOnScreen(QDialog* dialog)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the dialog is left where it is.
    if (!screen)
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

QDialogButtonBox* okCancelHelpButtons(QDialog* dialog, std::function<void()> ok, std::string_view helpPage)
{
    auto* buttons = new QDialogButtonBox;
    auto* okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    okButton->setObjectName(QStringLiteral("btnOK"));
    okButton->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    QObject::connect(okButton, &QPushButton::clicked, dialog, std::move(ok));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The page name is copied into the lambda because the string_view it came from may not live as
    // long as the dialog.
    QObject::connect(help, &QPushButton::clicked, dialog,
                     [page = std::string(helpPage)] { openHelpPage(page); });
    return buttons;
}

void openHelpPage(std::string_view page)
{
    app::showHelpPage(page);
}

} // namespace quiltara::document
