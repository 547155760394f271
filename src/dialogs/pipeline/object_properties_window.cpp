/*
 * Shows one object's properties as read-only text in a modal window. showFor builds the dialog on
 * the stack, exec blocks until the window closes, and the dialog is destroyed on return. The
 * constructor turns each line from objectPropertiesLines into a QString and joins them with
 * newlines into a monospace memo that does not wrap and fills the window with no margins.
 * showEvent centres the window after Qt has sized it.
 */
#include "dialogs/pipeline/object_properties_window.h"

#include "pipeline/object_properties.h"
#include "ui/dialog_support.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quiltara::pipeline {

namespace {

constexpr int kWindowHeight = 400;
constexpr int kWindowWidth = 420;

} // namespace

void ObjectPropertiesWindow::showFor(QWidget* parent, const document::SCREENOBJECT& object)
{
    // A stack object, so the window is freed as soon as exec returns and needs no delete-on-close.
    ObjectPropertiesWindow window(parent, object);
    window.exec();
}

ObjectPropertiesWindow::ObjectPropertiesWindow(QWidget* parent, const document::SCREENOBJECT& object)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Object Properties"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    // No wrapping and a fixed-pitch font keep columns in the property lines aligned; the
    // TypeWriter hint lets Qt choose another fixed-pitch face if Courier is absent.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    m_memo->setFont(courier);
    QStringList lines;
    for (const std::string& line : objectPropertiesLines(object))
        lines << QString::fromStdString(line);
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    resize(kWindowWidth, kWindowHeight);
}

void ObjectPropertiesWindow::showEvent(QShowEvent* event)
{
    // The base handler runs first, so the window has its final size before it is centred.
    QDialog::showEvent(event);
    document::centreOnScreen(this);
}

} // namespace quiltara::pipeline
