/*
 * Implements the real prompter, whose methods show modal Qt message boxes and file and colour
 * dialogs and turn their results into Answer values, paths or optionals. prompter returns the
 * installed replacement when there is one, else a static real one. Every box and dialog is placed
 * by one rule: when its parent window is not wholly on its screen, it is centred on that screen.
 * Message boxes apply the rule in their show event, after sizing, and file dialogs apply it
 * through an event-filter child.
 */
#include "ui/prompter.h"

#include "ui/picture_dialog.h"

#include <QColorDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

namespace quiltara::app {
namespace {

// This prompter lasts as long as the process and is the one prompter returns while g_prompter is
// null.
Prompter g_realPrompter;
Prompter* g_prompter = nullptr;

QString defaultCaption(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Information:
        return QStringLiteral("Information");
    case BoxKind::Warning:
        return QStringLiteral("Warning");
    case BoxKind::Error:
        // Error falls through to the shared return, which also covers any value outside the enum.
        break;
    }
    return QStringLiteral("Error");
}

// A box or dialog being shown goes to the middle of the screen when its
// parent window reaches off the screen, where one centred over the parent
// would sit at the screen's edge or beyond it.
void placeOnScreen(QWidget& box)
{
    // The parent may be a child widget, so its top-level window is what is checked against the
    // screen.
    const QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : nullptr;
    // A box without a parent, or a window with no screen, keeps Qt's own placement.
    if (!owner || !screen)
        return;
    if (const auto at =
            boxPositionOffParent(owner->frameGeometry(), screen->availableGeometry(), box.frameSize()))
        box.move(*at);
}

class MessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        // Placement needs frameSize, which is only right after the base class has laid the box
        // out.
        QMessageBox::showEvent(event); // sizes the box
        placeOnScreen(*this);
    }
};

// The same for dialogs that know their size before they show (the file
// dialogs); the show event comes before the window reaches the screen.
class PlacedOnScreen final : public QObject {
public:
    // The filter is a child of the dialog, so the object the callers create with new is freed
    // along with the dialog.
    explicit PlacedOnScreen(QWidget& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            placeOnScreen(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

std::optional<QPoint> boxPositionOffParent(const QRect& parentFrame, const QRect& screenArea,
                                           const QSize& boxSize)
{
    // A parent frame wholly inside the available area leaves the box to Qt. For example, a screen
    // area at 0,0 of 1920x1040, a parent reaching past x 1920 and a box of 400x200 give the
    // position (760, 420).
    if (screenArea.contains(parentFrame))
        return std::nullopt;
    return QPoint(screenArea.x() + (screenArea.width() - boxSize.width()) / 2,
                  screenArea.y() + (screenArea.height() - boxSize.height()) / 2);
}

QString boxText(const QString& text)
{
    QString shown = text;
    // The two-character pairs are replaced first, so each pair becomes one break, and any lone
    // "\r" left over becomes one too; "a\r\n\r\nb" gives "a\n\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString existingStart(const QString& path)
{
    // An empty path is returned as it is, so the dialog chooses its own start.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    QString folder = QFileInfo(path).absolutePath();
    // For "/gone/a/b.jpg" with only "/" existing, the loop tries "/gone/a", then "/gone", and
    // returns "/".
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        // absolutePath of a root is the root itself, so climbing to a root that is not a folder
        // ends at the home folder instead of looping.
        if (up == folder)
            return QDir::homePath();
        folder = up;
    }
    return folder;
}

void Prompter::message(QWidget* parent, BoxKind kind, const QString& text, const QString& caption)
{
    const QMessageBox::Icon icon = kind == BoxKind::Information ? QMessageBox::Information
                                   : kind == BoxKind::Warning   ? QMessageBox::Warning
                                                                : QMessageBox::Critical;
    MessageBox box(icon, caption.isEmpty() ? defaultCaption(kind) : caption, boxText(text), QMessageBox::Ok,
                   parent);
    box.exec();
}

Answer Prompter::question(QWidget* parent, const QString& text, bool withCancel, const QString& caption)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    MessageBox box(QMessageBox::Question, caption.isEmpty() ? QStringLiteral("Confirm") : caption,
                   boxText(text), buttons, parent);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Any other result counts as Cancel when Cancel was offered, else as No.
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

Answer Prompter::warningQuestion(QWidget* parent, const QString& text, const QString& caption)
{
    MessageBox box(QMessageBox::Warning, caption.isEmpty() ? defaultCaption(BoxKind::Warning) : caption,
                   boxText(text), QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString Prompter::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter)
{
    QFileDialog dialog(parent, caption, existingStart(folder), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The filter is owned by the dialog, so it goes when the stack dialog is destroyed at return.
    new PlacedOnScreen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString Prompter::pictureFileName(QWidget* parent, const QString& caption, const QString& folder,
                                  const QString& filter)
{
    PictureDialog dialog(parent, caption, existingStart(folder), filter);
    new PlacedOnScreen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString Prompter::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter)
{
    // The program asks its own overwrite question where it needs one.
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    new PlacedOnScreen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<TypedSaveChoice> Prompter::typedSaveFileName(QWidget* parent, const TypedSaveRequest& request)
{
    TypedSaveDialog dialog(parent, request);
    new PlacedOnScreen(dialog);
    // The choice is read from the dialog only after exec accepts with a file selected.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.choice();
}

std::optional<QColor> Prompter::colour(QWidget* parent, const QColor& initial, const QString& caption)
{
    // getColor returns an invalid colour on Cancel, which is how a cancel is told apart from a
    // chosen colour.
    const QColor chosen = QColorDialog::getColor(initial, parent, caption);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

Prompter& prompter()
{
    return g_prompter ? *g_prompter : g_realPrompter;
}

void setPrompter(Prompter* replacement)
{
    g_prompter = replacement;
}

} // namespace quiltara::app
